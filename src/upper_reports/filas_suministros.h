#pragma once
// The supply rows of the monthly and quarterly reports' grids (IMM, CPT): the item's id, code,
// name, form and concentration in columns 0 to 4, its figures after them.
#include <QString>
#include <cstddef>

#include "ui/peticiones.h"

class QWidget;

namespace pluva {

class Grilla;

// The tooltip of a supply row: "code, name, form, concentration" (empty off the rows).
QString AyudaFilaSuministro(const Grilla& grilla, int fila);

// The documents behind a cell of the grid's current supply row, in the list, month and source
// `peticion` names (the row's item and the period's year are filled here); nothing on the
// title row or on a cell without a quantity.
void AbrirDocumentosSuministro(QWidget* ventana, const Grilla& grilla, int columna, PeticionDetalle peticion);

// The saved report's message (`guardado`: "El (CPT) del …") and, when it has programme parts,
// how many of them (`partes`: "(CPTP)") were saved with it.
void MostrarGuardadoConProgramas(const QString& guardado, const QString& partes, std::size_t programas);

} // namespace pluva
