#pragma once
// Register dialogs of persons: prescribers ("OtrRegPsr", FrmOtrRegPsr), representatives
// ("OtrRegRep", FrmOtrRegRep) and dispensers ("OtrRegDsr", FrmOtrRegDsr). One design on
// three tables: names, identity document and its place of issue, mobile number, e-mail,
// profession, position and data status; while a new person is typed, VfxSim lists up to
// 20 persons resembling the box changed last, and a listed one blocks the save.
#include "catalog/FrmOtrRegIde.h"
#include "catalog/registros_personas.h"

class QComboBox;
class QLineEdit;

namespace pluva {

class FrmOtrRegPer : public FrmOtrRegIde {
    Q_OBJECT
public:
    // `clave`: "OtrRegPsr", "OtrRegRep" or "OtrRegDsr".
    FrmOtrRegPer(const QString& clave, QWidget* llamador, const PeticionSelector& peticion);

private:
    bool Validar() override;
    bool Preguntar() override;
    int Guardar(Conexion& db) override;
    void RechazarDuplicado(Duplicado cual) override;
    void IdentidadCambiada(CampoSimilar campo) override;

    void Cargar();
    RegistroPersona Escrito() const;

    FamiliaPersona familia_;
    QString sustantivo_;          // "prescriptor" …

    QLineEdit* TxtCel = nullptr;
    QLineEdit* TxtCor = nullptr;
    QComboBox* CboPro = nullptr;
    QComboBox* CboCar = nullptr;
    QComboBox* CboDat = nullptr;
};

} // namespace pluva
