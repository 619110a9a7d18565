#pragma once
// "Recetario/Recibo": one saved outflow document (as a rule a prescription/receipt) shown
// read-only (documents/recetario_vista.h): number and document, source and programme, the
// three dates, the patient, prescriber and dispenser (salmon when their record is
// incomplete), the services and diagnoses, the supplies with the blue totals row, the
// observation, and "&Imprimir" into the one R/R printout. Made (key "OtrRre"), loaded with
// CargarRecetario and shown modally. It writes nothing; closing gives the caller back its
// row count.
#include "core/condiciones.h"
#include "documents/visor_documento.h"
#include "ui/recetario_impreso.h"

class QLineEdit;
class QPushButton;

namespace pluva {

class Grilla;

class FrmOtrRre : public VisorDocumento {
    Q_OBJECT
public:
    FrmOtrRre(const QString& clave, QWidget* llamador);

    void CargarRecetario(int salId);

private:
    void CmdImprimir_Click();

    QLineEdit* TxtNro = nullptr;
    QLineEdit* TxtDoc = nullptr;
    QLineEdit* TxtFin = nullptr;
    QLineEdit* TxtPrg = nullptr;
    QLineEdit* TxtAte = nullptr;
    QLineEdit* TxtAlt = nullptr;
    QLineEdit* TxtReg = nullptr;
    CajasPersonasRecetario personas_;
    QLineEdit* TxtObs = nullptr;
    Grilla* VfxDia = nullptr;
    Grilla* VfxSum = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* CmdCancelar = nullptr;

    FilasLista atenciones_;  // as read (the grid shows the marks as check boxes)
    int salId_ = 0;
    int finId_ = 0;
    int lineas_ = 0;
};

} // namespace pluva
