#pragma once
// Register dialogs of organisations: receivers ("OtrRegRec", FrmOtrRegRec) and providers
// ("OtrRegPro", FrmOtrRegPro). Name, address, telephone, fax, e-mail and data status; the
// similar-records grid lists names beginning with the typed one and only informs; a name
// any row of the table already has (letter case aside) is refused.
#include "catalog/FrmOtrReg.h"
#include "catalog/registros_organizaciones.h"

class QComboBox;
class QLineEdit;

namespace pluva {

class FrmOtrRegOrg : public FrmOtrReg {
    Q_OBJECT
public:
    // `clave`: "OtrRegRec" or "OtrRegPro".
    FrmOtrRegOrg(const QString& clave, QWidget* llamador, const PeticionSelector& peticion);

private:
    bool Validar() override;
    bool Preguntar() override;
    int Guardar(Conexion& db) override;
    void RechazarDuplicado(Duplicado cual) override;

    void Cargar();
    void BuscarSimilares();
    RegistroOrganizacion Escrito() const;
    void RechazarNombre();

    FamiliaOrganizacion familia_;
    QString sustantivo_;       // "receptor", "proveedor"
    QString nombreCargado_;

    QLineEdit* TxtNom = nullptr;
    QLineEdit* TxtDir = nullptr;
    QLineEdit* TxtTel = nullptr;
    QLineEdit* TxtFax = nullptr;
    QLineEdit* TxtCor = nullptr;
    QComboBox* CboDat = nullptr;
};

} // namespace pluva
