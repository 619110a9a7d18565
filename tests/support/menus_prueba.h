#pragma once
// Pop-up menus answered by a test: a stand-in runs when a window pops a menu and answers by
// leaving the item's number and code in OpcionMenu / AccionMenu (put to 0 / "0" before it
// runs); a choice is what it left there other than that.
#include <QPoint>
#include <QString>
#include <functional>

#include "core/menus_emergentes.h"

namespace pluva::prueba {

inline int OpcionMenu = 0;
inline QString AccionMenu = QStringLiteral("0");

// The program's own installers stay in sight beside the stand-in's.
using pluva::FijarMenusEmergentes;

using ImplementacionMenus = std::function<void(PropietarioMenu, const QString&, const QPoint&, const AjusteMenu&)>;
// Installs the stand-in as the program's menus; an empty one leaves no menus installed.
void FijarMenusEmergentes(ImplementacionMenus sustituto);
} // namespace pluva::prueba
