#pragma once

namespace pluva {

// Registers the register dialogs of parties and diagnoses by key ("OtrRegPsr", "OtrRegDsr",
// "OtrRegRep", "OtrRegRec", "OtrRegPro", "OtrRegPac", "OtrRegDia"); called once at start-up.
void RegistrarVentanasRegistros();

} // namespace pluva
