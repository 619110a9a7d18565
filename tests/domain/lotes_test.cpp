/*
 * Tests the lot routines against the fixture's database. GuardarLote either finds an existing lot
 * or inserts a new one. VerificarSaldosLotes rejects lines that overdraw a lot, and the active
 * flag of each lot follows its ledger balance. Expiry dates are moved to the last day of their
 * month, and LotesDisponibles lists lots in a set order. Rows are seeded through the fixture
 * helpers InsertarLote and Mov, and results are checked by reading TblLotes directly rather than
 * through the routines under test.
 */
#include <QComboBox>

#include "core/basedatos.h"
#include "domain/lotes.h"
#include "domain/saldos.h"
#include "dominio_prueba.h"
#include "support/rechazos_prueba.h"
#include "platform/grilla.h"

namespace pluva::prueba {
namespace {

class Lotes : public DominioPrueba {
protected:
    // Vto and Activo each read one column of one lot straight from TblLotes, so a check does not
    // depend on the code it is checking.
    QString Vto(int lotId) { return Db().Escalar("SELECT LotVto FROM TblLotes WHERE LotId = ?", {lotId}).toString(); }
    int Activo(int lotId) { return Db().Escalar("SELECT LotAct FROM TblLotes WHERE LotId = ?", {lotId}).toInt(); }
};

TEST_F(Lotes, GuardarLoteEncuentraOCrea) {
    const QDate vto(2027, 6, 30);
    const int a = GuardarLote(Db(), 1, "A1", "SI", "NO", vto, "9.50");
    EXPECT_EQ(a, 1);
    // The flags "SI" and "NO" are stored as 1 and 0, a new lot starts with LotAct 1, and the cost
    // text "9.50" is stored as the number 9.5, giving "101|9.5".
    EXPECT_EQ(Db().Escalar("SELECT LotGen || LotNac || LotAct || '|' || LotCos FROM TblLotes WHERE LotId = 1").toString(), "101|9.5");
    // Not found again until a ledger row of the supply names it.
    EXPECT_EQ(GuardarLote(Db(), 1, "A1", "SI", "NO", vto, "9.50"), 2);
    // One ledger row of supply 1 in lot a is what lets the cases below find lot a again.
    Mov(1, a, 10, 0, 0, 0);
    // Each case says whether GuardarLote should return lot a. The cost is matched as a number, so
    // "9.5" and "9,50" still match. A different cost, number, expiry or supply yields a new lot,
    // and the quoted text is matched literally, finding nothing.
    struct Caso { int sel; const char* nro; QDate vto; const char* costo; bool mismo; } casos[] = {
        {1, "A1", vto, "9.50", true},
        {1, "A1", vto, "9.5", true},             // the same cost written differently
        {1, "A1", vto, "9,50", true},
        {1, "A1", vto, "9.51", false},
        {1, "A2", vto, "9.50", false},
        {1, "A1", QDate(2027, 7, 31), "9.50", false},
        {2, "A1", vto, "9.50", false},           // another supply's lot
        {1, "A1' OR '1'='1", vto, "9.50", false},
    };
    for (const auto& c : casos) {
        const int id = GuardarLote(Db(), c.sel, c.nro, "NO", "NO", c.vto, c.costo);
        EXPECT_EQ(id == a, c.mismo) << c.nro << " " << c.costo;
    }
    // An inactive lot is not reused.
    InactivarLote(Db(), a);
    // After InactivarLote the same number, expiry and cost produce a new id instead of reusing lot
    // a.
    EXPECT_NE(GuardarLote(Db(), 1, "A1", "NO", "NO", vto, "9.50"), a);
    const int maximo = Db().Escalar("SELECT MAX(LotId) FROM TblLotes").toInt();
    // The expiry can also be given as dd/MM/yyyy text; the new lot takes the next id after the
    // current maximum and stores the date in ISO form.
    EXPECT_EQ(GuardarLote(Db(), 1, "B", "NO", "NO", QStringLiteral("31/01/2028"), "1"), maximo + 1);
    EXPECT_EQ(Db().Escalar("SELECT LotVto FROM TblLotes WHERE LotId = ?", {maximo + 1}).toString(), "2028-01-31");
    // Inactivating an id with no row throws instead of doing nothing.
    EXPECT_THROW(InactivarLote(Db(), 999), ErrorBaseDatos);
}

TEST_F(Lotes, VerificarSaldosLotesSumaLasLineasDelMismoLote) {
    Mov(1, 1, 10, 0, 0, 0);
    Mov(1, 2, 5, 0, 0, 0);
    Mov(2, 3, 3, 0, 0, 0);
    // Each row is {supply, lot, quantity}. Lot 1 of supply 1 holds 10, lot 2 of supply 1 holds 5,
    // and lot 3 of supply 2 holds 3. Quantities are summed per supply and lot before being
    // compared, so 6 + 5 in lot 1 is rejected while 6 + 4 fits.
    struct Caso { std::vector<std::array<int, 3>> filas; bool rechazado; } casos[] = {
        {{{1, 1, 10}}, false},
        {{{1, 1, 11}}, true},
        {{{1, 1, 6}, {1, 2, 5}, {2, 3, 3}}, false},
        {{{1, 1, 6}, {1, 1, 5}}, true},        // each line fits, together they overdraw
        {{{1, 1, 6}, {2, 3, 0}, {1, 1, 4}}, false},
        {{{1, 3, 1}}, true},                   // supply 1 has no row in lot 3
        {{{1, 1, 0}, {1, 9, 0}}, false},       // zero quantities are not checked
    };
    for (const auto& c : casos) {
        std::vector<CantidadLote> lineas;
        for (const auto& f : c.filas) lineas.push_back({f[0], f[1], double(f[2])});
        // The dialog log is cleared so that each case counts only its own messages.
        dialogos->Limpiar();
        EXPECT_EQ(Mostrar(VerificarSaldosLotes(Db(), lineas)), c.rechazado);
        // A rejection shows exactly one dialog, whose text starts with the fixed warning; an
        // accepted set shows none.
        EXPECT_EQ(dialogos->registro.size(), c.rechazado ? 1u : 0u);
        EXPECT_EQ(dialogos->Ultimo().startsWith("¡Alguno de los lotes ya no tiene saldo suficiente!\n\n"), c.rechazado);
    }
}

TEST_F(Lotes, EstadosSegunSaldo) {
    // Lots 1 to 5 are created active except lot 4; lot 3 is then switched off by hand so that a
    // positive balance must turn it back on.
    for (int k = 1; k <= 5; ++k) InsertarLote(Db(), k, QString::number(k), QDate(2027, 1, 31), "1", k == 4 ? 0 : 1);
    Db().Ejecutar("UPDATE TblLotes SET LotAct = 0 WHERE LotId = 3");
    Mov(1, 1, 10, 0, 10, 0);     // 0 -> inactive
    Mov(1, 2, 0, 0, 0, 4);       // negative -> active
    Mov(1, 3, 4, 0, 0, 0);       // positive -> active again
    Mov(2, 4, 7, 0, 0, 0);       // other supply, inactive with balance
    // lot 5 has no rows: left as it is
    ActualizarEstadoLotesSuministro(Db(), 1);
    EXPECT_EQ(Activo(1), 0);
    EXPECT_EQ(Activo(2), 1);
    EXPECT_EQ(Activo(3), 1);
    EXPECT_EQ(Activo(4), 0);
    ActualizarEstadoLotes(Db());
    EXPECT_EQ(Activo(4), 1);
    EXPECT_EQ(Activo(5), 1);
    // Lot 2 of supply 1 stands at -4; the extra entry of 4 brings it to 0, which is no longer
    // negative.
    EXPECT_TRUE(ExistenLotesNegativos(Db()));
    Mov(1, 2, 4, 0, 0, 0);
    EXPECT_FALSE(ExistenLotesNegativos(Db()));
}

TEST_F(Lotes, NormalizarVencimientoAlUltimoDiaRealDelMes) {
    // The cases cover a leap February, a common February, a 30-day month, December, and a date
    // already on the last day.
    struct Caso { QDate antes; QDate despues; } casos[] = {
        {QDate(2028, 2, 10), QDate(2028, 2, 29)},
        {QDate(2027, 2, 3), QDate(2027, 2, 28)},
        {QDate(2026, 4, 15), QDate(2026, 4, 30)},
        {QDate(2026, 12, 1), QDate(2026, 12, 31)},
        {QDate(2026, 1, 31), QDate(2026, 1, 31)},
    };
    int id = 0;
    // Ids are given in case order, so resetting id before the second loop reads each lot back
    // against its own case.
    for (const auto& c : casos) InsertarLote(Db(), ++id, "X", c.antes, "1");
    NormalizarVencimientoLotes(Db());
    id = 0;
    for (const auto& c : casos) EXPECT_EQ(Vto(++id), c.despues.toString(Qt::ISODate));
}

TEST_F(Lotes, ComboDeLotesPorVencimientoYCosto) {
    InsertarLote(Db(), 1, "L1", QDate(2027, 3, 31), "12.00");
    InsertarLote(Db(), 2, "L2", QDate(2027, 3, 31), "9.50");
    InsertarLote(Db(), 3, "L3", QDate(2027, 1, 31), "1");
    InsertarLote(Db(), 4, "L4", QDate(2026, 12, 31), "1", 0);  // inactive
    InsertarLote(Db(), 5, "L5", QDate(2026, 12, 31), "1");     // another supply's
    for (int k : {1, 2, 3, 4}) Mov(1, k, 5, 0, 0, 0);
    Mov(2, 5, 5, 0, 0, 0);
    // Only supply 1's active lots are listed, ordered by expiry ascending and then by cost text
    // descending, so the inactive L4 and supply 2's L5 are left out.
    const auto lotes = LotesDisponibles(Db(), 1);
    ASSERT_EQ(lotes.size(), 3u);
    EXPECT_EQ(lotes[0].numero, "L3");
    EXPECT_EQ(lotes[1].numero, "L2");  // "9.50" after "12.00" as text, descending
    EXPECT_EQ(lotes[2].numero, "L1");
    EXPECT_EQ(lotes[1].lotId, 2);
    // Expiry is returned as dd/MM/yyyy text.
    EXPECT_EQ(lotes[0].vencimiento, "31/01/2027");
}

} // namespace
} // namespace pluva::prueba
