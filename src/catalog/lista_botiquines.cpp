/*
 * Reads the active kits for the kit chooser and answers whether a kit holds stock, leaving the
 * balance test to TieneSaldoBotiquin.
 */
#include "catalog/lista_botiquines.h"

#include "core/basedatos.h"
#include "domain/saldos.h"

namespace pluva {

std::vector<BotiquinSeleccionable> ListarBotiquinesSeleccionados(Conexion& db) {
    std::vector<BotiquinSeleccionable> kits;
    // BqsId > 0 drops id 0 and below; ORDER BY 1 sorts by id.
    Consulta q = db.Consultar(QStringLiteral("SELECT a.BqsId AS Cod, a.BqsNom AS Nom FROM TblBotiquines AS a "
                                             "WHERE a.BqsId > 0 AND a.BqsAct = 1 ORDER BY 1"));
    while (q.Siguiente()) kits.push_back({static_cast<int>(q.Entero(0)), q.Texto(1)});
    return kits;
}

bool BotiquinConSaldo(Conexion& db, int bqsId) { return TieneSaldoBotiquin(db, bqsId); }

} // namespace pluva
