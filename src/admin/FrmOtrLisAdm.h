#pragma once
// "Lista de Reportes (Control de Saldos (FIM/GAM))": the saved balance controls, newest
// first, for the balance-control print view ("AdmRepSal") that opens it from "&Nuevo".
// "&Aceptar" hands the chosen control to the view (ReceptorControlSaldos); Delete removes a
// control of kind 3 (never in a closed period, never kinds 1 and 2).
#include "ui/lista_documentos.h"

namespace pluva {

class FrmOtrLisAdm : public MarcoListaDocumentos {
    Q_OBJECT
public:
    FrmOtrLisAdm(const QString& clave, QWidget* llamador);

private:
    void ConfigurarGrilla() override;
    void CargarLista(Conexion& db, bool busqueda) override;
    void EntregarFila(const QStringList& fila) override;
    void TeclaSuprimir() override;

    bool sirve_ = false;   // opened by the balance-control print view
};

} // namespace pluva
