#pragma once
// Fixture of the store's voucher tests: the stock documents' shared fixture.
#include "support/comprobantes_prueba.h"

namespace pluva::prueba {

// The stock-document data tests, and the window tests (with the window fixture's verbs).
template <class Base>
using AlmacenBase = ComprobantesBase<Base>;
using AlmacenPrueba = ComprobantesBase<BasePrueba>;
using VentanasAlmacen = ComprobantesBase<VentanaPrueba>;

} // namespace pluva::prueba
