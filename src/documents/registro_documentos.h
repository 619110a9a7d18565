#pragma once

namespace pluva {

// Registers the document lists and viewers by key (called once at start-up): the
// distribution documents "OtrLisDis", the complementary-services documents "OtrLisPrc", the
// pending electronic prescriptions "OtrLisVot", the saved prescriptions/receipts
// "OtrLisRre", the lots "OtrLisLot", the drill-down list "OtrLisDoc", the movement viewer
// "OtrMov", the prescription/receipt viewer "OtrRre" and the consumption chart "OtrGra".
void RegistrarVentanasDocumentos();

} // namespace pluva
