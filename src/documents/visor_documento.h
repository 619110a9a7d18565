#pragma once
// What the read-only viewers of a saved document share (a stock or kit movement, FrmOtrMov;
// a prescription/receipt, FrmOtrRre): a modal window with a grid above the item lines and
// their blue totals row, the observation and "&Imprimir"/"&Cancelar" at its foot. Escape
// closes it, and closing gives the caller back the row count it had when it was made.
#include "ui/modales.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace pluva {

class Grilla;

class VisorDocumento : public VentanaModal {
    Q_OBJECT
public:
    void done(int resultado) override;

protected:
    VisorDocumento(const QString& clave, const char* nombre, QWidget* llamador);

    // The observation row and then the buttons' row at the foot of `raiz`.
    void AgregarPie(QVBoxLayout* raiz, QLineEdit* observacion, QPushButton* imprimir, QPushButton* cancelar);
    // The grids and the buttons in focus order: Escape in a grid closes the viewer, Enter
    // goes from the first grid to the lines and from the lines to "&Cancelar", which closes.
    void ConectarGrillas(Grilla* primera, Grilla* lineas, QPushButton* imprimir, QPushButton* cancelar);

    void keyPressEvent(QKeyEvent* evento) override;

private:
    int numeroRegistros_ = 0;
};

} // namespace pluva
