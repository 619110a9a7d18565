#pragma once
// "Ayuda > Reportar Error/Sugerencia": the user writes an error report or a suggestion (up to
// 250 letters) while the window lists earlier reports that look alike. Shown modelessly by
// the main window (F7); the report records the working window that was open then.
#include <QWidget>

#include "platform/colores.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace pluva {

class Grilla;

class FrmAyuRep : public QWidget {
    Q_OBJECT
public:
    FrmAyuRep(const QString& clave, QWidget* padre);

    QComboBox* CboTip = nullptr;
    QLineEdit* TxtErr = nullptr;
    QLineEdit* TxtNro = nullptr;
    Grilla* VfxSim = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    void CmdAceptar_Click();
    void CmdCancelar_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;

private:
    void LimpiarTextos();
    void ConfigurarGrillaSimilares();
    void ColorearTextos(ColorVB color);
    void HabilitarTextos(bool habilitar);
    void BuscarRegistrosSimilares();
    void TxtErr_Change();
    void MostrarRestantes();

    bool escribiendo_ = false;
};

} // namespace pluva
