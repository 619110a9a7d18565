#pragma once

namespace pluva {

// Registers the programming and quotation windows by key (called once at start-up).
void RegistrarVentanasPlanificacion();

} // namespace pluva
