#pragma once
// The gallery: a picture of every registered window at its designed size and of the first
// page of every report layout's print preview, on a small fixture database, written as
// PNG files for a person to look at. `make gallery` writes them into ./gallery; under
// `make test` they go to a temporary folder, so the gallery is run (and cannot rot).
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace pluva::galeria {

// The folder the pictures go to: $PLUVA_GALERIA, or "" to use a temporary folder.
QString CarpetaPedida();
// Saves `imagen` as <carpeta>/<subcarpeta>/<nombre>.png; false when it could not.
bool Guardar(const QImage& imagen, const QString& carpeta, const QString& subcarpeta, const QString& nombre);
// True when the picture shows something besides one flat colour.
bool TieneContenido(const QImage& imagen);

// What a user would see wrong in a shown window (one line each): larger than `area`, a
// caption cut, a grid that hides columns sideways in a window narrower than `area` (one as
// wide as the area may scroll), a grid column whose title is cut, a label, button, check
// box or list whose text is cut, a box too narrow for the text it shows.
QStringList ProblemasVisibles(const QWidget& ventana, const QWidget& marco, const QSize& area);

// The visible grids left as an empty 2×2 stub (never laid out), one line each.
QStringList GrillasSinTitulos(const QWidget& ventana);

} // namespace pluva::galeria
