#pragma once
// Opening what lies behind a report row (its lots, its document, a party's documents): the
// window of the document lists is another feature's, so the report asks through this one
// door, which the program points at the registry and a test at a recorder.
#include <functional>

#include "storage/reportes_almacen.h"

class QWidget;

namespace pluva {

using AbridorDetalle = std::function<void(const DetalleReporte& detalle, QWidget* llamador)>;
// nullptr: no detail opens.
void FijarAbridorDetalle(AbridorDetalle abridor);
void AbrirDetalleReporte(const DetalleReporte& detalle, QWidget* llamador);

} // namespace pluva
