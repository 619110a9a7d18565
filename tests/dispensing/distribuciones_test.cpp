// The kits' documents as data: variable- and fixed-balance distributions and internal
// consumption, saved in one transaction with their re-checks.
#include "core/contexto.h"
#include "dispensing/consumo.h"
#include "dispensing/distribuciones.h"
#include "distribucion_prueba.h"
#include "support/rechazos_prueba.h"

namespace pluva::prueba {
namespace {

// Builders for the two documents saved most often here; each fixes source 1, representative 1 and
// the fixture's date 14/12/2026, so a test states only its lines, kit and text.
class Distribuciones : public DistribucionPrueba {
protected:
    // Defaults to kit 2, which holds nothing; a line reads as supply, lot, quantity and unit cost
    // text, as the ledger rows checked below show.
    DistribucionVariable Variable(std::vector<LineaDistribucionBotiquin> lineas, int bqsId = 2, const char* obs = "") {
        DistribucionVariable d;
        d.cabecera = {1, 0, bqsId, 1, QDate(2026, 12, 14)};
        d.observacion = QString::fromUtf8(obs);
        d.lineas = std::move(lineas);
        return d;
    }
    // Defaults to kit 1, which holds 8 of L1, and to document "55"; lines use the same supply,
    // lot, quantity and cost order, and `directo` makes the save distribute the same lines to the
    // kit first.
    Consumo Descargo(std::vector<LineaConsumo> lineas, int bqsId = 1, bool directo = false, const char* doc = "55") {
        Consumo c;
        c.documento = QString::fromLatin1(doc);
        c.finId = 1;
        c.bqsId = bqsId;
        c.repId = 1;
        c.fecha = QDate(2026, 12, 14);
        c.directo = directo;
        c.lineas = std::move(lineas);
        return c;
    }
};

// ---- variable balance

TEST_F(Distribuciones, UnaDistribucionEscribeSuCabeceraYElKardexDeBotiquinesSinTocarElAlmacen) {
    // Counted first, so the end can prove that a distribution leaves the store ledger alone.
    const int movimientos = Contar("TblMovimiento");
    const ResultadoGuardado r =
        Mostrando([&] { return GuardarDistribucionVariable(Db(), Variable({{2, 1, 3, "2"}, {2, 2, 4, "3.5"}, {1, 3, 5, "1"}}, 2, "PARA EL TURNO")); });
    ASSERT_TRUE(r.guardado);
    EXPECT_EQ(r.id, 1);
    // The observation is not empty, so it is stored apart and the header keeps its id, 1.
    EXPECT_EQ(Filas("SELECT BotId, BqsId, RepId, ObsId FROM TblBotiquin"), QStringList{"1|2|1|1"});
    EXPECT_EQ(Valor("SELECT ObsTxt FROM TblObservaciones WHERE ObsId = 1"), "PARA EL TURNO");
    // MvbSdo is the supply's holding over all kits after the row: 8 already in kit 1, then
    // the two lots of supply 2 run on.
    EXPECT_EQ(Filas("SELECT MvbId, MvsId, SelId, FinId, PrgId, BqsId, BotId, SalId, MvbBot, MvbSal, MvbSdo, MvbCos, MvbVal, "
                    "LotId, MvbFch, UsuId FROM TblMovimientoBot WHERE BotId = 1 ORDER BY MvbId"),
              (QStringList{"2|11|2|1|0|2|1|0|3|0|11|2|22|1|2026-12-14|7", "3|11|2|1|0|2|1|0|4|0|15|3.5|52.5|2|2026-12-14|7",
                           "4|11|1|1|0|2|1|0|5|0|5|1|5|3|2026-12-14|7"}));
    // In the rows above MvbId starts at 2, after the fixture's kit row, and MvbVal is MvbSdo times
    // the row's cost: 11 × 2 = 22, 15 × 3.5 = 52.5, 5 × 1 = 5.
    EXPECT_EQ(Contar("TblMovimiento"), movimientos);
    // Saving at stage 4 records stage 5, both as a new restriction row and in RestriccionActual.
    EXPECT_EQ(Valor("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1"), "5");
    EXPECT_EQ(RestriccionActual, 5);
    // The next document id follows the saved header 1.
    EXPECT_EQ(GenerarIdBotiquin(Db()), 2);
}

TEST_F(Distribuciones, LaEtapaNueveLlegaADiezYLasDemasNoCambian) {
    B::Etapa(9);
    ASSERT_TRUE(Mostrando([&] { return GuardarDistribucionVariable(Db(), Variable({{1, 3, 1, "1"}})); }).guardado);
    EXPECT_EQ(RestriccionActual, 10);
    // Counted between the two saves, so the second one, already at stage 10, is shown to add no
    // stage row.
    const int etapas = Contar("TblRestriccion");
    ASSERT_TRUE(Mostrando([&] { return GuardarDistribucionVariable(Db(), Variable({{1, 3, 1, "1"}})); }).guardado);
    EXPECT_EQ(Contar("TblRestriccion"), etapas);
}

TEST_F(Distribuciones, LoQueLosBotiquinesYaTienenDeUnLoteNoSePuedeDistribuirOtraVez) {
    // Kit 1 holds 8 of L1 and another 50 go to kit 2: of L1's 60 only 2 are free.
    B::MovBot(2, 2, 1, 50);
    // Supply 2 has 60 + 40 + 5 = 105 in store and 8 + 50 = 58 of L1 in kits, which leaves 47; the
    // expired LV is still listed with its 5.
    const DisponibleDistribucion d = LeerDisponibleDistribucion(Db(), 2);
    EXPECT_EQ(d.saldo, 105 - 58);
    ASSERT_EQ(d.lotes.size(), 3u);
    EXPECT_EQ(QStringList({d.lotes[0].numero, QString::number(d.lotes[0].saldo), d.lotes[1].numero,
                           QString::number(d.lotes[1].saldo)}),
              QStringList({"LV", "5", "L1", "2"}));

    const QString antes = Instantanea();
    // Three of L1 exceed the 2 that are still free.
    EXPECT_FALSE(Mostrando([&] { return GuardarDistribucionVariable(Db(), Variable({{2, 1, 3, "2"}})); }).guardado);
    EXPECT_TRUE(dialogos->Ultimo().startsWith("¡Alguno de los lotes ya no tiene saldo suficiente para distribuir!"));
    // Two lines of the same lot are added up, too.
    EXPECT_FALSE(Mostrando([&] { return GuardarDistribucionVariable(Db(), Variable({{2, 1, 1, "2"}, {2, 1, 2, "2"}})); }).guardado);
    // Neither refusal wrote anything or moved the stage.
    EXPECT_EQ(Instantanea(), antes);
    EXPECT_EQ(RestriccionActual, 4);
    // Exactly the 2 free units of L1 are accepted.
    EXPECT_TRUE(Mostrando([&] { return GuardarDistribucionVariable(Db(), Variable({{2, 1, 2, "2"}})); }).guardado);
}

TEST_F(Distribuciones, UnaFallaAMitadDeLaDistribucionNoDejaNada) {
    const QString antes = Instantanea();
    // The trigger refuses the kit row of supply 1, the second line, after the supply 2 line was
    // written; what is checked is that the whole transaction rolls back.
    Fallar("TblMovimientoBot", "NEW.SelId = 1");
    EXPECT_THROW(Mostrando([&] { return GuardarDistribucionVariable(Db(), Variable({{2, 1, 1, "2"}, {1, 3, 1, "1"}}, 2, "OBSERVADO")); }),
                 ErrorBaseDatos);
    Db().Ejecutar("DROP TRIGGER falla_prueba");
    EXPECT_EQ(Instantanea(), antes);
    // The move to stage 5 is rolled back with the rest.
    EXPECT_EQ(RestriccionActual, 4);
}

TEST_F(Distribuciones, LaFechaSePruebaDentroDelGuardado) {
    // One more store entry of supply 1, then dated 20/12/2026, after the document's 14/12/2026, so
    // the save finds a later movement and refuses.
    B::Mov(1, 3, 1);
    Db().Ejecutar("UPDATE TblMovimiento SET MovFch = '2026-12-20' WHERE MovId = (SELECT MAX(MovId) FROM TblMovimiento)");
    EXPECT_FALSE(Mostrando([&] { return GuardarDistribucionVariable(Db(), Variable({{1, 3, 1, "1"}})); }).guardado);
    EXPECT_EQ(dialogos->Ultimo(), "La fecha no puede ser menor a (20/12/2026).");
    // The refusal leaves no header behind.
    EXPECT_EQ(Contar("TblBotiquin"), 0);
}

// ---- internal consumption

TEST_F(Distribuciones, ElConsumoRealDescargaDeAmbosKardexContraElBotiquinElegido) {
    B::MovBot(2, 1, 2, 6);  // kit 1 now holds 8 of L1 and 6 of L2
    // Five of L1 and six of L2 from kit 1, which holds 14 of supply 2.
    const ResultadoConsumo r = Mostrando([&] { return GuardarConsumo(Db(), Descargo({{2, 1, 5, "2"}, {2, 2, 6, "3.5"}})); });
    ASSERT_TRUE(r.guardado.guardado);
    EXPECT_EQ(r.guardado.id, 1);
    // A plain consumption makes no kit distribution, so the distribution id stays 0.
    EXPECT_EQ(r.botId, 0);
    // SalTot is 5 × 2 + 6 × 3.5 = 31.00.
    EXPECT_EQ(Filas("SELECT SalId, SalRre, SalNro, SalTip, FinId, PrgId, BqsId, PacId, RepId, SalTot, SalDoc, ObsId, SalFch "
                    "FROM TblSalidas"),
              QStringList{"1|5|1|3|1|0|1|0|1|31.00|55|0|2026-12-14"});
    // The store ledger falls by the first line, then by the second (105 in store).
    EXPECT_EQ(Filas("SELECT MvsId, SelId, SalId, MovSal, MovSdo, MovCos, MovVal, LotId FROM TblMovimiento WHERE SalId = 1 "
                    "ORDER BY MovId"),
              (QStringList{"32|2|1|5|100|2|200|1", "32|2|1|6|94|3.5|329|2"}));
    // Kit rows: supply 2's holding falls 14 → 9 → 3, and MvbVal is holding times cost, 9 × 2 = 18
    // and 3 × 3.5 = 10.5; the store rows above give 100 × 2 = 200 and 94 × 3.5 = 329 in the same
    // way.
    EXPECT_EQ(Filas("SELECT MvsId, SelId, BqsId, BotId, SalId, MvbSal, MvbSdo, MvbCos, MvbVal, LotId FROM TblMovimientoBot "
                    "WHERE SalId = 1 ORDER BY MvbId"),
              (QStringList{"32|2|1|0|1|5|9|2|18|1", "32|2|1|0|1|6|3|3.5|10.5|2"}));
    EXPECT_EQ(Contar("TblBotiquin"), 0);
    // Kit 1 keeps 3 of L1 and none of L2.
    EXPECT_EQ(SaldoKit(1, 2), 3);
    EXPECT_EQ(RestriccionActual, 4);  // no stage row
    EXPECT_EQ(Contar("TblRestriccion"), 2);
}

TEST_F(Distribuciones, UnBotiquinVacioNoDaNadaAunqueOtroTengaDeSobra) {
    B::MovBot(2, 1, 1, 40);  // kit 1: 48 of L1; kit 2: nothing
    EXPECT_FALSE(BotiquinTieneSaldos(Db(), 2));
    EXPECT_TRUE(BotiquinTieneSaldos(Db(), 1));
    // The arguments are supply, kit and the direct flag; kit 2 offers nothing of supply 2.
    EXPECT_FALSE(LeerSaldosConsumo(Db(), 2, 2, false).disponible);
    const SaldosConsumo k = LeerSaldosConsumo(Db(), 2, 1, false);
    EXPECT_EQ(k.saldo, 48);
    // Only the lot that the kit holds is offered, not the store's other lots.
    ASSERT_EQ(k.lotes.size(), 1u);
    EXPECT_EQ(k.lotes[0].saldo, 48);

    const QString antes = Instantanea();
    // Kit 2 is refused although kit 1 and the store have plenty.
    EXPECT_FALSE(Mostrando([&] { return GuardarConsumo(Db(), Descargo({{2, 1, 1, "2"}}, 2)); }).guardado.guardado);
    EXPECT_TRUE(dialogos->Ultimo().startsWith("¡Alguno de los suministros ya no tiene saldo suficiente en este botiquín!"));
    // Kit 1 cannot give more than its own 48 either, although the store holds 60 of L1.
    EXPECT_FALSE(Mostrando([&] { return GuardarConsumo(Db(), Descargo({{2, 1, 30, "2"}, {2, 1, 19, "2"}}, 1)); }).guardado.guardado);
    // The two lines of L1 add up to 49, one more than 48; neither refusal wrote anything.
    EXPECT_EQ(Instantanea(), antes);
    // Exactly 48 empties the kit's supply 2.
    EXPECT_TRUE(Mostrando([&] { return GuardarConsumo(Db(), Descargo({{2, 1, 48, "2"}}, 1)); }).guardado.guardado);
    EXPECT_EQ(SaldoKit(1, 2), 0);
}

TEST_F(Distribuciones, ElConsumoDirectoDistribuyeAntesLasMismasLineasAlBotiquin) {
    // Facility setting 4 is turned on for this test only; TearDown sets it back to 0.
    ConfiguracionEstablecimiento[4] = 1;
    const ResultadoConsumo r =
        Mostrando([&] { return GuardarConsumo(Db(), Descargo({{2, 2, 4, "3.5"}, {1, 3, 2, "1"}}, 2, true)); });
    ASSERT_TRUE(r.guardado.guardado);
    // The consumption itself has no observation; only the automatic distribution gets a text.
    EXPECT_EQ(r.guardado.obsId, 0);
    EXPECT_EQ(r.botId, 1);
    EXPECT_EQ(Valor("SELECT ObsId FROM TblSalidas WHERE SalId = 1"), "0");
    EXPECT_EQ(Filas("SELECT a.BotId, a.BqsId, a.RepId, b.ObsTxt FROM TblBotiquin AS a JOIN TblObservaciones AS b "
                    "ON b.ObsId = a.ObsId"),
              QStringList{"1|2|1|Distribución interna automática para consumo directo"});
    // Type 11 rows first (the holding over all kits rises), then type 32 (it falls back).
    EXPECT_EQ(Filas("SELECT MvsId, SelId, BqsId, BotId, SalId, MvbBot, MvbSal, MvbSdo FROM TblMovimientoBot "
                    "WHERE BotId = 1 OR SalId = 1 ORDER BY MvbId"),
              (QStringList{"11|2|2|1|0|4|0|12", "11|1|2|1|0|2|0|2", "32|2|2|0|1|0|4|8", "32|1|2|0|1|0|2|0"}));
    // What went into kit 2 went straight out again, so it ends empty.
    EXPECT_EQ(SaldoKit(2, 2), 0);
    EXPECT_EQ(SaldoKit(2, 1), 0);
    // Store: supply 2 falls from 105 to 101 and supply 1 from 10 to 8.
    EXPECT_EQ(Filas("SELECT SelId, MovSal, MovSdo FROM TblMovimiento WHERE SalId = 1 ORDER BY MovId"),
              (QStringList{"2|4|101", "1|2|8"}));
}

TEST_F(Distribuciones, ElConsumoDirectoNoTomaLoQueLosBotiquinesTienen) {
    B::MovBot(2, 2, 1, 50);  // L1: 60 in store, 58 in kits
    // With the direct flag a lot offers the store's stock less what the kits hold; the second
    // listed, L1, gives 60 − 58 = 2.
    EXPECT_EQ(LeerSaldosConsumo(Db(), 2, 2, true).lotes.at(1).saldo, 2);
    // Three of L1 exceed those 2, although the store alone shows 60.
    EXPECT_FALSE(Mostrando([&] { return GuardarConsumo(Db(), Descargo({{2, 1, 3, "2"}}, 2, true)); }).guardado.guardado);
    EXPECT_EQ(Contar("TblSalidas"), 0);
}

TEST_F(Distribuciones, ElNumeroDeDocumentoSoloSeRepiteEntreConsumosYSeVuelveAProbarAlGuardar) {
    // Outflow 7 already carries 55, but as another kind of outflow (SalRre 1, where a consumption
    // here gets 5), so 55 is still free for consumptions.
    Db().Insertar("TblSalidas", {{"SalId", 7}, {"SalRre", 1}, {"SalNro", 1}, {"SalDoc", "55"}});
    EXPECT_FALSE(DocumentoConsumoUsado(Db(), "55"));
    const ResultadoConsumo r = Mostrando([&] { return GuardarConsumo(Db(), Descargo({{2, 1, 1, "2"}})); });
    ASSERT_TRUE(r.guardado.guardado);
    EXPECT_EQ(r.guardado.id, 8);  // after every outflow document
    EXPECT_TRUE(DocumentoConsumoUsado(Db(), "55"));
    const QString antes = Instantanea();
    // The save itself catches the repeat and writes nothing.
    EXPECT_FALSE(Mostrando([&] { return GuardarConsumo(Db(), Descargo({{2, 1, 1, "2"}})); }).guardado.guardado);
    EXPECT_EQ(dialogos->Ultimo(), "El Nº Doc. (55) ya fue registrado.");
    EXPECT_EQ(Instantanea(), antes);
}

TEST_F(Distribuciones, UnLoteQueElConsumoVaciaSeCierraYLosDemasNo) {
    // Kit 1 holds all 10 of L3 (supply 1) and 8 of L1.
    B::MovBot(1, 1, 3, 10);
    ASSERT_TRUE(Mostrando([&] { return GuardarConsumo(Db(), Descargo({{1, 3, 10, "1"}, {2, 1, 8, "2"}})); }).guardado.guardado);
    // Only L3, emptied in store and in kit, is closed; L1 stays active with 52 in store.
    EXPECT_EQ(Filas("SELECT LotId, LotAct FROM TblLotes WHERE LotId IN (1, 3) ORDER BY LotId"),
              (QStringList{"1|1", "3|0"}));
}

TEST_F(Distribuciones, UnaFallaAMitadDelConsumoNoDejaNada) {
    // Direct mode: the automatic distribution's type 11 rows are written before the failing type
    // 32 row, and they are rolled back with it.
    ConfiguracionEstablecimiento[4] = 1;
    const QString antes = Instantanea();
    Fallar("TblMovimientoBot", "NEW.MvsId = 32");
    EXPECT_THROW(Mostrando([&] { return GuardarConsumo(Db(), Descargo({{2, 2, 1, "3.5"}}, 2, true, "9")); }), ErrorBaseDatos);
    Db().Ejecutar("DROP TRIGGER falla_prueba");
    EXPECT_EQ(Instantanea(), antes);
}

TEST_F(Distribuciones, ElTotalSeGuardaComoTextoSimpleConPunto) {
    // 300 × 3.5 = 1050 and 1 × 0,005 = 0.005, the comma read as the decimal mark; 1050.005 is
    // written to two decimals as 1050.01, and no lines give 0.00.
    EXPECT_EQ(TotalConsumo({{2, 1, 300, "3.5"}, {2, 2, 1, "0,005"}}), "1050.01");
    EXPECT_EQ(TotalConsumo({}), "0.00");
}

// ---- fixed balance

TEST_F(Distribuciones, UnaDistribucionFijaGuardaSuRevisionSinMoverExistencias) {
    // Both ledgers as text, to prove that a fixed distribution moves no stock.
    const QString kardex = Filas("SELECT * FROM TblMovimiento").join(";") + Filas("SELECT * FROM TblMovimientoBot").join(";");
    DistribucionFija d;
    d.finId = 1;
    d.prgId = 3;  // only the second source keeps a programme
    d.bqsId = 1;
    d.repId = 1;
    d.fecha = QDate(2026, 12, 14);
    d.revision = QDate(2026, 12, 14);
    // Lines read as supply, quantity and unit cost text, the cost here with a comma.
    d.lineas = {{2, 105, "2,75"}, {1, 3, "1"}};
    // A review date equal to the distribution date is refused.
    EXPECT_FALSE(Mostrando([&] { return GuardarDistribucionFija(Db(), d); }).guardado);
    EXPECT_EQ(dialogos->Ultimo(), "La fecha de revisión no puede ser menor o igual a la fecha de distribución.");
    d.revision = QDate(2027, 1, 15);
    const ResultadoGuardado r = Mostrando([&] { return GuardarDistribucionFija(Db(), d); });
    ASSERT_TRUE(r.guardado);
    EXPECT_EQ(r.id, 1);
    // PrgId is saved as 0 for source 1, and DisObs is 0 without an observation.
    EXPECT_EQ(Filas("SELECT DisId, FinId, PrgId, BqsId, RepId, DisRev, DisFch, DisObs FROM TblDistribuciones"),
              QStringList{"1|1|0|1|1|2027-01-15|2026-12-14|0"});
    // Lines keep their order, and the cost is stored with a point.
    EXPECT_EQ(Filas("SELECT DisId, SelId, DisCan, DisCos FROM TblDistribucion ORDER BY rowid"),
              (QStringList{"1|2|105|2.75", "1|1|3|1"}));
    EXPECT_EQ(Filas("SELECT * FROM TblMovimiento").join(";") + Filas("SELECT * FROM TblMovimientoBot").join(";"), kardex);
    EXPECT_EQ(RestriccionActual, 4);

    GuardarFechaRevision(Db(), 1, QDate(2027, 6, 1));
    EXPECT_EQ(Valor("SELECT DisRev FROM TblDistribuciones WHERE DisId = 1"), "2027-06-01");
    // An unknown distribution id throws instead of updating nothing.
    EXPECT_THROW(GuardarFechaRevision(Db(), 9, QDate(2027, 6, 1)), ErrorBaseDatos);
    const SuministroDistribucionFija s = LeerSuministroDistribucionFija(Db(), 2);
    // The balance 105 counts every store lot of supply 2, the expired LV included.
    EXPECT_EQ(QStringList({s.costo, s.costoPromedio, QString::number(s.saldo)}), QStringList({"2.50", "2.75", "105"}));
}

TEST_F(Distribuciones, UnaFallaAMitadDeLaDistribucionFijaNoDejaNada) {
    DistribucionFija d;
    d.finId = 1;
    d.bqsId = 1;
    d.repId = 1;
    d.fecha = QDate(2026, 12, 14);
    d.revision = QDate(2027, 1, 15);
    d.observacion = QStringLiteral("REVISAR");
    d.lineas = {{2, 10, "2.5"}, {1, 3, "1"}};
    const QString antes = Instantanea();
    Fallar("TblDistribucion", "NEW.SelId = 1");  // the second line
    EXPECT_THROW(Mostrando([&] { return GuardarDistribucionFija(Db(), d); }), ErrorBaseDatos);
    Db().Ejecutar("DROP TRIGGER falla_prueba");
    // The header, the observation and the first line all go.
    EXPECT_EQ(Instantanea(), antes);
    EXPECT_EQ(RestriccionActual, 4);
}

} // namespace
} // namespace pluva::prueba
