/*
 * Tests GuardarPositivo and its helpers on the shared AlmacenPrueba database: id generation, the
 * first-cost rule, rollback when a save fails midway, and restoring the default supplier row. Each
 * test either checks the written rows or compares a full snapshot.
 */
#include "almacen_prueba.h"
#include "storage/positivos.h"
#include "support/rechazos_prueba.h"

namespace pluva::prueba {
namespace {

class Positivos : public AlmacenPrueba {};

// The id is one past the largest PosId but never below 2: an empty table and a maximum of 1 both
// give 2, and a maximum of 7 gives 8.
TEST_F(Positivos, ElNumeroNuncaEsUnoNiMenor) {
    EXPECT_EQ(GenerarIdPositivo(Db()), 2);
    Db().Insertar("TblPositivos", {{"PosId", 1}, {"ProId", 0}, {"RepId", 0}, {"PosDoc", "1"}, {"ObsId", 0}});
    EXPECT_EQ(GenerarIdPositivo(Db()), 2);
    Db().Insertar("TblPositivos", {{"PosId", 7}, {"ProId", 0}, {"RepId", 0}, {"PosDoc", "1"}, {"ObsId", 0}});
    EXPECT_EQ(GenerarIdPositivo(Db()), 8);
}

TEST_F(Positivos, EscribeElTipoElegidoConMovPosYSoloDaUnPrimerCosto) {
    InsertarLote(Db(), 1, "L", QDate(2027, 1, 31), "2.5");
    Mov(2, 1, 100);
    // In these cases ValorizaPositivo is true only when the first argument is 0 and the cost is
    // non-zero.
    EXPECT_TRUE(ValorizaPositivo(0, 3.5));
    EXPECT_FALSE(ValorizaPositivo(2, 3.5));
    EXPECT_FALSE(ValorizaPositivo(0, 0));

    Positivo p;
    p.id = GenerarIdPositivo(Db());
    p.mvsId = 22;
    p.proId = 0;
    p.repId = 5;
    p.documento = QStringLiteral("778899");
    p.finId = 2;
    p.prgId = 3;
    p.fecha = QDate(2026, 12, 14);
    auto linea = [](int sel, const char* lote, int cantidad, const char* costo, bool valoriza, const char* valorizado) {
        LineaIngreso l;
        l.selId = sel;
        l.lote = lote;
        l.generico = QStringLiteral("NO");
        l.nacional = QStringLiteral("SI");
        l.vencimiento = QDate(2027, 2, 28);
        l.cantidad = cantidad;
        l.costo = costo;
        l.valoriza = valoriza;
        l.costoValorizado = valorizado;
        return l;
    };
    // Each line makes a new lot, ids 2 to 4 after the fixture's lot 1. MovPos carries the
    // quantity, and the running balance is per supply: 100 → 110 → 115 for supply 2, and 2 for
    // supply 1. MovVal uses costoValorizado rather than the typed cost: 110 × 2.5 = 275, 115 × 2.5
    // = 287.5, 2 × 4 = 8. MovCos keeps the typed text, such as 3.50.
    p.lineas = {linea(2, "P1", 10, "3.50", false, "2.5"), linea(2, "P2", 5, "1", false, "2.5"),
                linea(1, "P3", 2, "4", true, "4")};
    const ResultadoGuardado r = Mostrando([&] { return GuardarPositivo(Db(), p); });
    ASSERT_TRUE(r.guardado);
    EXPECT_EQ(r.id, 2);
    EXPECT_EQ(r.etapa, 4);
    EXPECT_EQ(Filas("SELECT PosId, ProId, RepId, PosDoc, ObsId FROM TblPositivos"), QStringList{"2|0|5|778899|0"});
    EXPECT_EQ(Filas("SELECT MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, MovEnt, MovPos, MovSdo, MovCos, MovVal, LotId "
                    "FROM TblMovimiento WHERE PosId = 2 ORDER BY MovId"),
              (QStringList{"2|22|2|2|3|0|2|0|10|110|3.50|275|2", "3|22|2|2|3|0|2|0|5|115|1|287.5|3",
                           "4|22|1|2|3|0|2|0|2|2|4|8|4"}));
    // Generic NO and national SI are stored as 0 and 1.
    EXPECT_EQ(Filas("SELECT LotGen, LotNac, LotVto FROM TblLotes WHERE LotId = 2"), QStringList{"0|1|2027-02-28"});
    // Only the line with valoriza set updates its supply's cost: supply 1 becomes 4, while supply
    // 2 stays at 2.5.
    EXPECT_EQ(Filas("SELECT SelId, SelCos FROM TblSeleccion WHERE SelId IN (1, 2) ORDER BY SelId"), (QStringList{"1|4", "2|2.5"}));
}

TEST_F(Positivos, UnaFallaAMitadDejaLaBaseComoEstaba) {
    // The second line's lot insert fails. The throw must undo every row already written and leave
    // RestriccionActual and IdObservacion as they were.
    Fallar("TblLotes", "NEW.LotNro = 'SEGUNDO'");
    Positivo p;
    p.id = 2;
    p.mvsId = 21;
    p.finId = 1;
    p.documento = QStringLiteral("1");
    p.fecha = QDate(2026, 12, 14);
    p.observacion = QStringLiteral("UNA OBSERVACION");
    LineaIngreso a;
    a.selId = 1;
    a.lote = QStringLiteral("PRIMERO");
    a.generico = a.nacional = QStringLiteral("NO");
    a.vencimiento = QDate(2027, 5, 31);
    a.cantidad = 3;
    a.costo = a.costoValorizado = QStringLiteral("2");
    a.valoriza = true;
    LineaIngreso b = a;
    b.lote = QStringLiteral("SEGUNDO");
    p.lineas = {a, b};
    const QString antes = Instantanea();
    EXPECT_THROW(Mostrando([&] { return GuardarPositivo(Db(), p); }), ErrorBaseDatos);
    EXPECT_EQ(Instantanea(), antes);
    EXPECT_EQ(RestriccionActual, 3);
    EXPECT_EQ(IdObservacion, 0);
}

TEST_F(Positivos, RestablecerSinProveedorSoloEscribeCuandoHaceFalta) {
    // Returns false and writes nothing while supplier 0 already has the defaults. Once fields are
    // altered, it rewrites them and stamps AdmUlt with the fixture's today.
    EXPECT_FALSE(RestablecerSinProveedor(Db()));
    const QString antes = Instantanea();
    EXPECT_FALSE(RestablecerSinProveedor(Db()));
    EXPECT_EQ(Instantanea(), antes);
    Db().Ejecutar("UPDATE TblProveedores SET ProNom = 'X', ProTel = '777', ProAct = 0 WHERE ProId = 0");
    EXPECT_TRUE(RestablecerSinProveedor(Db()));
    EXPECT_EQ(Filas("SELECT ProId, ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct FROM TblProveedores"),
              QStringList{"0|Sin Proveedor|0|0|0|0|1|1"});
    EXPECT_EQ(Valor("SELECT AdmUlt FROM TblAdministrativos"), "2026-12-14");
}

} // namespace
} // namespace pluva::prueba
