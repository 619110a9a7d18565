#pragma once
// The store's voucher windows use the document windows' control helpers (ui/cajas.h).
#include "ui/cajas.h"

namespace pluva::almacen {

using ::pluva::CajaMostrada;
using ::pluva::Etiqueta;
using ::pluva::Indicar;

} // namespace pluva::almacen
