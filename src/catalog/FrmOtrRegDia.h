#pragma once
// Register dialog of the facility's diagnoses ("OtrRegDia"): code, cost and name of a
// diagnosis of the picker's financing source and programme (FuenteSeleccionada,
// ProgramaSeleccionado). The similar-records grid only informs; code and name must each
// be free among the active diagnoses of that source and programme. A diagnosis copied
// from the official list (DiaTip 2) changes its cost only.
#include "catalog/FrmOtrReg.h"
#include "catalog/registros_diagnosticos.h"

class QLineEdit;

namespace pluva {

class FrmOtrRegDia : public FrmOtrReg {
    Q_OBJECT
public:
    FrmOtrRegDia(const QString& clave, QWidget* llamador, const PeticionSelector& peticion);

private:
    bool Validar() override;
    bool Preguntar() override;
    int Guardar(Conexion& db) override;
    void RechazarDuplicado(Duplicado cual) override;

    void Cargar();
    void BuscarSimilares(bool porCodigo);
    RegistroDiagnostico Escrito() const;

    int fuente_ = 0;
    int programa_ = 0;
    RegistroDiagnostico cargado_;

    QLineEdit* TxtCod = nullptr;
    QLineEdit* TxtCos = nullptr;
    QLineEdit* TxtNom = nullptr;
};

} // namespace pluva
