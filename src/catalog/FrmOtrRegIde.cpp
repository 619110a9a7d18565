/*
 * Holds the identity part shared by the person register dialogs. The constructor builds five
 * identity controls with CrearCamposPersona, places them on the first three rows of the fields'
 * grid and sends text changes of names, surnames and number to the derived IdentidadCambiada.
 * MostrarIdentidad fills the fields on load and keeps the loaded number, so that ValidarIdentidad
 * can skip the duplicate-number query when a record is modified without changing it.
 * EscribirIdentidad and NombreCompleto read the fields back, and RechazarDocumento and
 * RechazarSiSimilares show refusals and colour the controls.
 */
#include "catalog/FrmOtrRegIde.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/mensajes.h"
#include "platform/grilla.h"
#include "ui/controles.h"

namespace pluva {

FrmOtrRegIde::FrmOtrRegIde(const QString& clave, const char* nombre, QWidget* llamador, const PeticionSelector& peticion)
    : FrmOtrReg(clave, nombre, llamador, peticion) {
    const CamposPersona c = CrearCamposPersona(this, 45, 45, 15);
    TxtNom = c.nombres;
    TxtApe = c.paterno;
    TxtApm = c.materno;
    TxtIde = c.documento;
    CboExp = c.expedido;

    Campo(QStringLiteral("Nombres:"), TxtNom, 0, 0, 3);
    Campo(QStringLiteral("Apellido Paterno:"), TxtApe, 1, 0);
    Campo(QStringLiteral("Apellido Materno:"), TxtApm, 1, 2);
    Campo(QStringLiteral("Documento de Identidad:"), TxtIde, 2, 0);
    Campo(QStringLiteral("Expedido en:"), CboExp, 2, 2);

    // CboExp gets no connection, so changing the place of issue never starts a search. Each lambda
    // uses `this` as its connection context, so Qt drops the connection when the dialog is
    // destroyed.
    connect(TxtNom, &QLineEdit::textChanged, this, [this] { IdentidadCambiada(CampoSimilar::Nombres); });
    connect(TxtApe, &QLineEdit::textChanged, this, [this] { IdentidadCambiada(CampoSimilar::Paterno); });
    connect(TxtApm, &QLineEdit::textChanged, this, [this] { IdentidadCambiada(CampoSimilar::Materno); });
    connect(TxtIde, &QLineEdit::textChanged, this, [this] { IdentidadCambiada(CampoSimilar::Documento); });
}

void FrmOtrRegIde::MostrarIdentidad(const IdentidadRegistro& r, const QString& expedido) {
    TxtNom->setText(r.nombres);
    TxtApe->setText(r.paterno);
    TxtApm->setText(r.materno);
    TxtIde->setText(r.documento);
    SeleccionarComboTexto(CboExp, expedido);
    // This is read back from the field after setText, which has already emitted textChanged and
    // run IdentidadCambiada. It is stored in the same form ValidarIdentidad compares against.
    documentoCargado_ = TxtIde->text();
}

void FrmOtrRegIde::EscribirIdentidad(IdentidadRegistro& r) const {
    r.id = IdRegistro();
    r.nombres = TxtNom->text();
    r.paterno = TxtApe->text();
    r.materno = TxtApm->text();
    r.documento = TxtIde->text();
    // The place of issue is stored as the selected item's data written as a decimal string.
    r.departamento = QString::number(DatoSeleccionado(CboExp));
}

QString FrmOtrRegIde::NombreCompleto() const {
    // Empty parts still add their separator: "JUAN", "PEREZ" and "" give "JUAN PEREZ ".
    return TxtNom->text() + QLatin1Char(' ') + TxtApe->text() + QLatin1Char(' ') + TxtApm->text();
}

bool FrmOtrRegIde::ValidarIdentidad(const std::function<bool(Conexion&)>& tomado) {
    if (!ValidarCamposPersona(Identidad())) return false;
    const QString documento = TxtIde->text();
    // "0" stands for no number and is never checked. When modifying with the loaded number
    // unchanged, the record itself holds it, so the query is skipped.
    if (documento == QLatin1String("0") || (Modificando() && documento == documentoCargado_)) return true;
    bool existe = false;
    // If the data work fails, the check fails here with no refusal of its own.
    if (!Datos().Ejecutar([&](Conexion& db) { existe = tomado(db); })) return false;
    if (existe) RechazarDocumento();
    return !existe;
}

void FrmOtrRegIde::RechazarDocumento() {
    MostrarMensajeAdvertencia(QStringLiteral("Este documento de identidad ya fue registrado."));
    PintarControles({TxtIde, CboExp}, ColorAmarillo);
    TxtIde->setFocus();
}

bool FrmOtrRegIde::RechazarSiSimilares(const QString& mensaje) {
    // An empty cell (0,0) means the grid lists no one, so nothing is refused and the save goes on.
    if (VfxSim->TextMatrix(0, 0).isEmpty()) return false;
    MostrarMensajeError(mensaje);
    PintarControles({TxtNom, TxtApe, TxtApm, TxtIde}, ColorRojo);
    AceptarAmarillo();
    return true;
}

} // namespace pluva
