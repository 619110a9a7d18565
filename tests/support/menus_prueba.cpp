/*
 * Wraps a test's menu implementation as the program's pop-up menu hook and turns what it leaves in
 * OpcionMenu and AccionMenu into an optional choice.
 */
#include "support/menus_prueba.h"

#include <optional>

namespace pluva::prueba {

void FijarMenusEmergentes(ImplementacionMenus sustituto) {
    // An empty implementation clears the hook instead of installing a wrapper.
    if (!sustituto) {
        pluva::FijarMenusEmergentes(nullptr);
        return;
    }
    pluva::FijarMenusEmergentes([sustituto = std::move(sustituto)](PropietarioMenu p, const QString& menu,
                                                                   const QPoint& posicion, const AjusteMenu& ajustar,
                                                                   const QString&) -> std::optional<EleccionMenu> {
        OpcionMenu = 0;
        AccionMenu = QStringLiteral("0");
        sustituto(p, menu, posicion, ajustar);
        // Only the untouched pair 0 / "0" means no choice. Changing either value counts, so
        // setting only OpcionMenu to 3 yields EleccionMenu{3, "0"}.
        if (OpcionMenu == 0 && AccionMenu == QLatin1String("0")) return std::nullopt;
        return EleccionMenu{OpcionMenu, AccionMenu};
    });
}

} // namespace pluva::prueba
