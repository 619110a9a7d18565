#pragma once
// Balances of the store ledger (TblMovimiento) and of the kit ledger (TblMovimientoBot).
// A balance is never read from a stored field: it is always
// Sum(MovEnt) + Sum(MovPos) - Sum(MovSal) - Sum(MovNeg) over the matching rows
// (MvbBot + MvbPos - MvbSal - MvbNeg on the kit ledger), and 0 over no rows.
// Every routine runs on the caller's connection (and inside its transaction, so the rows
// a save has written already count).
#include <QHash>

namespace pluva {

class Conexion;

// The supply's store balance over every source, programme, lot and date.
int ObtenerSaldoSuministro(Conexion& db, int selId);
// The supply's balance in one lot.
int ObtenerSaldoLote(Conexion& db, int selId, int lotId);
// The supply's balance held in all kits together.
int ObtenerSaldoBotiquines(Conexion& db, int selId);
// Balances of every supply with ledger rows, in one pass (SelId -> balance).
QHash<int, int> ObtenerSaldosSuministros(Conexion& db);

// True when the kit's ledger balance (all supplies) is not 0.
bool TieneSaldoBotiquin(Conexion& db, int bqsId);
// True when the supply's balance in the kit is not 0 (a negative one counts).
bool TieneSaldoBotiquinSuministro(Conexion& db, int bqsId, int selId);
// True when the store balance over every row of the programme is not 0.
bool TieneSaldoPrograma(Conexion& db, int prgId);

// Balance of a supply in one financing source (and, for source 2 with prgId > 0, one
// programme): the closing balance of the newest saved monthly report line of the supply
// plus the ledger movements of the source dated after that report's month; with no report
// line, the movements dated after 31 December of the year before the open period.
int CalcularSaldoFuente(Conexion& db, int selId, int finId, int prgId);
// Balance of a supply in one source for the open period: the previous year's December
// closing plus this year's ledger sum of the source and programme (IndicarSaldoFuente).
int CalcularSaldoFuenteGestion(Conexion& db, int selId, int finId, int prgId);

// MovSdo of the supply's newest ledger row (by MovId) into SaldoUltimoMovimiento; false
// (and 0) when the supply has no ledger row.
bool ObtenerUltimoSaldoMovimiento(Conexion& db, int selId);
// True when some kit-ledger row is newer (higher MvbId) than the newest row of the
// distribution botId; false when the distribution has no kit-ledger row.
bool ExistenMovimientosBotiquinPosteriores(Conexion& db, int botId);

} // namespace pluva
