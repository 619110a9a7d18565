#pragma once
// The search bar's controls under their names, kept by the window kinds that lay the bar
// out (the lists and reports, the print views, the pickers) for themselves and their members.
#include "ui/busqueda.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace pluva {

class CamposBusqueda {
protected:
    // The controls the kit made for the row (CrearControlesBusqueda).
    void TomarCamposBusqueda(const ControlesBusqueda& c) {
        CboCol = c.cboCol;
        TxtBus = c.txtBus;
        TxtBu1 = c.txtBu1;
        TxtBu2 = c.txtBu2;
        TxtBu3 = c.txtBu3;
        CboBus = c.cboBus;
        CmdBuscar = c.cmdBuscar;
        ChkBus = c.chkBus;
    }

    QComboBox* CboCol = nullptr;
    QLineEdit* TxtBus = nullptr;
    QLineEdit* TxtBu1 = nullptr;  // the three boxes of the "name" columns, where the row has them
    QLineEdit* TxtBu2 = nullptr;
    QLineEdit* TxtBu3 = nullptr;
    QComboBox* CboBus = nullptr;  // the group combo, where the row has it
    QPushButton* CmdBuscar = nullptr;
    QCheckBox* ChkBus = nullptr;
};

} // namespace pluva
