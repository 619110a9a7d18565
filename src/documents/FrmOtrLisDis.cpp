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
    if (diseno_)
        Abrir(diseno_->titulo, diseno_->imagen, diseno_->columnasBusqueda, 1, true);
    else
        Abrir(QString(), QString(), {}, -1, true);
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
    if (!diseno_) return;
    MostrarFilas(ListarDocumentosDistribucion(db, diseno_->tipo, Busqueda(busqueda)), busqueda, diseno_->vacio,
                 diseno_->sinResultado);
}

void FrmOtrLisDis::EntregarFila(const QStringList& f) {
    auto* receptor = Receptor<ReceptorDocumentoDistribucion>();
    if (!diseno_ || !receptor) return;
    DocumentoDistribucionElegido d;
    d.modo = ClaveLlamador();
    switch (diseno_->tipo) {
    case TipoListaDistribucion::Variable:
        d.id = f.value(0).toInt();
        d.documento = f.value(1);
        d.fuente = f.value(2);
        d.programa = f.value(3);
        d.botiquin = f.value(4);
        d.representante = f.value(5);
        d.fecha = f.value(6);
        d.obsId = f.value(7).toInt();
        break;
    case TipoListaDistribucion::Fija:
        d.id = f.value(0).toInt();
        d.documento = f.value(1);
        d.fuente = f.value(2);
        d.programa = f.value(3);
        d.botiquin = f.value(4);
        d.representante = f.value(5);
        d.fechaRevision = f.value(6);
        d.fecha = f.value(7);
        d.observacion = f.value(8);
        break;
    case TipoListaDistribucion::Consumo:
        // The typed document number, never the running number.
        d.id = f.value(0).toInt();
        d.documento = f.value(2);
        d.fuente = f.value(3);
        d.programa = f.value(4);
        d.botiquin = f.value(5);
        d.representante = f.value(6);
        d.fecha = f.value(7);
        d.obsId = f.value(8).toInt();
        break;
    }
    receptor->CargarDocumentoDistribucion(d);
}

} // namespace pluva
