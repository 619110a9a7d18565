// Lots with negative balances: found per lot, source and programme; lifted by a positive
// adjustment and compensated from the supply's other lots of the same source and
// programme, earliest expiry first; dated today under the voucher date rules; one
// transaction with one audit row.
#include <functional>

#include "admin/lotes_negativos.h"
#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/rechazo.h"
#include "domain/saldos.h"
#include "support/reportes_prueba.h"

namespace pluva::prueba {
namespace {

// Fixture for the negative-lot correction: the working year is 2026 and the current user is 3, so
// every ledger row the correction writes ends in user 3 and carries the 2026 documents.
class LotesNegativos : public ReportesPrueba {
protected:
    void SetUp() override {
        ReportesPrueba::SetUp();
        GestionActual = 2026;
        UsuarioActual = 3;
        // Supplies 1 and 2 both exist, so the tests can keep a second supply's lots apart from the
        // first's.
        Suministro(1);
        Suministro(2);
    }
    // A lot of the supply with its balance in one source and programme (an entry or an
    // outflow dated 1 December).
    void Lote(int lotId, const QDate& vto, int saldo, int selId = 1, int finId = 1, int prgId = 0,
              const QString& costo = QStringLiteral("2")) {
        // The lot row is inserted only the first time its id is seen, so calling Lote again with
        // the same id adds another movement to that lot (another source, or a mending entry)
        // instead of a second lot.
        if (!Db().Escalar(QStringLiteral("SELECT 1 FROM TblLotes WHERE LotId = ?1"), {lotId}).isValid())
            InsertarLote(Db(), lotId, QStringLiteral("N%1").arg(lotId), vto, costo);
        // A positive balance goes in as an entry quantity and a negative one as its magnitude in
        // the outflow slot, so Lote(1, marzo, -3) passes 3 there and leaves the lot at -3 in that
        // source and programme.
        if (saldo > 0) Mov(selId, saldo, 0, 0, 0, dia, finId, prgId, 1, lotId);
        if (saldo < 0) Mov(selId, 0, 0, -saldo, 0, dia, finId, prgId, 1, lotId);
    }
    // Finds and corrects in one go with today fixed at 14 December 2026, which is why every
    // expected ledger row carries 2026-12-14 while the seeded movements carry 1 December.
    ResultadoCorreccion Corregir() { return CorregirLotesNegativos(Db(), BuscarLotesNegativos(Db()), QDate(2026, 12, 14)); }
    int Saldo(int selId = 1) { return ObtenerSaldoSuministro(Db(), selId); }
    int SaldoLote(int lotId, int selId = 1) { return ObtenerSaldoLote(Db(), selId, lotId); }
    int Activo(int lotId) { return Db().Escalar(QStringLiteral("SELECT LotAct FROM TblLotes WHERE LotId = ?1"), {lotId}).toInt(); }
    int Filas(const QString& sql) { return Db().Escalar(sql).toInt(); }
    // The correction's ledger rows as "type lot quantity balance cost value doc".
    QStringList Filas28y44() {
        QStringList r;
        // PosId + NegId yields the one document a row belongs to: the lift row shows the positive
        // document, the take rows the negative one.
        Consulta c = Db().Consultar(QStringLiteral(
            "SELECT MvsId, LotId, MovPos + MovNeg, MovSdo, MovCos, MovVal, PosId + NegId, MovFch, FinId, PrgId, UsuId "
            "FROM TblMovimiento WHERE MvsId IN (28, 44) ORDER BY MovId"));
        while (c.Siguiente()) {
            QStringList v;
            // All eleven selected columns, joined by single spaces, so an expected row reads "type
            // lot quantity balance cost value doc date source programme user".
            for (int i = 0; i < 11; ++i) v << c.Texto(i);
            r << v.join(QLatin1Char(' '));
        }
        return r;
    }

    // 1 December lies before the fixed correction date, and the three 2027 expiries give a fixed
    // earliest-first order (March, June, September).
    const QDate dia{2026, 12, 1};
    const QDate marzo{2027, 3, 31}, junio{2027, 6, 30}, septiembre{2027, 9, 30};
};

TEST_F(LotesNegativos, ElEjemploDeUnLoteCompensadoPorOtro) {
    Lote(1, marzo, -3);
    Lote(2, junio, 10, 1, 1, 0, QStringLiteral("5"));
    const std::vector<LoteNegativo> hallados = BuscarLotesNegativos(Db());
    ASSERT_EQ(hallados.size(), 1u);
    EXPECT_EQ(hallados[0].lotId, 1);
    EXPECT_EQ(hallados[0].saldo, -3);
    EXPECT_EQ(hallados[0].numero, QStringLiteral("N1"));
    EXPECT_EQ(hallados[0].suministro, QStringLiteral("N001, TAB, 500 MG"));

    const ResultadoCorreccion r = Corregir();

    ASSERT_EQ(r.lotes.size(), 1u);
    EXPECT_EQ(r.lotes[0].levantado, 3);
    EXPECT_EQ(r.lotes[0].compensado, 3);
    EXPECT_EQ(r.LotesIncompletos(), 0);
    // Empty document tables: the first positive is 2 (1 is the initial inventory's), the first negative 1.
    EXPECT_EQ(r.lotes[0].posId, 2);
    EXPECT_EQ(r.lotes[0].negId, 1);
    // MovSdo is the supply's running balance and MovVal the expected rows' balance times cost: -3
    // + 10 = 7 before, 7 + 3 = 10 after the lift (10 × 2 = 20), 10 - 3 = 7 after taking from lot 2
    // (7 × 5 = 35).
    EXPECT_EQ(Filas28y44(), (QStringList{"28 1 3 10 2 20 2 2026-12-14 1 0 3", "44 2 3 7 5 35 1 2026-12-14 1 0 3"}));
    EXPECT_EQ(Filas(QStringLiteral("SELECT PosDoc FROM TblPositivos WHERE PosId = 2")), 2);
    EXPECT_EQ(Filas(QStringLiteral("SELECT NegTip FROM TblNegativos WHERE NegId = 1")), 1);
    EXPECT_EQ(Saldo(), 7);
    EXPECT_EQ(SaldoLote(1), 0);
    // Lot 1 ends at zero and is inactivated; lot 2 still holds 7 and stays active.
    EXPECT_EQ(Activo(1), 0);
    EXPECT_EQ(Activo(2), 1);
    // A second search over the corrected data finds nothing left to correct.
    EXPECT_TRUE(BuscarLotesNegativos(Db()).empty());
    // One audit row for the run.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT ModNom || '|' || ModTip || '|' || ModNro || '|' || UsuId FROM TblModificaciones"))
                  .toString(),
              QStringLiteral("Corregir Lotes Negativos|Modificación|1|3"));
}

// Lot 3 is created before lot 2, yet lot 2 (June) is taken before lot 3 (September): expiry, not
// insertion order, decides.
TEST_F(LotesNegativos, LaCompensacionTomaVariosLotesPorVencimiento) {
    Lote(1, marzo, -3);
    Lote(3, septiembre, 5, 1, 1, 0, QStringLiteral("7"));
    Lote(2, junio, 2, 1, 1, 0, QStringLiteral("5"));
    const ResultadoCorreccion r = Corregir();
    // Balance trace: -3 + 5 + 2 = 4, lift +3 gives 7 (7 × 2 = 14), take 2 from lot 2 gives 5 (5 ×
    // 5 = 25), take the last 1 from lot 3 gives 4 (4 × 7 = 28).
    EXPECT_EQ(Filas28y44(), (QStringList{"28 1 3 7 2 14 2 2026-12-14 1 0 3", "44 2 2 5 5 25 1 2026-12-14 1 0 3",
                                         "44 3 1 4 7 28 1 2026-12-14 1 0 3"}));
    // Both take rows share a single negative document for the one negative lot.
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM TblNegativos")), 1);
    EXPECT_EQ(Saldo(), 4);
    // Lot 2 is emptied by the take and inactivated; lot 3 keeps 4 and stays active.
    EXPECT_EQ(Activo(2), 0);
    EXPECT_EQ(Activo(3), 1);
    EXPECT_EQ(r.lotes[0].compensado, 3);
}

TEST_F(LotesNegativos, DosLotesNegativosCadaUnoConSusDocumentos) {
    Lote(1, marzo, -2);
    Lote(2, junio, -1);
    Lote(3, septiembre, 10);
    // Each negative lot is lifted and compensated with its own positive and negative document,
    // numbered in the order the lots are handled.
    const ResultadoCorreccion r = Corregir();
    ASSERT_EQ(r.lotes.size(), 2u);
    EXPECT_EQ(r.lotes[0].lote.lotId, 1);
    EXPECT_EQ(r.lotes[1].lote.lotId, 2);
    EXPECT_EQ(r.lotes[0].posId, 2);
    EXPECT_EQ(r.lotes[1].posId, 3);
    EXPECT_EQ(r.lotes[0].negId, 1);
    EXPECT_EQ(r.lotes[1].negId, 2);
    // Trace: -2 - 1 + 10 = 7; lot 1 lifted to 9, lot 3 gives 2 back to 7; lot 2 lifted to 8, lot 3
    // gives 1 back to 7; each take row values lot 3 at its cost 2, 7 × 2 = 14.
    EXPECT_EQ(Filas28y44(), (QStringList{"28 1 2 9 2 18 2 2026-12-14 1 0 3", "44 3 2 7 2 14 1 2026-12-14 1 0 3",
                                         "28 2 1 8 2 16 3 2026-12-14 1 0 3", "44 3 1 7 2 14 2 2026-12-14 1 0 3"}));
    EXPECT_EQ(Saldo(), 7);
    EXPECT_EQ(SaldoLote(3), 7);
    // Two corrected lots still leave a single audit row for the run.
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM TblModificaciones")), 1);
}

// With nothing to take from, the lot is still lifted to zero; the shortfall stays as Pendiente, no
// negative document is made (negId 0) and the lot counts as incomplete.
TEST_F(LotesNegativos, UnLoteSoloQuedaEnCeroSinCompensar) {
    Lote(1, marzo, -5);
    const ResultadoCorreccion r = Corregir();
    ASSERT_EQ(r.lotes.size(), 1u);
    EXPECT_EQ(r.lotes[0].levantado, 5);
    EXPECT_EQ(r.lotes[0].compensado, 0);
    EXPECT_EQ(r.lotes[0].Pendiente(), 5);
    EXPECT_EQ(r.lotes[0].negId, 0);
    EXPECT_EQ(r.LotesIncompletos(), 1);
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM TblNegativos")), 0);
    // The lift takes the supply from -5 to 0, so its value is 0 × 2 = 0.
    EXPECT_EQ(Filas28y44(), QStringList{"28 1 5 0 2 0 2 2026-12-14 1 0 3"});
    EXPECT_EQ(Saldo(), 0);
}

// Stock is taken only from lots of the same source and programme.
TEST_F(LotesNegativos, SoloSeTomaDeLaMismaFuenteYPrograma) {
    // Each case places lot 2's 10 units in a different source and programme and says how much of
    // lot 1's -3 may be taken from it.
    struct Caso {
        const char* nombre;
        int fin, prg;        // where the other lot holds its 10
        int compensado;
    };
    const Caso casos[] = {
        {"misma fuente", 1, 0, 3},
        {"otra fuente", 2, 0, 0},
        {"otro programa de la fuente 2", 2, 5, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Movements and lots are wiped between cases so each starts from the same two lots; lot
        // rows with an id of 0 or below stay.
        Db().Ejecutar(QStringLiteral("DELETE FROM TblMovimiento"));
        Db().Ejecutar(QStringLiteral("DELETE FROM TblLotes WHERE LotId > 0"));
        Lote(1, marzo, -3, 1, 1, 0);
        Lote(2, junio, 10, 1, c.fin, c.prg);
        const ResultadoCorreccion r = Corregir();
        ASSERT_EQ(r.lotes.size(), 1u);
        EXPECT_EQ(r.lotes[0].compensado, c.compensado);
        // Lot 2 loses exactly what was compensated: 7 in the matching case, all 10 kept otherwise.
        EXPECT_EQ(SaldoLote(2), 10 - c.compensado);
    }
}

// A lot is negative in one source even when it holds stock in another; that stock is not
// its own to take (another source), and another supply's lots are never taken.
TEST_F(LotesNegativos, UnLoteNegativoEnUnaFuenteConSaldoEnOtra) {
    // Lot 1 is -3 in source 1 and +5 in source 2 of the same programme, so it is found once, in
    // source 1 only.
    Lote(1, marzo, -3, 1, 1, 0);
    Lote(1, marzo, 5, 1, 2, 0);
    Lote(4, marzo, 9, 2, 1, 0);   // supply 2
    const std::vector<LoteNegativo> hallados = BuscarLotesNegativos(Db());
    ASSERT_EQ(hallados.size(), 1u);
    EXPECT_EQ(hallados[0].finId, 1);
    const ResultadoCorreccion r = Corregir();
    EXPECT_EQ(r.lotes[0].compensado, 0);
    // The lot ends at 0 in source 1 plus its untouched 5 in source 2; supply 2's lot 4 keeps all
    // 9.
    EXPECT_EQ(SaldoLote(1), 5);
    EXPECT_EQ(Saldo(2), 9);
}

TEST_F(LotesNegativos, UnaReglaDeFechaRechazaSinEscribirNada) {
    Lote(1, marzo, -3);
    Lote(2, junio, 10);
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        const char* mensaje;
    };
    // Each case breaks one voucher date rule for 14 December: an IMM already saved for December,
    // or a movement dated after today.
    const Caso casos[] = {
        {"el IMM del mes ya guardado", [&] { InsertarImm(Db(), 1, 12, 2); },
         "No puede guardar registros el mes de diciembre  sin antes elimiar el (IMM) de diciembre."},
        {"un movimiento posterior a hoy",
         [&] {
             // Clears the IMM the first case left, so only the later movement refuses in the
             // second case.
             Db().Ejecutar(QStringLiteral("DELETE FROM TblIMMs"));
             Mov(2, 1, 0, 0, 0, QDate(2026, 12, 20), 1, 0, 1, 2);
         },
         "La fecha no puede ser menor a (20/12/2026)."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.preparar();
        // Counted after the case is prepared, so the movement the case itself adds is part of the
        // baseline.
        const int movimientos = Filas(QStringLiteral("SELECT count(*) FROM TblMovimiento"));
        try {
            Corregir();
            ADD_FAILURE() << "sin rechazo";
        } catch (const Rechazo& r) {
            EXPECT_EQ(r.Mensaje(), QString::fromUtf8(c.mensaje));
        }
        // A refusal writes no movement, positive document or audit row.
        EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM TblMovimiento")), movimientos);
        EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM TblPositivos")), 0);
        EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM TblModificaciones")), 0);
        EXPECT_EQ(Db().Profundidad(), 0);
    }
}

TEST_F(LotesNegativos, UnLoteYaCorregidoSeDejaComoEsta) {
    Lote(1, marzo, -3);
    Lote(2, junio, 10);
    // The list is taken before lot 1 is mended, so the correction works from a stale finding.
    const std::vector<LoteNegativo> hallados = BuscarLotesNegativos(Db());
    Lote(1, marzo, 3);   // another save mended it meanwhile
    const ResultadoCorreccion r = CorregirLotesNegativos(Db(), hallados, QDate(2026, 12, 14));
    ASSERT_EQ(r.lotes.size(), 1u);
    // The lot is rechecked before writing: it is still reported but nothing is lifted and no
    // document is created.
    EXPECT_EQ(r.lotes[0].levantado, 0);
    EXPECT_TRUE(Filas28y44().isEmpty());
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM TblPositivos")), 0);
}

TEST_F(LotesNegativos, LaBusquedaOmiteLotesInexistentesYElSuministroCero) {
    Lote(1, marzo, -3);
    // A movement for lot 99, which has no TblLotes row, is left out of the search.
    Mov(1, 0, 0, 2, 0, dia, 1, 0, 1, 99);   // no such lot
    // Rows of supply 0 are left out too, even though they point at lot 1.
    Mov(0, 0, 0, 2, 0, dia, 1, 0, 1, 1);    // the supply 0 marker rows
    Lote(5, junio, -1, 2);
    Lote(6, marzo, -2, 2, 2, 4);
    // The programme is registered after its movements, so its name P4 is read at search time.
    Programa(4);
    const std::vector<LoteNegativo> hallados = BuscarLotesNegativos(Db());
    ASSERT_EQ(hallados.size(), 3u);
    EXPECT_EQ(hallados[0].lotId, 1);
    // Results go by supply, then by expiry within a supply: lot 6 (March) comes before lot 5
    // (June) even though lot 5 was made first.
    EXPECT_EQ(hallados[1].lotId, 6);   // supply 2: March before June
    EXPECT_EQ(hallados[1].programa, QStringLiteral("P4"));
    EXPECT_EQ(hallados[2].lotId, 5);
}

} // namespace
} // namespace pluva::prueba
