#pragma once

namespace pluva {

// Registers the kit windows by window key (called once at start-up): the internal
// consumption "DisDesFra", the distributions "DisDsv" (variable balance) and "DisDsf"
// (fixed balance), their print view "DisRepDsv", "DisRepDsf", "DisRepFra", the kit
// balances "DisRepSdo", and the review-date dialog "OtrDisFch".
void RegistrarVentanasDistribucion();

} // namespace pluva
