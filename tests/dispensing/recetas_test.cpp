/*
 * Tests for saving new prescriptions and receipts with GuardarReceta. They check the header, both
 * ledgers, the relation rows, the running numbers and the care-date rules, and the Recetas fixture
 * builds a base Receta that each test adjusts. Saves run inside Mostrando, and refusals are read
 * from the last dialog message. Comparing Instantanea before and after shows that a refusal or a
 * mid-save failure writes nothing. The date-rule suite tests CorregirAtencion, CorregirAlta and
 * ReglaFechasReceta on their own, without a database.
 */
#include "dispensacion_prueba.h"
#include "dispensing/recetas.h"
#include "support/rechazos_prueba.h"

namespace pluva::prueba {
namespace {

class Recetas : public DispensacionPrueba {
protected:
    // Builds a receipt for patient 1, aged 36y 11m 13d, with prescriber and dispenser 1 and all
    // three dates on 14 December 2026. It has no lines and no relations.
    Receta Nueva(const char* clave, int salRre = 1, const char* documento = "100") {
        Receta r;
        r.clave = QString::fromLatin1(clave);
        r.salRre = salRre;
        r.documento = QString::fromLatin1(documento);
        r.pacId = 1;
        r.anios = 36;
        r.meses = 11;
        r.dias = 13;
        r.dsrId = 1;
        r.psrId = 1;
        r.fecha = r.atencion = r.alta = QDate(2026, 12, 14);
        return r;
    }
    // The aggregate order is supply, prescribed, dispensed, cost, lot, so lotId, the second
    // parameter here, goes last.
    static LineaReceta Linea(int selId, int lotId, int recetado, int dispensado, const char* costo) {
        return {selId, recetado, dispensado, QString::fromLatin1(costo), lotId};
    }
};

// The six variants: source, origin, movement type, relation table and kit ledger.
struct CasoVariante {
    // The key for the kind of receipt.
    const char* clave;
    int prgId;
    int bqsId;
    // The id of the first relation row. The second row's id is derived from it in the test.
    int relacionId;
    const char* cabecera;     // SalTip|FinId|PrgId|BqsId
    const char* tablaRelacion;
    // The movement type expected in both ledgers.
    int mvsId;
    // Whether kit-ledger rows are expected at all.
    bool botiquin;
};

class VariantesRecetas : public Recetas, public ::testing::WithParamInterface<CasoVariante> {};

// Each variant must save as id 1 with number 1 and stage 5, then write its own header, ledger
// rows, relation table and observation.
TEST_P(VariantesRecetas, CadaVarianteEscribeSuCabeceraSuKardexSusRelacionesYLaEtapa) {
    const CasoVariante c = GetParam();
    Receta r = Nueva(c.clave);
    r.prgId = c.prgId;
    r.bqsId = c.bqsId;
    r.observacion = QStringLiteral("PACIENTE CRONICO");
    // The second relation is 22 when the first is 21, and 12 otherwise. So each variant gets a new
    // row with number 2 and a repeated row with number 1.
    r.relaciones = {{c.relacionId, true, QStringLiteral("2")}, {c.relacionId == 21 ? 22 : 12, false, QStringLiteral("1")}};
    r.lineas = {Linea(2, 1, 5, 4, "2"), Linea(2, 1, 3, 3, "2.50")};
    // The total is 4 × 2 + 3 × 2.50 = 8 + 7.5 = 15.5. Split over the two relations, that is 7.75
    // each.
    r.total = 15.5;
    const ResultadoReceta g = Mostrando([&] { return GuardarReceta(Db(), r); });
    ASSERT_TRUE(g.guardado.guardado) << dialogos->Ultimo().toStdString();
    EXPECT_EQ(g.guardado.id, 1);
    EXPECT_EQ(g.salNro, 1);
    EXPECT_EQ(g.guardado.etapa, 5);
    EXPECT_EQ(Valor("SELECT SalTip || '|' || FinId || '|' || PrgId || '|' || BqsId FROM TblSalidas"), c.cabecera);
    const int finId = Valor("SELECT FinId FROM TblSalidas").toInt();
    // SalCos carries the total only for source 3. Every other source stores 0.
    EXPECT_EQ(Filas("SELECT SalId, SalRre, SalNro, PacId, DsrId, PsrId, RepId, SalAno, SalMes, SalDia, SalTot, SalCos, SalDoc, "
                    "ObsId, SalFch, SalAte, SalAlt FROM TblSalidas"),
              QStringList{QStringLiteral("1|1|1|1|1|1|0|36|11|13|15.50|%1|100|1|2026-12-14|2026-12-14|2026-12-14")
                              .arg(finId == 3 ? QStringLiteral("15.50") : QStringLiteral("0"))});
    // Supply 2 had 105 in the store: 105 - 4 = 101, then 101 - 3 = 98.
    EXPECT_EQ(Filas("SELECT MvsId, SelId, SalId, MovSal, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId "
                    "FROM TblMovimiento WHERE SalId = 1 ORDER BY MovId"),
              (QStringList{QStringLiteral("%1|2|1|4|101|2|202|1|5|2026-12-14|7").arg(c.mvsId),
                           QStringLiteral("%1|2|1|3|98|2.50|245|1|3|2026-12-14|7").arg(c.mvsId)}));
    // Each relation row is the document, the id, the new and repeated flags, the number, and the
    // equal share of 7.75.
    EXPECT_EQ(Filas(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(c.tablaRelacion))),
              (QStringList{QStringLiteral("1|%1|1|0|2|7.75").arg(c.relacionId),
                           QStringLiteral("1|%1|0|1|1|7.75").arg(c.relacionId == 21 ? 22 : 12)}));
    if (c.botiquin) {
        // The kit ledger: the supply over every kit was 58.
        EXPECT_EQ(Filas("SELECT MvsId, SelId, BqsId, SalId, MvbSal, MvbSdo, MvbCos, LotId, MvbRec FROM TblMovimientoBot "
                        "WHERE SalId = 1 ORDER BY MvbId"),
                  (QStringList{QStringLiteral("31|2|%1|1|4|54|2|1|5").arg(c.bqsId),
                               QStringLiteral("31|2|%1|1|3|51|2.50|1|3").arg(c.bqsId)}));
    } else {
        // Store variants write no kit-ledger rows.
        EXPECT_EQ(Valor("SELECT count(*) FROM TblMovimientoBot WHERE SalId = 1"), "0");
    }
    EXPECT_EQ(Valor("SELECT ObsTxt FROM TblObservaciones WHERE ObsId = 1"), "PACIENTE CRONICO");
    // The stage codes 3, 4 and 5 are recorded in this order.
    EXPECT_EQ(Filas("SELECT RstCod FROM TblRestriccion ORDER BY RstId"), (QStringList{"3", "4", "5"}));
}

// "Uso" keys are store variants with movement type 30 and SalTip 1. "DisDes" keys use kit 2 with
// type 31 and SalTip 2. Relations go to TblRelSalPre for source 1 and for programme 3, and to
// TblRelSalDia for programme 4 and for source 3.
INSTANTIATE_TEST_SUITE_P(
    SeisVariantes, VariantesRecetas,
    ::testing::Values(CasoVariante{"UsoRrs", 0, 0, 11, "1|1|0|0", "TblRelSalPre", 30, false},
                      CasoVariante{"UsoRrp", 3, 0, 13, "1|2|3|0", "TblRelSalPre", 30, false},
                      CasoVariante{"UsoRrp", 4, 0, 22, "1|2|4|0", "TblRelSalDia", 30, false},
                      CasoVariante{"UsoRrv", 0, 0, 21, "1|3|0|0", "TblRelSalDia", 30, false},
                      CasoVariante{"DisDesRrs", 0, 2, 11, "2|1|0|2", "TblRelSalPre", 31, true},
                      CasoVariante{"DisDesRrp", 4, 2, 22, "2|2|4|2", "TblRelSalDia", 31, true},
                      CasoVariante{"DisDesRrv", 0, 2, 21, "2|3|0|2", "TblRelSalDia", 31, true}));

// With no lines, the save still writes one all-zero movement and one zero kit row, with totals of
// 0. A line prescribed 7 and dispensed 0 writes only MovRec, and every lot stays active.
TEST_F(Recetas, SinSuministrosUnaFilaCeroYUnaLineaSoloRecetadaNoTocaLotes) {
    Receta r = Nueva("DisDesRrs");
    r.bqsId = 1;
    r.relaciones = {{11, true, QStringLiteral("1")}};
    ASSERT_TRUE(Mostrando([&] { return GuardarReceta(Db(), r); }).guardado.guardado);
    EXPECT_EQ(Filas("SELECT MvsId, SelId, MovSal, MovSdo, MovCos, MovVal, LotId, MovRec FROM TblMovimiento WHERE SalId = 1"),
              QStringList{"31|0|0|0|0|0|0|0"});
    EXPECT_EQ(Filas("SELECT MvsId, SelId, BqsId, MvbSal, LotId FROM TblMovimientoBot WHERE SalId = 1"), QStringList{"31|0|1|0|0"});
    EXPECT_EQ(Valor("SELECT SalTot || '|' || SalCos FROM TblSalidas"), "0.00|0");
    EXPECT_EQ(Valor("SELECT RelCos FROM TblRelSalPre"), "0.00");

    Receta s = Nueva("UsoRrs", 1, "101");
    s.relaciones = {{11, true, QStringLiteral("1")}};
    s.lineas = {Linea(3, 0, 7, 0, "0.00")};
    ASSERT_TRUE(Mostrando([&] { return GuardarReceta(Db(), s); }).guardado.guardado);
    EXPECT_EQ(Filas("SELECT SelId, MovSal, MovSdo, MovCos, MovVal, LotId, MovRec FROM TblMovimiento WHERE SalId = 2"),
              QStringList{"3|0|0|0.00|0|0|7"});
    EXPECT_EQ(Filas("SELECT LotAct FROM TblLotes ORDER BY LotId"), (QStringList{"1", "1", "1", "1"}));
}

// Dispensing all 10 of lot 3 marks the lot inactive. The total of 10 is split equally, 10 / 3
// rounded to 3.33, for every row in TblRelSalPre.
TEST_F(Recetas, UnaLineaQueVaciaSuLoteLoCierraYElTotalSeRepartePorIgual) {
    Receta r = Nueva("UsoRrs");
    r.relaciones = {{11, true, QStringLiteral("1")}, {12, true, QStringLiteral("3")}, {21, true, QStringLiteral("1")}};
    r.lineas = {Linea(1, 3, 10, 10, "1")};
    r.total = 10;
    ASSERT_TRUE(Mostrando([&] { return GuardarReceta(Db(), r); }).guardado.guardado);
    EXPECT_EQ(Valor("SELECT LotAct FROM TblLotes WHERE LotId = 3"), "0");
    EXPECT_EQ(Filas("SELECT DISTINCT RelCos FROM TblRelSalPre"), QStringList{"3.33"});
}

// Lines on the same lot are added up even when another lot's line sits between them: 40 + 21 = 61
// against lot 1's 60. The refusal writes nothing, and the stage ends at 4.
TEST_F(Recetas, DosLineasDeUnLoteQueJuntasExcedenSuSaldoSeRechazanSinEscribirNada) {
    Receta r = Nueva("UsoRrs");
    r.relaciones = {{11, true, QStringLiteral("1")}};
    r.lineas = {Linea(2, 1, 40, 40, "2"), Linea(2, 2, 1, 1, "3.5"), Linea(2, 1, 21, 21, "2")};  // 61 of 60
    const QString antes = Instantanea();
    EXPECT_FALSE(Mostrando([&] { return GuardarReceta(Db(), r); }).guardado.guardado);
    EXPECT_EQ(Instantanea(), antes);
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("¡Alguno de los lotes ya no tiene saldo suficiente!")));
    EXPECT_EQ(RestriccionActual, 4);
}

TEST_F(Recetas, UnaVarianteDeBotiquinSoloTomaLoQueTieneEseBotiquin) {
    // Kit 1 holds 8 of supply 2; kit 2 and the store hold plenty.
    const SuministroLinea s = LeerSuministroLinea(Db(), 2, 1, 1, 0, 0);
    ASSERT_TRUE(s.disponible);
    EXPECT_EQ(s.saldo, 8);
    ASSERT_EQ(s.lotes.size(), 1u);
    EXPECT_EQ(s.lotes[0].lotId, 1);
    EXPECT_EQ(s.lotes[0].saldo, 8);
    // Supply 1 is in the store only: the kit does not offer it, nor the store's lots.
    EXPECT_FALSE(LeerSuministroLinea(Db(), 1, 1, 1, 0, 0).disponible);
    EXPECT_EQ(LeerSuministroLinea(Db(), 2, 0, 1, 0, 0).saldo, 105);

    Receta r = Nueva("DisDesRrs");
    r.bqsId = 1;
    r.relaciones = {{11, true, QStringLiteral("1")}};
    // 5 + 4 = 9 against the kit's 8 is refused. Replacing the 4 with 3 gives exactly 8, which is
    // accepted, so a line may use the whole balance.
    r.lineas = {Linea(2, 1, 5, 5, "2"), Linea(2, 1, 4, 4, "2")};  // 9 of the kit's 8
    const QString antes = Instantanea();
    EXPECT_FALSE(Mostrando([&] { return GuardarReceta(Db(), r); }).guardado.guardado);
    EXPECT_EQ(Instantanea(), antes);
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("¡Alguno de los suministros ya no tiene saldo suficiente en este botiquín!")));
    r.lineas.pop_back();
    r.lineas.push_back(Linea(2, 1, 3, 3, "2"));  // exactly 8
    ASSERT_TRUE(Mostrando([&] { return GuardarReceta(Db(), r); }).guardado.guardado);
}

TEST_F(Recetas, UnRechazoDentroDelGuardadoSeMuestraConLaBaseYaLibre) {
    // While the refusal's box would wait for the user, another open copy can save.
    QStringList conBloqueo;
    // Records any message shown while the database is still held for writing or a transaction is
    // still open. The list must end empty.
    dialogos->alMostrar = [&](const MensajeRegistrado& m) {
        if (!EscrituraLibre(Db().Ruta()) || Db().Profundidad() != 0) conBloqueo << m.texto;
    };
    struct Caso {
        const char* nombre;
        const char* clave;
        int bqsId;
        std::vector<LineaReceta> lineas;
        const char* mensaje;
    } casos[] = {
        {"saldo del lote", "UsoRrs", 0, {Linea(2, 1, 40, 40, "2"), Linea(2, 1, 21, 21, "2")},  // 61 of 60
         "¡Alguno de los lotes ya no tiene saldo suficiente!"},
        {"saldo del botiquín", "DisDesRrs", 1, {Linea(2, 1, 9, 9, "2")},  // 9 of the kit's 8
         "¡Alguno de los suministros ya no tiene saldo suficiente en este botiquín!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos->Limpiar();
        Receta r = Nueva(c.clave);
        r.bqsId = c.bqsId;
        r.relaciones = {{11, true, QStringLiteral("1")}};
        r.lineas = c.lineas;
        EXPECT_FALSE(Mostrando([&] { return GuardarReceta(Db(), r); }).guardado.guardado);
        // Each refusal must show exactly one message.
        ASSERT_EQ(dialogos->registro.size(), 1u);
        EXPECT_TRUE(dialogos->Ultimo().startsWith(QString::fromUtf8(c.mensaje))) << dialogos->Ultimo().toStdString();
    }
    EXPECT_TRUE(conBloqueo.isEmpty()) << conBloqueo.join(" / ").toStdString();
}

TEST_F(Recetas, UnaFallaAMitadDejaLaBaseComoEstaba) {
    // Fallar makes the insert of relation 12 fail, so the save breaks after earlier writes. The
    // exception escapes, the snapshot matches, and neither the stage nor the observation id moves
    // on.
    Fallar("TblRelSalPre", "NEW.PreId = 12");
    Receta r = Nueva("UsoRrs");
    r.observacion = QStringLiteral("OBSERVACION LARGA");
    r.relaciones = {{11, true, QStringLiteral("1")}, {12, true, QStringLiteral("1")}};
    r.lineas = {Linea(1, 3, 10, 10, "1")};
    const QString antes = Instantanea();
    EXPECT_THROW(Mostrando([&] { return GuardarReceta(Db(), r); }), ErrorBaseDatos);
    EXPECT_EQ(Instantanea(), antes);
    EXPECT_EQ(RestriccionActual, 4);
    EXPECT_EQ(IdObservacion, 0);
}

// Each kind gets its largest SalNro plus one, ignoring row 0. Kind 1 gets 41 + 1 = 42 and not 51,
// kind 2 gets 8, and a kind with no rows gets 1. A document number is checked only within its own
// kind.
TEST_F(Recetas, ElNumeroCorrelativoEsElMayorDelTipoMasUnoYElDocumentoEsUnicoPorTipo) {
    EXPECT_EQ(ProponerNumeroReceta(Db(), 1), 1);
    Db().Insertar("TblSalidas", {{"SalId", 0}, {"SalRre", 1}, {"SalNro", 50}});  // the row 0 never counts
    Db().Insertar("TblSalidas", {{"SalId", 4}, {"SalRre", 1}, {"SalNro", 41}, {"SalDoc", "100"}});
    Db().Insertar("TblSalidas", {{"SalId", 5}, {"SalRre", 2}, {"SalNro", 7}, {"SalDoc", "200"}});
    EXPECT_EQ(ContarSalidas(Db()), 3);
    EXPECT_EQ(ProponerNumeroReceta(Db(), 1), 42);
    EXPECT_EQ(ProponerNumeroReceta(Db(), 2), 8);
    EXPECT_EQ(ProponerNumeroReceta(Db(), 3), 1);
    EXPECT_TRUE(DocumentoRecetaUsado(Db(), 1, QStringLiteral("100")));
    EXPECT_FALSE(DocumentoRecetaUsado(Db(), 2, QStringLiteral("100")));

    // The save draws the number and the id again, and refuses a number of the same kind.
    Receta r = Nueva("UsoRrs", 1, "100");
    r.relaciones = {{11, true, QStringLiteral("1")}};
    // Document "100" is already used by kind 1 (AMB), so the save is refused. As kind 2 it is
    // accepted, with id 6 (after the largest, 5) and number 8.
    EXPECT_FALSE(Mostrando([&] { return GuardarReceta(Db(), r); }).guardado.guardado);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El Nº Doc. (100) ya fue registrado para un recetario/recibo AMB."));
    r.salRre = 2;
    const ResultadoReceta g = Mostrando([&] { return GuardarReceta(Db(), r); });
    ASSERT_TRUE(g.guardado.guardado);
    EXPECT_EQ(g.guardado.id, 6);
    EXPECT_EQ(g.salNro, 8);
}

// One running number per kind, shared by every source and by store and kit: each save of
// the sequence below, in order, takes the number of its row.
TEST_F(Recetas, LaNumeracionEsUnaSecuenciaPorTipoParaTodasLasVariantes) {
    struct Paso {
        const char* clave;
        int prgId;
        int bqsId;
        int relacion;
        int tipo;     // 1 AMB, 2 INT, 3 ODO, 4 ESP
        int numero;   // SalNro expected
    };
    const Paso pasos[] = {
        {"UsoRrs", 0, 0, 11, 1, 1},    {"DisDesRrv", 0, 2, 21, 1, 2}, {"UsoRrp", 3, 0, 13, 2, 1},
        {"DisDesRrs", 0, 2, 11, 2, 2}, {"UsoRrv", 0, 0, 21, 1, 3},    {"DisDesRrp", 4, 2, 22, 3, 1},
        {"UsoRrs", 0, 0, 11, 4, 1},    {"UsoRrp", 4, 0, 22, 3, 2},    {"UsoRrs", 0, 0, 11, 1, 4},
    };
    int documento = 500;
    for (const Paso& p : pasos) {
        // Each step gets its own document number, from 501 on, so no save is refused as a
        // duplicate.
        const QString doc = QString::number(++documento);
        Receta r = Nueva(p.clave, p.tipo, doc.toLatin1().constData());
        r.prgId = p.prgId;
        r.bqsId = p.bqsId;
        r.relaciones = {{p.relacion, true, QStringLiteral("1")}};
        // The number proposed before the save must be the one the save actually stores.
        EXPECT_EQ(ProponerNumeroReceta(Db(), p.tipo), p.numero) << p.clave << " " << doc.toStdString();
        const ResultadoReceta g = Mostrando([&] { return GuardarReceta(Db(), r); });
        ASSERT_TRUE(g.guardado.guardado) << p.clave << " " << dialogos->Ultimo().toStdString();
        EXPECT_EQ(g.salNro, p.numero) << p.clave << " " << doc.toStdString();
        EXPECT_EQ(Valor("SELECT SalNro FROM TblSalidas WHERE SalDoc = ?", {doc}), QString::number(p.numero));
    }
}

// The care dates by kind, registration date 15/05/2026.
struct CasoFechas {
    int tipo;
    QDate atencion;
    QDate alta;
    const char* mensajeAtencion;
    QDate atencionCorregida;
    const char* mensajeAlta;
    QDate altaCorregida;
};

// No database fixture: the date rules are plain functions.
class FechasRecetas : public ::testing::TestWithParam<CasoFechas> {};

TEST_P(FechasRecetas, LasReglasDeAtencionYAltaSiguenElTipo) {
    const CasoFechas c = GetParam();
    const QDate registro(2026, 5, 15);
    const CorreccionFecha a = CorregirAtencion(c.tipo, registro, c.atencion, c.alta);
    EXPECT_EQ(a.mensaje, QString::fromUtf8(c.mensajeAtencion));
    EXPECT_EQ(a.fecha, c.atencionCorregida);
    const CorreccionFecha b = CorregirAlta(c.tipo, registro, c.atencion, c.alta);
    EXPECT_EQ(b.mensaje, QString::fromUtf8(c.mensajeAlta));
    EXPECT_EQ(b.fecha, c.altaCorregida);
    // The save checks the same rules again (for other kinds the discharge is the attention).
    const QString alSave = ReglaFechasReceta(c.tipo, registro, c.atencion, c.alta);
    if (c.tipo == 2)
        EXPECT_EQ(alSave.isEmpty(), a.mensaje.isEmpty() && b.mensaje.isEmpty());
    else
        EXPECT_EQ(alSave, a.mensaje);
}

// AMB allows an earlier attention date but pulls a later one back to the registration date. ESP
// refuses a date outside May, and any kind a date outside 2026. ODO needs the discharge equal to
// the attention. INT allows a March attention date but bounds the discharge by the registration
// date and May. When the two dates are reversed, each is corrected to the other.
INSTANTIATE_TEST_SUITE_P(
    PorTipo, FechasRecetas,
    ::testing::Values(
        CasoFechas{1, QDate(2026, 5, 15), QDate(2026, 5, 15), "", QDate(2026, 5, 15), "", QDate(2026, 5, 15)},
        CasoFechas{1, QDate(2026, 5, 10), QDate(2026, 5, 10), "", QDate(2026, 5, 10), "", QDate(2026, 5, 10)},
        CasoFechas{1, QDate(2026, 5, 20), QDate(2026, 5, 20), "La fecha de atención no puede ser mayor a la fecha de registro.",
                   QDate(2026, 5, 15), "", QDate(2026, 5, 20)},
        CasoFechas{4, QDate(2026, 4, 30), QDate(2026, 4, 30), "La fecha de atención no puede estar fuera del mes de mayo.",
                   QDate(2026, 5, 15), "", QDate(2026, 4, 30)},
        CasoFechas{1, QDate(2025, 5, 10), QDate(2025, 5, 10), "La fecha de atención no puede estar fuera de la gestión 2026.",
                   QDate(2026, 5, 15), "", QDate(2025, 5, 10)},
        CasoFechas{3, QDate(2026, 5, 10), QDate(2026, 5, 12), "", QDate(2026, 5, 10),
                   "La fecha de alta debe ser agual a la fecha de atención en un recetario/recibo ODO.", QDate(2026, 5, 10)},
        CasoFechas{2, QDate(2026, 3, 20), QDate(2026, 5, 15), "", QDate(2026, 3, 20), "", QDate(2026, 5, 15)},
        CasoFechas{2, QDate(2026, 3, 20), QDate(2026, 5, 16), "", QDate(2026, 3, 20),
                   "La fecha de alta no puede ser mayor a la fecha de registro.", QDate(2026, 5, 15)},
        CasoFechas{2, QDate(2026, 3, 20), QDate(2026, 3, 21), "", QDate(2026, 3, 20),
                   "La fecha de alta no puede estar fuera del mes de mayo.", QDate(2026, 5, 15)},
        CasoFechas{2, QDate(2026, 5, 12), QDate(2026, 5, 10), "La fecha de atención no puede ser mayor a la fecha de alta.",
                   QDate(2026, 5, 10), "La fecha de alta no puede ser menor a la fecha de atención.", QDate(2026, 5, 12)},
        CasoFechas{2, QDate(2026, 1, 2), QDate(2025, 5, 10), "La fecha de atención no puede ser mayor a la fecha de alta.",
                   QDate(2025, 5, 10), "La fecha de alta no puede estar fuera de la gestión 2026.", QDate(2026, 5, 15)}));

// A November attention date is refused for AMB, and nothing is written. Saved as kind 2, the same
// dates are stored as given.
TEST_F(Recetas, UnTipoElegidoDespuesDeLaFechaNoGuardaUnaFechaQueEseTipoProhibe) {
    // An attention date in November was let through while the document was an INT; as AMB it is refused.
    Receta r = Nueva("UsoRrs", 1);
    r.atencion = QDate(2026, 11, 20);
    r.alta = QDate(2026, 12, 14);
    r.relaciones = {{11, true, QStringLiteral("1")}};
    const QString antes = Instantanea();
    EXPECT_FALSE(Mostrando([&] { return GuardarReceta(Db(), r); }).guardado.guardado);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La fecha de atención no puede estar fuera del mes de diciembre."));
    EXPECT_EQ(Instantanea(), antes);
    r.salRre = 2;
    ASSERT_TRUE(Mostrando([&] { return GuardarReceta(Db(), r); }).guardado.guardado);
    EXPECT_EQ(Valor("SELECT SalAte || '|' || SalAlt FROM TblSalidas"), "2026-11-20|2026-12-14");
}

TEST_F(Recetas, LosSuministrosRelacionadosSonLosDeLaSeleccion) {
    // Supplies for selection "C01" under source 1, programme 0: two of them, with supply 2 first.
    // None come under source 2, programme 3.
    const std::vector<SuministroReceta> r = SuministrosRelacionados(Db(), QStringLiteral("C01"), 1, 0);
    ASSERT_EQ(r.size(), 2u);  // M002 and OM1; "NOEXISTE" is left out
    EXPECT_EQ(r[0].selId, 2);
    EXPECT_EQ(r[1].codigo, QStringLiteral("OM1"));
    EXPECT_TRUE(SuministrosRelacionados(Db(), QStringLiteral("C01"), 2, 3).empty());
    // Services exist for source 1 and for source 2 with programme 3, the cases that write to
    // TblRelSalPre in the variants. Programme 4 and source 3 have none.
    EXPECT_TRUE(RecetaConPrestaciones(Db(), 1, 0));
    EXPECT_TRUE(RecetaConPrestaciones(Db(), 2, 3));
    EXPECT_FALSE(RecetaConPrestaciones(Db(), 2, 4));
    EXPECT_FALSE(RecetaConPrestaciones(Db(), 3, 0));
}

} // namespace
} // namespace pluva::prueba
