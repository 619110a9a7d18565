/*
 * Holds two replaceable function objects as file-level state. One is the installed menu owners, to
 * which ElegirEnMenu hands every request. The other is the hook that EjecutarMenu runs instead of
 * the real pop-up.
 */
#include "core/menus_emergentes.h"

#include <QMenu>

namespace pluva {
namespace {
ImplementacionEleccion implementacion;
GanchoMenu gancho;
} // namespace

std::optional<EleccionMenu> ElegirEnMenu(PropietarioMenu propietario, const QString& menu, const QPoint& posicion,
                                         const AjusteMenu& ajustar, const QString& contexto) {
    // With no owners installed, the call returns nothing, the same answer as a dismissed menu.
    if (!implementacion) return std::nullopt;
    return implementacion(propietario, menu, posicion, ajustar, contexto);
}

void FijarMenusEmergentes(ImplementacionEleccion nueva) { implementacion = std::move(nueva); }

void FijarMenusEmergentes(std::nullptr_t) { implementacion = {}; }

void EjecutarMenu(QMenu& menu, const QPoint& posicion) {
    if (gancho) {
        gancho(menu);
        return;
    }
    menu.exec(posicion);
}

void FijarGanchoMenu(GanchoMenu nuevo) { gancho = std::move(nuevo); }

} // namespace pluva
