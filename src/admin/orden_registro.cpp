/*
 * Sets the keyboard order shared by the administration registers. Tab runs from the new button
 * through the fields to accept and cancel, and InstalarCadenaFoco then chains the fields for
 * Enter.
 */
#include "admin/orden_registro.h"

#include <QPushButton>

#include "ui/controles.h"

namespace pluva {

void OrdenarFocoRegistro(QPushButton* nuevo, const std::vector<QWidget*>& campos, QPushButton* aceptar,
                         QPushButton* cancelar) {
    // The field list must not be empty, because front() and back() are read to link the buttons at
    // each end.
    QWidget::setTabOrder(nuevo, campos.front());
    for (size_t i = 0; i + 1 < campos.size(); ++i) QWidget::setTabOrder(campos[i], campos[i + 1]);
    QWidget::setTabOrder(campos.back(), aceptar);
    QWidget::setTabOrder(aceptar, cancelar);
    InstalarCadenaFoco(campos, aceptar);
}

} // namespace pluva
