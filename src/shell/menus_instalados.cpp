#include "shell/menus_instalados.h"

#include <QMenu>
#include <memory>

#include "core/menus_emergentes.h"
#include "shell/FrmOtrMnuFij.h"
#include "shell/FrmOtrMnuVar.h"

namespace pluva {

void InstalarMenusEmergentes() {
    FijarMenusEmergentes([](PropietarioMenu propietario, const QString& nombre, const QPoint& posicion,
                            const AjusteMenu& ajustar) {
        // Load, adjust, pop, and CerrarMenu when the owner goes out of scope.
        std::unique_ptr<QWidget> propio;
        QMenu* menu = nullptr;
        if (propietario == PropietarioMenu::Fijo) {
            auto* f = new FrmOtrMnuFij();
            propio.reset(f);
            menu = f->Menu(nombre);
        } else {
            auto* v = new FrmOtrMnuVar();
            propio.reset(v);
            menu = v->Menu(nombre);
        }
        if (!menu) return;
        if (ajustar) ajustar(*menu);
        EjecutarMenu(*menu, posicion);
    });
}

} // namespace pluva
