/*
 * Opens an outflow document by its key in the "OtrRre" request window, and copies a grid without
 * its last row so it can be printed.
 */
#include "rational_use/detalles_uso.h"

#include <algorithm>

#include "platform/grilla.h"
#include "ui/peticiones.h"

namespace pluva {

void AbrirDocumentoSalida(QWidget* ventana, int salId) {
    if (salId <= 0) return;
    PeticionDetalle p;
    p.ids = {salId};
    MostrarVentanaPeticion(QStringLiteral("OtrRre"), ventana, p);
}

std::unique_ptr<Grilla> CopiaSinTotales(const Grilla& grilla) {
    auto copia = std::make_unique<Grilla>();
    // A grid with one row or none still gives a copy of one row, so the copy is never empty; the
    // fixed rows are capped to that count.
    const int filas = std::max(1, grilla.Rows() - 1);
    copia->SetCols(grilla.Cols());
    copia->SetRows(filas);
    copia->SetFixedRows(std::min(grilla.FixedRows(), filas));
    for (int c = 0; c < grilla.Cols(); ++c) {
        copia->SetColWidth(c, grilla.ColWidth(c));
        for (int f = 0; f < filas; ++f) copia->SetTextMatrix(f, c, grilla.TextMatrix(f, c));
    }
    return copia;
}

} // namespace pluva
