#pragma once
// "Lista de Reportes (Entradas / Ajustes Positivos / Ajustes Negativos …)": the saved storage
// vouchers of the print view that opened it from its "&Nuevo", by the view's key. "&Aceptar"
// hands the chosen voucher to the view (ReceptorComprobanteAlmacen).
#include "storage/comprobantes_lista.h"
#include "ui/lista_documentos.h"

namespace pluva {

class FrmOtrLisAlm : public MarcoListaDocumentos {
    Q_OBJECT
public:
    FrmOtrLisAlm(const QString& clave, QWidget* llamador);

private:
    void ConfigurarGrilla() override;
    void CargarLista(Conexion& db, bool busqueda) override;
    void EntregarFila(const QStringList& fila) override;

    const DisenoListaAlmacen* diseno_ = nullptr;
};

} // namespace pluva
