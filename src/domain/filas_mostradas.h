#pragma once
// The rows of a statement as the lists and grids show them.
#include "core/condiciones.h"

namespace pluva {

class Conexion;

// Runs the statement and reads `columnas` fields per row as text; ISO dates ("YYYY-MM-DD")
// read as "dd/mm/yyyy".
FilasLista LeerFilas(Conexion& db, const Sentencia& s, int columnas);

} // namespace pluva
