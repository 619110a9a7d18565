/*
 * Registers or modifies one organisation, a provider or a receiver depending on the key. The
 * constructor builds six controls with their input filters, places them, chains Enter and Tab
 * through them, and calls Cargar, which loads the status options and, when modifying, the record
 * and its name. While a new record is typed, each name change lists similar names through
 * BuscarSimilares. Validar requires the fields and refuses a name another record already holds,
 * and Preguntar, Guardar and RechazarDuplicado are the overridden hooks of FrmOtrReg.
 */
#include "catalog/FrmOtrRegOrg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/filtros.h"
#include "core/mensajes.h"
#include "core/validadores.h"

namespace pluva {

namespace {

// Any key other than "OtrRegPro", an unknown one included, gives Receptor.
FamiliaOrganizacion FamiliaDeClave(const QString& clave) {
    return clave == QLatin1String("OtrRegPro") ? FamiliaOrganizacion::Proveedor : FamiliaOrganizacion::Receptor;
}

} // namespace

FrmOtrRegOrg::FrmOtrRegOrg(const QString& clave, QWidget* llamador, const PeticionSelector& peticion)
    : FrmOtrReg(clave, FamiliaDeClave(clave) == FamiliaOrganizacion::Proveedor ? "FrmOtrRegPro" : "FrmOtrRegRec", llamador,
                peticion),
      familia_(FamiliaDeClave(clave)),
      sustantivo_(familia_ == FamiliaOrganizacion::Proveedor ? QStringLiteral("proveedor") : QStringLiteral("receptor")) {
    // Capitalises the first letter only: "proveedor" becomes "Proveedor".
    const QString capital = sustantivo_.left(1).toUpper() + sustantivo_.mid(1);
    const QString sufijo = PrefijoOrganizacion(familia_);
    Titular(QStringLiteral("Registrar ") + capital, QStringLiteral("Modificar ") + capital,
            QStringLiteral("OtrReg") + sufijo + QStringLiteral(".jpg"), QStringLiteral("OtrMod") + sufijo + QStringLiteral(".jpg"));

    TxtNom = CrearTexto(this, "TxtNom", 45);
    TxtDir = CrearTexto(this, "TxtDir", 45);
    TxtTel = CrearTexto(this, "TxtTel", 10);
    TxtFax = CrearTexto(this, "TxtFax", 200);
    // The e-mail limit is 50 characters for providers and 45 for receivers.
    TxtCor = CrearTexto(this, "TxtCor", familia_ == FamiliaOrganizacion::Proveedor ? 50 : 45);
    CboDat = CrearCombo(this, "CboDat");
    InstalarFiltro(TxtNom, FiltrarTexto, true);
    InstalarFiltro(TxtDir, FiltrarTexto, true);
    InstalarFiltro(TxtTel, FiltrarTelefono);
    InstalarFiltro(TxtFax, FiltrarTelefono);
    InstalarFiltro(TxtCor, FiltrarCorreoMinusculas);

    Campo(QStringLiteral("Nombre:"), TxtNom, 0, 0, 3);
    Campo(QStringLiteral("Dirección:"), TxtDir, 1, 0, 3);
    Campo(QStringLiteral("Teléfono/Celular:"), TxtTel, 2, 0);
    Campo(QStringLiteral("Teléfono Fax:"), TxtFax, 2, 2);
    Campo(QStringLiteral("Correo Electrónico:"), TxtCor, 3, 0, 3);
    CampoEstadoDatos(capital, CboDat, 4);

    const std::vector<QWidget*> orden{TxtNom, TxtDir, TxtTel, TxtFax, TxtCor, CboDat};
    FijarColoreados(orden);
    InstalarCadenaFoco(orden, CmdAceptar);
    // Links each control to the next in tab order, from the name through to CboDat, before the two
    // buttons are appended.
    for (size_t i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);
    setTabOrder(CboDat, CmdAceptar);
    setTabOrder(CmdAceptar, CmdCancelar);

    // BuscarSimilares returns at once when modifying, so only a new record searches.
    connect(TxtNom, &QLineEdit::textChanged, this, &FrmOtrRegOrg::BuscarSimilares);

    // The fields are filled before they are coloured and TxtNom takes the focus.
    Cargar();
    ColorearCampos(ColorBlanco);
    TxtNom->setFocus();
}

void FrmOtrRegOrg::Cargar() {
    // The options load before the early return, so new records get them too. Index 0 is
    // INCOMPLETOS and index 1 is COMPLETOS, and that index is the stored status.
    CargarComboOpciones(CboDat, {QStringLiteral("INCOMPLETOS"), QStringLiteral("COMPLETOS")}, -1);
    if (!Modificando()) return;
    std::optional<RegistroOrganizacion> r;
    // If the data work fails, the dialog stays with empty fields and shows no message from here.
    if (!Datos().Ejecutar([&](Conexion& db) { r = CargarOrganizacion(db, familia_, IdRegistro()); })) return;
    if (!r) {
        MostrarMensajeError(QStringLiteral("ACError"));
        return;
    }
    TxtNom->setText(r->nombre);
    TxtDir->setText(r->direccion);
    TxtTel->setText(r->telefono);
    TxtFax->setText(r->fax);
    TxtCor->setText(r->correo);
    // A stored status outside the list (for example 2) leaves the combo unselected, so Validar's
    // last check asks for it again.
    CboDat->setCurrentIndex(r->estado >= 0 && r->estado < CboDat->count() ? r->estado : -1);
    // Read after setText so that it matches the field exactly. Validar compares against it and
    // Guardar passes it on when modifying.
    nombreCargado_ = TxtNom->text();
}

RegistroOrganizacion FrmOtrRegOrg::Escrito() const {
    // The status is the combo index: 0 means incomplete, 1 complete, and -1 means nothing is
    // selected.
    return {IdRegistro(), TxtNom->text(), TxtDir->text(), TxtTel->text(), TxtFax->text(), TxtCor->text(),
            CboDat->currentIndex()};
}

void FrmOtrRegOrg::BuscarSimilares() {
    if (Modificando()) return;
    const QString nombre = TxtNom->text();
    QStringList filas;
    // The result of Ejecutar is ignored; on failure filas stays empty and the grid lists no one.
    Datos().Ejecutar([&](Conexion& db) { filas = BuscarOrganizacionesSimilares(db, familia_, nombre); });
    MostrarSimilares(filas);
}

bool FrmOtrRegOrg::Validar() {
    // Runs on four fields but not on TxtCor, before the emptiness checks.
    for (QLineEdit* t : {TxtNom, TxtDir, TxtTel, TxtFax}) Recortar(t);
    if (ValidarTextoVacio(TxtNom, QStringLiteral("Registrar el nombre."))) return false;
    if (ValidarTextoVacio(TxtDir, QStringLiteral("Registrar la dirección."))) return false;
    if (ValidarSignos(TxtDir)) return false;
    if (ValidarTextoVacio(TxtTel, QStringLiteral("Registrar el número de teléfono."))) return false;
    if (ValidarTextoVacio(TxtFax, QStringLiteral("Registrar el número de teléfono fax."))) return false;
    if (ValidarTextoVacio(TxtCor, QStringLiteral("Registrar la dirección de correo electrónico."))) return false;

    // For a new record the name is always checked, with -1 excluding no id. When modifying, the
    // check runs only if the name changed, for example from "ACME" to "ACME SA", and the record's
    // own id is excluded.
    if (!Modificando() || TxtNom->text() != nombreCargado_) {
        const QString nombre = TxtNom->text();
        bool existe = false;
        if (!Datos().Ejecutar([&](Conexion& db) {
                existe = ExisteNombreOrganizacion(db, familia_, nombre, Modificando() ? IdRegistro() : -1);
            }))
            return false;
        if (existe) {
            RechazarNombre();
            return false;
        }
    }
    // The data status is checked last, after every field and the name.
    return !ValidarComboVacio(CboDat, QStringLiteral("Seleccionar de que manera se registraron los datos."));
}

bool FrmOtrRegOrg::Preguntar() {
    // Example of a new provider named ACME: "¿Desea guardar los registros del proveedor. (ACME)?".
    return MostrarMensajePregunta((Modificando() ? QStringLiteral("¿Desea guardar las modificaciones del ")
                                                 : QStringLiteral("¿Desea guardar los registros del ")) +
                                      sustantivo_ + QStringLiteral(". (") + TxtNom->text() + QStringLiteral(")?"),
                                  QStringLiteral("Que"));
}

int FrmOtrRegOrg::Guardar(Conexion& db) {
    const RegistroOrganizacion r = Escrito();
    // A new record returns whatever id GuardarOrganizacion gives. A modified one keeps its own id
    // and passes along the name it was loaded with.
    if (!Modificando()) return GuardarOrganizacion(db, familia_, r);
    ModificarOrganizacion(db, familia_, r, nombreCargado_);
    return r.id;
}

// Only a duplicate name is reported; any other kind passes without a message.
void FrmOtrRegOrg::RechazarDuplicado(Duplicado cual) {
    if (cual == Duplicado::Nombre) RechazarNombre();
}

void FrmOtrRegOrg::RechazarNombre() {
    MostrarMensajeError(QStringLiteral("Este ") + sustantivo_ + QStringLiteral(" ya fué registrado."));
    FijarColorFondo(TxtNom, ColorRojo);
    AceptarAmarillo();
}

} // namespace pluva
