#pragma once
// Negative-adjustment vouchers (TblNegativos): stock taken out of the store (NegTip 1) or
// out of one medicine kit (NegTip 2), each line against an existing lot, for a movement
// type of class 4.
//
// In kit mode every decision stands on the chosen kit's own balance: what the line editor
// shows and tests, what the lot list offers and what the save tests again are that kit's
// holdings of the supply (per lot where the kit's rows name lots), never the sum over all
// kits. The store ledger is written in both modes (it counts the stock held in kits too),
// and in kit mode the kit ledger as well.
#include <QDate>
#include <QString>
#include <vector>

#include "storage/comprobantes.h"

namespace pluva {

class Conexion;

// A line: supply, lot, quantity and the lot's unit cost.
using LineaNegativo = LineaMovimiento;

struct Negativo {
    int id = 0;             // NegId reserved when the voucher was started (0: drawn at save)
    int bqsId = 0;          // the kit in kit mode; 0 for the store
    int mvsId = 0;          // the adjustment type
    int recId = 0;          // 0: "Sin Receptor"
    int repId = 0;
    int finId = 0;
    int prgId = 0;
    QDate fecha;
    QString observacion;
    std::vector<LineaNegativo> lineas;
};

// Highest NegId + 1 (1 for an empty table).
int GenerarIdNegativo(Conexion& db);

// Saves the voucher in one transaction: the date rules, the reserved number, the store
// lots (the lines of one lot added up) and in kit mode the kit's own balances re-checked
// (refusals told to the user, nothing written); then the observation, the header, one
// store-ledger row per line (MovSdo the supply's balance after the row), in kit mode one
// kit-ledger row per line (MvbSdo the supply's balance in all kits after the row), the
// lots the voucher empties closed, the stage (4 → 5, 9 → 10) and the last-use stamp.
ResultadoGuardado GuardarNegativo(Conexion& db, const Negativo& negativo);

// The receiver row 0 stands for "no receiver": rewritten as "Sin Receptor" ("0" texts,
// status 1, active 1; created when missing) with the last-use stamp, in one transaction,
// when its name differs. True when something was written.
bool RestablecerSinReceptor(Conexion& db);

} // namespace pluva
