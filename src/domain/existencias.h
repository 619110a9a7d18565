#pragma once
// Stock guards: whether a supply, a programme or a kit still holds stock, before it is
// taken out of the selection. Each answer comes from the balances computed from the
// ledgers (store TblMovimiento, kits TblMovimientoBot), one supply at a time (and, in the
// kit ledger, one kit at a time), never from the stored MovSdo snapshot and never from a
// total in which a positive balance of one supply hides a negative one of another.
namespace pluva {

class Conexion;

// The supply's store balance (all sources, programmes and lots) is not 0.
bool TieneExistenciasAlmacen(Conexion& db, int selId);
// Some kit holds a balance of the supply other than 0.
bool TieneExistenciasBotiquines(Conexion& db, int selId);
// Some supply has a balance other than 0 under the programme, in the store or in a kit.
bool TieneExistenciasPrograma(Conexion& db, int prgId);
// Some supply has a balance other than 0 in the kit.
bool TieneExistenciasBotiquin(Conexion& db, int bqsId);
// Some supply of the selection has a balance above 0 in the kit (something to hand out).
bool TieneSaldoPositivoBotiquin(Conexion& db, int bqsId);

} // namespace pluva
