#include "admin/registro.h"

namespace pluva {

// Windows of the facility record, users and local catalogues.
void RegistrarVentanasAdministracion() {}

} // namespace pluva
