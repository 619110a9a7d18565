#include "domain/movimientos.h"

#include "core/basedatos.h"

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

} // namespace pluva
