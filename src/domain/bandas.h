#pragma once
// The bands several windows and reports must agree on: months of stock against the
// facility's minimum and maximum, and a lot's expiry against today. The quarterly order's
// colours, the main window's alerts and the supervision's counts all read them here.
#include <QDate>
#include <QString>

#include "platform/colores.h"

namespace pluva {

// ---- months of stock

// The months-of-stock text of a balance against an average monthly consumption: "0" (no
// balance, no consumption), "0.0" (no balance), "00" (a balance without consumption) or
// balance / average with one decimal, halves away from zero.
QString MesesExistencia(double saldo, double promedio);

// Its band: above the maximum, and "00" (a balance nobody consumes), over-supplied; below
// the minimum, and "0.0", under-supplied; "0" no balance at all; otherwise (a level equal
// to either limit included) adequate.
enum class BandaExistencia { Adecuado, Sobre, Bajo, Cero };
BandaExistencia ClasificarExistencia(const QString& mesesExistencia, double maximo, double minimo);
// Under-supplied in the alerts' and the supervision's sense: below the minimum or no balance.
inline bool Desabastecido(BandaExistencia b) { return b == BandaExistencia::Bajo || b == BandaExistencia::Cero; }
inline bool Sobreabastecido(BandaExistencia b) { return b == BandaExistencia::Sobre; }
// The colour of the band: light yellow over, orange under, red none, white adequate.
ColorVB ColorExistencia(BandaExistencia b);

// A facility threshold in months (MesesMaximo, MesesMinimo); an empty text counts as its
// default (4.5 the maximum, 1.5 the minimum); "," reads as ".".
double MesesUmbral(const QString& texto, double porDefecto);
inline constexpr double kMesesMaximoDefecto = 4.5;
inline constexpr double kMesesMinimoDefecto = 1.5;

// ---- expiry

// A lot's expiry against today: expired (before today), within 1 to 3 months (before today
// + 3 months), 4 to 6, 7 to 12, or more than a year. Months are added as the date rules add
// them (SumarFecha: 30/11 + 3 months is 02/03, the day carries).
enum class BandaVencimiento { Vencido, UnoATres, CuatroASeis, SieteADoce, MasDeUnAnio };
struct LimitesVencimiento {
    QDate hoy;   // from here on: not expired
    QDate tres;  // from here on: 4 to 6 months
    QDate seis;  // from here on: 7 to 12 months
    QDate doce;  // from here on: more than a year
};
LimitesVencimiento LimitesDeVencimiento(const QDate& hoy);
// An invalid date (no readable expiry) counts as expired.
BandaVencimiento ClasificarVencimiento(const QDate& vencimiento, const QDate& hoy);
// The colour of the band: red, orange, light yellow, green, white.
ColorVB ColorVencimiento(BandaVencimiento b);

} // namespace pluva
