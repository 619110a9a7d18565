#pragma once

namespace pluva {

// Registers the pickers, the kit chooser and the auxiliary list by their keys ("OtrLisSel",
// "OtrSelBqs", "OtrLisPsr" … "OtrLisOtr"); called once at start-up.
void RegistrarVentanasSelectores();

} // namespace pluva
