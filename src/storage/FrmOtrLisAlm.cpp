/*
 * Looks up this list's design once, by the caller's key, and uses it for the shared document-list
 * frame: the grid's titles and widths, the query of saved vouchers, and handing a chosen row back
 * to the caller. When no design matches the key, the grid is cleared, nothing is listed and
 * nothing is handed back.
 */
#include "storage/FrmOtrLisAlm.h"

#include "core/grillas.h"
#include "platform/grilla.h"

namespace pluva {

FrmOtrLisAlm::FrmOtrLisAlm(const QString& clave, QWidget* llamador)
    : MarcoListaDocumentos(clave, "FrmOtrLisAlm", llamador, QStringLiteral("Lista de Reportes"), true),
      diseno_(BuscarListaAlmacen(ClaveLlamador())) {
    FijarTresCajas(TresCajasListaAlmacen);
    if (diseno_) Abrir(diseno_->titulo, diseno_->imagen, diseno_->columnas, 1);
    else Abrir(QString(), QString(), {}, -1);
}

void FrmOtrLisAlm::ConfigurarGrilla() {
    if (!diseno_) {
        LimpiarGrilla(*VfxLis, false);
        return;
    }
    ConfigurarEncabezadoGrilla(*VfxLis, diseno_->titulos);
    ConfigurarAnchosGrilla(*VfxLis, diseno_->anchos);
}

void FrmOtrLisAlm::CargarLista(Conexion& db, bool busqueda) {
    // The grid is enabled for a search before the design is checked, so this also happens when
    // nothing will be listed.
    if (busqueda) HabilitarGrilla(*VfxLis);
    if (!diseno_) return;
    MostrarFilas(ListarComprobantesAlmacen(db, *diseno_, Busqueda(busqueda)), busqueda, diseno_->vacio,
                 diseno_->sinResultado);
}

void FrmOtrLisAlm::EntregarFila(const QStringList& fila) {
    auto* receptor = Receptor<ReceptorComprobanteAlmacen>();
    // Nothing is handed back when there is no design or Receptor gives no
    // ReceptorComprobanteAlmacen.
    if (!diseno_ || !receptor) return;
    receptor->CargarComprobante(ComprobanteDeFila(*diseno_, fila));
}

} // namespace pluva
