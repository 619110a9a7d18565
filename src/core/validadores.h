#pragma once
// Field validators. Each returns true when it refuses, after it has warned, painted the
// control (yellow, red for a cost) and moved the focus to it; otherwise it returns false
// and changes nothing. Windows call them field by field in screen order.
#include <QString>

class QComboBox;
class QLineEdit;

namespace pluva {

class Grilla;
class SelectorFecha;

// Empty text (blanks count as text): warns, yellow, focus when enabled.
bool ValidarTextoVacio(QLineEdit* txt, const QString& mensaje);
// Empty combo text: warns, yellow, focus.
bool ValidarComboVacio(QComboBox* combo, const QString& mensaje);
// Text starting or ending with . , - # / : warning with the text between ">>|" and "|<<".
bool ValidarSignos(QLineEdit* txt);
// Source combo at position 1 (source 2) with an empty programme combo.
bool ValidarPrograma(QComboBox* cboPrograma, QComboBox* cboFuente);
// Numeric value 0 (an empty box counts as 0).
bool ValidarCero(QLineEdit* txt, const QString& mensaje);
// Value above that of txtMaximo (an equal value passes).
bool ValidarMaximo(QLineEdit* txt, QLineEdit* txtMaximo, const QString& mensaje);
// A text of 1 to 5 characters.
bool ValidarObservacion(QLineEdit* txt);
// Form of a typed cost (leading "0" without ".", leading ".", two ".", trailing ".",
// more than 5 decimals); box red on failure. An empty text passes.
bool ValidarCosto(QLineEdit* txt);
// The reason ValidarCosto gives for a cost text ("(No puede registrar …)."), "" when the
// form is right (an empty text included). Files from outside check their costs with it.
QString MotivoCostoIncorrecto(const QString& costo);
// A facility code as the facility window takes it: 1 to 10 characters, each a digit or the
// capital letter L. A code from a file (a restored backup) is held to the same form before
// it goes into a file name.
bool EsCodigoEstablecimiento(const QString& codigo);
// Unless the grid's selection is yellow (a line taken back for correction): a data row whose
// colLote text equals the typed lot and whose colValor equals `valor` as a number.
bool ValidarLoteRepetido(Grilla& grilla, QLineEdit* txtLote, int colLote, double valor, int colValor);
// The same with the chosen lot's item data (lot id) compared with colLote as a number.
bool ValidarLoteRepetidoCombo(Grilla& grilla, QComboBox* cboLote, int colLote, double valor, int colValor);
// Indicator box painted red: warns, combo yellow and focused.
bool ValidarIndicadorRojo(QLineEdit* txtIndicador, QComboBox* combo, const QString& mensaje);
// No data row: "No hay registros para imprimir.".
bool ValidarGrillaVacia(const Grilla& grilla);
// Picker date other than today: warning, picker set back to today, focus.
void ValidarFechaHoy(SelectorFecha* dtp);
// Year other than GestionActual.
bool ValidarFechaGestion(SelectorFecha* dtp);
// Expiry earlier than tomorrow.
bool ValidarFechaVencimiento(SelectorFecha* dtp);
// Picker holding the empty value "01/01/1900".
bool ValidarFechaVacia(SelectorFecha* dtp, const QString& mensaje);
// Year of either date other than GestionActual, or hasta before desde; focus on desde.
bool ValidarPeriodo(SelectorFecha* dtpDesde, SelectorFecha* dtpHasta);
// A negative value in the box: the warning with the way to the correction (F11).
void AvisarLoteNegativo(QLineEdit* txtSaldo);

} // namespace pluva
