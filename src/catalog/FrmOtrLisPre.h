#pragma once
// "Lista de Selección de Servicios": the service picker. Lists the facility's active
// selected services of the source and programme the caller's request names, of the kinds its window works with; hands the chosen one to the
// caller's CargarPrestacion, takes a service out of the selection (Delete) and leads to the
// service-selection editor ("&Seleccionar").
#include "catalog/marco_selector.h"
#include "ui/peticiones.h"

namespace pluva {

class FrmOtrLisPre : public MarcoSelector {
    Q_OBJECT
public:
    FrmOtrLisPre(const QString& clave, QWidget* llamador, const PeticionSelector& peticion);

private:
    void ConfigurarGrilla() override;
    void CargarLista(Conexion& db, bool busqueda) override;
    void ColumnaElegida(int indice) override;
    void EntregarFila(const QStringList& fila) override;
    void TeclaSuprimir() override;
    void CmdSeleccionar_Click();

    QPushButton* CmdSeleccionar = nullptr;
    int fuente_ = 0;
    int programa_ = 0;
};

} // namespace pluva
