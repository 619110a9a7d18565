/*
 * Builds the person and post fields of a responsible person's register and fills their lists.
 * CrearCamposResponsable takes the person fields from CrearCamposPersona and adds profession,
 * post, phone and mail. CargarCombosResponsable then needs a connection and fills the three lists
 * in the struct it was given.
 */
#include "admin/responsable.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/combos.h"
#include "domain/combos_dominio.h"
#include "ui/controles.h"
#include "ui/persona.h"

namespace pluva {

CamposResponsable CrearCamposResponsable(QWidget* ventana) {
    // The expedition list comes from the shared person fields, but its items are only loaded in
    // CargarCombosResponsable.
    const CamposPersona persona = CrearCamposPersona(ventana, 30, 40, 10);
    CamposResponsable c;
    c.TxtNom = persona.nombres;
    c.TxtApe = persona.paterno;
    c.TxtApm = persona.materno;
    c.TxtIde = persona.documento;
    c.CboExp = persona.expedido;
    c.CboPro = CrearCombo(ventana, "CboPro");
    c.CboCar = CrearCombo(ventana, "CboCar");
    c.TxtCel = CrearTexto(ventana, "TxtCel", 20);
    c.TxtCor = CrearTexto(ventana, "TxtCor", 50);
    return c;
}

// This must run after CrearCamposResponsable. It uses the same struct, and each list takes the
// options read from the database.
void CargarCombosResponsable(Conexion& db, const CamposResponsable& campos) {
    CargarCombo(campos.CboExp, OpcionesDepartamentos(db));
    CargarCombo(campos.CboPro, OpcionesProfesiones(db));
    CargarCombo(campos.CboCar, OpcionesCargos(db));
}

} // namespace pluva
