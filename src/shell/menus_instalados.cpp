/*
 * Gives the shared pop-up menu code a single callback. The callback builds the owning form, takes
 * its named menu, lets the caller adjust it, pops it at the given point and returns the choice
 * that form recorded.
 */
#include "shell/menus_instalados.h"

#include <QMenu>
#include <memory>

#include "core/menus_emergentes.h"
#include "shell/FrmOtrMnuFij.h"
#include "shell/FrmOtrMnuVar.h"

namespace pluva {

void InstalarMenusEmergentes() {
    FijarMenusEmergentes([](PropietarioMenu propietario, const QString& nombre, const QPoint& posicion,
                            const AjusteMenu& ajustar, const QString& contexto) -> std::optional<EleccionMenu> {
        // Load, adjust, pop, and CerrarMenu when the owner goes out of scope.
        if (propietario == PropietarioMenu::Fijo) {
            FrmOtrMnuFij f;
            QMenu* menu = f.Menu(nombre);
            if (!menu) return std::nullopt;
            if (ajustar) ajustar(*menu);
            EjecutarMenu(*menu, posicion);
            return f.Eleccion();
        }
        // Any owner other than Fijo goes to the variable form, which receives the context string.
        FrmOtrMnuVar v(contexto);
        QMenu* menu = v.Menu(nombre);
        if (!menu) return std::nullopt;
        if (ajustar) ajustar(*menu);
        EjecutarMenu(*menu, posicion);
        return v.Eleccion();
    });
}

} // namespace pluva
