/*
 * Appends the blue totals row to a grid, giving only the totalled column its text.
 */
#include "documents/totales_grilla.h"

#include "core/grillas.h"
#include "platform/grilla.h"

namespace pluva {

void AgregarFilaTotales(Grilla& grilla, int columna, const QString& total) {
    // The new row's index is the old row count: a grid of 5 rows gets row 5.
    const int fila = grilla.Rows();
    grilla.SetRows(fila + 1);
    grilla.SetTextMatrix(fila, columna, total);
    ColorearTextoFila(grilla, fila, ColorBlanco);
    ColorearFila(grilla, fila, ColorAzulTotales, true);
}

} // namespace pluva
