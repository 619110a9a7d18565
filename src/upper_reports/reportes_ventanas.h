#pragma once
// What the windows of the monthly and quarterly supply reports (IMM, CPT) show alike: their grids' supply
// rows (the item's id, code, name, form and concentration in columns 0 to 4, its figures per
// source after them), their hidden grids filled from the report, their saved messages.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

#include "ui/controles.h"
#include "ui/peticiones.h"

class QWidget;

namespace pluva {

class Grilla;

// The name of source 1, 2 or 3 (the column groups S, P and V).
QString NombreFuenteReporte(int fuente);

// The rows `celdas` makes of each element of `lista`, added to `grilla`.
template <class Lista, class Celdas>
void AgregarFilasDe(Grilla& grilla, const Lista& lista, Celdas celdas) {
    std::vector<QStringList> filas;
    for (const auto& elemento : lista) filas.push_back(celdas(elemento));
    AgregarFilas(grilla, filas);
}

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
