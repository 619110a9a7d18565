#pragma once
// The printout of a saved complementary-services or transfer document, straight from the
// working window after its save: its header values and its lines into the kind's layout.
#include "dispensing/servicios.h"
#include "ui/receptores.h"

namespace pluva {

void ImprimirServicio(const DocumentoServicioElegido& documento, const VarianteServicio& variante);

} // namespace pluva
