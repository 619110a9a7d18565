#pragma once
// Stock and cost indicators (coloured boxes whose figures go to ValoresIndicador for the
// tooltips) and the alert counters of the main window.
#include <QString>

#include "platform/colores.h"


namespace pluva {

class Conexion;

// Colour bands (pure rules, shared by the boxes and the tests).
ColorVB ColorSaldoFuente(int saldo);                 // red < 0, orange 0..9, white >= 10
ColorVB ColorCostoReferencial(double porcentaje);     // red > 30, orange > 15, light yellow > 0, white
// Months-of-stock band of balance b against average consumption (> 0) and the facility's
// maximum and minimum months; porcentaje receives the over/under-supply figure ("0.00")
// or is left as it was for an adequate or empty balance.
ColorVB ColorNivelAbastecimiento(int saldo, int consumoPromedio, double mesesMaximo,
                                 double mesesMinimo, QString* porcentaje);

// The indicators take the figures and return the colour of the box (the window paints it:
// PintarIndicador, ui/controles.h); the figures behind the colour go to ValoresIndicador.

// Balance of the supply in the source for the open period (CalcularSaldoFuenteGestion)
// into ValoresIndicador.SaldoFuente; the colour by ColorSaldoFuente.
ColorVB IndicarSaldoFuente(Conexion& db, int selId, int finId, int prgId);
// The cost as typed against the supply's reference price; tipo "Valorizado", "Unitario" or
// "Promedio" names the percentage field. Without a reference, or without positive figures,
// nothing is set and -1 is returned (the box is left as it was).
ColorVB IndicarCostoReferencial(Conexion& db, int selId, const QString& costo, const QString& tipo);
// A balance against the average consumption and MesesMaximo / MesesMinimo.
ColorVB IndicarNivelAbastecimiento(Conexion& db, int selId, int saldo);

// Active supplies with ledger rows whose balance is 0 ("Cer") or below SelSal ("Min").
int ContarAlertaSaldo(Conexion& db, const QString& tipo);
// Both counts of ContarAlertaSaldo from one pass over the ledger.
struct AlertasSaldo {
    int cero = 0;    // "Cer"
    int minimo = 0;  // "Min"
};
AlertasSaldo ContarAlertasSaldo(Conexion& db);
// Active lots expired ("Ven") or expiring within months 1-3 ("1a3"), 4-6 ("4a6"),
// 7-12 ("7a1") from today: the bands of ClasificarVencimiento (domain/bandas.h).
int ContarAlertaVencimiento(Conexion& db, const QString& tipo);
// Lines of the newest quarterly order under-supplied ("Des": below MesesMinimo, or no
// balance) or over-supplied ("Sob": above MesesMaximo, or "00", a balance without
// consumption), in the order's own bands (ClasificarExistencia, domain/bandas.h); an empty
// threshold counts as its default (1.5 / 4.5) without changing the facility's values.
int ContarAlertaAbastecimiento(Conexion& db, const QString& tipo);
// Fixed-balance kit distributions whose review date is before today.
int ContarAlertaRevisionDistribucion(Conexion& db);

} // namespace pluva
