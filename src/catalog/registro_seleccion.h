#pragma once

namespace pluva {

// Registers the selection windows by key (called once at start-up): the supply lists
// "SelMedEse" … "SelReaNoe", "SelPrePrs", "SelPrePrp", "SelPrg", "SelBqs", the reports
// "SelRepSum" … "SelRepBqs", "SelGra", and the editors of the pickers "OtrSelSum" and
// "OtrSelPre".
void RegistrarVentanasSeleccion();

} // namespace pluva
