#pragma once
// How the program looks on any desktop: the font its windows were designed for, the
// program's icon, and the colours of locked boxes.
//
// The windows are laid out in twips for a small sans-serif font of 8 points (the grids'
// column widths, the boxes, the captions); a wider desktop font would cut codes and names
// in their columns. The program therefore uses Arial's metrics (Liberation Sans where Arial
// is not installed) at 8 points, the same family its printed reports use.
#include <QFont>

namespace pluva {

QFont FuentePrograma();
// The program's font and icon for every window (call once at start).
void InstalarAparienciaPrograma();

} // namespace pluva
