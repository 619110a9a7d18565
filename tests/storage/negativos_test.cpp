/*
 * Exercises GuardarNegativo, which saves negative adjustments either from the store or from a kit,
 * against a test database. Each test seeds lots and ledger rows, builds a Negativo with Nuevo and
 * saves it. It then compares table rows, the returned ResultadoGuardado and the last dialog text.
 * Refusals and failures are checked against a snapshot taken before the call, so a refused or
 * failed save must leave every table exactly as it was. NegativosBotiquin builds on the store
 * fixture with kit stock and stage 5, so its SetUp must run after the base one.
 */
#include "almacen_prueba.h"
#include "storage/negativos.h"
#include "support/rechazos_prueba.h"

namespace pluva::prueba {
namespace {

class Negativos : public AlmacenPrueba {
protected:
    void SetUp() override {
        AlmacenPrueba::SetUp();
        // Starts at stage 4. Going by the assertions below, supply 2 holds 60 in lot 1 and 40 in
        // lot 2 (100 in the store), and supply 1 holds 10 in lot 3.
        Etapa(4);
        InsertarLote(Db(), 1, "L1", QDate(2027, 3, 31), "2");
        InsertarLote(Db(), 2, "L2", QDate(2027, 8, 31), "3.5");
        InsertarLote(Db(), 3, "L3", QDate(2028, 1, 31), "1");
        Mov(2, 1, 60);
        Mov(2, 2, 40);
        Mov(1, 3, 10);
    }
    static LineaNegativo Linea(int selId, int lotId, int cantidad, const char* costo) {
        return {selId, lotId, cantidad, QString::fromLatin1(costo)};
    }
    // bqsId 0 means the store and any other value names a kit. The fixed MvsId, FinId and date
    // reappear in the expected ledger rows.
    Negativo Nuevo(int bqsId = 0) {
        Negativo n;
        n.id = GenerarIdNegativo(Db());
        n.bqsId = bqsId;
        n.mvsId = 40;
        n.recId = 0;
        n.repId = 5;
        n.finId = 1;
        n.fecha = QDate(2026, 12, 14);
        return n;
    }
};

// A store save writes one ledger row per line. The running balance is kept per supply, not per
// lot: supply 2 goes 100 → 90 → 50. MovVal is that balance times the line's own lot cost: 90 × 2 =
// 180, 50 × 3.5 = 175, 1 × 1 = 1. MovIds start at 4, after the fixture's three rows.
TEST_F(Negativos, AlmacenEscribeSaldosCorridosCierraLotesVaciadosYAvanzaLaEtapaUnaVez) {
    Negativo n = Nuevo();
    n.observacion = QStringLiteral("PRODUCTO DAÑADO");
    n.lineas = {Linea(2, 1, 10, "2"), Linea(2, 2, 40, "3.5"), Linea(1, 3, 9, "1")};
    const ResultadoGuardado r = Mostrando([&] { return GuardarNegativo(Db(), n); });
    ASSERT_TRUE(r.guardado);
    EXPECT_EQ(r.id, 1);
    EXPECT_EQ(r.etapa, 5);
    // NegTip is 1 for this store save; the kit save further down writes 2.
    EXPECT_EQ(Filas("SELECT NegId, NegTip, RecId, RepId, ObsId FROM TblNegativos"), QStringList{"1|1|0|5|1"});
    // 100 - 10 = 90, then 90 - 40 = 50 (each valued at its own lot's cost); supply 1: 10 - 9.
    EXPECT_EQ(Filas("SELECT MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, MovSal, "
                    "MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId FROM TblMovimiento WHERE NegId = 1 "
                    "ORDER BY MovId"),
              (QStringList{"4|40|2|1|0|0|0|0|1|0|0|0|10|90|2|180|1|0|2026-12-14|7",
                           "5|40|2|1|0|0|0|0|1|0|0|0|40|50|3.5|175|2|0|2026-12-14|7",
                           "6|40|1|1|0|0|0|0|1|0|0|0|9|1|1|1|3|0|2026-12-14|7"}));
    // A store save writes nothing to the kit ledger.
    EXPECT_EQ(Valor("SELECT count(*) FROM TblMovimientoBot"), "0");
    // Lot 2 was emptied; lots 1 and 3 keep stock.
    EXPECT_EQ(Filas("SELECT LotId, LotAct FROM TblLotes ORDER BY LotId"), (QStringList{"1|1", "2|0", "3|1"}));
    // Moving from stage 4 to 5 leaves a restriction row with code 5.
    EXPECT_EQ(Filas("SELECT RstCod FROM TblRestriccion ORDER BY RstId"), (QStringList{"3", "4", "5"}));

    Negativo otro = Nuevo();
    EXPECT_EQ(otro.id, 2);
    // Lot 3 has 1 left after the 9 above, so this line empties and closes it.
    otro.lineas = {Linea(1, 3, 1, "1")};
    const ResultadoGuardado r2 = Mostrando([&] { return GuardarNegativo(Db(), otro); });
    ASSERT_TRUE(r2.guardado);
    EXPECT_EQ(r2.etapa, 0);  // 4 → 5 only once
    EXPECT_EQ(Valor("SELECT count(*) FROM TblRestriccion"), "3");
    EXPECT_EQ(Valor("SELECT LotAct FROM TblLotes WHERE LotId = 3"), "0");
}

// Lines are checked against a lot's balance summed together, not one by one: 35 and 30 each fit in
// lot 1's 60, but together with the other line they make 65. The refusal leaves the snapshot and
// the stage untouched. A total equal to the balance is accepted and closes the lot.
TEST_F(Negativos, DosLineasDeUnLoteQueJuntasExcedenSuSaldoSeRechazanAlGuardar) {
    Negativo n = Nuevo();
    n.lineas = {Linea(2, 1, 35, "2"), Linea(2, 2, 1, "3.5"), Linea(2, 1, 30, "2")};  // 65 of 60
    const QString antes = Instantanea();
    EXPECT_FALSE(Mostrando([&] { return GuardarNegativo(Db(), n); }).guardado);
    EXPECT_EQ(Instantanea(), antes);
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("¡Alguno de los lotes ya no tiene saldo suficiente!")));
    EXPECT_EQ(RestriccionActual, 4);

    n.lineas = {Linea(2, 1, 30, "2"), Linea(2, 1, 30, "2")};  // exactly the lot
    ASSERT_TRUE(Mostrando([&] { return GuardarNegativo(Db(), n); }).guardado);
    EXPECT_EQ(Valor("SELECT LotAct FROM TblLotes WHERE LotId = 1"), "0");
}

TEST_F(Negativos, ElRechazoPorSaldoDeLoteSeMuestraConLaBaseYaLibre) {
    // While the refusal's box would wait for the user, another open copy can save.
    QStringList conBloqueo;
    // Records any message shown while the database file is not free for writing or Profundidad is
    // not zero; the refusal box must come only after both are released.
    dialogos->alMostrar = [&](const MensajeRegistrado& m) {
        if (!EscrituraLibre(Db().Ruta()) || Db().Profundidad() != 0) conBloqueo << m.texto;
    };
    Negativo n = Nuevo();
    n.lineas = {Linea(2, 1, 61, "2")};  // 61 of 60
    EXPECT_FALSE(Mostrando([&] { return GuardarNegativo(Db(), n); }).guardado);
    // The refusal is reported exactly once.
    ASSERT_EQ(dialogos->registro.size(), 1u);
    EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("¡Alguno de los lotes ya no tiene saldo suficiente!")));
    EXPECT_TRUE(conBloqueo.isEmpty());
}

TEST_F(Negativos, ElMesConInformeGuardadoYElNumeroTomadoSeRechazan) {
    // With an IMM row for month 12 present, a save dated 14 December is refused and changes
    // nothing.
    InsertarImm(Db(), 2, 12, 2);
    Negativo n = Nuevo();
    n.lineas = {Linea(2, 1, 1, "2")};
    const QString antes = Instantanea();
    EXPECT_FALSE(Mostrando([&] { return GuardarNegativo(Db(), n); }).guardado);
    EXPECT_EQ(Instantanea(), antes);
    EXPECT_EQ(dialogos->Ultimo(), "No puede guardar registros el mes de diciembre  sin antes elimiar el (IMM) de diciembre.");
    Db().Ejecutar("DELETE FROM TblIMMs WHERE IMMNro = 12");

    // The number taken by another open copy meanwhile: saved under the next free one.
    Db().Insertar("TblNegativos", {{"NegId", 1}, {"NegTip", 1}, {"RecId", 0}, {"RepId", 0}, {"ObsId", 0}});
    // Set back to a number that is now taken: the save does not fail but moves to the next free
    // number, 2, and its ledger rows carry that number.
    n.id = 1;
    const ResultadoGuardado r = Mostrando([&] { return GuardarNegativo(Db(), n); });
    ASSERT_TRUE(r.guardado) << dialogos->Ultimo().toStdString();
    EXPECT_EQ(r.id, 2);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblMovimiento WHERE NegId = 2"), "1");
}

class NegativosBotiquin : public Negativos {
protected:
    void SetUp() override {
        Negativos::SetUp();
        // Because the stage is already 5, the kit save below reports etapa 0.
        Etapa(5);
        // Kit 1 holds 5 of supply 2 in lot 1; kit 2 holds plenty of it in both lots.
        MovBot(2, 1, 1, 8, 3);
        MovBot(2, 2, 1, 40);
        MovBot(2, 2, 2, 30);
    }
};

TEST_F(NegativosBotiquin, MuestraYOfreceSoloLoQueTieneElBotiquinElegido) {
    // CargarSaldosLinea(db, supply, kit): for a kit with lot rows it offers only that kit's lots
    // and balances and sets porLoteBotiquin. Kit 2 sums its two lots to 70.
    const SaldosLinea uno = CargarSaldosLinea(Db(), 2, 1);
    EXPECT_EQ(uno.saldo, 5);
    EXPECT_TRUE(uno.porLoteBotiquin);
    ASSERT_EQ(uno.lotes.size(), 1u);
    EXPECT_EQ(uno.lotes[0].lotId, 1);
    EXPECT_EQ(uno.lotes[0].saldo, 5);
    const SaldosLinea dos = CargarSaldosLinea(Db(), 2, 2);
    EXPECT_EQ(dos.saldo, 70);
    ASSERT_EQ(dos.lotes.size(), 2u);
    EXPECT_EQ(dos.lotes[1].saldo, 30);
    // The store: its balance and its active lots with their store balances.
    const SaldosLinea almacen = CargarSaldosLinea(Db(), 2, 0);
    // Kit 0 is the store: 60 + 40 = 100, listing lots 1 and 2 in order with their store balances.
    // Lot 3 is not listed because it belongs to supply 1.
    EXPECT_EQ(almacen.saldo, 100);
    ASSERT_EQ(almacen.lotes.size(), 2u);
    EXPECT_EQ(almacen.lotes[0].numero, "L1");
    EXPECT_EQ(almacen.lotes[0].vencimiento, QDate(2027, 3, 31));
    EXPECT_EQ(almacen.lotes[0].saldo, 60);
    // Kit 1 holds supply 2 but not supply 1.
    EXPECT_TRUE(BotiquinTieneSuministro(Db(), 1, 2));
    EXPECT_FALSE(BotiquinTieneSuministro(Db(), 1, 1));
    // Kit rows without lots: the kit's balance with the store's lots.
    MovBot(1, 3, 0, 4);
    // Kit 3's rows carry lot 0, so porLoteBotiquin is false. The balance is the kit's 4, while the
    // lot list falls back to the store's: lot 3 with 10.
    const SaldosLinea sinLotes = CargarSaldosLinea(Db(), 1, 3);
    EXPECT_EQ(sinLotes.saldo, 4);
    EXPECT_FALSE(sinLotes.porLoteBotiquin);
    ASSERT_EQ(sinLotes.lotes.size(), 1u);
    EXPECT_EQ(sinLotes.lotes[0].saldo, 10);
}

// Each case is refused with the kit message and no change, although the store and kit 2 could
// cover it. The cases are a single line above the kit's 5, two lines summing to 6, and lot 2,
// which kit 1 has none of.
TEST_F(NegativosBotiquin, RechazaMasDeLoQueTieneElBotiquinAunqueOtrosTenganDeSobra) {
    struct Caso { std::vector<LineaNegativo> lineas; } casos[] = {
        {{Linea(2, 1, 6, "2")}},                        // the kit holds 5
        {{Linea(2, 1, 3, "2"), Linea(2, 1, 3, "2")}},   // together 6
        {{Linea(2, 2, 1, "3.5")}},                      // a lot this kit does not hold
    };
    for (const auto& c : casos) {
        Negativo n = Nuevo(1);
        n.lineas = c.lineas;
        const QString antes = Instantanea();
        // Cleared each round so that Ultimo reflects only this case's message.
        dialogos->Limpiar();
        EXPECT_FALSE(Mostrando([&] { return GuardarNegativo(Db(), n); }).guardado);
        EXPECT_EQ(Instantanea(), antes);
        EXPECT_TRUE(dialogos->Ultimo().startsWith(QStringLiteral("¡Alguno de los suministros ya no tiene saldo suficiente en este botiquín!")))
            << dialogos->Ultimo().toStdString();
    }
}

// A kit save writes a store row and a kit row per line, both under the same NegId, and sets NegTip
// 2. The store balance runs 100 → 98 → 95, valued 98 × 2 = 196 and 95 × 2 = 190. The kit balance
// runs over all kits, 75 → 73 → 70, with BqsId 1 on each kit row.
TEST_F(NegativosBotiquin, EscribeAmbosLibrosConElMismoNumero) {
    Negativo n = Nuevo(1);
    n.lineas = {Linea(2, 1, 2, "2"), Linea(2, 1, 3, "2")};
    const ResultadoGuardado r = Mostrando([&] { return GuardarNegativo(Db(), n); });
    ASSERT_TRUE(r.guardado);
    EXPECT_EQ(r.etapa, 0);
    EXPECT_EQ(Valor("SELECT NegTip FROM TblNegativos WHERE NegId = 1"), "2");
    EXPECT_EQ(Filas("SELECT MovId, MovNeg, MovSdo, MovVal, LotId FROM TblMovimiento WHERE NegId = 1 ORDER BY MovId"),
              (QStringList{"4|2|98|196|1", "5|3|95|190|1"}));
    // The kits held 75 together: 73, then 70.
    EXPECT_EQ(Filas("SELECT MvbId, MvsId, SelId, FinId, PrgId, BqsId, BotId, PosId, SalId, NegId, MvbBot, MvbPos, MvbSal, "
                    "MvbNeg, MvbSdo, MvbCos, MvbVal, LotId, MvbRec, MvbFch, UsuId FROM TblMovimientoBot WHERE NegId = 1 "
                    "ORDER BY MvbId"),
              (QStringList{"4|40|2|1|0|1|0|0|0|1|0|0|0|2|73|2|146|1|0|2026-12-14|7",
                           "5|40|2|1|0|1|0|0|0|1|0|0|0|3|70|2|140|1|0|2026-12-14|7"}));
    // Kit 1 had exactly 5 of supply 2, so it is now empty.
    EXPECT_EQ(CargarSaldosLinea(Db(), 2, 1).saldo, 0);
    // The store lot still holds 55: it stays open.
    EXPECT_EQ(Valor("SELECT LotAct FROM TblLotes WHERE LotId = 1"), "1");
}

TEST_F(NegativosBotiquin, UnaFallaAMitadDejaLaBaseComoEstaba) {
    // Makes the insert of the second kit row (MvbId 5) fail mid-save. The exception must
    // propagate, nothing may stay written, and the stage must remain 5.
    Fallar("TblMovimientoBot", "NEW.MvbId = 5");
    Negativo n = Nuevo(1);
    n.observacion = QStringLiteral("OBSERVACION");
    n.lineas = {Linea(2, 1, 2, "2"), Linea(2, 1, 3, "2")};
    const QString antes = Instantanea();
    EXPECT_THROW(Mostrando([&] { return GuardarNegativo(Db(), n); }), ErrorBaseDatos);
    EXPECT_EQ(Instantanea(), antes);
    EXPECT_EQ(RestriccionActual, 5);
}

// RestablecerSinReceptor returns whether it had to write. It gives false while receptor 0 already
// has the default values, true when it corrects altered fields, and true when it recreates the row
// after every receptor was deleted.
TEST_F(Negativos, RestablecerSinReceptorSoloEscribeCuandoHaceFalta) {
    EXPECT_FALSE(RestablecerSinReceptor(Db()));
    Db().Ejecutar("UPDATE TblReceptores SET RecNom = 'OTRO', RecDir = 'CALLE', RecSts = 0, RecAct = 0 WHERE RecId = 0");
    EXPECT_TRUE(RestablecerSinReceptor(Db()));
    EXPECT_EQ(Filas("SELECT RecId, RecNom, RecDir, RecTel, RecFax, RecCor, RecSts, RecAct FROM TblReceptores"),
              QStringList{"0|Sin Receptor|0|0|0|0|1|1"});
    Db().Ejecutar("DELETE FROM TblReceptores");
    EXPECT_TRUE(RestablecerSinReceptor(Db()));
    EXPECT_EQ(Valor("SELECT count(*) FROM TblReceptores WHERE RecId = 0 AND RecNom = 'Sin Receptor'"), "1");
}

} // namespace
} // namespace pluva::prueba
