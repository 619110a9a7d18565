#pragma once
// A person's identity fields, as the person, patient, user and facility registers show them:
// names, first and second surname, identity number and its place of issue.
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;

namespace pluva {

struct CamposPersona {
    QLineEdit* nombres = nullptr;    // TxtNom
    QLineEdit* paterno = nullptr;    // TxtApe
    QLineEdit* materno = nullptr;    // TxtApm
    QLineEdit* documento = nullptr;  // TxtIde
    QComboBox* expedido = nullptr;   // CboExp

    std::vector<QWidget*> Controles() const;
};

// The five under their names: names and surnames typed in upper case, letters only; the
// number digits only. The window lays them out.
CamposPersona CrearCamposPersona(QWidget* ventana, int largoNombres, int largoApellidos, int largoDocumento);

// Names and surnames trimmed, then each field required in screen order with the standard
// messages ("Registrar el o los nombres." …); false when one refused (warned, focused).
bool ValidarCamposPersona(const CamposPersona& campos);

} // namespace pluva
