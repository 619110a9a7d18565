#pragma once
// "Administración > Registros > Usuarios": registers the people who may log in (a dispenser
// row with the person's data and an account row), lists them and inactivates one after its
// own password is typed again.
#include <QWidget>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace pluva {

class Grilla;

class FrmAdmRegUsu : public QWidget {
    Q_OBJECT
public:
    explicit FrmAdmRegUsu(QWidget* padre = nullptr);
    ~FrmAdmRegUsu() override;

    QLineEdit* TxtNom;
    QLineEdit* TxtApe;
    QLineEdit* TxtApm;
    QLineEdit* TxtIde;
    QComboBox* CboExp;
    QComboBox* CboPro;
    QComboBox* CboCar;
    QLineEdit* TxtCel;
    QLineEdit* TxtCor;
    QLineEdit* TxtUsu;
    QLineEdit* TxtCo1;
    QLineEdit* TxtCo2;
    QPushButton* CmdAceptar;
    QPushButton* CmdNuevo;
    QPushButton* CmdCancelar;
    Grilla* VfxUsu;

    // Inactivates the user of the list's current row (called once that user's password
    // was typed again in the password window).
    void InactivarUsuarios();

    bool Bloqueada() const { return bloqueada_; }

public Q_SLOTS:
    void CmdNuevo_Click();
    void CmdAceptar_Click();
    void CmdCancelar_Click();

protected:
    void mousePressEvent(QMouseEvent* evento) override;

private:
    void ConfigurarGrilla();
    void CargarUsuarios();
    void VfxUsu_KeyDown(int tecla);
    void Bloquear(bool guardado);
    bool Validar();
    std::vector<QWidget*> Campos() const;

    bool bloqueada_ = true;
};

} // namespace pluva
