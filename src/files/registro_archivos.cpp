#include "files/registro_archivos.h"

#include "core/ventanas.h"

namespace pluva {

void RegistrarVentanasArchivos() {}

} // namespace pluva
