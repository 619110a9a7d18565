/*
 * Lists the saved distribution documents of the kind that the calling window's key selects, and
 * hands the chosen row back to that caller. The design found for the key gives the title, headers,
 * widths and search columns, and says which row cell fills each field of the handed document. When
 * no design matches the key, the window opens with an empty grid and hands nothing back.
 */
#include "documents/FrmOtrLisDis.h"

#include "core/grillas.h"
#include "documents/distribuciones_lista.h"
#include "platform/grilla.h"
#include "ui/receptores.h"

namespace pluva {

FrmOtrLisDis::FrmOtrLisDis(const QString& clave, QWidget* llamador)
    : MarcoListaDocumentos(clave, "FrmOtrLisDis", llamador, QStringLiteral("Lista de Reportes"), true),
      diseno_(BuscarListaDistribucion(ClaveLlamador())) {
    FijarTresCajas(TresCajasDistribucion);
    // A known design starts the search on column 1; without a design there are no search columns
    // and the initial column is -1.
    if (diseno_)
        Abrir(diseno_->titulo, diseno_->imagen, diseno_->columnasBusqueda, 1);
    else
        Abrir(QString(), QString(), {}, -1);
}

void FrmOtrLisDis::ConfigurarGrilla() {
    if (!diseno_) {
        LimpiarGrilla(*VfxLis, false);
        return;
    }
    ConfigurarEncabezadoGrilla(*VfxLis, diseno_->titulos);
    ConfigurarAnchosGrilla(*VfxLis, diseno_->anchos);
}

void FrmOtrLisDis::CargarLista(Conexion& db, bool busqueda) {
    // A search leaves no row chosen: "&Aceptar" takes only a row of the new list.
    if (busqueda) HabilitarGrilla(*VfxLis);
    // Without a design the grid stays empty after the search reset.
    if (!diseno_) return;
    MostrarFilas(ListarDocumentosDistribucion(db, diseno_->tipo, Busqueda(busqueda)), busqueda, diseno_->vacio,
                 diseno_->sinResultado);
}

void FrmOtrLisDis::EntregarFila(const QStringList& f) {
    auto* receptor = Receptor<ReceptorDocumentoDistribucion>();
    if (!diseno_ || !receptor) return;
    const EntregaDistribucion& e = diseno_->entrega;
    // A negative column in the design means the field has no cell. The field then gets empty text,
    // which toInt turns into 0 for the id and the observation id.
    const auto celda = [&f](int c) { return c < 0 ? QString() : f.value(c); };
    DocumentoDistribucionElegido d;
    d.modo = ClaveLlamador();
    d.id = celda(e.id).toInt();
    d.documento = celda(e.documento);
    d.fuente = celda(e.fuente);
    d.programa = celda(e.programa);
    d.botiquin = celda(e.botiquin);
    d.representante = celda(e.representante);
    d.fecha = celda(e.fecha);
    d.fechaRevision = celda(e.revision);
    d.obsId = celda(e.obsId).toInt();
    d.observacion = celda(e.observacion);
    receptor->CargarDocumentoDistribucion(d);
}

} // namespace pluva
