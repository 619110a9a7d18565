#pragma once
// "Lista de Reportes (Solicitud de Cotización)": the saved requests for quotation, opened from the print
// view's "&Nuevo". Accepting hands the chosen one to the view; Delete deletes it (lines and
// header), refused in a closed period or a reports-only session before any question.
#include "planning/ventana_lista_plan.h"

namespace pluva {

class FrmOtrLisAdq : public ListaDocumentosPlan {
    Q_OBJECT
public:
    FrmOtrLisAdq(const QString& clave, QWidget* llamador);

private:
    void ConfigurarGrilla() override;
    void CargarLista(Conexion& db, bool busqueda) override;
    void EntregarFila(const QStringList& fila) override;
    void TeclaSuprimir() override;

    bool sirve_ = false;   // opened by the request's print view
};

} // namespace pluva
