#include "core/menus_emergentes.h"

#include <QMenu>

#include "core/contexto.h"

namespace pluva {
namespace {
ImplementacionEleccion implementacion;
GanchoMenu gancho;
} // namespace

std::optional<EleccionMenu> ElegirEnMenu(PropietarioMenu propietario, const QString& menu, const QPoint& posicion,
                                         const AjusteMenu& ajustar, const QString& contexto) {
    if (!implementacion) return std::nullopt;
    return implementacion(propietario, menu, posicion, ajustar, contexto);
}

void MostrarMenuEmergente(PropietarioMenu propietario, const QString& menu, const QPoint& posicion,
                          const AjusteMenu& ajustar) {
    const QString contexto = ContextoMenu;
    const std::optional<EleccionMenu> e = ElegirEnMenu(propietario, menu, posicion, ajustar, contexto);
    if (e) {
        OpcionMenu = e->numero;
        AccionMenu = e->codigo;
        if (menu == QLatin1String("MnuPrg")) {
            ProgramaSeleccionado = e->numero;
            SiglaProgramaSeleccionado = e->codigo;
        }
    } else if (propietario == PropietarioMenu::Fijo ||
               (contexto != QLatin1String("Fondo") && contexto != QLatin1String("Grilla"))) {
        // Loading a fixed menu, or the variable one for a button, clears the last choice.
        OpcionMenu = 0;
        AccionMenu = QStringLiteral("0");
    }
}

void FijarMenusEmergentes(ImplementacionEleccion nueva) { implementacion = std::move(nueva); }

void FijarMenusEmergentes(ImplementacionMenus sustituto) {
    if (!sustituto) {
        implementacion = {};
        return;
    }
    implementacion = [sustituto = std::move(sustituto)](PropietarioMenu p, const QString& menu, const QPoint& posicion,
                                                        const AjusteMenu& ajustar,
                                                        const QString&) -> std::optional<EleccionMenu> {
        OpcionMenu = 0;
        AccionMenu = QStringLiteral("0");
        sustituto(p, menu, posicion, ajustar);
        if (OpcionMenu == 0 && AccionMenu == QLatin1String("0")) return std::nullopt;
        return EleccionMenu{OpcionMenu, AccionMenu};
    };
}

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
