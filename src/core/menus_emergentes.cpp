#include "core/menus_emergentes.h"

#include <QMenu>

namespace pluva {
namespace {
ImplementacionMenus implementacion;
GanchoMenu gancho;
} // namespace

void MostrarMenuEmergente(PropietarioMenu propietario, const QString& menu, const QPoint& posicion,
                          const AjusteMenu& ajustar) {
    if (implementacion) implementacion(propietario, menu, posicion, ajustar);
}

void FijarMenusEmergentes(ImplementacionMenus nueva) { implementacion = std::move(nueva); }

void EjecutarMenu(QMenu& menu, const QPoint& posicion) {
    if (gancho) {
        gancho(menu);
        return;
    }
    menu.exec(posicion);
}

void FijarGanchoMenu(GanchoMenu nuevo) { gancho = std::move(nuevo); }

} // namespace pluva
