// Timings of the domain's hot routines on the synthetic facility (see instalacion.h), each
// beside the bare SQL that does the same work: the same statements prepared once on the
// raw SQLite handle, bound and stepped on the same connection with the same input. The
// summary at the end lists the medians and the routine / bare ratio of each figure.
#include <QFile>
#include <QHash>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/saldos_enteros.h"
#include "domain/costos.h"
#include "domain/fechas_reglas.h"
#include "domain/ids.h"
#include "domain/indicadores.h"
#include "domain/lotes.h"
#include "domain/parametros.h"
#include "domain/saldos.h"
#include "instalacion.h"
#include "platform/grilla.h"
#include "shell/FrmOtrMnuVar.h"

namespace {

using namespace pluva;
using namespace pluva::banco;

// The balance of the matching rows of the store ledger and of the kit ledger, as the
// routines run it (SaldoEntero, see core/saldos_enteros.h), and the plain SUM form.
#define SALDO_MOV "SaldoEntero(a.MovEnt, a.MovPos, a.MovSal, a.MovNeg)"
// The kit ledger's balance: its receipts column is MvbBot, not an entry column.
#define SALDO_MVB "SaldoEntero(a.MvbBot, a.MvbPos, a.MvbSal, a.MvbNeg)"
// Each SUM is wrapped in COALESCE because SUM over no non-null values gives NULL. A supply with no
// rows then comes out as 0 + 0 - 0 - 0 = 0, not NULL.
#define SUMA_MOV "COALESCE(SUM(a.MovEnt),0) + COALESCE(SUM(a.MovPos),0) - COALESCE(SUM(a.MovSal),0) - COALESCE(SUM(a.MovNeg),0)"

// ---------------------------------------------------------------- the layer itself

// One trivial statement through the layer (hash look-up of the prepared statement, binding
// from QVariant, the query object, the value read back) against the same bare.
void BM_SentenciaMinima(benchmark::State& estado) {
    // Every benchmark in this file reads the same shared facility and connection that Base()
    // returns.
    auto& b = Base();
    Conexion& db = b.Db();
    Sentencia sql(b.Nativa(), "SELECT a.GesNro FROM TblGestion AS a WHERE a.GesId = ?1");
    // GesId cycles through 1 to 5 (0→1, 1→2, …, 5→1), so each statement reads a row that is never
    // far away.
    int g = 0;
    // The routine side goes through Escalar with the SQL text and a QVariant list. The bare side
    // rebinds the prepared statement and reads the one value.
    Par(estado, [&] { g = g % 5 + 1; }, [&] { return db.Escalar(QStringLiteral("SELECT a.GesNro FROM TblGestion AS a WHERE a.GesId = ?1"), {g}).toLongLong(); },
        [&] { return sql.Entero(1, g).Escalar(); });
}

// ---------------------------------------------------------------- one balance

void BM_SaldoSuministro(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    // Uses the same SaldoEntero aggregate that the routine runs, so the difference measured is the
    // layer's overhead.
    Sentencia sql(b.Nativa(), "SELECT " SALDO_MOV " AS Sdo FROM TblMovimiento AS a WHERE a.SelId = ?1");
    std::mt19937 azar(1);
    int sel = 0;
    Par(estado, [&] { sel = b.Suministro(azar); }, [&] { return qint64(ObtenerSaldoSuministro(db, sel)); },
        [&] { return sql.Entero(1, sel).Escalar(); });
}

void BM_SaldoLote(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    Sentencia sql(b.Nativa(), "SELECT " SALDO_MOV " AS Sdo FROM TblMovimiento AS a WHERE a.SelId = ?1 AND a.LotId = ?2");
    std::mt19937 azar(2);
    int lote = 0, sel = 0;
    // The lot is drawn first and its supply is then taken from it, so the pair names one lot of
    // that supply and is not two independent draws.
    Par(estado, [&] { lote = b.Lote(azar); sel = b.SuministroDeLote(lote); },
        [&] { return qint64(ObtenerSaldoLote(db, sel, lote)); },
        [&] { return sql.Entero(1, sel).Entero(2, lote).Escalar(); });
}

void BM_SaldoBotiquines(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    // The kit ledger, keyed by supply alone, across every kit.
    Sentencia sql(b.Nativa(), "SELECT " SALDO_MVB " AS Sdo FROM TblMovimientoBot AS a WHERE a.SelId = ?1");
    std::mt19937 azar(3);
    int sel = 0;
    Par(estado, [&] { sel = b.Suministro(azar); }, [&] { return qint64(ObtenerSaldoBotiquines(db, sel)); },
        [&] { return sql.Entero(1, sel).Escalar(); });
}

// The balance of one supply in one kit.
void BM_SaldoBotiquinSuministro(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    // Plain SUMs without COALESCE, filtered by kit and supply.
    Sentencia sql(b.Nativa(), "SELECT SUM(a.MvbBot) + SUM(a.MvbPos) - SUM(a.MvbSal) - SUM(a.MvbNeg) "
                              "FROM TblMovimientoBot AS a WHERE a.BqsId = ?1 AND a.SelId = ?2");
    std::mt19937 azar(4);
    int sel = 0, bqs = 0;
    // The routine takes the kit first and then the supply, the same order the bare statement binds
    // ?1 and ?2.
    Par(estado, [&] { sel = b.Suministro(azar); bqs = b.Botiquin(azar); },
        [&] { return qint64(TieneSaldoBotiquinSuministro(db, bqs, sel)); },
        [&] { return qint64(sql.Entero(1, bqs).Entero(2, sel).Escalar() != 0); });
}

// ---------------------------------------------------------------- balances in a source

void BM_CalcularSaldoFuente(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    // The newest report line of the supply, then the ledger rows after its month.
    Sentencia imm(b.Nativa(),
                  "SELECT l.IMMSMS + l.IMMRMS - l.IMMCMS + l.IMMAPS - l.IMMANS AS Sdo, h.IMMNro AS Mes, g.GesNro AS Ges "
                  "FROM TblIMM AS l JOIN TblIMMs AS h ON h.IMMId = l.IMMId JOIN TblGestion AS g ON g.GesId = h.GesId "
                  "WHERE l.SelId = ?1 ORDER BY g.GesNro DESC, h.IMMNro DESC, h.IMMId DESC LIMIT 1");
    // The ledger rows of source 1 strictly after the cut-off date; the report line already
    // accounts for the rows up to that date.
    Sentencia mov(b.Nativa(), "SELECT " SALDO_MOV " AS Sdo FROM TblMovimiento AS a "
                              "WHERE a.SelId = ?1 AND a.FinId = ?2 AND a.MovFch > ?3");
    std::mt19937 azar(7);
    int sel = 0;
    Par(estado, [&] { sel = b.Suministro(azar); }, [&] { return qint64(CalcularSaldoFuente(db, sel, 1, 0)); },
        [&] {
            // The cut-off used when the supply has no report line: every row after 2025-12-31 is
            // counted.
            char desde[11] = "2025-12-31";
            qint64 s = 0;
            if (imm.Entero(1, sel).Paso()) {
                s = imm.Columna(0);
                // The last day of the report's month: the first of the month, plus one month,
                // minus one day. For example, year 2026 month 3 gives 2026-03-01, then 2026-04-01,
                // then 2026-03-31.
                const QDate d = QDate(int(imm.Columna(2)), int(imm.Columna(1)), 1).addMonths(1).addDays(-1);
                // Ten characters plus the terminating NUL fill the 11-byte buffer exactly.
                std::snprintf(desde, sizeof desde, "%04d-%02d-%02d", d.year(), d.month(), d.day());
            }
            // Reset whether or not a row came back, so the next iteration can rebind.
            imm.Reiniciar();
            // The report's closing figure plus the ledger movement after it.
            return s + mov.Entero(1, sel).Entero(2, 1).Texto(3, desde).Escalar();
        });
}

void BM_SaldoFuenteGestion(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    // The year-end report line (month 12) of the year before the open one. CROSS JOIN makes SQLite
    // keep the tables in the written order.
    Sentencia imm(b.Nativa(), "SELECT l.IMMSMS + l.IMMRMS + l.IMMAPS - l.IMMCMS - l.IMMANS "
                              "FROM TblGestion AS g CROSS JOIN TblIMMs AS h ON g.GesId = h.GesId "
                              "CROSS JOIN TblIMM AS l ON h.IMMId = l.IMMId "
                              "WHERE l.SelId = ?1 AND h.IMMNro = 12 AND g.GesNro = ?2 ORDER BY h.IMMId DESC LIMIT 1");
    // Ledger rows of source 1 and programme 0 within the year.
    Sentencia mov(b.Nativa(), "SELECT " SALDO_MOV " AS Sdo FROM TblMovimiento AS a "
                              "WHERE a.SelId = ?1 AND a.FinId = ?2 AND a.PrgId = ?3 AND a.MovFch >= ?4 AND a.MovFch < ?5");
    std::mt19937 azar(8);
    int sel = 0;
    Par(estado, [&] { sel = b.Suministro(azar); },
        [&] { return qint64(CalcularSaldoFuenteGestion(db, sel, 1, 0)); },
        [&] {
            const qint64 cierre = imm.Entero(1, sel).Entero(2, GestionActual - 1).Escalar();
            // The year's bounds are fixed text, 2026-01-01 up to but not including 2027-01-01.
            return cierre + mov.Entero(1, sel).Entero(2, 1).Entero(3, 0).Texto(4, "2026-01-01").Texto(5, "2027-01-01").Escalar();
        });
}

// ---------------------------------------------------------------- date rules

QDate FechaColumna(const Sentencia& s, int i) {
    // Only the first ten characters are parsed, which keeps the date part of a longer stored text.
    // Text that does not parse gives an invalid QDate.
    return QDate::fromString(QString::fromUtf8(s.TextoColumna(i)).left(10), Qt::ISODate);
}

void BM_VerificarFechaMovimiento(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    Sentencia sql(b.Nativa(), "SELECT a.MovFch AS Fch FROM TblMovimiento AS a ORDER BY a.MovId DESC LIMIT 1");
    // The same date the document saves use (kFechaDocumento).
    const QDate fecha(2026, 12, 14);
    Par(estado, [] {}, [&] { return qint64(VerificarFechaMovimiento(db, fecha).has_value()); },
        [&] {
            // True when the newest ledger row (by MovId, not by date) is dated after the given
            // date. An empty ledger yields no step and gives false.
            const bool r = sql.Paso() && fecha < FechaColumna(sql, 0);
            sql.Reiniciar();
            return qint64(r);
        });
}

void BM_VerificarMesMovimiento(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    // Three flags in one row: whether any ledger row is before the month's start, whether the
    // previous month's report exists in the year, and whether this month's report already exists.
    Sentencia sql(b.Nativa(), "SELECT EXISTS (SELECT 1 FROM TblMovimiento AS a WHERE a.MovFch < ?1) AS Ant, "
                              "EXISTS (SELECT 1 FROM TblIMMs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                              "        WHERE b.GesNro = ?2 AND a.IMMNro = ?3) AS Prev, "
                              "EXISTS (SELECT 1 FROM TblIMMs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                              "        WHERE b.GesNro = ?2 AND a.IMMNro = ?4) AS Mes");
    Par(estado, [] {}, [&] { return qint64(VerificarMesMovimiento(db, QDate(2026, 12, 14)).has_value()); },
        [&] {
            // Bound for 2026-12-14: the month starts on 2026-12-01, the previous month is 11 and
            // this month is 12.
            sql.Texto(1, "2026-12-01").Entero(2, GestionActual).Entero(3, 11).Entero(4, 12).Paso();
            // The month is refused when there are earlier rows but no November report, or when
            // December's report already exists.
            const bool r = (sql.Columna(0) && !sql.Columna(1)) || sql.Columna(2);
            sql.Reiniciar();
            return qint64(r);
        });
}

void BM_UltimaFechaMovimiento(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    // The latest date by text comparison of MovFch.
    Sentencia sql(b.Nativa(), "SELECT MAX(a.MovFch) AS Fch FROM TblMovimiento AS a");
    Par(estado, [] {}, [&] { return qint64(ObtenerUltimaFechaMovimiento(db).size()); },
        [&] {
            sql.Paso();
            // The same text the routine gives: dd/mm/yyyy.
            const QString r = FechaColumna(sql, 0).toString(QStringLiteral("dd/MM/yyyy"));
            sql.Reiniciar();
            // Both sides return the length of the dd/MM/yyyy text: 10 for a valid date, and 0 when
            // the ledger is empty, because an invalid QDate formats as an empty string.
            return qint64(r.size());
        });
}

void BM_UltimoSaldoMovimiento(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    // ORDER BY 1 sorts by MovId, so this reads the supply's most recently inserted row, not its
    // latest date.
    Sentencia sql(b.Nativa(), "SELECT a.MovId AS Mov, a.SelId AS Id, a.MovSdo AS Sdo "
                              "FROM TblMovimiento AS a WHERE a.SelId = ?1 ORDER BY 1 DESC LIMIT 1");
    std::mt19937 azar(10);
    int sel = 0;
    Par(estado, [&] { sel = b.Suministro(azar); },
        [&] {
            // The routine leaves its result in SaldoUltimoMovimiento instead of returning it, so
            // the value is read after the call.
            ObtenerUltimoSaldoMovimiento(db, sel);
            return qint64(SaldoUltimoMovimiento);
        },
        [&] { return sql.Entero(1, sel).Primera(2); });
}

// ---------------------------------------------------------------- lots

void BM_LotesActivosDeUnSuministro(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    // The unary plus on LotAct keeps SQLite from using an index on that column. The cost is sorted
    // as text, so a cost of 9 comes before 10 in descending order.
    Sentencia sql(b.Nativa(), "SELECT a.LotId AS Lot, a.LotNro AS Nro, a.LotVto AS Vto, a.LotCos AS Cos "
                              "FROM TblLotes AS a "
                              "WHERE +a.LotAct = 1 AND a.LotId IN (SELECT b.LotId FROM TblMovimiento AS b WHERE b.SelId = ?1) "
                              "ORDER BY a.LotVto ASC, CAST(a.LotCos AS TEXT) DESC");
    std::mt19937 azar(4);
    int sel = 0;
    Par(estado, [&] { sel = b.Suministro(azar); }, [&] { return qint64(LotesDisponibles(db, sel).size()); },
        [&] {
            // The same list from the bare statement.
            std::vector<LoteDisponible> r;
            sql.Entero(1, sel);
            // Each row is turned into the same LoteDisponible the routine returns, with its expiry
            // formatted as dd/MM/yyyy, so the bare side also pays for building the list.
            while (sql.Paso())
                r.push_back({int(sql.Columna(0)), QString::fromUtf8(sql.TextoColumna(1)),
                             FechaColumna(sql, 2).toString(QStringLiteral("dd/MM/yyyy"))});
            sql.Reiniciar();
            return qint64(r.size());
        });
}

// A lot's raw texts (number, expiry cut to its date, cost) with its id and supply, as the lot
// look-up and the saves bind them.
struct DatosLote {
    int sel = 0;
    int lot = 0;
    QByteArray nro, vto, cos;
};

// Existing lots of random supplies, read before the timing.
std::vector<DatosLote> LotesAlAzar(Instalacion& b, unsigned semilla, int n) {
    Sentencia lote(b.Nativa(), "SELECT LotNro, LotVto, LotCos FROM TblLotes WHERE LotId = ?1");
    std::mt19937 azar(semilla);
    std::vector<DatosLote> r;
    // A drawn id with no row in TblLotes is dropped and another is drawn, so exactly `n` entries
    // come back. The draws are independent, so the same lot can appear more than once.
    while (static_cast<int>(r.size()) < n) {
        DatosLote d;
        d.lot = b.Lote(azar);
        d.sel = b.SuministroDeLote(d.lot);
        if (lote.Entero(1, d.lot).Paso()) {
            d.nro = lote.TextoColumna(0);
            d.vto = QByteArray(lote.TextoColumna(1)).left(10);
            d.cos = lote.TextoColumna(2);
            r.push_back(d);
        }
        lote.Reiniciar();
    }
    return r;
}

void BM_GuardarLoteExistente(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    // 4,096 lots, which the loop cycles through one per iteration.
    const auto lotes = LotesAlAzar(b, 5, 4096);
    // The lot the save looks for: the same number and expiry, active, Val(LotCos) numerically
    // equal to the cost, and already in this supply's ledger. When several match, the lowest id is
    // taken.
    Sentencia sql(b.Nativa(), "SELECT l.LotId AS Lot FROM TblLotes AS l "
                              "WHERE l.LotNro = ?1 AND l.LotVto = ?2 AND +l.LotAct = 1 AND Val(l.LotCos) = ?3 "
                              "AND EXISTS (SELECT 1 FROM TblMovimiento AS m WHERE m.SelId = ?4 AND m.LotId = l.LotId) "
                              "ORDER BY l.LotId LIMIT 1");
    std::size_t i = 0;
    const DatosLote* d = nullptr;
    Par(estado, [&] { d = &lotes[i++ % lotes.size()]; },
        [&] {
            // Called with the values read from an existing lot, which are the same ones the bare
            // statement looks up.
            return qint64(GuardarLote(db, d->sel, QString::fromUtf8(d->nro), QStringLiteral("NO"), QStringLiteral("NO"),
                                      QDate::fromString(QString::fromUtf8(d->vto), Qt::ISODate), QString::fromUtf8(d->cos)));
        },
        [&] {
            return sql.Texto(1, d->nro.constData()).Texto(2, d->vto.constData()).Decimal(3, d->cos.toDouble())
                .Entero(4, d->sel).Escalar();
        });
}

// The lot check of a 20-line document that takes from existing lots (a few lines share a
// lot), against the same statement bound and stepped bare.
void BM_VerificarSaldosLotes20(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    const auto lotes = LotesAlAzar(b, 6, 4000);
    // One row per distinct (supply, lot) pair of the JSON list. j.key is the pair's position in
    // the list, Hay tells whether the lot is in the supply's ledger, and Sdo falls back to the
    // plain sums when SaldoEntero gives NULL.
    Sentencia sql(b.Nativa(),
                  "SELECT j.key AS Ord, "
                  "EXISTS (SELECT 1 FROM TblMovimiento AS m WHERE m.SelId = j.value ->> 0 AND m.LotId = j.value ->> 1) AS Hay, "
                  "IFNULL((SELECT SaldoEntero(a.MovEnt, a.MovPos, a.MovSal, a.MovNeg) FROM TblMovimiento AS a "
                  "        WHERE a.SelId = j.value ->> 0 AND a.LotId = j.value ->> 1), "
                  "       (SELECT " SUMA_MOV " FROM TblMovimiento AS a WHERE a.SelId = j.value ->> 0 AND a.LotId = j.value ->> 1)) AS Sdo "
                  "FROM json_each(?1) AS j ORDER BY j.key");
    std::vector<CantidadLote> lineas;
    std::size_t k = 0;
    Par(estado,
        [&] {
            lineas.clear();
            for (int i = 0; i < 20; ++i) {
                const DatosLote& d = lotes[(k + static_cast<std::size_t>(i % 17)) % lotes.size()];
                lineas.push_back({d.sel, d.lot, 1});
            }
            // The window moves 17 lots per iteration, so each document uses fresh lots until the
            // list wraps.
            k += 17;
        },
        [&] { return qint64(VerificarSaldosLotes(db, lineas).has_value()); },
        [&] {
            // The same work by hand: lines of one lot added up, the list, the statement.
            std::vector<std::pair<std::pair<int, int>, double>> pedido;
            // Merges the quantities of lines that share a lot, keeping first-seen order so each
            // entry's position equals its j.key. The 20 lines become 17 entries, three of them
            // with quantity 2.
            for (const CantidadLote& l : lineas) {
                auto it = std::find_if(pedido.begin(), pedido.end(),
                                       [&](const auto& p) { return p.first == std::pair{l.selId, l.lotId}; });
                if (it == pedido.end()) pedido.push_back({{l.selId, l.lotId}, l.cantidad});
                else it->second += l.cantidad;
            }
            // The JSON array of pairs, such as [[12,345],[7,89]].
            std::string lista = "[";
            for (const auto& p : pedido) {
                if (lista.size() > 1) lista += ',';
                lista += "[" + std::to_string(p.first.first) + "," + std::to_string(p.first.second) + "]";
            }
            lista += "]";
            sql.Texto(1, lista.c_str());
            bool rechazado = false;
            // Stops at the first lot that is either absent from the supply's ledger or has less
            // balance than requested. The result is 1 when the document would be refused.
            while (!rechazado && sql.Paso())
                rechazado = sql.Columna(1) == 0 || pedido[std::size_t(sql.Columna(0))].second > double(sql.Columna(2));
            sql.Reiniciar();
            return qint64(rechazado);
        });
}

// ---------------------------------------------------------------- whole ledger

// Every supply's balance: the routine against the same statement bare, and against the
// plain SQL form (GROUP BY with four sums).
void BM_SaldosDeTodaLaSeleccion(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    // One aggregate call returns every supply's balance as a single text, which LeerSaldosEnteros
    // then splits into rows.
    Sentencia sql(b.Nativa(), "SELECT SaldosEnteros(a.SelId, a.MovEnt, a.MovPos, a.MovSal, a.MovNeg) FROM TblMovimiento AS a");
    Par(estado, [] {}, [&] { return qint64(ObtenerSaldosSuministros(db).size()); },
        [&] {
            QHash<int, int> r;
            std::vector<SaldoClave> filas;
            if (sql.Paso()) LeerSaldosEnteros(QByteArray(sql.TextoColumna(0)), 1, filas);
            sql.Reiniciar();
            // Loaded into a QHash keyed by supply, as the routine's result is, so both sides pay
            // for building the map.
            for (const SaldoClave& f : filas) r.insert(int(f.clave), int(f.saldo));
            return qint64(r.size());
        });
}

void BM_SaldosDeTodaLaSeleccionFormaSuma(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    // The plain form: one row per supply from GROUP BY with four COALESCE'd sums.
    Sentencia sql(b.Nativa(), "SELECT a.SelId AS Id, " SUMA_MOV " AS Sdo FROM TblMovimiento AS a GROUP BY a.SelId");
    Par(estado, [] {}, [&] { return qint64(ObtenerSaldosSuministros(db).size()); },
        [&] {
            QHash<int, int> r;
            while (sql.Paso()) r.insert(int(sql.Columna(0)), int(sql.Columna(1)));
            sql.Reiniciar();
            return qint64(r.size());
        });
}

// The one set-based statement of both balance alerts in plain SQL.
#define ALERTAS_SALDO_SQL                                                                                           \
    "SELECT COALESCE(SUM(s.Sdo = 0), 0) AS Cer, COALESCE(SUM(s.Sdo < CAST(b.SelSal AS REAL)), 0) AS Min "           \
    "FROM (SELECT a.SelId AS Id, " SUMA_MOV " AS Sdo FROM TblMovimiento AS a WHERE a.SelId > 0 GROUP BY a.SelId) AS s " \
    "JOIN TblSeleccion AS b ON b.SelId = s.Id WHERE b.SelAct = 1"

void BM_AlertasDeSaldo(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    // The balances are read as one text that the next statement uses as a JSON array: element 0 of
    // each item is the supply, element 1 its balance.
    Sentencia saldos(b.Nativa(), "SELECT SaldosEnteros(a.SelId, a.MovEnt, a.MovPos, a.MovSal, a.MovNeg) "
                                 "FROM TblMovimiento AS a WHERE a.SelId > 0");
    Sentencia conteo(b.Nativa(), "SELECT COALESCE(SUM(s.Sdo = 0), 0) AS Cer, COALESCE(SUM(s.Sdo < CAST(b.SelSal AS REAL)), 0) AS Min "
                                 "FROM (SELECT j.value ->> 0 AS Id, j.value ->> 1 AS Sdo FROM json_each(?1) AS j) AS s "
                                 "JOIN TblSeleccion AS b ON b.SelId = s.Id WHERE b.SelAct = 1");
    Par(estado, [] {},
        [&] {
            const AlertasSaldo a = ContarAlertasSaldo(db);
            // Packs both counts into one number: 12 zero balances and 340 below minimum give
            // 1,200,340. The two counts stay apart while the second is below 100,000.
            return qint64(a.cero) * 100000 + a.minimo;
        },
        [&] {
            // Two steps, as the routine takes them: the balances text first, then the count over
            // it.
            saldos.Paso();
            const QByteArray lista(saldos.TextoColumna(0));
            saldos.Reiniciar();
            conteo.Texto(1, lista.constData()).Paso();
            const qint64 r = conteo.Columna(0) * 100000 + conteo.Columna(1);
            conteo.Reiniciar();
            return r;
        });
}

// The information menu of the main window (right click on its background) with every
// alert, against the one plain set-based statement of the balance alerts.
void BM_MenuInformacion(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    Sentencia sql(b.Nativa(), ALERTAS_SALDO_SQL);
    // Sets element 2 of the global ConfiguracionEstablecimiento to 1 before any timing; it stays
    // set for every benchmark that runs after this one.
    ConfiguracionEstablecimiento[2] = 1;
    (void)db;
    Par(estado, [] {},
        [&] {
            // The menu object is built anew in each iteration, so the timing includes building
            // every alert. The result only says whether the MnuDer menu exists.
            FrmOtrMnuVar menu(QStringLiteral("Fondo"));
            return qint64(menu.Menu(QStringLiteral("MnuDer")) != nullptr);
        },
        [&] { return sql.Hay(); });
}

// Grid colouring of the supplies without balance: a grid of the whole selection and a
// window-sized grid of 40 supplies, against the plain set-based statement.
void ColorearGrilla(benchmark::State& estado, int filas) {
    auto& b = Base();
    Conexion& db = b.Db();
    Sentencia sql(b.Nativa(), "SELECT a.SelId AS Id, Count(*) AS Nro, "
                              "Total(a.MovEnt) + Total(a.MovPos) - Total(a.MovSal) - Total(a.MovNeg) AS Sdo "
                              "FROM TblMovimiento AS a WHERE a.SelId IN (SELECT j.value FROM json_each(?1) AS j) "
                              "GROUP BY a.SelId");
    // Each added row is a tab-separated item whose first cell holds the supply id.
    Grilla grilla;
    grilla.SetCols(2);
    grilla.SetRows(1);
    std::mt19937 azar(11);
    std::string lista = "[";
    for (int f = 1; f <= filas; ++f) {
        // When the grid covers the whole selection, ids run 1 to `filas`, once each; otherwise
        // they are random draws, which can repeat.
        const int sel = filas >= b.Opciones().suministros ? f : b.Suministro(azar);
        grilla.AddItem(QStringLiteral("%1\tSUMINISTRO").arg(sel));
        // The same ids are written as the JSON array the bare statement reads, for example
        // [1,2,3].
        lista += (f > 1 ? "," : "") + std::to_string(sel);
    }
    lista += "]";
    Par(estado, [] {},
        [&] {
            ColorearSuministrosSinSaldo(grilla, db);
            return qint64(0);
        },
        [&] {
            QHash<qint64, bool> cero;
            sql.Texto(1, lista.c_str());
            while (sql.Paso()) cero.insert(sql.Columna(0), std::fabs(sql.Real(2)) < 1e-9);
            sql.Reiniciar();
            return qint64(0);
        });
}
void BM_ColorearSeleccionCompleta(benchmark::State& estado) { ColorearGrilla(estado, Base().Opciones().suministros); }
void BM_Colorear40Suministros(benchmark::State& estado) { ColorearGrilla(estado, 40); }

void BM_ExistenLotesNegativos(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    // LIMIT 1 stops at the first (supply, lot) group whose balance is below zero.
    Sentencia sql(b.Nativa(), "SELECT 1 FROM TblMovimiento AS a WHERE a.SelId > 0 "
                              "GROUP BY a.SelId, a.LotId HAVING " SUMA_MOV " < 0 LIMIT 1");
    Par(estado, [] {}, [&] { return qint64(ExistenLotesNegativos(db)); },
        [&] { return sql.Hay(); });
}

void BM_ConsumoPromedio(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    // The supply's last four report rows by CPTId, each with three monthly totals, where each
    // total is CS + CP + CV.
    Sentencia sql(b.Nativa(), "SELECT a.CPTId AS Id, a.CPTCS1 + a.CPTCP1 + a.CPTCV1 AS CT1, "
                              "a.CPTCS2 + a.CPTCP2 + a.CPTCV2 AS CT2, a.CPTCS3 + a.CPTCP3 + a.CPTCV3 AS CT3 "
                              "FROM TblCPT AS a WHERE a.SelId = ?1 ORDER BY a.CPTId DESC LIMIT 4");
    std::mt19937 azar(9);
    int sel = 0;
    Par(estado, [&] { sel = b.Suministro(azar); }, [&] { return qint64(CalcularConsumoPromedio(db, sel)); },
        [&] {
            // Averages only the months with positive consumption. For example, figures 30, 0 and
            // 60 give 90 / 2 = 45. When every figure is zero the result is 0.
            double suma = 0;
            int meses = 0;
            sql.Entero(1, sel);
            while (sql.Paso())
                for (int i = 1; i <= 3; ++i) {
                    suma += sql.Real(i);
                    if (sql.Real(i) > 0) ++meses;
                }
            sql.Reiniciar();
            return qint64(meses == 0 || suma == 0 ? 0 : std::lround(suma / meses));
        });
}

// ---------------------------------------------------------------- saves and connection

// A faithful stand-in for a stock document's save (an entry voucher of 20 lines, half of
// them into lots the supply already has, half into new lots), in one transaction: the
// date and month re-checks, the voucher id drawn inside, the header, for each line its
// lot (found or created), the supply's running balance, the ledger row with its MovSdo
// and the supply's cost, then the last-use stamp.
struct Linea {
    // The lot the line refers to; when `nuevo` is set, only its supply, expiry and cost are used.
    DatosLote lote;
    bool nuevo = false;
    int cantidad = 0;
    QByteArray numero;  // of a new lot
};
struct Documento {
    std::vector<Linea> lineas;
};

std::vector<Documento> Documentos(Instalacion& b, int n) {
    // One distinct draw of a lot for each of the 20 lines of every document.
    const auto lotes = LotesAlAzar(b, 12, n * 20);
    std::mt19937 azar(13);
    std::vector<Documento> r(static_cast<std::size_t>(n));
    std::size_t k = 0;
    for (int d = 0; d < n; ++d)
        for (int i = 0; i < 20; ++i) {
            Linea l;
            l.lote = lotes[k++];
            // Odd lines go into new lots and even lines into existing ones: 10 and 10 per
            // document.
            l.nuevo = i % 2 == 1;
            l.cantidad = std::uniform_int_distribution<int>(10, 500)(azar);
            // The new lot's base name, such as N5-3. A mark is appended when the document is
            // saved, so each save creates a name not used before.
            l.numero = QStringLiteral("N%1-%2").arg(d).arg(i).toLatin1();
            r[std::size_t(d)].lineas.push_back(l);
        }
    return r;
}

const QDate kFechaDocumento(2026, 12, 14);

qint64 GuardarEntrada(Conexion& db, const Documento& doc, const char* marca) {
    // Everything up to Confirmar runs in one transaction; if an exception leaves early, it is
    // never confirmed.
    Transaccion t(db);
    // Either check returning a value means the date is refused, and the save throws before writing
    // anything.
    if (VerificarFechaMovimiento(db, kFechaDocumento) || VerificarMesMovimiento(db, kFechaDocumento))
        throw ErrorBaseDatos(QStringLiteral("fecha"));
    // CargarUltimoId leaves the highest EntId in UltimoId. The new voucher takes the next id,
    // drawn inside the transaction.
    CargarUltimoId(db, QStringLiteral("SELECT a.EntId AS Id FROM TblEntradas AS a ORDER BY 1 DESC LIMIT 1"));
    const int entId = UltimoId + 1;
    db.Insertar(QStringLiteral("TblEntradas"), {{QStringLiteral("EntId"), entId},
                                                {QStringLiteral("ProId"), 1},
                                                {QStringLiteral("RepId"), 1},
                                                {QStringLiteral("EntDoc"), QStringLiteral("F-%1").arg(entId)},
                                                {QStringLiteral("ObsId"), 0}});
    // Each line's ledger row takes the next MovId after the current highest.
    int movId = ObtenerUltimoIdMovimiento(db);
    for (const Linea& l : doc.lineas) {
        // Lines into existing lots keep the lot's own number, so GuardarLote looks up that lot.
        // New lines use their base name plus the mark.
        const QString numero = l.nuevo ? QString::fromLatin1(l.numero + marca) : QString::fromUtf8(l.lote.nro);
        const QString costo = QString::fromUtf8(l.lote.cos);
        const int lotId = GuardarLote(db, l.lote.sel, numero, QStringLiteral("NO"), QStringLiteral("NO"),
                                      QDate::fromString(QString::fromUtf8(l.lote.vto), Qt::ISODate), costo);
        // The running balance is read after the earlier lines' rows are inserted on this
        // connection. Two lines of one supply in the same document therefore chain: the second
        // sees the first.
        const int saldo = ObtenerSaldoSuministro(db, l.lote.sel) + l.cantidad;
        db.Insertar(QStringLiteral("TblMovimiento"), {{QStringLiteral("MovId"), ++movId},
                                                      {QStringLiteral("MvsId"), 10},
                                                      {QStringLiteral("SelId"), l.lote.sel},
                                                      {QStringLiteral("FinId"), 1},
                                                      {QStringLiteral("PrgId"), 0},
                                                      {QStringLiteral("EntId"), entId},
                                                      {QStringLiteral("PosId"), 0},
                                                      {QStringLiteral("SalId"), 0},
                                                      {QStringLiteral("NegId"), 0},
                                                      {QStringLiteral("MovEnt"), l.cantidad},
                                                      {QStringLiteral("MovPos"), 0},
                                                      {QStringLiteral("MovSal"), 0},
                                                      {QStringLiteral("MovNeg"), 0},
                                                      {QStringLiteral("MovSdo"), saldo},
                                                      {QStringLiteral("MovCos"), costo},
                                                      {QStringLiteral("MovVal"), NumeroATexto(l.cantidad * costo.toDouble())},
                                                      {QStringLiteral("LotId"), lotId},
                                                      {QStringLiteral("MovRec"), 0},
                                                      {QStringLiteral("MovFch"), kFechaDocumento},
                                                      {QStringLiteral("UsuId"), 1}});
        // Each line also updates the supply's cost to the lot's cost.
        GuardarCostoSuministro(db, l.lote.sel, costo);
    }
    GuardarUltimoRegistro(db);
    t.Confirmar();
    // Returns the line count, which is the same for the routine and the bare save.
    return 20;
}

// The same save with every statement prepared once on the raw handle.
class EntradaBare {
public:
    // Prepares all fourteen statements once. Each save then only binds and steps them.
    explicit EntradaBare(sqlite3* db)
        : db_(db),
          comenzar_(db, "BEGIN IMMEDIATE"),
          confirmar_(db, "COMMIT"),
          ultimaFecha_(db, "SELECT a.MovFch AS Fch FROM TblMovimiento AS a ORDER BY a.MovId DESC LIMIT 1"),
          mes_(db, "SELECT EXISTS (SELECT 1 FROM TblMovimiento AS a WHERE a.MovFch < ?1) AS Ant, "
                   "EXISTS (SELECT 1 FROM TblIMMs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                   "        WHERE b.GesNro = ?2 AND a.IMMNro = ?3) AS Prev, "
                   "EXISTS (SELECT 1 FROM TblIMMs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                   "        WHERE b.GesNro = ?2 AND a.IMMNro = ?4) AS Mes"),
          entId_(db, "SELECT a.EntId AS Id FROM TblEntradas AS a ORDER BY 1 DESC LIMIT 1"),
          entrada_(db, "INSERT INTO TblEntradas (EntId,ProId,RepId,EntDoc,ObsId) VALUES (?,?,?,?,?)"),
          movId_(db, "SELECT a.MovId AS Id FROM TblMovimiento AS a ORDER BY 1 DESC LIMIT 1"),
          lote_(db, "SELECT l.LotId AS Lot FROM TblLotes AS l "
                    "WHERE l.LotNro = ?1 AND l.LotVto = ?2 AND +l.LotAct = 1 AND Val(l.LotCos) = ?3 "
                    "AND EXISTS (SELECT 1 FROM TblMovimiento AS m WHERE m.SelId = ?4 AND m.LotId = l.LotId) "
                    "ORDER BY l.LotId LIMIT 1"),
          lotId_(db, "SELECT a.LotId AS Id FROM TblLotes AS a ORDER BY 1 DESC LIMIT 1"),
          nuevoLote_(db, "INSERT INTO TblLotes (LotId,LotNro,LotGen,LotNac,LotVto,LotCos,LotAct) VALUES (?,?,?,?,?,?,?)"),
          saldo_(db, "SELECT " SALDO_MOV " AS Sdo FROM TblMovimiento AS a WHERE a.SelId = ?1"),
          mov_(db, "INSERT INTO TblMovimiento (MovId,MvsId,SelId,FinId,PrgId,EntId,PosId,SalId,NegId,MovEnt,MovPos,MovSal,"
                   "MovNeg,MovSdo,MovCos,MovVal,LotId,MovRec,MovFch,UsuId) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
          costo_(db, "UPDATE TblSeleccion SET SelCos = ? WHERE SelId = ?"),
          sello_(db, "UPDATE TblAdministrativos SET AdmUlt = ?, AdmHra = ? "
                     "WHERE rowid = (SELECT rowid FROM TblAdministrativos LIMIT 1)") {}

    qint64 Guardar(const Documento& doc, const char* marca) {
        // BEGIN IMMEDIATE takes the write lock at the start of the transaction.
        comenzar_.Escalar();
        bool fallo = false;
        // The same two date checks as the routine's: the newest row's date by MovId, then the
        // month flags bound for 2026-12-14.
        if (ultimaFecha_.Paso()) fallo = kFechaDocumento < FechaDe(ultimaFecha_.TextoColumna(0));
        ultimaFecha_.Reiniciar();
        mes_.Texto(1, "2026-12-01").Entero(2, GestionActual).Entero(3, 11).Entero(4, 12).Paso();
        fallo = fallo || (mes_.Columna(0) && !mes_.Columna(1)) || mes_.Columna(2);
        mes_.Reiniciar();
        if (fallo) throw ErrorBaseDatos(QStringLiteral("fecha"));
        // Like the routine, the voucher id is the highest EntId plus one, read inside the
        // transaction.
        const qint64 entId = entId_.Escalar() + 1;
        const std::string doc_ = "F-" + std::to_string(entId);
        entrada_.Entero(1, entId).Entero(2, 1).Entero(3, 1).Texto(4, doc_.c_str()).Entero(5, 0).Escalar();
        qint64 movId = movId_.Escalar();
        for (const Linea& l : doc.lineas) {
            const QByteArray numero = l.nuevo ? l.numero + marca : l.lote.nro;
            lote_.Texto(1, numero.constData()).Texto(2, l.lote.vto.constData()).Decimal(3, l.lote.cos.toDouble()).Entero(4, l.lote.sel);
            // 0 means no existing lot matched; a new one is then created with the next LotId,
            // active, and its cost normalised by NumeroATexto.
            qint64 lotId = lote_.Paso() ? lote_.Columna(0) : 0;
            lote_.Reiniciar();
            if (lotId == 0) {
                lotId = lotId_.Escalar() + 1;
                const QByteArray costo = NumeroATexto(l.lote.cos.toDouble()).toUtf8();
                nuevoLote_.Entero(1, lotId).Texto(2, numero.constData()).Entero(3, 0).Entero(4, 0)
                    .Texto(5, l.lote.vto.constData()).Texto(6, costo.constData()).Entero(7, 1).Escalar();
            }
            // As in the routine, this balance includes rows inserted by earlier lines of the same
            // document.
            const qint64 saldo = saldo_.Entero(1, l.lote.sel).Escalar() + l.cantidad;
            const QByteArray valor = NumeroATexto(l.cantidad * l.lote.cos.toDouble()).toUtf8();
            // The 20 values are bound in the INSERT's column order, with the fixed values the
            // routine inserts.
            mov_.Entero(1, ++movId).Entero(2, 10).Entero(3, l.lote.sel).Entero(4, 1).Entero(5, 0).Entero(6, entId)
                .Entero(7, 0).Entero(8, 0).Entero(9, 0).Entero(10, l.cantidad).Entero(11, 0).Entero(12, 0).Entero(13, 0)
                .Entero(14, saldo).Texto(15, l.lote.cos.constData()).Texto(16, valor.constData()).Entero(17, lotId)
                .Entero(18, 0).Texto(19, "2026-12-14").Entero(20, 1).Escalar();
            costo_.Texto(1, l.lote.cos.constData()).Entero(2, l.lote.sel).Escalar();
        }
        // A fixed date and time are written to the first TblAdministrativos row.
        sello_.Texto(1, "2026-12-14").Texto(2, "10:00:00").Escalar();
        confirmar_.Escalar();
        return 20;
    }

private:
    static QDate FechaDe(const char* t) { return QDate::fromString(QString::fromUtf8(t).left(10), Qt::ISODate); }
    sqlite3* db_;
    Sentencia comenzar_, confirmar_, ultimaFecha_, mes_, entId_, entrada_, movId_, lote_, lotId_, nuevoLote_,
        saldo_, mov_, costo_, sello_;
};

void BM_Guardar20Lineas(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    // 200 documents, built once and kept for the whole process: 4,000 lot draws.
    static const auto documentos = Documentos(b, 200);
    EntradaBare bare(b.Nativa());
    std::size_t k = 0;
    const Documento* doc = nullptr;
    std::string marcaR, marcaS;
    Par(estado,
        [&] {
            doc = &documentos[k % documentos.size()];
            // The marks differ by side and by iteration, so new lot names never collide. On
            // iteration 3 the routine names lot N3-1r3 and the bare names N3-1s3. After 200
            // iterations the documents repeat but k keeps growing, so the marks stay new.
            marcaR = "r" + std::to_string(k);
            marcaS = "s" + std::to_string(k);
            ++k;
        },
        [&] { return GuardarEntrada(db, *doc, marcaR.c_str()); }, [&] { return bare.Guardar(*doc, marcaS.c_str()); });
}

// What a window action pays for the connection: AbrirConexion + CerrarConexion, against
// opening and closing the file as every action did before.
void BM_AbrirCerrarConexion(benchmark::State& estado) {
    auto& b = Base();
    // The shared connection's path, reused by the bare side to open its own connection.
    const QByteArray ruta = QFile::encodeName(b.Db().Ruta());
    Par(estado, [] {},
        [&] {
            // AbrirConexion returns a connection reference that CerrarConexion then releases, both
            // within each iteration.
            Conexion& db = AbrirConexion();
            const qint64 r = db.Escalar(QStringLiteral("SELECT count(*) FROM TblFinanciamiento")).toLongLong();
            CerrarConexion();
            return r;
        },
        [&] {
            // A fresh connection to the same file, opened and closed by its scope in every
            // iteration.
            Conexion db(QString::fromUtf8(ruta));
            return db.Escalar(QStringLiteral("SELECT count(*) FROM TblFinanciamiento")).toLongLong();
        });
}

// Not a pair: one UPDATE over every lot, timed alone.
void BM_ActualizarEstadoLotes(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    // Only the routine runs here, and the whole loop is timed.
    for (auto _ : estado) ActualizarEstadoLotes(db);
}

// What each ledger index costs a 20-line save: per index, the median time of 20 saves with
// it and 20 without it (dropped, then built again), and the pages each save writes (exact,
// from SQLite's own count). Runs only with PLUVA_BENCH_INDICES=1 (it rebuilds every
// ledger index once); PLUVA_BENCH_SIN_SYNC=1 leaves the disk syncs out, to see the CPU part.
struct MedidaGuardado {
    // The median milliseconds of one save.
    double ms = 0;
    // The pages written per save, averaged over the run.
    double paginas = 0;
};

// Saves documents desde … desde+n-1 (new lots named with a mark never used before).
MedidaGuardado MedirGuardado(Conexion& db, const std::vector<Documento>& docs, std::size_t desde, int n) {
    // Counts across every call, so each save's mark, i1, i2 and so on, is new for the whole
    // process.
    static int marcas = 0;
    std::vector<double> t;
    int escritas = 0, nada = 0;
    // With the reset flag set, this call discards the pages counted so far, so the count starts at
    // this run.
    sqlite3_db_status(db.Nativo(), SQLITE_DBSTATUS_CACHE_WRITE, &nada, &nada, 1);
    for (int i = 0; i < n; ++i) {
        const std::string marca = "i" + std::to_string(++marcas);
        const auto t0 = std::chrono::steady_clock::now();
        GuardarEntrada(db, docs[(desde + std::size_t(i)) % docs.size()], marca.c_str());
        t.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    // Pages written since the reset, divided by `n` to give pages per save.
    sqlite3_db_status(db.Nativo(), SQLITE_DBSTATUS_CACHE_WRITE, &escritas, &nada, 1);
    std::sort(t.begin(), t.end());
    // For 20 saves the median is the element at index 10 of the sorted times, the upper of the two
    // middle values.
    return {t[t.size() / 2], double(escritas) / n};
}

void BM_CostoDeCadaIndice(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    // Once turned off here, synchronous stays off on this shared connection for every later
    // statement.
    if (qEnvironmentVariableIntValue("PLUVA_BENCH_SIN_SYNC") == 1) db.Ejecutar(QStringLiteral("PRAGMA synchronous = OFF"));
    const auto docs = Documentos(b, 100);
    std::size_t k = 0;
    struct Indice { QString nombre, sql; };
    std::vector<Indice> indices;
    {
        // Only the indexes of the two tables that have SQL text, which leaves out SQLite's
        // automatic indexes; their sql column is NULL.
        Consulta q = db.Consultar(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                                 "AND tbl_name IN ('TblMovimiento', 'TblLotes') AND sql IS NOT NULL ORDER BY name"));
        while (q.Siguiente()) indices.push_back({q.Texto(0), q.Texto(1)});
    }
    for (auto _ : estado) {
        // Ten untimed saves first, so the first index's figures do not include a cold start.
        MedirGuardado(db, docs, k, 10);  // warm
        k += 10;
        std::printf("\n%-24s %9s %9s %9s %11s %11s\n", "Índice", "con él", "sin él", "costo", "págs. con", "págs. sin");
        for (const Indice& i : indices) {
            // The same documents with and without the index.
            const MedidaGuardado con = MedirGuardado(db, docs, k, 20);
            db.Ejecutar(QStringLiteral("DROP INDEX ") + i.nombre);
            const MedidaGuardado sin = MedirGuardado(db, docs, k, 20);
            k += 20;
            // The index is rebuilt from its stored SQL before the next index is measured, so each
            // index is measured alone.
            db.Ejecutar(i.sql);
            std::printf("%-24s %6.2f ms %6.2f ms %+6.2f ms %11.1f %11.1f\n", qPrintable(i.nombre), con.ms, sin.ms,
                        con.ms - sin.ms, con.paginas, sin.paginas);
        }
    }
}

const bool kCostoIndices = [] {
    // Registered only when PLUVA_BENCH_INDICES is 1, during static initialisation of this file.
    if (qEnvironmentVariableIntValue("PLUVA_BENCH_INDICES") == 1)
        benchmark::RegisterBenchmark("BM_CostoDeCadaIndice", BM_CostoDeCadaIndice)->Iterations(1)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

PLUVA_PAR(BM_SentenciaMinima);
PLUVA_PAR(BM_SaldoSuministro);
PLUVA_PAR(BM_SaldoLote);
PLUVA_PAR(BM_SaldoBotiquines);
PLUVA_PAR(BM_SaldoBotiquinSuministro);
PLUVA_PAR(BM_CalcularSaldoFuente);
PLUVA_PAR(BM_SaldoFuenteGestion);
PLUVA_PAR(BM_VerificarFechaMovimiento);
PLUVA_PAR(BM_VerificarMesMovimiento);
PLUVA_PAR(BM_UltimaFechaMovimiento);
PLUVA_PAR(BM_UltimoSaldoMovimiento);
PLUVA_PAR(BM_LotesActivosDeUnSuministro);
PLUVA_PAR(BM_GuardarLoteExistente);
PLUVA_PAR(BM_VerificarSaldosLotes20);
PLUVA_PAR(BM_ConsumoPromedio);
PLUVA_PAR_MS(BM_SaldosDeTodaLaSeleccion);
PLUVA_PAR_MS(BM_SaldosDeTodaLaSeleccionFormaSuma);
PLUVA_PAR_MS(BM_AlertasDeSaldo);
PLUVA_PAR_MS(BM_MenuInformacion);
PLUVA_PAR_MS(BM_ColorearSeleccionCompleta);
PLUVA_PAR(BM_Colorear40Suministros);
PLUVA_PAR_MS(BM_ExistenLotesNegativos);
PLUVA_PAR_MS(BM_Guardar20Lineas)->Iterations(40);
PLUVA_PAR(BM_AbrirCerrarConexion);
// Timed alone, in two iterations of one UPDATE each.
BENCHMARK(BM_ActualizarEstadoLotes)->Unit(benchmark::kMillisecond)->Iterations(2);
