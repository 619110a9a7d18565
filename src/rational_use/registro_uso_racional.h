#pragma once

namespace pluva {

// Registers the rational-use report windows by key (called once at start-up).
void RegistrarVentanasUsoRacional();

} // namespace pluva
