#pragma once
// The blue totals row of the document lists and viewers: one row after the data rows,
// empty but for the totalled column, white bold text on blue (&HC07000).
#include <QString>

#include "platform/colores.h"

namespace pluva {

class Grilla;

inline constexpr ColorVB ColorAzulTotales = 0xC07000;
inline constexpr const char* LeyendaTotales = "Azul: (Totales)";

// Appends the row with `total` in `columna`; row 1 becomes the current row.
void AgregarFilaTotales(Grilla& grilla, int columna, const QString& total);

} // namespace pluva
