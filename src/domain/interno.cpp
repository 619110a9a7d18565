/*
 * Resets shared counters, reads numbers from text the way Val() does, and builds FormaSaldo's two
 * balance statements, trying the integer form before the SUM form.
 */
#include "domain/interno.h"

#include "core/basedatos.h"
#include "domain/parametros.h"

namespace pluva {

void ReiniciarParametros() {
    SaldoUltimoMovimiento = 0;
    NumeroProgramas = 0;
}

namespace interno {

double ValorNumero(const QString& texto) {
    // Like Val(): the leading number of the text, "," read as the decimal point.
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Scans an optional sign, then digits with at most one point: " 12,5kg" reads 12.5, "1.2.3"
    // reads 1.2, and "abc" fails to convert and gives 0.
    int fin = 0;
    if (fin < t.size() && (t[fin] == QLatin1Char('-') || t[fin] == QLatin1Char('+'))) ++fin;
    bool punto = false;
    while (fin < t.size() && (t[fin].isDigit() || (!punto && t[fin] == QLatin1Char('.')))) {
        if (t[fin] == QLatin1Char('.')) punto = true;
        ++fin;
    }
    bool ok = false;
    const double v = t.left(fin).toDouble(&ok);
    return ok ? v : 0.0;
}

// Both texts share the same resto, so one parameter list fits either statement.
FormaSaldo::FormaSaldo(const QString& resto, bool botiquin)
    : rapida_(QStringLiteral("SELECT SaldoEntero(%1) AS Sdo ")
                  .arg(botiquin ? QStringLiteral("a.MvbBot, a.MvbPos, a.MvbSal, a.MvbNeg")
                                : QStringLiteral("a.MovEnt, a.MovPos, a.MovSal, a.MovNeg")) +
              resto),
      exacta_(QStringLiteral("SELECT %1 AS Sdo ").arg(QLatin1String(botiquin ? kSumaMvb : kSumaMov)) + resto) {}

QVariant FormaSaldo::Valor(Conexion& db, const QVariantList& parametros) const {
    const QVariant v = db.Escalar(rapida_, parametros);
    // A null from the SaldoEntero form means a row held a value that is not an integer, so the SUM
    // form answers instead.
    return v.isNull() ? db.Escalar(exacta_, parametros) : v;
}

} // namespace interno
} // namespace pluva
