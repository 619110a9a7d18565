#pragma once
// Columns that show the same kind of text in every cell (a date): a sample of it at its
// widest. The column is drawn at least that wide, as it is for its title (platform/grilla.h),
// and gives up no room below it when the grid is narrower than its columns.
#include <QString>

namespace pluva {

class Grilla;

void FijarMuestraColumna(Grilla& grilla, int columna, const QString& muestra);

} // namespace pluva
