#pragma once
// The service picker's data: the facility's active selected services of one financing
// source and programme, of the kinds the calling window works with. Taking one out of the
// selection is the selection's own QuitarServicio (catalog/seleccion_servicios.h).
#include "catalog/selectores.h"

namespace pluva {

QStringList ColumnasBusquedaPrestaciones();

// Rows of six cells: PreId, code, catalogue name, cost, group, type; by name. Services
// whose code, group or type is missing from the catalogue of the source and programme are
// not listed.
FilasLista ListarPrestaciones(Conexion& db, const QString& ventana, int fuente, int programa,
                              const BusquedaLista& busqueda);

} // namespace pluva
