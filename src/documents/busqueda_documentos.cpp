/*
 * Forwards the document lists' date display to FechaMostrada unchanged.
 */
#include "documents/busqueda_documentos.h"

#include "core/fechas.h"

namespace pluva {

QString FechaDocumento(const QString& texto) { return FechaMostrada(texto); }

} // namespace pluva
