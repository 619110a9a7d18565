#pragma once
// The responsible person of the facility and user registers: the identity fields, the
// profession, the post, the telephone and the e-mail, under their controls' names.
#include <QComboBox>
#include <QLineEdit>

#include "core/combos.h"

class QWidget;

namespace pluva {

class Conexion;

struct CamposResponsable {
    QLineEdit* TxtNom = nullptr;
    QLineEdit* TxtApe = nullptr;
    QLineEdit* TxtApm = nullptr;
    QLineEdit* TxtIde = nullptr;
    QComboBox* CboExp = nullptr;
    QComboBox* CboPro = nullptr;
    QComboBox* CboCar = nullptr;
    QLineEdit* TxtCel = nullptr;
    QLineEdit* TxtCor = nullptr;
};

// The nine, made in this order (the focus follows it): names of 30, surnames of 40 and an
// identity number of 10 characters, the two combos, a telephone of 20 and an e-mail of 50.
// The window lays them out.
CamposResponsable CrearCamposResponsable(QWidget* ventana);

// The places of issue, the professions and the posts to choose from.
void CargarCombosResponsable(Conexion& db, const CamposResponsable& campos);

// The person as typed into the nine, into a record with the person's fields (the facility's
// responsible person, a user).
template <class Datos>
void LeerResponsable(const CamposResponsable& c, Datos& d) {
    d.nombres = c.TxtNom->text();
    d.apellidoPaterno = c.TxtApe->text();
    d.apellidoMaterno = c.TxtApm->text();
    d.documento = c.TxtIde->text();
    d.departamento = QString::number(DatoSeleccionado(c.CboExp));
    d.profesion = DatoSeleccionado(c.CboPro);
    d.cargo = DatoSeleccionado(c.CboCar);
    d.celular = c.TxtCel->text();
    d.correo = c.TxtCor->text();
}

} // namespace pluva
