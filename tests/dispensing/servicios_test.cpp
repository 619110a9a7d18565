/*
 * Tests saving service documents through GuardarServicio: each builds a DocumentoServicio with
 * Nuevo and Linea, saves it inside Mostrando, and checks the rows written to TblSalidas,
 * TblMovimiento and the line tables, the returned number and stage, and what CargarLineasServicio
 * or CargarPacienteTraslado read back. The key selects the kind: UsoPreLab, UsoPreIma and
 * UsoPreTra create, while AdmModPreLab modifies the outflow named by salId. Refused or failing
 * saves are compared with an Instantanea snapshot taken before, to show nothing was written.
 */
#include "dispensacion_prueba.h"
#include "dispensing/servicios.h"
#include "support/rechazos_prueba.h"

namespace pluva::prueba {
namespace {

class Servicios : public DispensacionPrueba {
protected:
    // Fills only the header fields the tests share: finId 1, repId 1 and date 2026-12-14; lines,
    // patient and observation are set by each test.
    DocumentoServicio Nuevo(const char* clave, const char* documento = "500") {
        DocumentoServicio d;
        d.clave = QString::fromLatin1(clave);
        d.documento = QString::fromLatin1(documento);
        d.finId = 1;
        d.repId = 1;
        d.fecha = QDate(2026, 12, 14);
        return d;
    }
    // Quantity, unit and total are kept as the texts a grid would hold; tarifa marks a line whose
    // value comes from the catalogue cost.
    static LineaServicio Linea(int id, const char* cantidad, const char* unitario, const char* total, bool tarifa) {
        LineaServicio l;
        l.id = id;
        l.cantidad = QString::fromLatin1(cantidad);
        l.unitario = QString::fromLatin1(unitario);
        l.total = QString::fromLatin1(total);
        l.tarifa = tarifa;
        return l;
    }
};

// The first laboratory document gets number 1 and moves the stage to 5. Its header row gets SalRre
// 6 and SalTip 4, with the three dates all equal to the document date.
TEST_F(Servicios, UnLaboratorioNuevoEscribeCabeceraMarcaDelKardexLineasYEtapa) {
    DocumentoServicio d = Nuevo("UsoPreLab");
    d.observacion = QStringLiteral("MUESTRAS DEL DIA");
    d.lineas = {Linea(12, "3", "12.5", "37.50", true), Linea(11, "1", "12.50", "12.50", false)};
    const ResultadoServicio r = Mostrando([&] { return GuardarServicio(Db(), d); });
    ASSERT_TRUE(r.guardado.guardado) << dialogos->Ultimo().toStdString();
    EXPECT_EQ(r.salNro, 1);
    EXPECT_EQ(r.guardado.etapa, 5);
    EXPECT_EQ(Filas("SELECT SalId, SalRre, SalNro, SalTip, FinId, PrgId, BqsId, PacId, RepId, SalAno, SalTot, SalCos, SalDoc, "
                    "ObsId, SalFch, SalAte, SalAlt FROM TblSalidas"),
              QStringList{"1|6|1|4|1|0|0|0|1|0|0|0|500|1|2026-12-14|2026-12-14|2026-12-14"});
    // A single kardex row marks the outflow, with no supply, lot or quantity.
    EXPECT_EQ(Filas("SELECT MovId, MvsId, SelId, SalId, MovSal, MovSdo, LotId, MovFch, UsuId FROM TblMovimiento WHERE SalId = 1"),
              QStringList{"5|33|0|1|0|0|0|2026-12-14|7"});
    // A tariff line keeps RelCos 0 (its value is RelNro times the catalogue cost); a typed one its cost.
    EXPECT_EQ(Filas("SELECT SalId, PreId, RelNue, RelRep, RelNro, RelCos FROM TblRelSalPre ORDER BY rowid"),
              (QStringList{"1|12|1|0|3|0", "1|11|1|0|1|12.50"}));
    // It reloads with the catalogue's cost on the tariff line.
    bool prestaciones = false;
    const std::vector<LineaServicio> l = CargarLineasServicio(Db(), 1, false, 1, 0, &prestaciones);
    EXPECT_TRUE(prestaciones);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].nombre, QStringLiteral("CONSULTA EXTERNA"));
    EXPECT_EQ(l[0].unitario, QStringLiteral("12.50"));
    EXPECT_FALSE(l[0].tarifa);
    EXPECT_EQ(l[1].total, QStringLiteral("37.5"));
    EXPECT_TRUE(l[1].tarifa);
}

// With prestaciones false the lines go to TblRelSalDia; two lines with the same id 21 are both
// kept, and the total 100 + 950 is stored as 1050.00 with no thousands separator, next to the
// document's years, months and days.
TEST_F(Servicios, UnTrasladoGuardaPacienteEdadYTotalComoTextoLlanoYAvanzaLaEtapa) {
    DocumentoServicio d = Nuevo("UsoPreTra");
    d.finId = 3;
    d.prestaciones = false;
    d.pacId = 1;
    d.anios = 36;
    d.meses = 11;
    d.dias = 13;
    d.lineas = {Linea(21, "1", "100", "100", false), Linea(21, "1", "950", "950", false)};
    const ResultadoServicio r = Mostrando([&] { return GuardarServicio(Db(), d); });
    ASSERT_TRUE(r.guardado.guardado);
    EXPECT_EQ(r.guardado.etapa, 5);
    EXPECT_EQ(Filas("SELECT SalRre, SalTip, PacId, SalAno, SalMes, SalDia, SalTot FROM TblSalidas"),
              QStringList{"9|7|1|36|11|13|1050.00"});
    EXPECT_EQ(Filas("SELECT DiaId, RelNro, RelCos FROM TblRelSalDia ORDER BY rowid"), (QStringList{"21|1|100", "21|1|950"}));
    // p is tested before use; its text joins the patient's name, birth date, age and sex.
    const auto p = CargarPacienteTraslado(Db(), 1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->texto, QStringLiteral("ANA PEREZ LOPEZ, 01/01/1990, 36a. 11m. 13d. (F)"));
}

// Proposed numbers are per kind: after SalNro is forced to 41 on the one laboratory outflow, kind
// 6 proposes 42 while kind 7, with no outflows, proposes 1.
TEST_F(Servicios, ElNumeroEsElMayorDelTipoMasUnoYElDocumentoEsUnicoPorTipo) {
    ASSERT_TRUE(Mostrando([&] { return GuardarServicio(Db(), Nuevo("UsoPreLab", "500")); }).guardado.guardado);
    Db().Ejecutar("UPDATE TblSalidas SET SalNro = 41");
    EXPECT_EQ(ProponerNumeroServicio(Db(), 6), 42);
    EXPECT_EQ(ProponerNumeroServicio(Db(), 7), 1);
    const QString antes = Instantanea();
    // Reusing document 500 under the same key is refused with a message and no write; the same
    // number under the imaging key is accepted and numbered from 1.
    EXPECT_FALSE(Mostrando([&] { return GuardarServicio(Db(), Nuevo("UsoPreLab", "500")); }).guardado.guardado);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El Nº Doc. (500) ya fue registrado para servicios complementarios de laboratorio."));
    EXPECT_EQ(Instantanea(), antes);
    const ResultadoServicio otro = Mostrando([&] { return GuardarServicio(Db(), Nuevo("UsoPreIma", "500")); });
    ASSERT_TRUE(otro.guardado.guardado);
    EXPECT_EQ(otro.salNro, 1);
    EXPECT_EQ(otro.guardado.etapa, 0);  // 4 → 5 only once
}

// Three lines are saved, then service 12 is made inactive under another financing and its
// catalogue cost changed to 20. The reload still returns it, third after the two typed lines of
// service 11, as a tariff line.
TEST_F(Servicios, LaModificacionConservaUnaLineaQueSalioDeLaListaReescribeLoQueQuedoYNoAvanzaLaEtapa) {
    DocumentoServicio d = Nuevo("UsoPreLab");
    d.lineas = {Linea(12, "2", "12.5", "25.00", true), Linea(11, "1", "8", "8.00", false), Linea(11, "1", "4", "4.00", false)};
    ASSERT_TRUE(Mostrando([&] { return GuardarServicio(Db(), d); }).guardado.guardado);
    // Today service 12 has left the facility's list and the catalogue moved its cost.
    Db().Ejecutar("UPDATE TblPrestacion SET PreAct = 0, FinId = 2 WHERE PreId = 12");
    Db().Ejecutar("UPDATE TblPrestaciones SET PreCos = '20' WHERE PreCod = 'C02'");
    bool prestaciones = false;
    std::vector<LineaServicio> l = CargarLineasServicio(Db(), 1, false, 1, 0, &prestaciones);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[2].id, 12);
    EXPECT_EQ(l[2].nombre, QStringLiteral("CONTROL PRENATAL"));
    EXPECT_TRUE(l[2].tarifa);

    // The user removes one typed line and keeps the rest.
    DocumentoServicio m = Nuevo("AdmModPreLab", "501");
    m.salId = 1;
    m.documentoAnterior = QStringLiteral("500");
    m.repId = 1;
    m.fecha = QDate(2026, 12, 1);  // shown, not stored
    m.observacion = QStringLiteral("CORREGIDO POR LA JEFA");
    // Keeps the cost-8 typed line and the tariff line, dropping the cost-4 one.
    m.lineas = {l[0], l[2]};
    const ResultadoServicio r = Mostrando([&] { return GuardarServicio(Db(), m); });
    ASSERT_TRUE(r.guardado.guardado);
    EXPECT_EQ(r.guardado.etapa, 0);
    // A modification leaves the stage alone and keeps the stored date, number 1 and observation id
    // 1, while the document number becomes 501. The line table is rewritten to exactly the two
    // kept lines with tariff RelCos still 0, a TblModificaciones row records the change, and the
    // kardex keeps its single row.
    EXPECT_EQ(Filas("SELECT SalDoc, SalFch, SalNro, ObsId FROM TblSalidas"), QStringList{"501|2026-12-14|1|1"});
    EXPECT_EQ(Filas("SELECT PreId, RelNro, RelCos FROM TblRelSalPre ORDER BY rowid"), (QStringList{"11|1|8", "12|2|0"}));
    EXPECT_EQ(Filas("SELECT ModId, ModNom, ModTip, ModNro, ModFch, UsuId FROM TblModificaciones"),
              QStringList{"1|Laboratorio|Modificación|1|2026-12-14|7"});
    EXPECT_EQ(Valor("SELECT count(*) FROM TblMovimiento WHERE SalId = 1"), "1");
    EXPECT_EQ(Filas("SELECT RstCod FROM TblRestriccion ORDER BY RstId"), (QStringList{"3", "4", "5"}));
}

// Fallar makes the insert of PreId 11 into TblRelSalPre fail mid-way through the modification; the
// call throws ErrorBaseDatos and the snapshot equals the one taken before, so nothing of the
// modification remains.
TEST_F(Servicios, UnaFallaAMitadDejaLaBaseComoEstaba) {
    DocumentoServicio d = Nuevo("UsoPreLab");
    d.lineas = {Linea(12, "2", "12.5", "25.00", true), Linea(11, "1", "8", "8.00", false)};
    ASSERT_TRUE(Mostrando([&] { return GuardarServicio(Db(), d); }).guardado.guardado);
    Fallar("TblRelSalPre", "NEW.PreId = 11");
    DocumentoServicio m = Nuevo("AdmModPreLab", "500");
    m.salId = 1;
    m.documentoAnterior = QStringLiteral("500");
    m.observacion = QStringLiteral("UNA OBSERVACION");
    m.lineas = d.lineas;
    const QString antes = Instantanea();
    EXPECT_THROW(Mostrando([&] { return GuardarServicio(Db(), m); }), ErrorBaseDatos);
    EXPECT_EQ(Instantanea(), antes);
}

} // namespace
} // namespace pluva::prueba
