#pragma once

namespace pluva {

// The help, error-report and removable-drive windows, by window key (called once at start-up).
void RegistrarVentanasAyuda();

} // namespace pluva
