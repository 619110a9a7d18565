// The balance routines against the plain SQL sums they must equal, on a ledger with
// lots overdrawn and restocked, three sources, several programmes and kits, first with
// integer quantities (the one-pass forms) and then with values only the SUM form reads
// (a real quantity, nulls, a row without supply).
#include <QLineEdit>
#include <random>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "domain/indicadores.h"
#include "domain/lotes.h"
#include "domain/saldos.h"
#include "dominio_prueba.h"
#include "support/rechazos_prueba.h"
#include "platform/grilla.h"

namespace pluva::prueba {
namespace {

constexpr int kSuministros = 12;
constexpr int kLotes = 4;  // per supply: lot (s-1)*4 + 1 ...

#define SUMA "COALESCE(SUM(MovEnt),0) + COALESCE(SUM(MovPos),0) - COALESCE(SUM(MovSal),0) - COALESCE(SUM(MovNeg),0)"

class Equivalencia : public DominioPrueba {
protected:
    void SetUp() override {
        DominioPrueba::SetUp();
        std::mt19937 azar(7);
        auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
        Transaccion t(Db());
        for (int s = 1; s <= kSuministros + 1; ++s)  // the last one has no ledger rows
            InsertarSuministro(Db(), s, 1, QStringLiteral("S%1").arg(s), "1", s % 5 == 0 ? 0 : 1, entre(0, 60));
        for (int l = 1; l <= (kSuministros + 1) * kLotes; ++l) InsertarLote(Db(), l, QStringLiteral("L%1").arg(l), QDate(2027, 1, 31), "1");
        for (int i = 0; i < 900; ++i) {
            const int s = entre(1, kSuministros);
            const int lote = (s - 1) * kLotes + entre(1, kLotes);
            const int fin = entre(1, 3);
            const int dado = entre(1, 10);
            // Outflows often exceed what came in: lots and supplies go negative and back.
            Mov(s, lote, dado <= 4 ? entre(1, 40) : 0, dado == 5 ? entre(1, 9) : 0, dado >= 6 && dado <= 9 ? entre(1, 30) : 0,
                dado == 10 ? entre(1, 5) : 0, QDate(2025, 1, 1).addDays(entre(0, 700)), fin, fin == 2 ? entre(1, 3) : 0);
        }
        // Supply 3 ends exactly at 0 (zero alert), lot 9 exactly at 0.
        Mov(3, 9, 0, 0, 0, 0);
        Db().Ejecutar("UPDATE TblMovimiento SET MovNeg = MovNeg + (SELECT " SUMA " FROM TblMovimiento WHERE SelId = 3) "
                      "WHERE MovId = ?", {ultimoMov});
        int mvb = 0;
        for (int i = 0; i < 200; ++i) {
            MovimientoBotiquinPrueba m;
            m.mvbId = ++mvb;
            m.selId = entre(1, kSuministros);
            m.bqsId = entre(1, 3);
            (entre(0, 1) ? m.bot : m.sal) = entre(1, 12);
            InsertarMovimientoBotiquin(Db(), m);
        }
        t.Confirmar();
    }

    qint64 Ref(const QString& sql, const QVariantList& p = {}) { return Db().Escalar(sql, p).toLongLong(); }

    // Every balance routine equals the plain sums.
    void CompararTodo() {
        for (int s = 1; s <= kSuministros + 1; ++s) {
            EXPECT_EQ(ObtenerSaldoSuministro(Db(), s), int(Ref("SELECT " SUMA " FROM TblMovimiento WHERE SelId = ?", {s}))) << s;
            EXPECT_EQ(ObtenerSaldoBotiquines(Db(), s),
                      int(Ref("SELECT COALESCE(SUM(MvbBot),0) + COALESCE(SUM(MvbPos),0) - COALESCE(SUM(MvbSal),0) - "
                              "COALESCE(SUM(MvbNeg),0) FROM TblMovimientoBot WHERE SelId = ?", {s})))
                << s;
            for (int l = (s - 1) * kLotes + 1; l <= s * kLotes; ++l)
                EXPECT_EQ(ObtenerSaldoLote(Db(), s, l), int(Ref("SELECT " SUMA " FROM TblMovimiento WHERE SelId = ? AND LotId = ?", {s, l})));
            for (int fin = 1; fin <= 3; ++fin)
                for (int prg = 0; prg <= (fin == 2 ? 3 : 0); ++prg) {
                    // No monthly report: the rows after 31/12 of the year before the period.
                    QString sql = "SELECT " SUMA " FROM TblMovimiento WHERE SelId = ? AND FinId = ? AND MovFch > '2025-12-31'";
                    QVariantList p{s, fin};
                    if (fin == 2 && prg > 0) {
                        sql += " AND PrgId = ?";
                        p << prg;
                    }
                    EXPECT_EQ(CalcularSaldoFuente(Db(), s, fin, prg), int(Ref(sql, p))) << s << " " << fin << " " << prg;
                    EXPECT_EQ(CalcularSaldoFuenteGestion(Db(), s, fin, prg),
                              int(Ref("SELECT " SUMA " FROM TblMovimiento WHERE SelId = ? AND FinId = ? AND PrgId = ? "
                                      "AND MovFch >= '2026-01-01' AND MovFch < '2027-01-01'", {s, fin, prg})));
                }
        }
        // The whole selection, as GROUP BY gives it.
        QHash<int, int> ref;
        Consulta q = Db().Consultar("SELECT SelId, " SUMA " FROM TblMovimiento GROUP BY SelId");
        while (q.Siguiente()) ref.insert(int(q.Entero(0)), int(q.Entero(1)));
        EXPECT_EQ(ObtenerSaldosSuministros(Db()), ref);
        // Both alerts.
        const QString alerta = "SELECT COUNT(*) FROM (SELECT SelId AS Id, " SUMA " AS Sdo FROM TblMovimiento "
                               "WHERE SelId > 0 GROUP BY SelId) AS s JOIN TblSeleccion AS b ON b.SelId = s.Id "
                               "WHERE b.SelAct = 1 AND ";
        const AlertasSaldo a = ContarAlertasSaldo(Db());
        EXPECT_EQ(a.cero, Ref(alerta + "s.Sdo = 0"));
        EXPECT_EQ(a.minimo, Ref(alerta + "s.Sdo < CAST(b.SelSal AS REAL)"));
        EXPECT_EQ(ContarAlertaSaldo(Db(), "Cer"), a.cero);
        EXPECT_EQ(ContarAlertaSaldo(Db(), "Min"), a.minimo);
        // Lot states: active exactly where the lot's balance is not 0 (lots without rows kept).
        Db().Ejecutar("UPDATE TblLotes SET LotAct = 7");
        ActualizarEstadoLotes(Db());
        Consulta estados = Db().Consultar("SELECT l.LotId, l.LotAct, (SELECT " SUMA " FROM TblMovimiento WHERE LotId = l.LotId), "
                                          "EXISTS (SELECT 1 FROM TblMovimiento WHERE LotId = l.LotId) FROM TblLotes AS l");
        int lotes = 0;
        while (estados.Siguiente()) {
            ++lotes;
            const qint64 esperado = estados.Entero(3) ? (estados.Valor(2).toDouble() != 0 ? 1 : 0) : 7;
            EXPECT_EQ(estados.Entero(1), esperado) << estados.Entero(0);
        }
        EXPECT_GT(lotes, kSuministros * kLotes / 2);
        EXPECT_EQ(ExistenLotesNegativos(Db()),
                  Db().Escalar("SELECT 1 FROM TblMovimiento WHERE SelId > 0 GROUP BY SelId, LotId HAVING " SUMA " < 0 LIMIT 1")
                      .isValid());
    }

    // The lot check against its rule, line set by line set.
    void CompararLotes() {
        std::mt19937 azar(3);
        int rechazos = 0;
        for (int vuelta = 0; vuelta < 60; ++vuelta) {
            std::vector<CantidadLote> lineas;
            const int n = std::uniform_int_distribution<int>(1, 5)(azar);
            for (int i = 0; i < n; ++i) {
                const int s = std::uniform_int_distribution<int>(1, kSuministros)(azar);
                // Now and then a lot of another supply, or one without rows.
                const int l = std::uniform_int_distribution<int>(1, (kSuministros + 1) * kLotes)(azar);
                lineas.push_back({s, vuelta % 7 == 0 && i == 0 ? l : (s - 1) * kLotes + 1 + l % kLotes,
                                  double(std::uniform_int_distribution<int>(-2, 12)(azar))});
            }
            std::map<std::pair<int, int>, double> pedido;
            for (const auto& l : lineas)
                if (l.cantidad > 0) pedido[{l.selId, l.lotId}] += l.cantidad;
            bool esperado = false;
            for (const auto& [clave, cantidad] : pedido) {
                const bool filas = Db().Escalar("SELECT 1 FROM TblMovimiento WHERE SelId = ? AND LotId = ?",
                                                {clave.first, clave.second}).isValid();
                const int saldo = int(Ref("SELECT " SUMA " FROM TblMovimiento WHERE SelId = ? AND LotId = ?",
                                          {clave.first, clave.second}));
                esperado = esperado || !filas || cantidad > saldo;
            }
            dialogos->Limpiar();
            EXPECT_EQ(Mostrar(VerificarSaldosLotes(Db(), lineas)), esperado) << vuelta;
            EXPECT_EQ(dialogos->registro.size(), esperado ? 1u : 0u);
            rechazos += esperado;
        }
        EXPECT_GT(rechazos, 5);  // both outcomes are exercised
        EXPECT_LT(rechazos, 55);
    }

    // Grid colouring: orange with rows and balance 0, red without rows, else unchanged.
    void CompararColores() {
        Grilla g;
        g.SetCols(2);
        g.SetRows(1);
        for (int s = kSuministros + 1; s >= 1; --s) g.AddItem(QStringLiteral("%1\tX").arg(s));
        ColorearSuministrosSinSaldo(g, Db());
        for (int f = 1; f < g.Rows(); ++f) {
            const int s = g.TextMatrix(f, 0).toInt();
            const qint64 filas = Ref("SELECT COUNT(*) FROM TblMovimiento WHERE SelId = ?", {s});
            const double saldo = Db().Escalar("SELECT TOTAL(MovEnt) + TOTAL(MovPos) - TOTAL(MovSal) - TOTAL(MovNeg) "
                                              "FROM TblMovimiento WHERE SelId = ?", {s}).toDouble();
            const ColorVB esperado = std::fabs(saldo) < 1e-9 ? (filas > 0 ? ColorNaranja : ColorRojo) : ColorVB(0);
            EXPECT_EQ(g.CellBackColor(f, 0), esperado) << s;
        }
    }
};

TEST_F(Equivalencia, ConCantidadesEnteras) {
    ASSERT_EQ(ObtenerSaldoSuministro(Db(), 3), 0);
    ASSERT_TRUE(ExistenLotesNegativos(Db()));
    CompararTodo();
    CompararLotes();
    CompararColores();
}

TEST_F(Equivalencia, ConValoresQueSoloLeeLaSuma) {
    // A real quantity in supply 2, a null quantity in supply 4, a row without supply: the
    // routines fall back to the SUM form and still give what SQL gives.
    Db().Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovPos, MovSal, MovNeg, FinId, PrgId, MovFch) "
                  "VALUES (9001, 2, 5, 2.5, 0, 0, 0, 1, 0, '2026-02-01'), (9002, 4, 13, NULL, 3, NULL, 0, 2, 1, '2026-02-02'), "
                  "(9003, NULL, 1, 4, 0, 0, 0, 1, 0, '2026-02-03')");
    Db().Ejecutar("INSERT INTO TblMovimientoBot (MvbId, SelId, BqsId, MvbBot, MvbPos, MvbSal, MvbNeg) VALUES (900, 2, 1, 1.5, 0, 0, 0)");
    CompararTodo();
    CompararLotes();
    CompararColores();
}

TEST_F(Equivalencia, UnaSumaFueraDeRangoEsUnErrorComoEnSql) {
    const qint64 grande = Q_INT64_C(4611686018427387904);  // 2^62
    Db().Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovPos, MovSal, MovNeg) "
                  "VALUES (9101, 5, 17, ?1, 0, 0, 0), (9102, 5, 17, ?1, 0, 0, 0)", {grande});
    EXPECT_THROW(Db().Escalar("SELECT " SUMA " FROM TblMovimiento WHERE SelId = 5"), ErrorBaseDatos);
    EXPECT_THROW(ObtenerSaldoSuministro(Db(), 5), ErrorBaseDatos);
    EXPECT_THROW(ObtenerSaldosSuministros(Db()), ErrorBaseDatos);
}

} // namespace
} // namespace pluva::prueba
