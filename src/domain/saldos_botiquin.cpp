/*
 * Reads what one medicine kit holds, summing TblMovimientoBot with the kSumaMvb expression. Only
 * the all-kits lot balance first asks the kept sums; the single-kit reads always sum the ledger.
 * LotesBotiquinSuministro sums per lot, keeps positive balances and adds each lot's number, expiry
 * and cost.
 */
#include "domain/saldos_botiquin.h"

#include "core/basedatos.h"
#include "domain/interno.h"
#include "domain/saldos_vivos.h"

namespace pluva {

using namespace interno;

int ObtenerSaldoBotiquinSuministro(Conexion& db, int bqsId, int selId) {
    // A single kit has no kept sums, so every call sums its rows. No rows gives null, which
    // toLongLong turns into 0.
    return static_cast<int>(
        db.Escalar(QStringLiteral("SELECT %1 AS Sdo FROM TblMovimientoBot AS a WHERE a.SelId = ? AND a.BqsId = ?").arg(kSumaMvb),
                   {selId, bqsId})
            .toLongLong());
}

int ObtenerSaldoBotiquinLote(Conexion& db, int bqsId, int selId, int lotId) {
    return static_cast<int>(db.Escalar(QStringLiteral("SELECT %1 AS Sdo FROM TblMovimientoBot AS a "
                                                      "WHERE a.SelId = ? AND a.BqsId = ? AND a.LotId = ?")
                                           .arg(kSumaMvb),
                                       {selId, bqsId, lotId})
                                .toLongLong());
}

int ObtenerSaldoBotiquinesLote(Conexion& db, int selId, int lotId) {
    // A nullopt from the kept sums falls back to the plain sum over every kit's rows of the lot.
    if (const auto vivo = SaldoVivoBotiquinesLote(db, selId, lotId)) return static_cast<int>(*vivo);
    return static_cast<int>(
        db.Escalar(QStringLiteral("SELECT %1 AS Sdo FROM TblMovimientoBot AS a WHERE a.SelId = ? AND a.LotId = ?").arg(kSumaMvb),
                   {selId, lotId})
            .toLongLong());
}

bool BotiquinLlevaLotes(Conexion& db, int bqsId, int selId) {
    // This is an existence test: one row with a lot above 0 is enough, and rows with LotId 0 are
    // ignored.
    return db
        .Escalar(QStringLiteral("SELECT 1 FROM TblMovimientoBot AS a WHERE a.SelId = ? AND a.BqsId = ? AND a.LotId > 0 LIMIT 1"),
                 {selId, bqsId})
        .isValid();
}

std::vector<LoteBotiquin> LotesBotiquinSuministro(Conexion& db, int bqsId, int selId) {
    std::vector<LoteBotiquin> lotes;
    // The subquery sums each lot first, so the filter s.Sdo > 0 drops lots whose balance is 0 or
    // negative. Cost is compared as text, so "9.50" sorts ahead of "10.00" in the descending
    // order. LotId breaks the remaining ties.
    Consulta q = db.Consultar(QStringLiteral("SELECT l.LotId AS Lot, l.LotNro AS Nro, l.LotVto AS Vto, l.LotCos AS Cos, s.Sdo AS Sdo "
                                             "FROM (SELECT a.LotId AS LotId, %1 AS Sdo FROM TblMovimientoBot AS a "
                                             "      WHERE a.SelId = ? AND a.BqsId = ? AND a.LotId > 0 GROUP BY a.LotId) AS s "
                                             "JOIN TblLotes AS l ON l.LotId = s.LotId "
                                             "WHERE s.Sdo > 0 "
                                             "ORDER BY l.LotVto ASC, CAST(l.LotCos AS TEXT) DESC, l.LotId ASC")
                                  .arg(kSumaMvb),
                              {selId, bqsId});
    while (q.Siguiente()) {
        LoteBotiquin l;
        l.lotId = static_cast<int>(q.Entero(0));
        l.numero = q.Texto(1);
        // The stored text expiry is turned into a QDate by FechaDeTexto.
        l.vencimiento = FechaDeTexto(q.Texto(2));
        l.costo = q.Texto(3);
        l.saldo = static_cast<int>(q.Entero(4));
        lotes.push_back(l);
    }
    return lotes;
}

} // namespace pluva
