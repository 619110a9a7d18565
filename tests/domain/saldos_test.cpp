/*
 * Tests the balance routines over the ledger and kit tables. These cover sums per supply and per
 * lot, a balance read inside an uncommitted transaction, kit and programme balances, and the last
 * saved balance. Balance per source is tested with the SaldoFuente fixture, which seeds rows of
 * supply 1 across two years, three sources and two programmes.
 */
#include <QDate>

#include "core/contexto.h"
#include "domain/parametros.h"
#include "domain/saldos.h"
#include "dominio_prueba.h"

namespace pluva::prueba {
namespace {

class Saldos : public DominioPrueba {};

TEST_F(Saldos, SumasDelKardexPorSuministroYLote) {
    // An empty ledger gives 0 for both the supply and the lot, not an error.
    EXPECT_EQ(ObtenerSaldoSuministro(Db(), 1), 0);
    EXPECT_EQ(ObtenerSaldoLote(Db(), 1, 1), 0);
    Mov(1, 1, 100, 0, 0, 0);
    Mov(1, 1, 0, 5, 0, 0, QDate(2026, 3, 11), 2, 3);
    Mov(1, 1, 0, 0, 30, 0);
    Mov(1, 2, 0, 0, 0, 10, QDate(2026, 4, 1), 3);  // a lot overdrawn: -10
    Mov(2, 3, 50, 0, 0, 0);                        // another supply
    // From these rows a balance is the first and second quantities minus the third and fourth. Lot
    // 1 is 100 + 5 - 30 = 75, and adding lot 2's -10 gives 65 for the supply.
    EXPECT_EQ(ObtenerSaldoSuministro(Db(), 1), 65);
    EXPECT_EQ(ObtenerSaldoLote(Db(), 1, 1), 75);
    EXPECT_EQ(ObtenerSaldoLote(Db(), 1, 2), -10);
    // Supply 2's only row is in lot 3, so its lot 1 is 0.
    EXPECT_EQ(ObtenerSaldoLote(Db(), 2, 1), 0);
    const auto todos = ObtenerSaldosSuministros(Db());
    EXPECT_EQ(todos.value(1), 65);
    EXPECT_EQ(todos.value(2), 50);
    // The map is keyed by supply; there is no supply 3, since 3 appears only as a lot.
    EXPECT_FALSE(todos.contains(3));
}

TEST_F(Saldos, UnGuardadoLeeSuPropioSaldoCorrienteYNadaQuedaSiSeDeshace) {
    Mov(1, 1, 40, 0, 0, 0);
    {
        // Reads inside the open transaction see its own rows (40 - 15 = 25, then - 5 = 20);
        // leaving the scope without confirming rolls them back.
        Transaccion t(Db());
        Mov(1, 1, 0, 0, 15, 0);
        EXPECT_EQ(ObtenerSaldoSuministro(Db(), 1), 25);
        Mov(1, 1, 0, 0, 5, 0);
        EXPECT_EQ(ObtenerSaldoSuministro(Db(), 1), 20);
    }  // not confirmed
    EXPECT_EQ(ObtenerSaldoSuministro(Db(), 1), 40);
}

TEST_F(Saldos, BotiquinesYProgramas) {
    // In kit(id, supply, kit, in, out), BotId is set to the row id only for rows with an inflow.
    auto kit = [&](int id, int sel, int bqs, int bot, int sal) {
        MovimientoBotiquinPrueba m;
        m.mvbId = id; m.selId = sel; m.bqsId = bqs; m.bot = bot; m.sal = sal; m.botId = bot ? id : 0;
        InsertarMovimientoBotiquin(Db(), m);
    };
    EXPECT_FALSE(TieneSaldoBotiquin(Db(), 1));  // no rows
    EXPECT_EQ(ObtenerSaldoBotiquines(Db(), 1), 0);
    kit(1, 1, 1, 10, 0);
    kit(2, 1, 1, 0, 10);   // kit 1 back to 0
    kit(3, 1, 2, 5, 0);
    kit(4, 2, 2, 0, 3);    // supply 2 negative in kit 2
    EXPECT_EQ(ObtenerSaldoBotiquines(Db(), 1), 5);
    // Kit 1 nets 10 - 10 = 0 for supply 1, so it has no balance; kit 2 holds 5 of supply 1 and -3
    // of supply 2.
    EXPECT_FALSE(TieneSaldoBotiquin(Db(), 1));
    EXPECT_TRUE(TieneSaldoBotiquin(Db(), 2));
    // Arguments are (kit, supply); a negative balance counts as a balance, and a kit with no rows
    // does not.
    EXPECT_FALSE(TieneSaldoBotiquinSuministro(Db(), 1, 1));
    EXPECT_TRUE(TieneSaldoBotiquinSuministro(Db(), 2, 1));
    EXPECT_TRUE(TieneSaldoBotiquinSuministro(Db(), 2, 2));   // negative counts
    EXPECT_FALSE(TieneSaldoBotiquinSuministro(Db(), 3, 1));

    EXPECT_FALSE(TieneSaldoPrograma(Db(), 4));
    Mov(1, 1, 10, 0, 0, 0, QDate(2026, 3, 1), 2, 4);
    Mov(2, 2, 0, 0, 10, 0, QDate(2026, 3, 1), 2, 4);
    // The programme balance sums across supplies, so supply 1's +10 and supply 2's -10 cancel out.
    EXPECT_FALSE(TieneSaldoPrograma(Db(), 4));  // sums to 0
    Mov(2, 2, 3, 0, 0, 0, QDate(2026, 3, 2), 2, 4);
    EXPECT_TRUE(TieneSaldoPrograma(Db(), 4));
}

TEST_F(Saldos, UltimoSaldoYMovimientosBotiquinPosteriores) {
    EXPECT_FALSE(ObtenerUltimoSaldoMovimiento(Db(), 1));
    EXPECT_EQ(SaldoUltimoMovimiento, 0);
    Db().Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, MovSdo, MovFch) VALUES (1, 1, 30, '2026-01-01'), "
                  "(2, 1, 12, '2026-01-02'), (3, 2, 99, '2026-01-03')");
    EXPECT_TRUE(ObtenerUltimoSaldoMovimiento(Db(), 1));
    // The newest row of supply 1 is MovId 2 with MovSdo 12; supply 2's row is not considered.
    EXPECT_EQ(SaldoUltimoMovimiento, 12);

    Db().Ejecutar("INSERT INTO TblMovimientoBot (MvbId, BotId, SelId) VALUES (1, 7, 1), (2, 7, 1), (3, 8, 1)");
    // BotId 7 has two rows and answers true; 8, with one row, and 9, with none, answer false.
    EXPECT_TRUE(ExistenMovimientosBotiquinPosteriores(Db(), 7));
    EXPECT_FALSE(ExistenMovimientosBotiquinPosteriores(Db(), 8));
    EXPECT_FALSE(ExistenMovimientosBotiquinPosteriores(Db(), 9));
}

// Balance in a source: newest saved monthly report line + ledger rows after its month.
class SaldoFuente : public DominioPrueba {
protected:
    void SetUp() override {
        DominioPrueba::SetUp();
        // Rows of supply 1 in 2025 and 2026, sources 1, 2 (programmes 4 and 5) and 3.
        Mov(1, 1, 100, 0, 0, 0, QDate(2025, 6, 1), 1);
        Mov(1, 1, 0, 0, 10, 0, QDate(2026, 2, 10), 1);
        Mov(1, 1, 0, 0, 7, 0, QDate(2026, 11, 5), 1);
        Mov(1, 2, 40, 0, 0, 0, QDate(2026, 3, 1), 2, 4);
        Mov(1, 3, 20, 0, 0, 0, QDate(2026, 11, 20), 2, 5);
        Mov(1, 4, 0, 6, 0, 0, QDate(2026, 5, 5), 3);
    }
};

TEST_F(SaldoFuente, SinReporteSumaLosMovimientosDelPeriodo) {
    // Without a report, source 1 counts only 2026 rows: -10 - 7 = -17.
    EXPECT_EQ(CalcularSaldoFuente(Db(), 1, 1, 0), -17);  // the 2025 entry is before 31/12/2025
    EXPECT_EQ(CalcularSaldoFuente(Db(), 1, 2, 0), 60);   // whole source 2
    EXPECT_EQ(CalcularSaldoFuente(Db(), 1, 2, 4), 40);
    EXPECT_EQ(CalcularSaldoFuente(Db(), 1, 3, 0), 6);
    EXPECT_EQ(CalcularSaldoFuente(Db(), 2, 1, 0), 0);
}

TEST_F(SaldoFuente, ConReporteTomaElCierreYLosMovimientosPosteriores) {
    InsertarImm(Db(), 1, 12, 1);   // December 2025
    InsertarLineaImm(Db(), 1, 1, {90, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {2, 0, 0, 0, 0});
    InsertarImm(Db(), 2, 10, 2);   // October 2026: the newest, although its number is lower
    InsertarLineaImm(Db(), 2, 1, {80, 10, 5, 2, 1}, {30, 5, 1, 0, 0}, {4, 1, 0, 0, 0});
    // Programme 4's October line gives 35 - 5 = 30, and programme 4 has no rows after October.
    InsertarImp(Db(), 1, 4, 10, 2);
    InsertarLineaImp(Db(), 1, 1, {35, 0, 5, 0, 0});
    struct Caso { int fin, prg, esperado; } casos[] = {
        {1, 0, 86 - 7},       // 80+10-5+2-1, then the November output
        {2, 0, 34 + 20},      // P columns, then every source-2 row after October
        {2, 4, 30},           // programme 4's line, nothing of its own after October
        {2, 5, 20},           // no line of programme 5: its rows after 31/12/2025
        {3, 0, 5},
    };
    for (const auto& c : casos) EXPECT_EQ(CalcularSaldoFuente(Db(), 1, c.fin, c.prg), c.esperado) << c.fin << "/" << c.prg;
}

TEST_F(SaldoFuente, EnEneroConservaElSaldoTraspasadoDelAnioAnterior) {
    // Period 2027 opened: the closed year's rows were deleted, each lot's balance carried
    // forward dated 31/12/2026 (type 20), only the December 2026 report kept.
    Db().Ejecutar("DELETE FROM TblMovimiento");
    // Earlier periods are closed and 2027 becomes current, with the clock set in January.
    Db().Ejecutar("UPDATE TblGestion SET GesAct = 0");
    InsertarGestion(Db(), 3, 2027, 1);
    GestionActual = 2027;
    reloj->Fijar(QDate(2027, 1, 20));
    InsertarImm(Db(), 5, 12, 2);
    InsertarLineaImm(Db(), 5, 1, {100, 20, 30, 0, 0});  // closing 90
    MovimientoPrueba traspaso;
    traspaso.movId = 50; traspaso.selId = 1; traspaso.lotId = 9; traspaso.pos = 90; traspaso.mvsId = 20;
    traspaso.fecha = QDate(2026, 12, 31);
    InsertarMovimiento(Db(), traspaso);
    MovimientoPrueba salida;
    salida.movId = 51; salida.selId = 1; salida.lotId = 9; salida.sal = 15; salida.fecha = QDate(2027, 1, 10);
    InsertarMovimiento(Db(), salida);
    // The December closing of 90 and the carried row dated 31/12/2026 are not added together: each
    // routine yields 90 - 15 = 75.
    EXPECT_EQ(CalcularSaldoFuente(Db(), 1, 1, 0), 75);
    EXPECT_EQ(CalcularSaldoFuenteGestion(Db(), 1, 1, 0), 75);
    EXPECT_EQ(ObtenerSaldoSuministro(Db(), 1), 75);
}

TEST_F(SaldoFuente, SaldoDeLaGestionDesdeElCierreDeDiciembre) {
    InsertarImm(Db(), 1, 12, 1);
    // The December closing for source 1 is 50 + 10 - 20 + 1 - 1 = 40, and the -10 and -7 rows of
    // 2026 follow it.
    InsertarLineaImm(Db(), 1, 1, {50, 10, 20, 1, 1}, {}, {7, 0, 0, 0, 0});
    InsertarImp(Db(), 1, 4, 12, 1);
    InsertarLineaImp(Db(), 1, 1, {9, 0, 0, 0, 0});
    EXPECT_EQ(CalcularSaldoFuenteGestion(Db(), 1, 1, 0), 40 - 17);
    EXPECT_EQ(CalcularSaldoFuenteGestion(Db(), 1, 2, 4), 9 + 40);
    EXPECT_EQ(CalcularSaldoFuenteGestion(Db(), 1, 2, 5), 20);
    EXPECT_EQ(CalcularSaldoFuenteGestion(Db(), 1, 3, 0), 7 + 6);
}

} // namespace
} // namespace pluva::prueba
