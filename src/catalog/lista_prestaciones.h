#pragma once
// The service picker's data: the facility's active selected services of one financing
// source and programme, of the kinds the calling window works with, and their removal
// from the selection.
#include "catalog/selectores.h"

namespace pluva {

QStringList ColumnasBusquedaPrestaciones();

// Rows of six cells: PreId, code, catalogue name, cost, group, type; by name. Services
// whose code, group or type is missing from the catalogue of the source and programme are
// not listed.
FilasLista ListarPrestaciones(Conexion& db, const QString& ventana, int fuente, int programa,
                              const BusquedaLista& busqueda);

// PreAct = 0 and the last use stamped, in one transaction.
void QuitarPrestacionSeleccion(Conexion& db, int preId);

} // namespace pluva
