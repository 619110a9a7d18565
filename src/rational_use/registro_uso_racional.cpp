#include "rational_use/registro_uso_racional.h"

#include "core/ventanas.h"

namespace pluva {

void RegistrarVentanasUsoRacional() {}

} // namespace pluva
