/*
 * Checks three domain helpers on the database that DominioPrueba sets up. The first is the stage
 * counter, which advances only from the stage already stored and writes each step once. The second
 * is kit balances, by supply and by lot. The third saves marked costs from a grid, keeping each
 * supply's highest marked cost and never lowering the stored one. The Bot helper numbers kit rows
 * in call order through ultimoBot.
 */
#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/costos.h"
#include "domain/restriccion.h"
#include "domain/saldos_botiquin.h"
#include "dominio_prueba.h"

namespace pluva::prueba {
namespace {

class ComprobantesDominio : public DominioPrueba {
protected:
    // bot is the units put into the kit and neg the units taken out; the balances below are bot
    // minus neg.
    void Bot(int selId, int bqsId, int lotId, int bot, int neg = 0) {
        MovimientoBotiquinPrueba m;
        m.mvbId = ++ultimoBot;
        m.selId = selId;
        m.bqsId = bqsId;
        m.lotId = lotId;
        m.bot = bot;
        m.neg = neg;
        InsertarMovimientoBotiquin(Db(), m);
    }
    int ultimoBot = 0;
};

TEST_F(ComprobantesDominio, LaEtapaAvanzaDesdeLaGuardadaYUnaSolaVez) {
    // No stage row yet: the stage in memory decides.
    RestriccionActual = 3;
    // The pairs map a from-stage to a to-stage. With 3 in memory and no stored row, {3, 4}
    // applies, and 4 is both stored and returned.
    EXPECT_EQ(AvanzarRestriccion(Db(), {{3, 4}, {9, 10}}), 4);
    EXPECT_EQ(RestriccionActual, 4);
    EXPECT_EQ(ObtenerRestriccionGuardada(Db(), -1), 4);
    // Another copy already wrote the milestone: this one, still at 3 in memory, does not repeat it.
    RestriccionActual = 3;
    // The stored 4 wins over the 3 in memory, so no pair applies: 0 is returned and no second row
    // is written.
    EXPECT_EQ(AvanzarRestriccion(Db(), {{3, 4}, {9, 10}}), 0);
    EXPECT_EQ(Db().Escalar("SELECT count(*) FROM TblRestriccion").toInt(), 1);
    EXPECT_EQ(AvanzarRestriccion(Db(), {{4, 5}}), 5);
    EXPECT_EQ(AvanzarRestriccion(Db(), {{4, 5}}), 0);
    EXPECT_EQ(ObtenerRestriccionGuardada(Db(), -1), 5);
}

TEST_F(ComprobantesDominio, SaldosDeUnBotiquinPorSuministroYPorLote) {
    InsertarLote(Db(), 1, "A", QDate(2027, 5, 31), "2");
    InsertarLote(Db(), 2, "B", QDate(2027, 2, 28), "9");
    InsertarLote(Db(), 3, "C", QDate(2027, 2, 28), "10");
    Bot(1, 1, 1, 10, 4);
    Bot(1, 1, 2, 3);
    Bot(1, 1, 3, 2, 2);     // emptied: not offered
    Bot(1, 2, 1, 50);       // another kit
    Bot(2, 1, 0, 7);        // rows without lots
    // Supply 1 in kit 1 is (10 − 4) + 3 + (2 − 2) = 9; kit 2's 50 is counted apart.
    EXPECT_EQ(ObtenerSaldoBotiquinSuministro(Db(), 1, 1), 9);
    EXPECT_EQ(ObtenerSaldoBotiquinSuministro(Db(), 2, 1), 50);
    EXPECT_EQ(ObtenerSaldoBotiquinLote(Db(), 1, 1, 1), 6);
    EXPECT_EQ(ObtenerSaldoBotiquinLote(Db(), 1, 1, 9), 0);
    // True when the rows carry lots; supply 2's rows have lot 0.
    EXPECT_TRUE(BotiquinLlevaLotes(Db(), 1, 1));
    EXPECT_FALSE(BotiquinLlevaLotes(Db(), 1, 2));
    const auto lotes = LotesBotiquinSuministro(Db(), 1, 1);
    ASSERT_EQ(lotes.size(), 2u);
    // Lots are ordered by expiry, and lot C, at zero, is left out.
    EXPECT_EQ(lotes[0].numero, "B");   // the earlier expiry first
    EXPECT_EQ(lotes[0].saldo, 3);
    EXPECT_EQ(lotes[0].vencimiento, QDate(2027, 2, 28));
    EXPECT_EQ(lotes[1].numero, "A");
    EXPECT_EQ(lotes[1].saldo, 6);
}

TEST_F(ComprobantesDominio, CostosMarcadosElMayorPorSuministroYSoloHaciaArriba) {
    InsertarSuministro(Db(), 1, 1, "A", "2.5");
    InsertarSuministro(Db(), 2, 1, "B", "0");
    // Unmarked rows are ignored, so the 9 never counts.
    GuardarCostosGrilla(Db(), {{true, 1, "3,5"}, {true, 2, "1"}, {true, 1, "4.125"}, {false, 1, "9"}, {true, 1, "4"},
                               {true, 2, "0.5"}});
    EXPECT_EQ(Db().Escalar("SELECT SelCos FROM TblSeleccion WHERE SelId = 1").toString(), "4.125");
    EXPECT_EQ(Db().Escalar("SELECT SelCos FROM TblSeleccion WHERE SelId = 2").toString(), "1");
    // 4.12 is below the stored 4.125, so it is not written.
    GuardarCostosGrilla(Db(), {{true, 1, "4.12"}});
    EXPECT_EQ(Db().Escalar("SELECT SelCos FROM TblSeleccion WHERE SelId = 1").toString(), "4.125");
    EXPECT_DOUBLE_EQ(ObtenerCostoGuardado(Db(), 1), 4.125);
    // An unknown supply reads as 0.
    EXPECT_DOUBLE_EQ(ObtenerCostoGuardado(Db(), 99), 0);
}

} // namespace
} // namespace pluva::prueba
