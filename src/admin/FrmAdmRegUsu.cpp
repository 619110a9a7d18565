/*
 * Registers the users who may log in. A list group shows the users, a person group holds the
 * responsible-person controls made by CrearCamposResponsable, and an account group holds the user
 * name and two masked passwords. Preparar loads the person combos and the list. Validar checks the
 * person data, contacts, user name uniqueness and password match, and Guardar stores them, keeping
 * the result for Guardado to pass to AdoptarUsuario. In the editing state, Delete on the list
 * starts an inactivation that needs two confirmations and the user's password, and then
 * InactivarUsuarios.
 */
#include "admin/FrmAdmRegUsu.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/orden_registro.h"
#include "core/FrmOtrLog.h"
#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/combos_dominio.h"
#include "platform/grilla.h"
#include "ui/tamano.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/persona.h"

namespace pluva {

namespace {
// Seven widths for UsuId, the three names, user, password and the active column. UsuId has a
// design width of 0, and the 320 width belongs to the checkbox.
const std::vector<int> kAnchosUsuarios = {0, 4430, 3500, 3500, 1500, 1500, 320};
} // namespace

FrmAdmRegUsu::FrmAdmRegUsu(const QString& clave, QWidget* padre) : VentanaRegistro(clave, "FrmAdmRegUsu", padre) {
    setWindowTitle(QStringLiteral("Administración > Registros > Usuarios"));

    CrearBotones();
    // Assigning to the CamposResponsable base makes the created person controls (TxtNom … TxtCor)
    // this window's members. This must happen before the layout and FijarCampos use them.
    CamposResponsable::operator=(CrearCamposResponsable(this));
    TxtUsu = CrearTexto(this, "TxtUsu", 10);
    TxtCo1 = CrearTexto(this, "TxtCo1", 10);
    TxtCo2 = CrearTexto(this, "TxtCo2", 10);
    TxtCo1->setEchoMode(QLineEdit::Password);
    TxtCo2->setEchoMode(QLineEdit::Password);
    VfxUsu = CrearGrilla(this, "VfxUsu");
    FijarAnchoDisenado(VfxUsu, kAnchosUsuarios);

    // Layout: the list, the person's data, the account, the buttons.
    auto* raiz = new QVBoxLayout(this);
    auto* grupoLista = new QGroupBox(QStringLiteral("Usuarios registrados"), this);
    (new QVBoxLayout(grupoLista))->addWidget(VfxUsu);
    raiz->addWidget(grupoLista, 1);
    auto* grupoPersona = new QGroupBox(QStringLiteral("Datos del responsable del Sistema PLUVA"), this);
    auto* g = new QGridLayout(grupoPersona);
    // Column c becomes grid columns 2c (the label) and 2c+1 (the control). For example, c=2 places
    // "Profesión:" in column 4 and CboPro in column 5.
    auto fila = [&](int r, int c, const QString& etiqueta, QWidget* w) {
        g->addWidget(new QLabel(etiqueta, grupoPersona), r, c * 2);
        g->addWidget(w, r, c * 2 + 1);
    };
    fila(0, 0, QStringLiteral("Nombres:"), TxtNom);
    fila(0, 1, QStringLiteral("Apellido Paterno:"), TxtApe);
    fila(0, 2, QStringLiteral("Apellido Materno:"), TxtApm);
    fila(1, 0, QStringLiteral("Documento de Identidad:"), TxtIde);
    fila(1, 1, QStringLiteral("Lugar de Expedición:"), CboExp);
    fila(1, 2, QStringLiteral("Profesión:"), CboPro);
    fila(2, 0, QStringLiteral("Cargo:"), CboCar);
    fila(2, 1, QStringLiteral("Teléfono/Celular:"), TxtCel);
    fila(2, 2, QStringLiteral("Correo Electrónico:"), TxtCor);
    raiz->addWidget(grupoPersona);
    auto* grupoCuenta = new QGroupBox(QStringLiteral("Datos de Usuario y Contraseña"), this);
    auto* h = new QHBoxLayout(grupoCuenta);
    h->addWidget(new QLabel(QStringLiteral("Usuario:"), grupoCuenta));
    h->addWidget(TxtUsu);
    h->addWidget(new QLabel(QStringLiteral("Contraseña:"), grupoCuenta));
    h->addWidget(TxtCo1);
    h->addWidget(new QLabel(QStringLiteral("Confirmar Contraseña:"), grupoCuenta));
    h->addWidget(TxtCo2);
    raiz->addWidget(grupoCuenta);
    AgregarFilaBotones(raiz, {CmdAceptar, CmdNuevo, CmdCancelar});

    FijarCampos({TxtNom, TxtApe, TxtApm, TxtIde, CboExp, CboPro, CboCar, TxtCel, TxtCor, TxtUsu, TxtCo1, TxtCo2});
    AgregarGrilla(VfxUsu);

    // Tab order: "&Nuevo", the twelve fields, "&Aceptar", "&Cancelar", the list.
    OrdenarFocoRegistro(CmdNuevo, Campos(), CmdAceptar, CmdCancelar);
    // The list follows "&Cancelar" in the tab chain, after the order set up by
    // OrdenarFocoRegistro.
    setTabOrder(CmdCancelar, VfxUsu);
    InstalarFoco(VfxUsu);

    InstalarFiltro(TxtCel, FiltrarTelefono);
    InstalarFiltro(TxtCor, FiltrarCorreoMinusculas);
    for (QLineEdit* t : {TxtUsu, TxtCo1, TxtCo2}) InstalarFiltro(t, FiltrarAlfanumerico, true);

    // Only the key code is forwarded; the modifiers are ignored.
    connect(VfxUsu, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) { VfxUsu_KeyDown(tecla); });
    connect(VfxUsu, &Grilla::MenuSolicitado, this,
            [this](const QPoint& p) { MostrarMenuGrilla(*VfxUsu, p, windowTitle()); });

    // Loading: everything locked and grey, the list empty.
    LimpiarGrilla(*VfxUsu, false);
    Iniciar();
}

void FrmAdmRegUsu::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxUsu, {QStringLiteral("UsuId"), QStringLiteral("Nombres"), QStringLiteral("Apellido Paterno"),
                                         QStringLiteral("Apellido Materno"), QStringLiteral("Usuario"),
                                         QStringLiteral("Contraseña"), QStringLiteral("A")});
    ConfigurarAnchosGrilla(*VfxUsu, kAnchosUsuarios);
}

void FrmAdmRegUsu::CargarUsuarios(Conexion& db) {
    std::vector<QStringList> filas;
    for (const FilaUsuario& u : ListarUsuarios(db))
        filas.push_back({QString::number(u.id), u.nombres, u.apellidoPaterno, u.apellidoMaterno, u.usuario, MascaraClave,
                         QString::number(u.activo)});
    AgregarFilas(*VfxUsu, filas);
    NumeroRegistros = static_cast<int>(filas.size());
    FormatearColumnaCasilla(*VfxUsu, 6);
}

void FrmAdmRegUsu::Vaciar() {
    LimpiarGrilla(*VfxUsu, false);
    VaciarControles(Campos());
}

void FrmAdmRegUsu::Preparar(Conexion& db) {
    // The person combos are loaded before the users list.
    ConfigurarGrilla();
    CargarCombosResponsable(db, *this);
    CargarUsuarios(db);
}

bool FrmAdmRegUsu::Validar() {
    PintarControles(Campos(), ColorBlanco);
    // Only the telephone is trimmed here; the other texts are checked as typed.
    TxtCel->setText(TxtCel->text().trimmed());

    if (!ValidarCamposPersona({TxtNom, TxtApe, TxtApm, TxtIde, CboExp})) return false;
    if (ValidarComboVacio(CboPro, QStringLiteral("Seleccionar la profesión."))) return false;
    if (ValidarComboVacio(CboCar, QStringLiteral("Seleccionar el cargo."))) return false;
    if (ValidarTextoVacio(TxtCel, QStringLiteral("Registrar el número de teléfono o celular."))) return false;
    if (ValidarTextoVacio(TxtCor, QStringLiteral("Registrar la dirección de correo electrónico."))) return false;
    if (ValidarTextoVacio(TxtUsu, QStringLiteral("Registrar el nombre de usuario."))) return false;

    bool repetido = false;
    // The user name is checked for uniqueness before the passwords, so a repeated name is reported
    // even when the password boxes are empty. A failed query fails validation with no warning
    // here.
    if (!Datos().Ejecutar([&](Conexion& db) { repetido = ExisteNombreUsuario(db, TxtUsu->text()); })) return false;
    if (repetido) {
        MostrarMensajeAdvertencia(QStringLiteral("EL nombre de usuario (") + TxtUsu->text() +
                                  QStringLiteral(") ya fue registrado."));
        TxtUsu->setFocus();
        FijarColorFondo(TxtUsu, ColorRojo);
        return false;
    }
    if (ValidarTextoVacio(TxtCo1, QStringLiteral("Registrar la contraseña."))) return false;
    if (ValidarTextoVacio(TxtCo2, QStringLiteral("Registrar la confirmación de la contraseña."))) return false;
    // A mismatch paints the confirmation box yellow, not red, and moves focus to it.
    if (TxtCo2->text() != TxtCo1->text()) {
        MostrarMensajeAdvertencia(QStringLiteral("La contraseña de confirmación es incorrecta."));
        FijarColorFondo(TxtCo2, ColorAmarillo);
        TxtCo2->setFocus();
        return false;
    }
    return true;
}

QString FrmAdmRegUsu::PreguntaGuardar() const {
    return QStringLiteral("¿Desea guardar los registros del usuario (") + TxtUsu->text() + QStringLiteral(")?");
}

void FrmAdmRegUsu::ConfigurarGuardado(Trabajo& trabajo) {
    // A duplicate rejected at save time shows the same text as Validar, and the save handler is
    // given TxtUsu as its control.
    trabajo.SiDuplicado(QStringLiteral("EL nombre de usuario (") + TxtUsu->text() + QStringLiteral(") ya fue registrado."),
                        TxtUsu);
}

void FrmAdmRegUsu::Guardar(Conexion& db) {
    DatosUsuario d;
    LeerResponsable(*this, d);
    d.usuario = TxtUsu->text();
    d.clave = TxtCo1->text();
    // The result and the user name are kept so that Guardado, which has no database connection,
    // can hand them to AdoptarUsuario.
    registrado_ = GuardarUsuario(db, d);
    usuarioGuardado_ = d.usuario;
}

void FrmAdmRegUsu::Recargar(Conexion& db) {
    ConfigurarGrilla();
    CargarUsuarios(db);
}

void FrmAdmRegUsu::Guardado() { AdoptarUsuario(registrado_, usuarioGuardado_); }

void FrmAdmRegUsu::VfxUsu_KeyDown(int tecla) {
    // The list reacts only while editing and while it is enabled. Enter moves to the first person
    // field, and F5 exports the list.
    if (Estado() != EstadoRegistro::Edicion || !VfxUsu->isEnabled()) return;
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        VfxUsu->ConsumirTecla();
        TxtNom->setFocus();
        return;
    }
    if (tecla == Qt::Key_F5) {
        ExportarGrillaVentana(*VfxUsu, windowTitle());
        return;
    }
    // With fewer than 2 rows, no row exists past row 0, so there is nothing to inactivate.
    if (tecla != Qt::Key_Delete || VfxUsu->Rows() < 2) return;
    VfxUsu->ConsumirTecla();
    SeleccionarPrimeraFila(*VfxUsu);
    const int fila = VfxUsu->Row();
    // An unmarked active checkbox in column 6 means the user is already inactive.
    if (!CasillaMarcadaEn(*VfxUsu, fila, 6)) {
        MostrarMensajeInformacion(QStringLiteral("Este usuario ya fué desactivado."));
        VfxUsu->setFocus();
        return;
    }
    MarcarSeleccionRoja(*VfxUsu);
    const QString quien = VfxUsu->TextMatrix(fila, 4) + QStringLiteral(" - ") + VfxUsu->TextMatrix(fila, 5);
    // The second, stronger question is asked only when the first is answered yes. Both must be yes
    // to go on.
    const bool si = MostrarMensajePregunta(QStringLiteral("¿Desea inactivar el usuario: (") + quien +
                                               QStringLiteral(")?\n\nAVISO:\nSi desactiva el usuario, este quedará inactivo "
                                                              "DEFINITIVAMENTE."),
                                           QStringLiteral("Que")) &&
                    MostrarMensajePregunta(QStringLiteral("¿Esta totalmente seguro que desea inactivar el usuario: (") + quien +
                                               QStringLiteral(")?"),
                                           QStringLiteral("Exc"));
    // On refusal, the selection is reset and focus returns to the list.
    if (!si) {
        SeleccionarPrimeraFila(*VfxUsu);
        VfxUsu->setFocus();
        return;
    }
    // The password asked for is that of the user being inactivated.
    if (MostrarFrmOtrLog(this, VfxUsu->TextMatrix(fila, 0).toInt())) InactivarUsuarios();
}

// The current row is read again, and any row outside 1 to Rows()-1 is ignored. The id comes from
// the UsuId column.
void FrmAdmRegUsu::InactivarUsuarios() {
    const int fila = VfxUsu->Row();
    if (fila < 1 || fila >= VfxUsu->Rows()) return;
    const int id = VfxUsu->TextMatrix(fila, 0).toInt();
    // Inactivating and reloading run in one database call. If it fails, there is no success
    // message and the focus stays where it was.
    const bool inactivado = Datos().Ejecutar([&](Conexion& db) {
        InactivarUsuario(db, id);
        ConfigurarGrilla();
        CargarUsuarios(db);
    });
    if (!inactivado) return;
    SeleccionarPrimeraFila(*VfxUsu);
    MostrarMensajeInformacion(QStringLiteral("El usuario se inactivó correctamente."));
    VfxUsu->setFocus();
}

} // namespace pluva
