/*
 * Answers the stock guards by asking SQL for any ledger group whose balance differs from 0. Each
 * group is one supply, or one kit and supply, so balances of different groups never cancel each
 * other out.
 */
#include "domain/existencias.h"

#include "core/basedatos.h"
#include "domain/interno.h"

namespace pluva {

using namespace interno;

namespace {

// True when some group of the ledger rows that `donde` selects has a balance other than 0.
bool AlgunGrupoConSaldo(Conexion& db, const char* suma, const QString& tabla, const QString& donde,
                        const QString& grupos, const QVariantList& parametros) {
    // `suma` is put into the HAVING clause as raw text, so it must be one of the fixed kSuma
    // expressions. A row found gives a valid value.
    return db
        .Escalar(QStringLiteral("SELECT 1 FROM %1 AS a WHERE %2 GROUP BY %3 HAVING %4 <> 0 LIMIT 1")
                     .arg(tabla, donde, grupos, QString::fromLatin1(suma)),
                 parametros)
        .isValid();
}

} // namespace

bool TieneExistenciasAlmacen(Conexion& db, int selId) {
    return AlgunGrupoConSaldo(db, kSumaMov, QStringLiteral("TblMovimiento"), QStringLiteral("a.SelId = ?"),
                              QStringLiteral("a.SelId"), {selId});
}

// Grouping by kit means +5 in one kit and −5 in another gives two groups that are not 0, so the
// answer is true even though the total is 0.
bool TieneExistenciasBotiquines(Conexion& db, int selId) {
    return AlgunGrupoConSaldo(db, kSumaMvb, QStringLiteral("TblMovimientoBot"), QStringLiteral("a.SelId = ?"),
                              QStringLiteral("a.BqsId"), {selId});
}

bool TieneExistenciasPrograma(Conexion& db, int prgId) {
    return AlgunGrupoConSaldo(db, kSumaMov, QStringLiteral("TblMovimiento"), QStringLiteral("a.PrgId = ?"),
                              QStringLiteral("a.SelId"), {prgId}) ||
           AlgunGrupoConSaldo(db, kSumaMvb, QStringLiteral("TblMovimientoBot"), QStringLiteral("a.PrgId = ?"),
                              QStringLiteral("a.BqsId, a.SelId"), {prgId});
}

bool TieneExistenciasBotiquin(Conexion& db, int bqsId) {
    return AlgunGrupoConSaldo(db, kSumaMvb, QStringLiteral("TblMovimientoBot"), QStringLiteral("a.BqsId = ?"),
                              QStringLiteral("a.SelId"), {bqsId});
}

// A kit's supply groups are checked for a balance above 0 (not just different from 0), and rows
// with SelId 0 are ignored.
bool TieneSaldoPositivoBotiquin(Conexion& db, int bqsId) {
    return db
        .Escalar(QStringLiteral("SELECT 1 FROM TblMovimientoBot AS a WHERE a.BqsId = ? AND a.SelId > 0 "
                                "GROUP BY a.SelId HAVING %1 > 0 LIMIT 1")
                     .arg(QLatin1String(kSumaMvb)),
                 {bqsId})
        .isValid();
}

} // namespace pluva
