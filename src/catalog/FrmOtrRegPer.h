#pragma once
// Register dialogs of persons: prescribers ("OtrRegPsr", FrmOtrRegPsr), representatives
// ("OtrRegRep", FrmOtrRegRep) and dispensers ("OtrRegDsr", FrmOtrRegDsr). One design on
// three tables: names, identity document and its place of issue, mobile number, e-mail,
// profession, position and data status; while a new person is typed, VfxSim lists up to
// 20 persons resembling the box changed last, and a listed one blocks the save.
#include "catalog/FrmOtrReg.h"
#include "catalog/registros_personas.h"

class QComboBox;
class QLineEdit;

namespace pluva {

class FrmOtrRegPer : public FrmOtrReg {
    Q_OBJECT
public:
    // `clave`: "OtrRegPsr", "OtrRegRep" or "OtrRegDsr".
    FrmOtrRegPer(const QString& clave, QWidget* llamador, const PeticionSelector& peticion);

private:
    bool Validar() override;
    bool Preguntar() override;
    int Guardar(Conexion& db) override;
    void RechazarDuplicado(Duplicado cual) override;

    void Cargar();
    void BuscarSimilares(CampoSimilar campo);
    RegistroPersona Escrito() const;
    CamposIdentidad Identidad() const { return {TxtNom, TxtApe, TxtApm, TxtIde, CboExp}; }

    FamiliaPersona familia_;
    QString sustantivo_;          // "prescriptor" …
    QString documentoCargado_;

    QLineEdit* TxtNom = nullptr;
    QLineEdit* TxtApe = nullptr;
    QLineEdit* TxtApm = nullptr;
    QLineEdit* TxtIde = nullptr;
    QComboBox* CboExp = nullptr;
    QLineEdit* TxtCel = nullptr;
    QLineEdit* TxtCor = nullptr;
    QComboBox* CboPro = nullptr;
    QComboBox* CboCar = nullptr;
    QComboBox* CboDat = nullptr;
};

} // namespace pluva
