#include "dispensing/registro_distribucion.h"

#include "core/ventanas.h"

namespace pluva {

void RegistrarVentanasDistribucion() {}

} // namespace pluva
