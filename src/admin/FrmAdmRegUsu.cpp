#include "admin/FrmAdmRegUsu.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/usuarios.h"
#include "ui/controles.h"
#include "core/FrmOtrLog.h"
#include "core/ayudas.h"
#include "core/combos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/combos_dominio.h"
#include "platform/grilla.h"

namespace pluva {

namespace {

const QString kClave = QStringLiteral("AdmRegUsu");

}  // namespace

FrmAdmRegUsu::FrmAdmRegUsu(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("FrmAdmRegUsu"));
    setWindowTitle(QStringLiteral("Administración > Registros > Usuarios"));

    CmdNuevo = CrearBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"));
    TxtNom = CrearTexto(this, "TxtNom", 30);
    TxtApe = CrearTexto(this, "TxtApe", 40);
    TxtApm = CrearTexto(this, "TxtApm", 40);
    TxtIde = CrearTexto(this, "TxtIde", 10);
    CboExp = CrearCombo(this, "CboExp");
    CboPro = CrearCombo(this, "CboPro");
    CboCar = CrearCombo(this, "CboCar");
    TxtCel = CrearTexto(this, "TxtCel", 20);
    TxtCor = CrearTexto(this, "TxtCor", 50);
    TxtUsu = CrearTexto(this, "TxtUsu", 10);
    TxtCo1 = CrearTexto(this, "TxtCo1", 10);
    TxtCo2 = CrearTexto(this, "TxtCo2", 10);
    TxtCo1->setEchoMode(QLineEdit::Password);
    TxtCo2->setEchoMode(QLineEdit::Password);
    CmdAceptar = CrearBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"));
    CmdCancelar = CrearBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"));
    VfxUsu = new Grilla(this);
    VfxUsu->setObjectName(QStringLiteral("VfxUsu"));

    // Layout: the list, the person's data, the account, the buttons.
    auto* raiz = new QVBoxLayout(this);
    auto* grupoLista = new QGroupBox(QStringLiteral("Usuarios registrados"), this);
    (new QVBoxLayout(grupoLista))->addWidget(VfxUsu);
    raiz->addWidget(grupoLista, 1);
    auto* grupoPersona = new QGroupBox(QStringLiteral("Datos del responsable del Sistema PLUVA"), this);
    auto* g = new QGridLayout(grupoPersona);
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
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdNuevo);
    botones->addWidget(CmdCancelar);
    raiz->addLayout(botones);

    // Tab order: "&Nuevo", the twelve fields, "&Aceptar", "&Cancelar", the list.
    const std::vector<QWidget*> orden{CmdNuevo, TxtNom, TxtApe, TxtApm, TxtIde, CboExp, CboPro, CboCar, TxtCel,
                                      TxtCor, TxtUsu, TxtCo1, TxtCo2, CmdAceptar, CmdCancelar, VfxUsu};
    for (size_t i = 0; i + 1 < orden.size(); ++i) setTabOrder(orden[i], orden[i + 1]);
    const std::vector<QWidget*> campos = Campos();
    for (size_t i = 0; i < campos.size(); ++i)
        InstalarFoco(campos[i], i + 1 < campos.size() ? campos[i + 1] : CmdAceptar);
    for (QPushButton* b : {CmdAceptar, CmdNuevo, CmdCancelar}) InstalarFoco(b);
    InstalarAyuda(CmdAceptar, QStringLiteral("AC1"));
    InstalarAyuda(CmdNuevo, QStringLiteral("NU1"));
    InstalarAyuda(CmdCancelar, QStringLiteral("CA1"));

    for (QLineEdit* t : {TxtNom, TxtApe, TxtApm}) InstalarFiltro(t, FiltrarLetras, true);
    InstalarFiltro(TxtIde, FiltrarNumeros);
    InstalarFiltro(TxtCel, FiltrarTelefono);
    InstalarTeclas(TxtCor, FiltrarCorreoMinusculas);
    for (QLineEdit* t : {TxtUsu, TxtCo1, TxtCo2}) InstalarFiltro(t, FiltrarAlfanumerico, true);

    connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmRegUsu::CmdNuevo_Click);
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmRegUsu::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmRegUsu::CmdCancelar_Click);
    connect(VfxUsu, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) { VfxUsu_KeyDown(tecla); });
    connect(VfxUsu, &Grilla::MenuSolicitado, this,
            [this](const QPoint& p) { MostrarMenuGrilla(*VfxUsu, p, windowTitle()); });
    InstalarFoco(VfxUsu);

    RegistrarRetornoClave(kClave, [this] { InactivarUsuarios(); });

    // Loading: everything locked and grey, the list empty.
    LimpiarGrilla(*VfxUsu, false);
    Bloquear(false);
    CmdNuevo->setFocus();
}

FrmAdmRegUsu::~FrmAdmRegUsu() { QuitarRetornoClave(kClave); }

std::vector<QWidget*> FrmAdmRegUsu::Campos() const {
    return {TxtNom, TxtApe, TxtApm, TxtIde, CboExp, CboPro, CboCar, TxtCel, TxtCor, TxtUsu, TxtCo1, TxtCo2};
}

void FrmAdmRegUsu::Bloquear(bool guardado) {
    bloqueada_ = true;
    PintarControles(Campos(), guardado ? ColorAqua : ColorSombraBoton);
    if (guardado)
        ResaltarGrilla(*VfxUsu);
    else
        DeshabilitarGrilla(*VfxUsu);
    HabilitarControles(Campos(), false);
    VfxUsu->setEnabled(false);
    CmdAceptar->setEnabled(false);
    CmdNuevo->setEnabled(true);
}

void FrmAdmRegUsu::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxUsu, {QStringLiteral("UsuId"), QStringLiteral("Nombres"), QStringLiteral("Apellido Paterno"),
                                         QStringLiteral("Apellido Materno"), QStringLiteral("Usuario"),
                                         QStringLiteral("Contraseña"), QStringLiteral("A")});
    ConfigurarAnchosGrilla(*VfxUsu, {0, 4430, 3500, 3500, 1500, 1500, 320});
}

void FrmAdmRegUsu::CargarUsuarios() {
    std::vector<QStringList> filas;
    for (const FilaUsuario& u : ListarUsuarios(ConexionBaseDatos()))
        filas.push_back({QString::number(u.id), u.nombres, u.apellidoPaterno, u.apellidoMaterno, u.usuario, MascaraClave,
                         QString::number(u.activo)});
    AgregarFilas(*VfxUsu, filas);
    NumeroRegistros = static_cast<int>(filas.size());
}

void FrmAdmRegUsu::CmdNuevo_Click() {
    LimpiarGrilla(*VfxUsu, false);
    VaciarControles(Campos());
    ConfigurarGrilla();
    const bool cargado = TrabajarConConexion([this](Conexion& db) {
        CargarCombo(CboExp, OpcionesDepartamentos(db));
        CargarCombo(CboPro, OpcionesProfesiones(db));
        CargarCombo(CboCar, OpcionesCargos(db));
        CargarUsuarios();
    });
    if (!cargado) return;
    FormatearColumnaCasilla(*VfxUsu, 6);
    PintarControles(Campos(), ColorBlanco);
    HabilitarGrilla(*VfxUsu);
    bloqueada_ = false;
    HabilitarControles(Campos(), true);
    VfxUsu->setEnabled(true);
    CmdAceptar->setEnabled(true);
    CmdNuevo->setEnabled(false);
    FijarColorFondo(CmdNuevo, ColorCaraBoton);
}

bool FrmAdmRegUsu::Validar() {
    PintarControles(Campos(), ColorBlanco);
    for (QLineEdit* t : {TxtNom, TxtApe, TxtApm, TxtCel}) t->setText(t->text().trimmed());

    if (ValidarTextoVacio(TxtNom, QStringLiteral("Registrar el o los nombres."))) return false;
    if (ValidarTextoVacio(TxtApe, QStringLiteral("Registrar el apellido paterno."))) return false;
    if (ValidarTextoVacio(TxtApm, QStringLiteral("Registrar el apellido materno."))) return false;
    if (ValidarTextoVacio(TxtIde, QStringLiteral("Registrar el número de documento de identidad."))) return false;
    if (ValidarComboVacio(CboExp, QStringLiteral("Seleccionar el lugar de expedición."))) return false;
    if (ValidarComboVacio(CboPro, QStringLiteral("Seleccionar la profesión."))) return false;
    if (ValidarComboVacio(CboCar, QStringLiteral("Seleccionar el cargo."))) return false;
    if (ValidarTextoVacio(TxtCel, QStringLiteral("Registrar el número de teléfono o celular."))) return false;
    if (ValidarTextoVacio(TxtCor, QStringLiteral("Registrar la dirección de correo electrónico."))) return false;
    if (ValidarTextoVacio(TxtUsu, QStringLiteral("Registrar el nombre de usuario."))) return false;

    bool repetido = false;
    try {
        repetido = ExisteNombreUsuario(AbrirConexion(), TxtUsu->text());
        CerrarConexion();
    } catch (const ErrorConexion&) {
        return false;
    }
    if (repetido) {
        MostrarMensajeAdvertencia(QStringLiteral("EL nombre de usuario (") + TxtUsu->text() +
                                  QStringLiteral(") ya fue registrado."));
        FijarColorFondo(TxtUsu, ColorRojo);
        TxtUsu->setFocus();
        return false;
    }
    if (ValidarTextoVacio(TxtCo1, QStringLiteral("Registrar la contraseña."))) return false;
    if (ValidarTextoVacio(TxtCo2, QStringLiteral("Registrar la confirmación de la contraseña."))) return false;
    if (TxtCo2->text() != TxtCo1->text()) {
        MostrarMensajeAdvertencia(QStringLiteral("La contraseña de confirmación es incorrecta."));
        FijarColorFondo(TxtCo2, ColorAmarillo);
        TxtCo2->setFocus();
        return false;
    }
    return true;
}

void FrmAdmRegUsu::CmdAceptar_Click() {
    if (bloqueada_ || !Validar()) return;
    const QString usuario = TxtUsu->text();
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea guardar los registros del usuario (") + usuario + QStringLiteral(")?"),
                                QStringLiteral("Que")))
        return;

    DatosUsuario d;
    d.nombres = TxtNom->text();
    d.apellidoPaterno = TxtApe->text();
    d.apellidoMaterno = TxtApm->text();
    d.documento = TxtIde->text();
    d.departamento = QString::number(DatoSeleccionado(CboExp));
    d.profesion = DatoSeleccionado(CboPro);
    d.cargo = DatoSeleccionado(CboCar);
    d.celular = TxtCel->text();
    d.correo = TxtCor->text();
    d.usuario = usuario;
    d.clave = TxtCo1->text();

    setEnabled(false);
    setCursor(Qt::WaitCursor);
    UsuarioRegistrado r;
    try {
        Conexion& db = AbrirConexion();
        r = GuardarUsuario(db, d);
        ConfigurarGrilla();
        CargarUsuarios();
        CerrarConexion();
    } catch (const ErrorConexion&) {
        unsetCursor();
        setEnabled(true);
        return;
    } catch (const ErrorUsuarioRepetido&) {
        CerrarConexion();
        unsetCursor();
        setEnabled(true);
        MostrarMensajeAdvertencia(QStringLiteral("EL nombre de usuario (") + usuario + QStringLiteral(") ya fue registrado."));
        FijarColorFondo(TxtUsu, ColorRojo);
        TxtUsu->setFocus();
        return;
    } catch (const ErrorBaseDatos&) {
        CerrarConexion();
        unsetCursor();
        setEnabled(true);
        MostrarMensajeError(QStringLiteral("ACError"));
        return;
    }
    FormatearColumnaCasilla(*VfxUsu, 6);
    AdoptarUsuario(r, usuario);
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
    Bloquear(true);
    AnunciarGuardado(this, nullptr, nullptr, CmdNuevo);
}

void FrmAdmRegUsu::CmdCancelar_Click() {
    if (!bloqueada_) {
        VaciarControles(Campos());
        LimpiarGrilla(*VfxUsu, false);
        Bloquear(false);
        return;
    }
    CerrarVentanaTrabajo(this);
}

void FrmAdmRegUsu::VfxUsu_KeyDown(int tecla) {
    if (bloqueada_ || !VfxUsu->isEnabled()) return;
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        TxtNom->setFocus();
        return;
    }
    if (tecla == Qt::Key_F5) {
        ExportarGrillaVentana(*VfxUsu, windowTitle());
        return;
    }
    if (tecla != Qt::Key_Delete || VfxUsu->Rows() < 2) return;
    SeleccionarPrimeraFila(*VfxUsu);
    const int fila = VfxUsu->Row();
    if (!CasillaMarcadaEn(*VfxUsu, fila, 6)) {
        MostrarMensajeInformacion(QStringLiteral("Este usuario ya fué desactivado."));
        VfxUsu->setFocus();
        return;
    }
    MarcarSeleccionRoja(*VfxUsu);
    const QString quien = VfxUsu->TextMatrix(fila, 4) + QStringLiteral(" - ") + VfxUsu->TextMatrix(fila, 5);
    const bool si = MostrarMensajePregunta(QStringLiteral("¿Desea inactivar el usuario: (") + quien +
                                               QStringLiteral(")?\n\nAVISO:\nSi desactiva el usuario, este quedará inactivo "
                                                              "DEFINITIVAMENTE."),
                                           QStringLiteral("Que")) &&
                    MostrarMensajePregunta(QStringLiteral("¿Esta totalmente seguro que desea inactivar el usuario: (") + quien +
                                               QStringLiteral(")?"),
                                           QStringLiteral("Exc"));
    if (!si) {
        SeleccionarPrimeraFila(*VfxUsu);
        VfxUsu->setFocus();
        return;
    }
    IdSeleccionado = VfxUsu->TextMatrix(fila, 0).toInt();
    MostrarFrmOtrLog(this);
}

void FrmAdmRegUsu::InactivarUsuarios() {
    const int fila = VfxUsu->Row();
    if (fila < 1 || fila >= VfxUsu->Rows()) return;
    const int id = VfxUsu->TextMatrix(fila, 0).toInt();
    const bool inactivado = TrabajarConConexion([&](Conexion& db) {
        InactivarUsuario(db, id);
        ConfigurarGrilla();
        CargarUsuarios();
    });
    if (!inactivado) return;
    FormatearColumnaCasilla(*VfxUsu, 6);
    SeleccionarPrimeraFila(*VfxUsu);
    MostrarMensajeInformacion(QStringLiteral("El usuario se inactivó correctamente."));
    VfxUsu->setFocus();
}

void FrmAdmRegUsu::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::RightButton) MostrarMenuFondo(evento->globalPosition().toPoint());
    QWidget::mousePressEvent(evento);
}

} // namespace pluva
