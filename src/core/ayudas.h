#pragma once
// Colour, tooltip and focus helpers for the controls of the working windows.
// Controls keep the back colour they were designed with as a VB colour number
// (ColorFondo / FijarColorFondo), so the rules "only when yellow" can test it.
#include <QDate>
#include <QString>

#include "platform/colores.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace pluva {

// The control's back colour (white until one is set).
ColorVB ColorFondo(const QWidget* control);
void FijarColorFondo(QWidget* control, ColorVB color);

// Only on a yellow control: white when enabled, button shadow when disabled.
void RestaurarColorTexto(QWidget* txt);
void RestaurarColorCombo(QWidget* combo);
// Selects the whole text (GotFocus).
void SeleccionarContenido(QLineEdit* txt);
// A box showing a picked party: estado != 0 white and disabled; 0 salmon, enabled, read-only.
void FormatearEstadoRegistro(QLineEdit* txt, int estado);
// Colours the expiry box (its text "dd/mm/yyyy") against `fecha`: not before +12 months
// white, +6 green, +3 light yellow, not before fecha orange, earlier red. The box becomes
// enabled and read-only. Returns the colour as decimal text.
QString IndicarVencimiento(QLineEdit* txtVencimiento, const QDate& fecha);
// Expiring share of a lot's balance against ConsumoPromedio; PorcentajeLote and the colour.
// `fecha` is taken by value: the caller's date is not moved.
void IndicarVencimientoLote(QLineEdit* txtSaldoLote, const QString& vencimiento, QDate fecha);

// Tooltips with the question-arrow pointer.
void MostrarAyudaBoton(QWidget* boton, const QString& codigo);
void MostrarAyudaColumna(QWidget* chk, const QString& codigo);
void MostrarAyudaObservacion(QWidget* txt, const QString& codigo);
void MostrarAyudaIndicador(QWidget* txt, const QString& tipo);
// The texts behind the codes ("" when the code is unknown).
QString TextoAyudaBoton(const QString& codigo);
QString TextoAyudaColumna(const QString& codigo);

} // namespace pluva
