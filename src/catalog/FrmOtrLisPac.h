#pragma once
// "Lista de Pacientes": the patient picker of the prescription/receipt and emergency-
// transfer windows, their modification, the record modification and the merging of
// duplicate patients. Its "&Registrar" menu also brings a patient in from the external
// patient list.
#include "catalog/marco_partes.h"

namespace pluva {

class FrmOtrLisPac : public SelectorParte {
    Q_OBJECT
public:
    FrmOtrLisPac(const QString& clave, QWidget* llamador, const PeticionSelector& peticion);

private:
    void ConfigurarGrilla() override;
    void ColumnaElegida(int indice) override;
    FilasLista Listar(Conexion& db, const BusquedaLista& busqueda) override;
    FilasLista LeerRegistro(Conexion& db, int id) override;
    bool ConSuprimir() const override { return false; }
    bool AbreListaAuxiliar(const QString& accion) const override;
    void EntregarFila(const QStringList& fila) override;
};

} // namespace pluva
