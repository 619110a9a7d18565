#pragma once
// Two SQL aggregate functions every connection has, for the balances summed over a whole
// ledger or a large part of it (the SQL-only form spends most of its time on four SUM
// steps and the grouping of every row):
//
//   SaldoEntero(ent, pos, sal, neg)
//     ent + pos - sal - neg over the group's rows, exactly what
//     COALESCE(SUM(ent),0) + COALESCE(SUM(pos),0) - COALESCE(SUM(sal),0) - COALESCE(SUM(neg),0)
//     gives when every value is an integer or null (0 over no rows).
//   SaldosEnteros(clave, [clave2,] ent, pos, sal, neg)
//     the same per integer key (or key pair), in one pass with no GROUP BY, as the text
//     "[[clave,(clave2,)saldo],...]" (JSON, ordered by key); "[]" over no rows.
//
// Both give NULL as soon as a quantity is neither an integer nor null, a key is not an
// integer, or a sum leaves the 64-bit range: the caller then runs the SUM form, which
// keeps SQL's own rules for such values. Balances stay computed from the ledger rows
// either way.
#include <QByteArray>
#include <vector>

#include <QString>
#include <QVariantList>

struct sqlite3;

namespace pluva {

class Conexion;

void RegistrarSaldosEnteros(sqlite3* db);

struct SaldoClave {
    qint64 clave = 0;
    qint64 clave2 = 0;  // 0 with one key
    qint64 saldo = 0;
};

// Reads what SaldosEnteros gave; `claves` is 1 or 2. False when the text is not in that
// shape.
bool LeerSaldosEnteros(const QByteArray& texto, int claves, std::vector<SaldoClave>& salida);
// Runs `sql` (the program's own text, whose one column is a SaldosEnteros call) and reads
// its result. False when the function gave NULL: the caller then runs the SUM form.
bool LeerSaldosEnteros(Conexion& db, const QString& sql, const QVariantList& parametros, int claves,
                       std::vector<SaldoClave>& salida);

} // namespace pluva
