#pragma once
// Date, number and text helpers. Screens show dates "dd/mm/yyyy"; the database keeps them
// as ISO text "YYYY-MM-DD". Numbers in texts use "." as the decimal point.
#include <QDate>
#include <QString>

class QWidget;

namespace pluva {

class SelectorFecha;

// ---- conversions
QString FechaATexto(const QDate& fecha);      // "dd/mm/yyyy" ("" for an invalid date)
QDate TextoAFecha(const QString& texto);      // from "dd/mm/yyyy" (invalid when unreadable)
QString FechaAIso(const QDate& fecha);        // "YYYY-MM-DD" ("" for an invalid date)
QDate IsoAFecha(const QString& iso);          // from "YYYY-MM-DD" (time part ignored)
QString TextoAIso(const QString& texto);      // "dd/mm/yyyy" → "YYYY-MM-DD"
QString IsoATexto(const QString& iso);        // "YYYY-MM-DD" → "dd/mm/yyyy"
// A date as lists and grids show it: an ISO date ("YYYY-MM-DD", a time after it ignored)
// as "dd/mm/yyyy"; any other text (already shown, a name, a number) as it is.
QString FechaMostrada(const QString& texto);

// ---- numbers
// The leading number of a text, as Val reads it ("12.5abc" → 12.5, "" or "abc" → 0).
double Val(const QString& texto);
QString FormatoDecimal(double valor);         // "0.00"
QString FormatoMiles(double valor);           // "0,0.00" (1,234.50)

// ---- the routines of the screens
// Elapsed time in whole years, months and days; a borrowed month counts its real length.
struct TiempoTranscurrido {
    int anios = 0;
    int meses = 0;
    int dias = 0;
    QString Texto() const;  // years + "a. " + months + "m. " + days + "d."
};
TiempoTranscurrido MedirTiempoTranscurrido(const QDate& desde, const QDate& hasta);
// The same elapsed time as its text.
QString CalcularTiempoTranscurrido(const QDate& desde, const QDate& hasta);
// Moves the picker to the last day of its month: 31, 30, and 28 for February in every year
// (lot expiry dates fall on these days).
void AjustarUltimoDiaMes(SelectorFecha* dtp);
// The same rule on a date: the last day of its month, February the 28th in every year.
QDate UltimoDiaMesVencimiento(const QDate& fecha);
// Adds years, months and days; overflow carries (31/01 + 1 month → 03/03 or 02/03).
QDate SumarFecha(const QDate& fecha, int anios, int meses, int dias);
// "dd/mm/yyyy" ↔ "mm/dd/yyyy" (swaps characters 1-3 and 4-6).
QString FormatearFechaSql(const QString& texto);
// "mm/01/yyyy" of the date's month.
QString ObtenerPrimerDiaMesSql(const QString& texto);
// "mm/dd/yyyy" of the last day of the date's month (February 29 in leap years).
QString ObtenerUltimoDiaMesSql(const QString& texto);
// Val(a) × Val(b) formatted "0.00".
QString MultiplicarFormato(const QString& a, const QString& b);

} // namespace pluva
