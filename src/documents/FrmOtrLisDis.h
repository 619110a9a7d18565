#pragma once
// "Lista de Reportes": the saved internal-distribution documents of one kind, for the
// distribution print view that opened it ("DisRepDsv" variable balance, "DisRepDsf" fixed
// balance, "DisRepFra" internal consumption). "&Aceptar" hands the chosen document to the
// view (ReceptorDocumentoDistribucion). It only reads.
#include "documents/busqueda_documentos.h"
#include "ui/lista_documentos.h"

namespace pluva {

struct DisenoListaDistribucion;

class FrmOtrLisDis : public MarcoListaDocumentos {
    Q_OBJECT
public:
    FrmOtrLisDis(const QString& clave, QWidget* llamador);

private:
    void ConfigurarGrilla() override;
    void CargarLista(Conexion& db, bool busqueda) override;
    void EntregarFila(const QStringList& fila) override;

    const DisenoListaDistribucion* diseno_ = nullptr;
};

} // namespace pluva
