#pragma once

namespace pluva {

// Registers the document lists by key (called once at start-up): the distribution
// documents "OtrLisDis", the complementary-services documents "OtrLisPrc" and the pending
// electronic prescriptions "OtrLisVot".
void RegistrarVentanasDocumentos();

} // namespace pluva
