#pragma once
// The shared pop-up menus: the fixed menus of FrmOtrMnuFij ("MnuEnt", "MnuSum", "MnuReg" …)
// and the menus of FrmOtrMnuVar built each time for a context ("MnuDer", "MnuGri", "MnuPrg",
// "MnuFue", "MnuPre", "MnuPrs"). The main window installs the owners at start-up; a window
// pops one and gets the item chosen back:
//
//     const auto e = ElegirEnMenu(PropietarioMenu::Fijo, QStringLiteral("MnuEnt"), PosicionMenuSobre(CmdNuevo, 3));
//     if (!e) return;                              // dismissed
//     if (e->codigo == QLatin1String("Manual")) …  // e->numero for the numbered menus
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

class QMenu;

namespace pluva {

enum class PropietarioMenu { Fijo, Variable };

// Lets the caller caption or hide items (found by objectName) before the pop-up.
using AjusteMenu = std::function<void(QMenu&)>;

// The item chosen in a pop-up: its number (the menus of kinds, sources and programmes: the
// kind, the source or the PrgId) and its code ("Nuevo", "Manual", a programme's acronym …;
// "0" for the items that carry a number only).
struct EleccionMenu {
    int numero = 0;
    QString codigo = QStringLiteral("0");
};

// What a variable menu is built for: "Boton" (programmes, sources and services), "BotonSimple"
// (the services menus only), "Grilla" (the grid menu), "Fondo" (the information menu).
inline const QString kMenuBoton = QStringLiteral("Boton");

// Loads the owner, builds `menu` (a variable one for `contexto`), applies `ajustar`, pops it
// at `posicion` (global coordinates) and unloads the owner again (CerrarMenu). Returns the
// item chosen, nothing when the menu was dismissed or the item chosen records no choice (it
// acted by itself: the information menu opens its windows). Variable menus of "Fondo" and
// "Boton" read the shared connection: the caller opens it first.
std::optional<EleccionMenu> ElegirEnMenu(PropietarioMenu propietario, const QString& menu, const QPoint& posicion,
                                         const AjusteMenu& ajustar = {}, const QString& contexto = kMenuBoton);

// The installed owners: build, pop and return the item chosen.
using ImplementacionEleccion = std::function<std::optional<EleccionMenu>(
    PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu&, const QString& contexto)>;
void FijarMenusEmergentes(ImplementacionEleccion implementacion);
// Overload resolution for an empty reset (`FijarMenusEmergentes({})`).
void FijarMenusEmergentes(std::nullptr_t);

// Seam for showing a built pop-up: production runs the menu at the position until the
// user chooses or dismisses it; tests install a hook that triggers an item or returns.
using GanchoMenu = std::function<void(QMenu&)>;
void EjecutarMenu(QMenu& menu, const QPoint& posicion);
// An empty hook restores the real pop-up.
void FijarGanchoMenu(GanchoMenu gancho);

} // namespace pluva
