#pragma once
// The grid menu with its double-click hint "Doble Clic (Columna)", for grids where a double
// click opens something (defined beside the other grid menus, ui/controles.cpp).
#include <QPoint>
#include <QString>
#include <QStringList>

namespace pluva {

class Grilla;

// As MostrarMenuGrilla (ui/controles.h), and the hint with the columns a double click on the
// grid opens something from (at most four; none: no hint).
void MostrarMenuGrillaDobleClic(const Grilla& grilla, const QPoint& global, const QString& titulo, const QString& leyenda,
                                const QStringList& dobleClic);

} // namespace pluva
