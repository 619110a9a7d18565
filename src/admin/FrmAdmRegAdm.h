#pragma once
// "Administración > Registros > Administrativos": the facility record (department, network,
// municipality, class, name, address, telephone, pharmacy type, level of care, months of
// stock, the computer's data, the facility code) and its responsible person.
#include "admin/responsable.h"
#include "ui/registro.h"

class QComboBox;
class QLineEdit;

namespace pluva {

class Grilla;

// The responsible person's controls (TxtNom … TxtCor) are the window's own.
class FrmAdmRegAdm : public VentanaRegistro, private CamposResponsable {
    Q_OBJECT
public:
    FrmAdmRegAdm(const QString& clave, QWidget* padre = nullptr);

private:
    void Vaciar() override;
    void Preparar(Conexion& db) override;
    void Preparado() override;
    bool Validar() override;
    QString PreguntaGuardar() const override;
    void Guardar(Conexion& db) override;

    void CargarCodigosSimilares(Conexion& db);
    void CargarResponsableActual(Conexion& db);
    void ActualizarDatosComputadora(bool cargar);
    bool ValidarComputadora(QLineEdit* txt, const QString& mensaje);
    void TxtCod_Change();

    QComboBox* CboDep = nullptr;
    QLineEdit* TxtCoo = nullptr;
    QLineEdit* TxtMun = nullptr;
    QComboBox* CboCla = nullptr;
    QLineEdit* TxtEst = nullptr;
    QLineEdit* TxtDir = nullptr;
    QLineEdit* TxtTel = nullptr;
    QComboBox* CboTip = nullptr;
    QComboBox* CboNiv = nullptr;
    QLineEdit* TxtMax = nullptr;
    QLineEdit* TxtMin = nullptr;
    QLineEdit* TxtCpu = nullptr;
    QLineEdit* TxtRam = nullptr;
    QLineEdit* TxtWin = nullptr;
    QLineEdit* TxtCod = nullptr;
    Grilla* VfxSim = nullptr;
};

} // namespace pluva
