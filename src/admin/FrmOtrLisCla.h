#pragma once
// "Lista de Clasificaciones": the picker of the saved classifications of the kind of the
// window that opened it (key "OtrLisCla"); accepting hands the chosen one to that window
// (ReceptorClasificacion), Delete removes one after two questions.
#include "ui/selector.h"

namespace pluva {

class FrmOtrLisCla : public VentanaSelector {
    Q_OBJECT
public:
    FrmOtrLisCla(const QString& clave, QWidget* llamador);

private:
    void ConfigurarGrilla() override;
    void CargarLista(Conexion& db, bool busqueda) override;
    void Entregar(int fila) override;
    void TeclaSuprimir() override;

    int claTip_ = 0;  // the kind of the caller's key (0: any other key, accepting only closes)
};

} // namespace pluva
