#pragma once
// "Lista de Diagnósticos": the diagnosis picker. Lists the active diagnoses of the source
// and programme the caller set (FuenteSeleccionada, ProgramaSeleccionado) and hands the
// chosen one to the caller's CargarPrestacion (the record modification: CargarDiagnostico).
// Its "&Registrar" menu registers or modifies a diagnosis, copies one of the official
// catalogue or attaches one without source (the auxiliary list).
#include "catalog/marco_partes.h"

namespace pluva {

class FrmOtrLisDia : public SelectorParte {
    Q_OBJECT
public:
    FrmOtrLisDia(const QString& clave, QWidget* llamador, const PeticionSelector& peticion);

private:
    void ConfigurarGrilla() override;
    FilasLista Listar(Conexion& db, const BusquedaLista& busqueda) override;
    FilasLista LeerRegistro(Conexion& db, int id) override;
    void Inactivar(Conexion& db, int id) override;
    QString Mostrado(const QStringList& fila) const override;
    bool AbreListaAuxiliar(const QString& accion) const override;
    void EntregarFila(const QStringList& fila) override;
};

} // namespace pluva
