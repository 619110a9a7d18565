#pragma once
// The shared pop-up menus: the fixed menus of FrmOtrMnuFij ("MnuEnt", "MnuSum", "MnuReg" …)
// and the menus of FrmOtrMnuVar built each time from ContextoMenu ("MnuDer", "MnuGri",
// "MnuPrg", "MnuFue", "MnuPre", "MnuPrs"). The main window installs the owners at start-up;
// any window pops them through here and then reads OpcionMenu / AccionMenu.
#include <QPoint>
#include <QString>
#include <functional>

class QMenu;

namespace pluva {

enum class PropietarioMenu { Fijo, Variable };

// Lets the caller caption or hide items (found by objectName) before the pop-up.
using AjusteMenu = std::function<void(QMenu&)>;

// Loads the owner (its load resets the choice where the owner does so), builds `menu`,
// applies `ajustar`, pops the menu at `posicion` (global coordinates) and unloads the
// owner again (CerrarMenu). When the item chosen has acted, the call returns. Variable
// menus of "Fondo" and "Boton" read the shared connection: the caller opens it first.
void MostrarMenuEmergente(PropietarioMenu propietario, const QString& menu, const QPoint& posicion,
                          const AjusteMenu& ajustar = {});

using ImplementacionMenus =
    std::function<void(PropietarioMenu, const QString&, const QPoint&, const AjusteMenu&)>;
void FijarMenusEmergentes(ImplementacionMenus implementacion);

// Seam for showing a built pop-up: production runs the menu at the position until the
// user chooses or dismisses it; tests install a hook that triggers an item or returns.
using GanchoMenu = std::function<void(QMenu&)>;
void EjecutarMenu(QMenu& menu, const QPoint& posicion);
// An empty hook restores the real pop-up.
void FijarGanchoMenu(GanchoMenu gancho);

} // namespace pluva
