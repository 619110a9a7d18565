#pragma once
// The kit chooser's data: the kits the facility selected, and whether one holds stock.
#include <QString>
#include <vector>

namespace pluva {

class Conexion;

struct BotiquinSeleccionable {
    int id = 0;
    QString nombre;
};

// Active kits (BqsAct 1) with an id above 0, by id; kits without stock included.
std::vector<BotiquinSeleccionable> ListarBotiquinesSeleccionados(Conexion& db);
// The kit's balance over the kit ledger is neither missing (no rows) nor 0.
bool BotiquinConSaldo(Conexion& db, int bqsId);

} // namespace pluva
