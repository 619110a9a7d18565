#pragma once
// The supply picker's data: the facility's selected supplies (for the kit windows only
// those that ever entered a kit). Taking one out of the selection is the selection's own
// QuitarSuministro (catalog/seleccion.h), which refuses a supply with stock in either ledger.
#include "catalog/selectores.h"

namespace pluva {

// Search columns, in CboCol order.
QStringList ColumnasBusquedaSuministros();

// Rows of six cells: SelId, code, name, form/presentation, concentration, cost ("0.00"),
// by type, name, form and concentration. `admCt4` is the facility option AdmCt4 (read
// only under "DisDesFra": 0 lists the supplies of the kit ledger). `bqsId` is the kit the
// caller's document works on (from its request): the documents that take a supply out of
// that kit (the kit R/R and the kit's negative adjustment) are offered only the supplies it
// holds a positive balance of; 0 (no kit chosen) lists those that ever entered a kit.
FilasLista ListarSuministros(Conexion& db, const QString& ventana, int admCt4, const BusquedaLista& busqueda,
                             int bqsId = 0);

} // namespace pluva
