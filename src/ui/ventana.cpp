/*
 * Base of the working windows: keeps the opening key, takes the class name as objectName, and
 * turns a right-click on its own background into the information menu.
 */
#include "ui/ventana.h"

#include <QMouseEvent>

namespace pluva {

VentanaTrabajo::VentanaTrabajo(const QString& clave, const char* nombre, QWidget* padre) : QWidget(padre), clave_(clave) {
    setObjectName(QString::fromLatin1(nombre));
}

void VentanaTrabajo::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::RightButton) {
        MostrarMenuFondo(evento->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(evento);
}

} // namespace pluva
