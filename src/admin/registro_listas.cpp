#include "admin/registro.h"

namespace pluva {

// Windows of the official reference lists.
void RegistrarVentanasListas() {}

} // namespace pluva
