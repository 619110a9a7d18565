#pragma once
// Register dialog of patients ("OtrRegPac"): names, identity document and place of issue,
// sex, birth date, domicile, the affiliation code the dialog builds from the birth date
// and the initials, a code in another registry and the data status. While a new patient is
// typed, VfxSim lists up to 20 similar patients (a listed one blocks the save) and F2 takes
// the first active one listed instead of registering a duplicate. Two questions confirm
// the computed age before the save question.
#include <vector>

#include "catalog/FrmOtrRegIde.h"
#include "catalog/registros_pacientes.h"

class QComboBox;
class QLineEdit;

namespace pluva {

class SelectorFecha;

class FrmOtrRegPac : public FrmOtrRegIde {
    Q_OBJECT
public:
    FrmOtrRegPac(const QString& clave, QWidget* llamador, const PeticionSelector& peticion);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    bool Validar() override;
    bool Preguntar() override;
    int Guardar(Conexion& db) override;
    void RechazarDuplicado(Duplicado cual) override;
    void ConfigurarGrillaSimilares() override;
    // A name or surname also rebuilds the affiliation code.
    void IdentidadCambiada(CampoSimilar campo) override;

    void Cargar();
    void BuscarSimilares(CampoSimilar campo);
    void GenerarCodigoAfiliacion();
    void TomarSimilar();
    RegistroPaciente Escrito() const;
    QString Edad() const;
    void RechazarOtroRegistro();

    QString otroCargado_;
    std::vector<PacienteSimilar> similares_;

    QComboBox* CboSex = nullptr;
    SelectorFecha* DtpFch = nullptr;
    QLineEdit* TxtDom = nullptr;
    QLineEdit* TxtAfi = nullptr;
    QLineEdit* TxtOtr = nullptr;
    QComboBox* CboDat = nullptr;
};

} // namespace pluva
