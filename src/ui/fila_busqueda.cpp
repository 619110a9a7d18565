/*
 * Keyboard wiring shared by search rows: a tab chain through the controls in a given order, and
 * the Enter and Backspace handling of the two period pickers.
 */
#include "ui/fila_busqueda.h"

#include <QWidget>

#include "platform/selector_fecha.h"
#include "ui/controles.h"

namespace pluva {

void EncadenarTabulacion(std::initializer_list<QWidget*> controles) {
    // The loop stops one short of the end, so each control is linked only to the next one. An
    // empty or one-element list sets no order; for example, {a, b, c} gives a→b and b→c.
    for (auto c = controles.begin(); c != controles.end() && c + 1 != controles.end(); ++c) QWidget::setTabOrder(*c, *(c + 1));
}

void ConectarTeclasPeriodo(SelectorFecha* desde, SelectorFecha* hasta, QWidget* anterior, std::function<void()> alEnter) {
    // Both pickers share one handler, and the `d` captured on each pass tells which picker fired.
    for (SelectorFecha* d : {desde, hasta}) {
        ConectarTeclas(
            d,
            [d, desde, anterior, alEnter](int t) {
                if (t == Qt::Key_Return || t == Qt::Key_Enter) {
                    alEnter();
                    return true;
                }
                if (t == Qt::Key_Backspace) {
                    if (d == desde) anterior->setFocus();
                    else desde->setFocus();
                    return true;
                }
                return false;
            },
            true);
    }
}

} // namespace pluva
