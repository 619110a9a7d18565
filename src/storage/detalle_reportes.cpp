#include "storage/detalle_reportes.h"

namespace pluva {

namespace {
AbridorDetalle& Abridor() {
    static AbridorDetalle a;
    return a;
}
} // namespace

void FijarAbridorDetalle(AbridorDetalle abridor) { Abridor() = std::move(abridor); }

void AbrirDetalleReporte(const DetalleReporte& detalle, QWidget* llamador) {
    if (Abridor() && !detalle.clave.isEmpty()) Abridor()(detalle, llamador);
}

} // namespace pluva
