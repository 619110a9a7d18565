/*
 * Opens the detail behind a report row: an opener installed through FijarAbridorDetalle takes the
 * row when set, otherwise the row's list, id, code and description become a request for the list
 * opened by key.
 */
#include "storage/detalle_reportes.h"

#include "ui/peticiones.h"

namespace pluva {

namespace {
// One shared opener, built empty on first use.
AbridorDetalle& Abridor() {
    static AbridorDetalle a;
    return a;
}
} // namespace

void FijarAbridorDetalle(AbridorDetalle abridor) { Abridor() = std::move(abridor); }

void AbrirDetalleReporte(const DetalleReporte& detalle, QWidget* llamador) {
    // Rows without a key open nothing.
    if (detalle.clave.isEmpty()) return;
    if (Abridor()) {
        Abridor()(detalle, llamador);
        return;
    }
    // The document lists and viewers, by key, with the row's request.
    PeticionDetalle peticion;
    peticion.lista = detalle.lista;
    peticion.ids = {detalle.id};
    peticion.codigo = detalle.codigo;
    peticion.nombre = detalle.descripcion;
    AbrirDetalleLista(detalle.clave, llamador, peticion);
}

} // namespace pluva
