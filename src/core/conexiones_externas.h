#pragma once
// Connections on the two side databases of the program folder: bdPrescripcion.mdb
// (prescriptions) and bdExterna.mdb (the imported external patient list). Each gives its own
// connection, apart from the facility's; nullptr when the file is missing or is not a
// database (the caller says so in its own words). The caller closes it by dropping it.
#include <memory>

#include "core/basedatos.h"

namespace pluva {

std::unique_ptr<Conexion> AbrirConexionPrescripcion();
std::unique_ptr<Conexion> AbrirConexionExterna();

} // namespace pluva
