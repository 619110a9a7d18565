/*
 * Writes rows of the store ledger and the kit ledger, one at a time or one per document line.
 * InsertarLineasMovimiento and InsertarLineasMovimientoBotiquin draw the highest id, choose the
 * sign from the quantity column they are given, and pass the table's own balance readers and row
 * writer to one shared template. The template copies `base` into each row, numbers it, works out
 * its running balance and value, and inserts it. Inside an open transaction a supply's balance is
 * read once and then carried forward in memory; outside one it is read from the database before
 * every row.
 */
#include "domain/movimientos.h"

#include <optional>
#include <unordered_map>

#include "core/basedatos.h"
#include "core/fechas.h"
#include "domain/comprobantes.h"
#include "domain/ids.h"
#include "domain/saldos.h"
#include "domain/saldos_vivos.h"

namespace pluva {

void InsertarFilaMovimiento(Conexion& db, const FilaMovimiento& f) {
    // Binding is by position: the value list must keep the order of the column list, or values
    // land in the wrong columns.
    db.Ejecutar(QStringLiteral("INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
                               "MovEnt, MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20)"),
                {f.movId, f.mvsId, f.selId, f.finId, f.prgId, f.entId, f.posId, f.salId, f.negId, f.entrada, f.positivo,
                 f.salida, f.negativo, f.saldo, f.costo, f.valor, f.lotId, f.recetado, f.fecha, f.usuId});
}

void InsertarPositivoPropio(Conexion& db, int posId, const QString& documento) {
    db.Insertar(QStringLiteral("TblPositivos"), {{QStringLiteral("PosId"), posId},
                                                 {QStringLiteral("ProId"), 0},
                                                 {QStringLiteral("RepId"), 0},
                                                 {QStringLiteral("PosDoc"), documento},
                                                 {QStringLiteral("ObsId"), 0}});
}

void InsertarFilaMovimientoBotiquin(Conexion& db, const FilaMovimientoBotiquin& f) {
    db.Ejecutar(QStringLiteral("INSERT INTO TblMovimientoBot (MvbId, MvsId, SelId, FinId, PrgId, BqsId, BotId, PosId, SalId, "
                               "NegId, MvbBot, MvbPos, MvbSal, MvbNeg, MvbSdo, MvbCos, MvbVal, LotId, MvbRec, MvbFch, UsuId) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, "
                               "?20, ?21)"),
                {f.mvbId, f.mvsId, f.selId, f.finId, f.prgId, f.bqsId, f.botId, f.posId, f.salId, f.negId, f.botiquin,
                 f.positivo, f.salida, f.negativo, f.saldo, f.costo, f.valor, f.lotId, f.recetado, f.fecha, f.usuId});
}

// Only the document columns are copied; mvbId, selId, the quantities, balance, cost, value, lot
// and recetado stay at their defaults for the per-line code to fill, and botId stays 0.
FilaMovimientoBotiquin FilaBotiquinComo(const FilaMovimiento& base, int bqsId) {
    return {.mvsId = base.mvsId,
            .finId = base.finId,
            .prgId = base.prgId,
            .bqsId = bqsId,
            .posId = base.posId,
            .salId = base.salId,
            .negId = base.negId,
            .fecha = base.fecha,
            .usuId = base.usuId};
}

namespace {

// What a row moves its ledger's balance by, as the kept balances add it (saldos_vivos.h).
long long Movido(const FilaMovimiento& f) {
    // The cast comes before the sum, so four int quantities add in 64 bits; for example
    // 2,000,000,000 + 2,000,000,000 does not wrap.
    return static_cast<long long>(f.entrada) + f.positivo - f.salida - f.negativo;
}
long long Movido(const FilaMovimientoBotiquin& f) {
    return static_cast<long long>(f.botiquin) + f.positivo - f.salida - f.negativo;
}

// One ledger row per line after `base`: the next id in `id`, the line's quantity in
// `cantidad`, the supply's balance (`saldo` read just before the row) moved by it. Inside a
// save's transaction (no other connection can write meanwhile), a supply's balance kept per
// connection (`vivo`) is read at its first line only: each row written after it moves it by
// what the row moves, exactly as the kept balance follows the row.
template <class Fila>
void InsertarLineas(Conexion& db, const Fila& base, int Fila::*id, int ultimoId, int Fila::*cantidad, int signo,
                    std::optional<long long> (*vivo)(Conexion&, int), int (*saldo)(Conexion&, int),
                    void (*insertar)(Conexion&, const Fila&), const std::vector<LineaMovimiento>& lineas) {
    const EsquemaFijo esquema(db);
    // The kept balance is trusted only inside a transaction; outside one another connection could
    // write between rows, so every line reads `saldo` afresh.
    const bool seguir = db.TransaccionActual() != 0;
    std::unordered_map<int, long long> seguidos;
    for (const LineaMovimiento& l : lineas) {
        // `vivo` is asked only while the supply is not yet tracked; when it gives nothing, this
        // line reads `saldo`, and the supply's next line asks `vivo` again.
        auto seguido = seguidos.find(l.selId);
        if (seguir && seguido == seguidos.end())
            if (const std::optional<long long> v = vivo(db, l.selId)) seguido = seguidos.emplace(l.selId, *v).first;
        const int antes = seguido != seguidos.end() ? static_cast<int>(seguido->second) : saldo(db, l.selId);
        Fila f = base;
        f.*id = ++ultimoId;
        f.selId = l.selId;
        f.*cantidad = l.cantidad;
        // Example: balance 10 and a salida line of 3 give 10 - 3 = 7. After the insert the kept
        // balance also moves by -3, so a second salida line of 2 for the same supply starts from 7
        // and stores 5.
        f.saldo = antes + signo * l.cantidad;
        f.costo = TextoCosto(l.costo);
        // The value is the new balance times the cost, e.g. 7 × 1.5 = 10.5, then formatted by
        // NumeroATexto.
        f.valor = NumeroATexto(f.saldo * Val(f.costo));
        f.lotId = l.lotId;
        f.recetado = l.recetado;
        insertar(db, f);
        // When adding the row's movement would overflow, the supply is dropped from tracking, and
        // its later lines read their balance from the database again.
        if (seguido != seguidos.end() && __builtin_add_overflow(seguido->second, Movido(f), &seguido->second))
            seguidos.erase(seguido);
    }
}

} // namespace

void InsertarLineasMovimiento(Conexion& db, const FilaMovimiento& base, int FilaMovimiento::*cantidad,
                              const std::vector<LineaMovimiento>& lineas) {
    // Down only for salida and negativo; entrada and positivo, or any other column, move the
    // balance up.
    const int signo = cantidad == &FilaMovimiento::salida || cantidad == &FilaMovimiento::negativo ? -1 : 1;
    InsertarLineas(db, base, &FilaMovimiento::movId, ObtenerUltimoIdMovimiento(db), cantidad, signo, SaldoVivoSuministro,
                   ObtenerSaldoSuministro, InsertarFilaMovimiento, lineas);
}

void InsertarLineasMovimientoBotiquin(Conexion& db, const FilaMovimientoBotiquin& base,
                                      int FilaMovimientoBotiquin::*cantidad, const std::vector<LineaMovimiento>& lineas) {
    // The kit ledger follows the same rule: salida and negativo down, botiquin and positivo up.
    const int signo = cantidad == &FilaMovimientoBotiquin::salida || cantidad == &FilaMovimientoBotiquin::negativo ? -1 : 1;
    InsertarLineas(db, base, &FilaMovimientoBotiquin::mvbId, ObtenerUltimoIdMovimientoBotiquin(db), cantidad, signo,
                   SaldoVivoBotiquines, ObtenerSaldoBotiquines, InsertarFilaMovimientoBotiquin, lineas);
}

} // namespace pluva
