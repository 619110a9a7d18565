#pragma once
// The design the three registers of non-essential medicines, supplies and reagents share:
// a grid of registered entries, the name box and two describing boxes, and the buttons.
// FrmAdmRegMed, FrmAdmRegIns and FrmAdmRegRea give it their kind.
#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace pluva {

class Grilla;

class FrmAdmRegNoe : public QWidget {
    Q_OBJECT
public:
    // Grid, name, second and third box: TxtNom and the boxes and grid named per kind.
    QLineEdit* TxtNom;
    QLineEdit* TxtSegundo;  // TxtFof (medicines) or TxtPre
    QLineEdit* TxtTercero;  // TxtCon (medicines) or TxtUni
    Grilla* Vfx;            // VfxMed, VfxIns, VfxRea
    QPushButton* CmdNuevo;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;

    int Tipo() const { return tipo_; }
    bool Cerrable() const { return cerrar_; }

public Q_SLOTS:
    void CmdNuevo_Click();
    void CmdAceptar_Click();
    void CmdCancelar_Click();

protected:
    // tipo: 4 medicines, 5 supplies, 6 reagents.
    FrmAdmRegNoe(int tipo, QWidget* padre);
    void mousePressEvent(QMouseEvent* evento) override;

private:
    void ConfigurarGrilla();
    void Llenar(bool similares);
    void Refrescar(QLineEdit* caja);
    bool Validar();

    int tipo_;
    bool tecleado_ = false;
    bool cerrar_ = true;
};

} // namespace pluva
