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
// only under "DisDesFra": 0 lists the supplies of the kit ledger).
FilasLista ListarSuministros(Conexion& db, const QString& ventana, int admCt4, const BusquedaLista& busqueda);

} // namespace pluva
