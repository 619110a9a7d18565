#pragma once
// "Administración > Registros > Programas de Salud": registers the facility's own health
// programmes (at most 25), unique by name and acronym against every programme.
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace pluva {

class Grilla;

class FrmAdmRegPrg : public QWidget {
    Q_OBJECT
public:
    explicit FrmAdmRegPrg(QWidget* padre = nullptr);

    QLineEdit* TxtNom;
    QLineEdit* TxtSgs;
    Grilla* VfxPrg;
    QPushButton* CmdNuevo;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;

    bool Inactiva() const { return inactiva_; }

public Q_SLOTS:
    void CmdNuevo_Click();
    void CmdAceptar_Click();
    void CmdCancelar_Click();

protected:
    void mousePressEvent(QMouseEvent* evento) override;

private:
    void ConfigurarGrilla();
    void CargarProgramas();
    bool Validar();

    bool inactiva_ = true;
};

} // namespace pluva
