#pragma once

namespace pluva {

// Registers the store's stock documents by window key (called once at start-up):
// "AlmEnt", "AlmPos", "AlmNeg", "DisDesNeg" (the kit mode of the negative adjustment) and
// "AlmIni"; and its reports: "AlmRepSdo", "AlmRepLot" (the storage report window),
// "AlmRepVen" (expiry) and "AlmCubMov" (the movement cube).
void RegistrarVentanasAlmacen();

} // namespace pluva
