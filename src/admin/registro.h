#pragma once

namespace pluva {

// Register the administration windows by window key (called once at start-up).
void RegistrarVentanasListas();
void RegistrarVentanasAdministracion();

} // namespace pluva
