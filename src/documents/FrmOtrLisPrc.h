#pragma once
// "Lista de Reportes": the saved complementary-services documents of one kind, for the
// services print view ("UsoRepPreLab" … "UsoRepPreTra": the chosen document is shown for
// printing; Delete deletes one) or for the services windows in modification
// ("AdmModPreLab" … "AdmModPreTra": the chosen document is loaded for modification unless
// the services report (REPES) of its month is saved). The hand-back goes through
// ReceptorDocumentoServicio.
#include "documents/busqueda_documentos.h"
#include "ui/lista_documentos.h"

namespace pluva {

struct TipoListaServicios;

class FrmOtrLisPrc : public MarcoListaDocumentos {
    Q_OBJECT
public:
    FrmOtrLisPrc(const QString& clave, QWidget* llamador);

private:
    void ConfigurarGrilla() override;
    void CargarLista(Conexion& db, bool busqueda) override;
    void EntregarFila(const QStringList& fila) override;
    void TeclaSuprimir() override;

    const TipoListaServicios* tipo_ = nullptr;
    bool ModoReporte = false;
};

} // namespace pluva
