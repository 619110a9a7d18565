#pragma once
// Balances of one medicine kit (TblMovimientoBot with its BqsId): what that kit holds of a
// supply, in total and per lot. Kit work decides on these, never on the sum over all kits.
// Like the other balances they are sums over the ledger (MvbBot + MvbPos - MvbSal - MvbNeg,
// 0 over no rows) and run on the caller's connection, inside its transaction.
#include <QDate>
#include <QString>
#include <vector>

namespace pluva {

class Conexion;

// The supply's balance in the kit.
int ObtenerSaldoBotiquinSuministro(Conexion& db, int bqsId, int selId);
// The supply's balance in one lot of the kit.
int ObtenerSaldoBotiquinLote(Conexion& db, int bqsId, int selId, int lotId);
// What all kits together hold of the supply in one lot (the kit ledger of every kit, rows
// of that lot). A lot's store balance counts this too: what is still free to hand out
// from the lot is its store balance less this.
int ObtenerSaldoBotiquinesLote(Conexion& db, int selId, int lotId);
// True when the kit's rows of the supply name lots (LotId above 0): the kit's holdings can
// then be told per lot.
bool BotiquinLlevaLotes(Conexion& db, int bqsId, int selId);

// A lot the kit holds of a supply, with the kit's balance in it.
struct LoteBotiquin {
    int lotId = 0;
    QString numero;
    QDate vencimiento;
    QString costo;      // LotCos as stored
    int saldo = 0;      // the kit's balance in the lot
};
// The lots in which the kit holds a positive balance of the supply, by expiry ascending
// then cost descending (the order the lot lists use).
std::vector<LoteBotiquin> LotesBotiquinSuministro(Conexion& db, int bqsId, int selId);

} // namespace pluva
