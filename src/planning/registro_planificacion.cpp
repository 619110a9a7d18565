#include "planning/registro_planificacion.h"

#include "core/ventanas.h"

namespace pluva {

void RegistrarVentanasPlanificacion() {}

} // namespace pluva
