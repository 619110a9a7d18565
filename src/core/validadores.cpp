/*
 * Field checks for the working windows, all built the same way: a check returns false and touches
 * nothing when the value passes, or hands the control and message to Rechazar and returns true, so
 * a caller can stop at the first refusal. Text checks read the box as it stands, without trimming.
 * Lot checks scan the grid from row 1, with row 0 as the heading. Date checks compare picker dates
 * with Hoy() and GestionActual. MotivoCostoIncorrecto is a pure text test that ValidarCosto wraps.
 */
#include "core/validadores.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/mensajes.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "platform/selector_fecha.h"

namespace pluva {
namespace {

// Warns, paints the control and gives it the focus (when it can take it); returns true.
bool Rechazar(QWidget* control, const QString& mensaje, ColorVB color = ColorAmarillo) {
    // The warning comes first and the painting and focus follow it. A null control gets the
    // warning alone.
    MostrarMensajeAdvertencia(mensaje);
    if (control) {
        // A negative colour skips the painting. The date checks pass SinColor, so their pickers
        // keep their own colour.
        if (color >= 0) FijarColorFondo(control, color);
        // A disabled control cannot take the focus, so it is only painted.
        if (control->isEnabled()) control->setFocus();
    }
    return true;
}

// A negative value, which Rechazar's color >= 0 test reads as "do not paint".
constexpr ColorVB SinColor = -1;

} // namespace

bool ValidarTextoVacio(QLineEdit* txt, const QString& mensaje) {
    if (!txt->text().isEmpty()) return false;
    return Rechazar(txt, mensaje);
}

bool ValidarComboVacio(QComboBox* combo, const QString& mensaje) {
    if (!combo->currentText().isEmpty()) return false;
    return Rechazar(combo, mensaje);
}

bool ValidarSignos(QLineEdit* txt) {
    const QString t = txt->text();
    if (t.isEmpty()) return false;
    static const QString signos = QStringLiteral(".,-#/");
    // Only the first and last characters are tested: "A-B" passes, while "-AB" and "AB." are
    // refused. The empty case returns earlier because front() and back() need at least one
    // character.
    if (!signos.contains(t.front()) && !signos.contains(t.back())) return false;
    return Rechazar(txt, QStringLiteral("No puede registrar signos al comienzo o al final del texto.\n\n>>|") + t +
                             QStringLiteral("|<<"));
}

bool ValidarPrograma(QComboBox* cboPrograma, QComboBox* cboFuente) {
    // Index 1 is the combo's second item. Any other index, or a programme already chosen, passes.
    if (cboFuente->currentIndex() != 1 || !cboPrograma->currentText().isEmpty()) return false;
    return Rechazar(cboPrograma, QStringLiteral("Seleccionar el programa de salud."));
}

bool ValidarCero(QLineEdit* txt, const QString& mensaje) {
    if (Val(txt->text()) != 0) return false;
    return Rechazar(txt, mensaje);
}

bool ValidarMaximo(QLineEdit* txt, QLineEdit* txtMaximo, const QString& mensaje) {
    // The two values are compared as numbers, not as text: "10" against a maximum of "9" is
    // refused, and "9" against "9" passes.
    if (Val(txt->text()) <= Val(txtMaximo->text())) return false;
    return Rechazar(txt, mensaje);
}

bool ValidarObservacion(QLineEdit* txt) {
    const auto n = txt->text().size();
    // An empty observation passes, and lengths 1 to 5 are refused. Only the lower bound is tested
    // here.
    if (n == 0 || n >= 6) return false;
    return Rechazar(txt, QStringLiteral("Si registra una observación esta debe tener entre 6 y 250 letras, caso "
                                        "contrario dejar en blanco."));
}

bool EsCodigoEstablecimiento(const QString& codigo) {
    // "L0123" passes. "l12" fails because the test is case-sensitive, and an eleven-character code
    // fails on length.
    if (codigo.isEmpty() || codigo.size() > 10) return false;
    for (const QChar c : codigo)
        if (c != QLatin1Char('L') && (c < QLatin1Char('0') || c > QLatin1Char('9'))) return false;
    return true;
}

// The tests run in order and the first reason found is returned. Characters other than '.' and '0'
// are not looked at.
QString MotivoCostoIncorrecto(const QString& t) {
    if (t.isEmpty()) return QString();
    const int punto = static_cast<int>(t.indexOf(QLatin1Char('.')));
    // "0.5" passes because t[1] is '.'. "05" is refused, and so is a lone "0", because size < 2;
    // that is why the message suggests "0.0".
    if (t.front() == QLatin1Char('0') && (t.size() < 2 || t[1] != QLatin1Char('.')))
        return QStringLiteral("(No puede registrar el (0) al comienzo del número sin registrar el punto decimal "
                              "despues de este).\n\nNOTA:\nSi desea registrar costo (0), por favor registre (0.0).");
    if (t.front() == QLatin1Char('.')) return QStringLiteral("(No puede registrar el punto decimal al comienzo del número).");
    // For "1.2.3" the first '.' is at index 1 and another is found at index 3, so the text is
    // refused.
    if (punto >= 0 && t.indexOf(QLatin1Char('.'), punto + 1) >= 0)
        return QStringLiteral("(No puede registrar más de un punto decimal).");
    if (t.back() == QLatin1Char('.')) return QStringLiteral("(No puede registrar el punto decimal al final del número).");
    // The number of characters after the point: "1.123456" has size 8, so 8 - 1 - 1 = 6 > 5 and it
    // is refused. "1.12345" gives 5 and passes.
    if (punto >= 0 && t.size() - punto - 1 > 5) return QStringLiteral("(No puede registrar más de 5 dígitos decimales).");
    return QString();
}

bool ValidarCosto(QLineEdit* txt) {
    const QString razon = MotivoCostoIncorrecto(txt->text());
    if (razon.isEmpty()) return false;
    return Rechazar(txt, QStringLiteral("El costo registrado es incorrecto.\n") + razon, ColorRojo);
}

bool ValidarLoteRepetido(Grilla& grilla, QLineEdit* txtLote, int colLote, double valor, int colValor) {
    // With fewer than two rows there is only the heading and nothing to compare.
    if (grilla.Rows() < 2 || grilla.BackColorSel() == ColorAmarillo) return false;
    const QString lote = txtLote->text();
    for (int f = 1; f < grilla.Rows(); ++f) {
        // Both columns must match. The same lot with a different value passes, and the values are
        // compared as exact doubles.
        if (grilla.TextMatrix(f, colLote) == lote && Val(grilla.TextMatrix(f, colValor)) == valor)
            return Rechazar(txtLote, QStringLiteral("El Nº de lote (") + lote + QStringLiteral(") ya fue registrado."));
    }
    return false;
}

bool ValidarLoteRepetidoCombo(Grilla& grilla, QComboBox* cboLote, int colLote, double valor, int colValor) {
    // With no lot chosen (index -1) there is nothing to compare.
    if (grilla.Rows() < 2 || cboLote->currentIndex() < 0) return false;
    const double idLote = DatoSeleccionado(cboLote);
    for (int f = 1; f < grilla.Rows(); ++f) {
        // The chosen item's data is compared with the grid text after that text has been converted
        // to a number.
        if (Val(grilla.TextMatrix(f, colLote)) == idLote && Val(grilla.TextMatrix(f, colValor)) == valor)
            return Rechazar(cboLote, QStringLiteral("El Nº de lote (") + cboLote->currentText() +
                                         QStringLiteral(") ya fue registrado."));
    }
    return false;
}

bool ValidarIndicadorRojo(QLineEdit* txtIndicador, QComboBox* combo, const QString& mensaje) {
    // Only the exact ColorRojo refuses. The focus and the yellow go to the combo, not to the
    // indicator box.
    if (ColorFondo(txtIndicador) != ColorRojo) return false;
    return Rechazar(combo, mensaje);
}

bool ValidarGrillaVacia(const Grilla& grilla) {
    // Two or more rows mean at least one data row.
    if (grilla.Rows() > 1) return false;
    MostrarMensajeAdvertencia(QStringLiteral("No hay registros para imprimir."));
    return true;
}

void ValidarFechaHoy(SelectorFecha* dtp) {
    // The two dates are compared in their text forms. A refusal here returns nothing, because the
    // picker is corrected in place.
    if (dtp->Valor() == FechaATexto(Hoy())) return;
    MostrarMensajeAdvertencia(
        QStringLiteral("Si desea cambiar esta fecha, primero debe cambiar la fecha de la computadora."));
    // Today is put in after the warning, so the picker always ends on today.
    dtp->FijarFecha(Hoy());
    dtp->setFocus();
}

bool ValidarFechaGestion(SelectorFecha* dtp) {
    // Only the year is compared, so any day of GestionActual passes.
    if (dtp->Fecha().year() == GestionActual) return false;
    return Rechazar(dtp, QStringLiteral("La fecha no puede estar fuera de la gestión ") + QString::number(GestionActual) +
                             QStringLiteral("."),
                    SinColor);
}

bool ValidarFechaVencimiento(SelectorFecha* dtp) {
    // With today as day D, an expiry on D is refused and one on D+1 passes.
    if (dtp->Fecha() >= Hoy().addDays(1)) return false;
    return Rechazar(dtp, QStringLiteral("La fecha de vencimiento esta expirada."), SinColor);
}

bool ValidarFechaVacia(SelectorFecha* dtp, const QString& mensaje) {
    if (!dtp->EstaVacio()) return false;
    return Rechazar(dtp, mensaje, SinColor);
}

bool ValidarPeriodo(SelectorFecha* dtpDesde, SelectorFecha* dtpHasta) {
    const QDate desde = dtpDesde->Fecha(), hasta = dtpHasta->Fecha();
    // Both years are checked before the order of the dates. A period that crosses into another
    // year therefore gets the gestión message, and in both cases the focus goes to desde.
    if (desde.year() != GestionActual || hasta.year() != GestionActual)
        return Rechazar(dtpDesde, QStringLiteral("El periodo no puede estar fuera de la gestión ") +
                                      QString::number(GestionActual) + QStringLiteral("."),
                        SinColor);
    // Equal dates pass.
    if (hasta < desde) return Rechazar(dtpDesde, QStringLiteral("El periodo seleccionado es incorrecto."), SinColor);
    return false;
}

void AvisarLoteNegativo(QLineEdit* txtSaldo) {
    // Zero passes. This only warns: it neither paints nor moves the focus, and the caller gets no
    // result.
    if (Val(txtSaldo->text()) >= 0) return;
    MostrarMensajeAdvertencia(QStringLiteral("¡Este suministro registro un lote con saldo negativo!\n\nPara correjir "
                                             "este lote ir a:\nAdministración > Acerca del Sistema PLUVA o presione (F11)."));
}

} // namespace pluva
