#include "domain/movimientos.h"

#include "core/basedatos.h"
#include "core/fechas.h"
#include "domain/comprobantes.h"
#include "domain/ids.h"
#include "domain/saldos.h"

namespace pluva {

void InsertarFilaMovimiento(Conexion& db, const FilaMovimiento& f) {
    db.Ejecutar(QStringLiteral("INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
                               "MovEnt, MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20)"),
                {f.movId, f.mvsId, f.selId, f.finId, f.prgId, f.entId, f.posId, f.salId, f.negId, f.entrada, f.positivo,
                 f.salida, f.negativo, f.saldo, f.costo, f.valor, f.lotId, f.recetado, f.fecha, f.usuId});
}

void InsertarFilaMovimientoBotiquin(Conexion& db, const FilaMovimientoBotiquin& f) {
    db.Ejecutar(QStringLiteral("INSERT INTO TblMovimientoBot (MvbId, MvsId, SelId, FinId, PrgId, BqsId, BotId, PosId, SalId, "
                               "NegId, MvbBot, MvbPos, MvbSal, MvbNeg, MvbSdo, MvbCos, MvbVal, LotId, MvbRec, MvbFch, UsuId) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, "
                               "?20, ?21)"),
                {f.mvbId, f.mvsId, f.selId, f.finId, f.prgId, f.bqsId, f.botId, f.posId, f.salId, f.negId, f.botiquin,
                 f.positivo, f.salida, f.negativo, f.saldo, f.costo, f.valor, f.lotId, f.recetado, f.fecha, f.usuId});
}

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

// One ledger row per line after `base`: the next id in `id`, the line's quantity in
// `cantidad`, the supply's balance (`saldo` read just before the row) moved by it.
template <class Fila>
void InsertarLineas(Conexion& db, const Fila& base, int Fila::*id, int ultimoId, int Fila::*cantidad, int signo,
                    int (*saldo)(Conexion&, int), void (*insertar)(Conexion&, const Fila&),
                    const std::vector<LineaMovimiento>& lineas) {
    for (const LineaMovimiento& l : lineas) {
        Fila f = base;
        f.*id = ++ultimoId;
        f.selId = l.selId;
        f.*cantidad = l.cantidad;
        f.saldo = saldo(db, l.selId) + signo * l.cantidad;
        f.costo = TextoCosto(l.costo);
        f.valor = NumeroATexto(f.saldo * Val(f.costo));
        f.lotId = l.lotId;
        f.recetado = l.recetado;
        insertar(db, f);
    }
}

} // namespace

void InsertarLineasMovimiento(Conexion& db, const FilaMovimiento& base, int FilaMovimiento::*cantidad,
                              const std::vector<LineaMovimiento>& lineas) {
    const int signo = cantidad == &FilaMovimiento::salida || cantidad == &FilaMovimiento::negativo ? -1 : 1;
    InsertarLineas(db, base, &FilaMovimiento::movId, ObtenerUltimoIdMovimiento(db), cantidad, signo, ObtenerSaldoSuministro,
                   InsertarFilaMovimiento, lineas);
}

void InsertarLineasMovimientoBotiquin(Conexion& db, const FilaMovimientoBotiquin& base,
                                      int FilaMovimientoBotiquin::*cantidad, const std::vector<LineaMovimiento>& lineas) {
    const int signo = cantidad == &FilaMovimientoBotiquin::salida || cantidad == &FilaMovimientoBotiquin::negativo ? -1 : 1;
    InsertarLineas(db, base, &FilaMovimientoBotiquin::mvbId, ObtenerUltimoIdMovimientoBotiquin(db), cantidad, signo,
                   ObtenerSaldoBotiquines, InsertarFilaMovimientoBotiquin, lineas);
}

} // namespace pluva
