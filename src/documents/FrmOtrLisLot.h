#pragma once
// "Lista de Lotes": the active lots of active supplies in the stock ledger, for the record
// modification window (key "AdmModLot"), soonest expiry first, at most 50; the chosen lot
// goes back through ReceptorLote.
#include "ui/lista_documentos.h"

namespace pluva {

class FrmOtrLisLot : public MarcoListaDocumentos {
    Q_OBJECT
public:
    FrmOtrLisLot(const QString& clave, QWidget* llamador);

private:
    void ConfigurarGrilla() override;
    void CargarLista(Conexion& db, bool busqueda) override;
    void EntregarFila(const QStringList& fila) override;
};

} // namespace pluva
