#pragma once
// "Lista de Selección de Suministros": the supply picker. Lists the facility's selected
// supplies (for the kit windows, those that ever entered a kit), hands the chosen one to
// the caller's CargarSuministro, takes a supply without stock out of the selection (Delete)
// and leads to the supply-selection editor ("&Seleccionar").
#include "catalog/marco_selector.h"
#include "ui/peticiones.h"

namespace pluva {

class FrmOtrLisSel : public MarcoSelector {
    Q_OBJECT
public:
    FrmOtrLisSel(const QString& clave, QWidget* llamador, const PeticionSelector& peticion);

private:
    void ConfigurarGrilla() override;
    void CargarLista(Conexion& db, bool busqueda) override;
    void ColumnaElegida(int indice) override;
    void EntregarFila(const QStringList& fila) override;
    void TeclaSuprimir() override;
    void CmdSeleccionar_Click();

    QPushButton* CmdSeleccionar = nullptr;
    int botiquin_ = 0;  // the kit whose supplies are listed (0: the store's)
    QString modo_;      // the mode the hand-back carries
};

} // namespace pluva
