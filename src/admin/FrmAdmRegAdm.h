#pragma once
// "Administración > Registros > Administrativos": the facility record (department, network,
// municipality, class, name, address, telephone, pharmacy type, level of care, months of
// stock, the computer's data, the facility code) and its responsible person.
#include <QWidget>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace pluva {

class Grilla;

class FrmAdmRegAdm : public QWidget {
    Q_OBJECT
public:
    explicit FrmAdmRegAdm(QWidget* padre = nullptr);

    QComboBox* CboDep;
    QLineEdit* TxtCoo;
    QLineEdit* TxtMun;
    QComboBox* CboCla;
    QLineEdit* TxtEst;
    QLineEdit* TxtDir;
    QLineEdit* TxtTel;
    QComboBox* CboTip;
    QComboBox* CboNiv;
    QLineEdit* TxtMax;
    QLineEdit* TxtMin;
    QLineEdit* TxtCpu;
    QLineEdit* TxtRam;
    QLineEdit* TxtWin;
    QLineEdit* TxtCod;
    Grilla* VfxSim;
    QLineEdit* TxtNom;
    QLineEdit* TxtApe;
    QLineEdit* TxtApm;
    QLineEdit* TxtIde;
    QComboBox* CboExp;
    QComboBox* CboPro;
    QComboBox* CboCar;
    QLineEdit* TxtCel;
    QLineEdit* TxtCor;
    QPushButton* CmdAceptar;
    QPushButton* CmdNuevo;
    QPushButton* CmdCancelar;

    bool Bloqueada() const { return bloqueada_; }

public Q_SLOTS:
    void CmdNuevo_Click();
    void CmdAceptar_Click();
    void CmdCancelar_Click();

protected:
    void mousePressEvent(QMouseEvent* evento) override;

private:
    std::vector<QWidget*> Campos() const;
    void CargarCodigosSimilares();
    void CargarResponsableActual();
    void ActualizarDatosComputadora(bool cargar);
    bool Validar();
    bool ValidarComputadora(QLineEdit* txt, const QString& mensaje);

    bool bloqueada_ = true;
};

} // namespace pluva
