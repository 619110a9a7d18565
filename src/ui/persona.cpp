/*
 * Makes a person's five identity controls and checks them before a save. CrearCamposPersona
 * creates them under their fixed names and installs their key filters. ValidarCamposPersona trims
 * the names, then tests the fields in screen order and stops at the first one refused.
 */
#include "ui/persona.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/filtros.h"
#include "core/validadores.h"
#include "ui/controles.h"

namespace pluva {

std::vector<QWidget*> CamposPersona::Controles() const { return {nombres, paterno, materno, documento, expedido}; }

CamposPersona CrearCamposPersona(QWidget* ventana, int largoNombres, int largoApellidos, int largoDocumento) {
    CamposPersona c;
    c.nombres = CrearTexto(ventana, "TxtNom", largoNombres);
    c.paterno = CrearTexto(ventana, "TxtApe", largoApellidos);
    c.materno = CrearTexto(ventana, "TxtApm", largoApellidos);
    c.documento = CrearTexto(ventana, "TxtIde", largoDocumento);
    c.expedido = CrearCombo(ventana, "CboExp");
    // The third argument, true, is set only for the names and surnames; the number gets the digit
    // filter alone.
    for (QLineEdit* t : {c.nombres, c.paterno, c.materno}) InstalarFiltro(t, FiltrarLetras, true);
    InstalarFiltro(c.documento, FiltrarNumeros);
    return c;
}

bool ValidarCamposPersona(const CamposPersona& c) {
    for (QLineEdit* t : {c.nombres, c.paterno, c.materno}) {
        const QString recortado = t->text().trimmed();
        // Text is written back only when trimming changed it. " ANA " becomes "ANA", and a name of
        // spaces only becomes "", which the empty check below then refuses.
        if (recortado != t->text()) t->setText(recortado);
    }
    // Each check returns true when it refuses, so only the first empty field is warned about.
    if (ValidarTextoVacio(c.nombres, QStringLiteral("Registrar el o los nombres."))) return false;
    if (ValidarTextoVacio(c.paterno, QStringLiteral("Registrar el apellido paterno."))) return false;
    if (ValidarTextoVacio(c.materno, QStringLiteral("Registrar el apellido materno."))) return false;
    if (ValidarTextoVacio(c.documento, QStringLiteral("Registrar el número de documento de identidad."))) return false;
    if (ValidarComboVacio(c.expedido, QStringLiteral("Seleccionar el lugar de expedición."))) return false;
    return true;
}

} // namespace pluva
