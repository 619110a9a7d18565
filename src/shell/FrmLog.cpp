/*
 * Login window: it reads a user name and password, checks that the computer formats numbers and
 * dates as the program expects, opens the database connection and loads its version and stage,
 * then takes one of three roads: reports-only, installation account or ordinary user. Each road
 * loads the session globals, settles any version mismatch (an upgrade behind a checked backup
 * copy, or entry at the user's say) and ends in Entrar, which shows the main MDI window and closes
 * this one. The roads share state through globals such as VersionBaseDatos, RestriccionActual,
 * UsuarioActual and ActualizacionPendiente, so these must be loaded before a road reads them. A
 * road that fails closes the connection, so the next attempt opens it again.
 */
#include "shell/FrmLog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/ajustes.h"
#include "core/archivos.h"
#include "core/ayudas.h"
#include "core/basedatos.h"
#include "core/carga.h"
#include "core/claves.h"
#include "core/computadora.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/copia_progreso.h"
#include "core/fechas.h"
#include "core/filtros.h"
#include "core/menus_emergentes.h"
#include "core/mensajes.h"
#include "core/otras_copias.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "core/ventanas.h"
#include "domain/establecimiento.h"
#include "domain/restriccion.h"
#include "platform/escritorio.h"
#include "platform/reloj.h"
#include "schema/actualizaciones.h"
#include "schema/esquema.h"
#include "schema/tablas.h"
#include "shell/FrmMdi.h"
#include "shell/datos_ingreso.h"

namespace pluva {
namespace {

// Empty by default, so ConfiguracionRegionalCorrecta runs the real formatting check;
// FijarPruebaRegional sets it to replace that check with a supplied answer.
std::function<bool()> pruebaRegional;

// Names the database's version, as loaded by CargarVersionBaseDatos, and the version this build
// works with; with a version-17 database the text names 17 first and the current version second.
QString TextoVersionIncompatible() {
    return QStringLiteral("La base de datos del Sistema PLUVA es de la versión ") + QString::number(VersionBaseDatos) +
           QStringLiteral(" y esta versión del sistema trabaja con la versión ") + QString::number(VersionEsquemaActual) +
           QStringLiteral(".");
}

} // namespace

// Limits the user name to 10 characters and the password to LargoMaximoClave, and sends every key
// through the same filter. An Enter in the user box moves focus to the password, and an Enter
// there accepts. The four controls get this window as event filter so that F1 opens help whichever
// of them has focus.
FrmLog::FrmLog(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("FrmLog"));
    setWindowTitle(QStringLiteral("PLUVA"));
    auto* rejilla = new QGridLayout(this);
    auto* lblUsu = new QLabel(QStringLiteral("Usuario:"), this);
    lblUsu->setObjectName(QStringLiteral("LblUsu"));
    auto* lblCon = new QLabel(QStringLiteral("Contraseña:"), this);
    lblCon->setObjectName(QStringLiteral("LblCon"));
    txtUsu_ = new QLineEdit(this);
    txtUsu_->setObjectName(QStringLiteral("TxtUsu"));
    txtUsu_->setMaxLength(10);
    txtCon_ = new QLineEdit(this);
    txtCon_->setObjectName(QStringLiteral("TxtCon"));
    txtCon_->setMaxLength(LargoMaximoClave);
    txtCon_->setEchoMode(QLineEdit::Password);
    cmdAceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar_->setObjectName(QStringLiteral("CmdAceptar"));
    cmdAceptar_->setDefault(true);
    cmdCancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar_->setObjectName(QStringLiteral("CmdCancelar"));
    rejilla->addWidget(lblUsu, 0, 0);
    rejilla->addWidget(txtUsu_, 0, 1);
    rejilla->addWidget(lblCon, 1, 0);
    rejilla->addWidget(txtCon_, 1, 1);
    rejilla->addWidget(cmdAceptar_, 2, 0);
    rejilla->addWidget(cmdCancelar_, 2, 1);
    // Capitals, A-Z, Ñ and digits; Enter still reaches the box.
    const auto filtro = [](int& tecla) {
        if (tecla == 13) return;
        ConvertirMayuscula(tecla);
        FiltrarAlfanumerico(tecla);
    };
    InstalarTeclas(txtUsu_, filtro);
    InstalarTeclas(txtCon_, filtro);
    for (QWidget* w : {static_cast<QWidget*>(txtUsu_), static_cast<QWidget*>(txtCon_),
                       static_cast<QWidget*>(cmdAceptar_), static_cast<QWidget*>(cmdCancelar_)})
        w->installEventFilter(this);
    connect(cmdAceptar_, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(cmdCancelar_, &QPushButton::clicked, this, [this] { Cancelar(); });
    connect(txtUsu_, &QLineEdit::returnPressed, this, [this] { txtCon_->setFocus(); });
    connect(txtCon_, &QLineEdit::returnPressed, this, [this] { Aceptar(); });
    // textEdited fires only on typing, not on setText, so the yellow background that FallarCampo
    // paints goes away at the first key the user presses.
    connect(txtUsu_, &QLineEdit::textEdited, this, [this] { RestaurarColorTexto(txtUsu_); });
    connect(txtCon_, &QLineEdit::textEdited, this, [this] { RestaurarColorTexto(txtCon_); });

    // Which family of system runs us: it fixes the main window's size.
    if (ConectarRegistro(ObtenerNombreComputadora()) == 0) {
        // Read only when ConectarRegistro returns 0; otherwise WindowsReciente is left as it was.
        QString version = LeerValorRegistro(QStringLiteral("HKEY_LOCAL_MACHINE"),
                                            QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion"),
                                            QStringLiteral("VersionNumber"));
        // Falls back to the CurrentVersion value under the Windows NT key when the first key gives
        // no VersionNumber.
        if (version.isEmpty())
            version = LeerValorRegistro(QStringLiteral("HKEY_LOCAL_MACHINE"),
                                        QStringLiteral("Software\\Microsoft\\Windows NT\\CurrentVersion"),
                                        QStringLiteral("CurrentVersion"));
        WindowsReciente = NumeroVersionSistema(version) > 510;
    }
}

// Formats 3.06 and parses "07/03/2010": the result must keep "." as the decimal point, and the
// date must be read day-first, so the day comes out as 7 (a month-first reading would give 3).
bool FrmLog::ConfiguracionRegionalCorrecta() {
    if (pruebaRegional) return pruebaRegional();
    return NumeroATexto(3.06) == QLatin1String("3.06") && TextoAFecha(QStringLiteral("07/03/2010")).day() == 7;
}

// Lets other code replace the regional check; the function stays in place for every later call
// until it is replaced again.
void FrmLog::FijarPruebaRegional(std::function<bool()> prueba) { pruebaRegional = std::move(prueba); }

// Warns, paints the box yellow and focuses it, then returns false so that callers can write
// `return FallarCampo(...)` as the result of a failed login.
bool FrmLog::FallarCampo(QLineEdit* caja, const QString& mensaje) {
    MostrarMensajeAdvertencia(mensaje);
    FijarColorFondo(caja, ColorAmarillo);
    caja->setFocus();
    return false;
}

// Returns true only when one of the roads has entered the program. The order matters: the regional
// check comes first, then the fields, then the read-only-copy rule, and only then is the database
// opened.
bool FrmLog::Aceptar() {
    // 1. Numbers and dates as the program writes them.
    if (!ConfiguracionRegionalCorrecta()) {
        // The settings change only if the user says yes to both questions. A no to either leaves
        // the login window open, and Aceptar returns false.
        if (MostrarMensajePregunta(
                QStringLiteral("La configuración regional de su computadora no es la que necesita el Sistema PLUVA "
                               "(fecha dd/mm/aaaa y símbolo decimal \".\").\n¿Desea cambiar la configuración regional?"),
                QStringLiteral("Exc")) &&
            MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea cambiar la configuración regional de su computadora?"),
                                   QStringLiteral("Cri"))) {
            // Opens the registry file through the desktop, then ends the program so that the user
            // logs in again under the new settings.
            ObtenerEscritorio().Abrir(RutaPrograma(QStringLiteral("Otros/Configuracion.reg")));
            MostrarMensajeInformacion(
                QStringLiteral("La configuración se realizó correctamente, por favor ingrese al sistema nuevamente."));
            ObtenerEscritorio().Terminar(0);
        }
        return false;
    }
    // 2. Both fields.
    const QString usuario = txtUsu_->text().trimmed();
    const QString clave = txtCon_->text();
    if (usuario.isEmpty()) return FallarCampo(txtUsu_, QStringLiteral("Registrar el nombre de usuario."));
    if (clave.isEmpty()) return FallarCampo(txtCon_, QStringLiteral("Registrar la contraseña."));
    // The reports road is picked by matching both the reports user name and its configured key,
    // and this is decided before the database is opened.
    const bool reportes = usuario == UsuarioReportes() && CoincideClaveAjuste(clave, ClaveReportes());
    // A copy the others might not see enters only through the reports-only road.
    if (CopiaSoloConsulta() && !reportes) return FallarCampo(txtUsu_, MotivoCopiaSoloConsulta());

    try {
        // 3. Version and stage of the database.
        Conexion& db = AbrirConexion();
        // The version and stage must be loaded here: every road and CaminoVersion read
        // VersionBaseDatos and RestriccionActual.
        CargarVersionBaseDatos(db);
        CargarRestriccion(db);
        bool entro = false;
        if (reportes)
            entro = CaminoReportes(db, usuario);
        else if (usuario == UsuarioInstalacion())
            entro = CaminoInstalacion(db, usuario, clave);
        else
            entro = CaminoUsuario(db, usuario, clave);
        // A road that returns false leaves nothing open, so the next press of Accept starts from a
        // fresh connection.
        if (!entro) CerrarConexion();
        return entro;
    } catch (const ErrorConexion&) {
        return false;  // the user has been told (and offered the restore); the program ends
    } catch (const ErrorBaseDatos& e) {
        // The users or the stage cannot be read from a file that is no sound facility
        // database: the exit copy or a Back Up is offered, as for a file that does not open.
        if (TomarCaminoBaseDanada(e)) return false;
        // Reached when TomarCaminoBaseDanada does not take the damaged-database road; the login
        // then stays open after a generic error message.
        CerrarConexion();
        MostrarMensajeError(QStringLiteral("ACError"));
        return false;
    }
}

// Closes any connection before ending the program, whatever stage the login had reached.
void FrmLog::Cancelar() {
    CerrarConexion();
    ObtenerEscritorio().Terminar(0);
}

// Runs on every road before the version check. It resets the search columns, the closed-gestion
// mode and the read-only flag for the new session. `ordinario` is false only on the reports road,
// which skips VerificarProgramasPrestaciones.
void FrmLog::CargarContexto(Conexion& db, bool ordinario) {
    CargarGestion(db);
    CargarNombresFuentes(db);
    // Before the first stage the reference lists are not installed and the facility
    // record has nothing to load yet.
    if (RestriccionActual > 0 || !SinRestricciones(db)) {
        // A rejection of the facility record is shown to the user, but the login goes on.
        if (const Veredicto aviso = CargarEstablecimiento(db)) MostrarRechazo(*aviso);
    }
    CargarVersionSistema(db);
    ColumnaBusquedaSuministros = 1;
    ColumnaBusquedaPrestaciones = 1;
    ColumnaBusquedaDiagnosticos = 1;
    ModoGestionCerrada = false;
    RutaGestionCerrada.clear();
    SesionSoloLectura = false;
    if (ordinario) VerificarProgramasPrestaciones(db);
}

bool FrmLog::CaminoReportes(Conexion& db, const QString& usuario) {
    // The reports mode opens only once the stage has reached 5; at stages 0 to 4 the user is told
    // and the road fails.
    if (RestriccionActual < 5) {
        MostrarMensajeAdvertencia(QStringLiteral("El Sistema PLUVA no esta disponible aun para el modo REPORTES."));
        return false;
    }
    CargarContexto(db, false);
    UsuarioActual = 0;
    NombreUsuario = usuario;
    // Shortcut slots are indexed from 1 to 6, and "0" marks an empty slot.
    for (int i = 1; i <= 6; ++i) AccesoDirecto[i] = QStringLiteral("0");
    // The reports-only mode never upgrades the database: any version other than the
    // current one is entered only on the user's say.
    if (!CaminoVersion(db, false, true)) return false;
    // Stage 12 is set only after the version check has passed, so a refusal there leaves the stage
    // loaded from the database.
    RestriccionActual = 12;
    // From here on the session only reads: the database is opened again read-only.
    SesionSoloLectura = true;
    CerrarConexion();
    Entrar(Camino::Restriccion, false);
    return true;
}

bool FrmLog::CaminoInstalacion(Conexion& db, const QString& usuario, const QString& clave) {
    // The default password opens the installation account only until the first user is
    // registered (ComprobarClaveInstalacion, the check its password window makes too).
    const bool hayUsuarios = HayUsuariosRegistrados(db);
    // A closed installation account points at the user field and a wrong key points at the
    // password field, so FallarCampo marks the box that caused the failure.
    switch (ComprobarClaveInstalacion(clave, hayUsuarios)) {
    case IngresoInstalacion::Cerrada: return FallarCampo(txtUsu_, MensajeCuentaInstalacionCerrada());
    case IngresoInstalacion::ClaveIncorrecta: return FallarCampo(txtCon_, QStringLiteral("La contraseña no es correcta."));
    case IngresoInstalacion::Abierta: break;
    }
    CargarContexto(db, true);
    // The context must be loaded before this, and the version settled before a first gestion is
    // created, because that creation writes to the database.
    if (!CaminoVersion(db, true, false)) return false;
    if (!HayGestion(db) && !CrearPrimeraGestion(db))
        return false;
    UsuarioActual = 0;
    NombreUsuario = usuario;
    for (int i = 1; i <= 6; ++i) AccesoDirecto[i] = QStringLiteral("0");
    // The first installation, with no users and stage 0, goes straight into the updates process in
    // the MDI window.
    if (!hayUsuarios && RestriccionActual == 0) {
        Entrar(Camino::Actualizacion, false);
        return true;
    }
    // Once users exist the installation account only keeps the blocked profile.
    if (hayUsuarios) RestriccionActual = 0;
    Entrar(Camino::Restriccion, false);
    return true;
}

bool FrmLog::CaminoUsuario(Conexion& db, const QString& usuario, const QString& clave) {
    // Passes whether the database is at version 16 or later, so that the lookup can match the
    // layout of that version.
    const std::optional<CuentaIngreso> cuenta = BuscarCuentaIngreso(db, usuario, VersionBaseDatos >= 16);
    if (!cuenta) return FallarCampo(txtUsu_, QStringLiteral("Este usuario no esta registrado en el Sistema PLUVA."));
    if (!ComprobarClaveGuardada(clave, cuenta->clave))
        return FallarCampo(txtCon_, QStringLiteral("La contraseña no es correcta."));
    UsuarioActual = cuenta->id;
    NombreUsuario = usuario;
    PreferenciaBusqueda = cuenta->busqueda;
    PreferenciaRelacionados = cuenta->relacionados;
    DispensadorUsuario = cuenta->dispensador;
    PreferenciaVencimiento = cuenta->vencimiento;
    PreferenciaDisponibilidad = cuenta->disponibilidad;
    PreferenciaSaldoFuente = cuenta->saldoFuente;
    PreferenciaCosto = cuenta->costo;
    // The account's shortcuts are zero-based, while AccesoDirecto runs from 1 to 6; an empty code
    // becomes "0".
    for (int i = 1; i <= 6; ++i) {
        const QString& codigo = cuenta->accesos[i - 1];
        AccesoDirecto[i] = codigo.isEmpty() ? QStringLiteral("0") : codigo;
    }
    // A database from an older version keeps passwords in clear: this one is replaced by
    // its hash now (the upgrade hashes all the others).
    if (!EsClaveCifrada(cuenta->clave)) GuardarClaveCifrada(db, UsuarioActual, clave);
    CargarContexto(db, true);
    CargarDispensadorUsuario(db);
    if (!CaminoVersion(db, false, false)) return false;
    Entrar(Camino::Restriccion, true);
    return true;
}

// Has three outcomes. When the versions match, it adds any missing indexes and passes. For
// versions 15 to 18 outside reports mode, it offers the upgrade. Any other mismatch is refused for
// the installation account and entered only at the user's say for the rest. For example, a
// version-17 database in reports mode skips the upgrade branch and falls through to the warning
// and the question.
bool FrmLog::CaminoVersion(Conexion& db, bool instalacion, bool soloReportes) {
    const int version = VersionBaseDatos;
    if (version == VersionEsquemaActual) {
        CompletarIndices(db, this);
        return true;
    }
    if (version >= 15 && version <= 18 && !soloReportes) {
        if (!MostrarMensajePregunta(TextoVersionIncompatible() +
                                        QStringLiteral("\n¿Desea actualizar la base de datos a la versión ") +
                                        QString::number(VersionEsquemaActual) + QStringLiteral("?"),
                                    QStringLiteral("Que")))
            return false;
        // When the about window is already open, the upgrade is left to it: Entrar sees
        // ActualizacionPendiente and opens that window instead of showing the notices.
        if (ExisteVentana(QStringLiteral("AdmAce"))) {
            // The about window runs the upgrade when it loads.
            ActualizacionPendiente = true;
            return true;
        }
        return ActualizarAhora(db);
    }
    if (instalacion) {
        MostrarMensajeAdvertencia(TextoVersionIncompatible());
        return false;
    }
    MostrarMensajeAdvertencia(TextoVersionIncompatible());
    // Saying no ends the program here rather than returning to the login window.
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea ingresar al sistema de todas formas?"), QStringLiteral("Exc"))) {
        CerrarConexion();
        ObtenerEscritorio().Terminar(0);
        return false;
    }
    MostrarMensajeAdvertencia(QStringLiteral("Algunas ventanas del Sistema PLUVA podrían no funcionar correctamente con "
                                             "esta versión de la base de datos."));
    return true;
}

// Returns true only when indexes were actually made. It returns false for a closed-gestion
// session, a read-only connection, a version that differs, nothing pending, or any database error;
// a failure here never blocks the login.
bool FrmLog::CompletarIndices(Conexion& db, QWidget* padre) {
    if (ModoGestionCerrada || db.SoloLectura() || VersionBaseDatos != VersionEsquemaActual) return false;
    try {
        if (BuscarIndicesPendientes(db).Vacio()) return false;
        // Made through a connection of its own: while the windows are painted meanwhile,
        // nothing they do may run on the connection that is making an index.
        Conexion propia(db.Ruta());
        TrabajarConProgreso(
            QStringLiteral("Preparando la base de datos..."),
            [&](const AvisoCopia& aviso) { CrearIndicesEsquema(propia, aviso); }, padre);
        return true;
    } catch (const ErrorBaseDatos&) {
        return false;
    }
}

// The upgrade runs only after a checked copy of the file has been saved under a path built from
// the current time and the facility code.
bool FrmLog::ActualizarAhora(Conexion& db) {
    // A checked copy of the database as it is comes first: without it nothing is upgraded.
    const QString seguridad = RutaSeguridadActualizacion(Ahora(), CodigoEstablecimiento);
    const ResultadoCopia copia = CopiarConProgreso(QStringLiteral("Copiando la base de datos..."), [&](const AvisoCopia& aviso) {
        return GuardarSeguridadActualizacion(RutaPrograma(ArchivoBaseDatos), seguridad, aviso);
    });
    if (!copia.correcto) {
        MostrarMensajeError(QStringLiteral("No se pudo guardar la copia de seguridad ") + seguridad +
                            QStringLiteral("; la base de datos no se actualizó. ") + copia.error);
        return false;
    }
    try {
        if (!ActualizarBaseDatos(db, VersionBaseDatos, GestionActual)) return false;
    } catch (const ErrorConexion&) {
        // Connection errors go on to Aceptar, whose handler ends the login; other database errors
        // are reported here and the road fails.
        throw;
    } catch (const ErrorBaseDatos& e) {
        MostrarMensajeError(QStringLiteral("No se pudo actualizar la base de datos: ") + e.Mensaje());
        return false;
    }
    // After the upgrade, every global loaded at login is read again, so that the roads continue
    // with the new version, stage and facility data.
    CargarGestion(db);
    CargarRestriccion(db);
    if (const Veredicto aviso = CargarEstablecimiento(db)) MostrarRechazo(*aviso);
    CargarNombresFuentes(db);
    CargarVersionBaseDatos(db);
    CargarVersionSistema(db);
    // The connection is let go before the file is compacted into ArchivoTemporal.
    LiberarConexion();
    const QString base = RutaPrograma(ArchivoBaseDatos);
    const ResultadoCopia r =
        CopiarConProgreso(QStringLiteral("Compactando la base de datos..."), [&](const AvisoCopia& aviso) {
            return CompactarBaseDatos(base, RutaPrograma(ArchivoTemporal), aviso);
        });
    // A failed compaction only warns: the upgrade itself has already succeeded.
    if (!r.correcto) MostrarMensajeAdvertencia(QStringLiteral("No se pudo compactar la base de datos: ") + r.error);
    MostrarMensajeInformacion(QStringLiteral("La base de datos se actualizó a la versión ") +
                              QString::number(VersionEsquemaActual) + QStringLiteral(" correctamente."));
    // A connection is opened again for the rest of the login.
    AbrirConexion();
    return true;
}

bool FrmLog::CrearPrimeraGestion(Conexion& db) {
    // The first gestion is the current year, and it is created only after two confirmations.
    const int anio = Hoy().year();
    const QString anioTexto = QString::number(anio);
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea crear la gestión ") + anioTexto + QStringLiteral("?"),
                                QStringLiteral("Que")))
        return false;
    if (!MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea crear la gestión ") + anioTexto +
                                    QStringLiteral(" en el Sistema PLUVA?"),
                                QStringLiteral("Exc")))
        return false;
    CrearGestionInicial(db, anio, Hoy());  // made already by another copy of the program: kept
    CargarGestion(db);
    return true;
}

// Reuses the MDI window if one exists. It starts either the updates process or the stage's
// restrictions, moves focus there and then closes the login window.
void FrmLog::Entrar(Camino camino, bool avisos) {
    VentanaActual = QStringLiteral("Mdi");
    FrmMdi* mdi = FrmMdi::Instancia();
    if (!mdi) mdi = new FrmMdi();
    mdi->show();
    if (camino == Camino::Actualizacion)
        mdi->Actualizacion();
    else
        AplicarRestriccion();
    mdi->PicSho()->setFocus();
    close();
    if (camino == Camino::Actualizacion)
        MostrarMensajeInformacion(QStringLiteral("¡Bienvenido! Estas en el proceso de actualizaciones del Sistema PLUVA."));
    // A pending upgrade takes precedence: the about window opens and the notices are skipped.
    if (ActualizacionPendiente) {
        CerrarConexion();
        mdi->AbrirVentana(QStringLiteral("AdmAce"));
        return;
    }
    if (avisos) MostrarAvisos();
    // The connection opened during the login, and by MostrarAvisos, is closed once the main window
    // is up.
    CerrarConexion();
}

// Stage 8, a closed gestion, is checked first, so it replaces the "concluded" notice. The
// concluded notice appears at stages 1 to 11 when today's year is later than the gestion's year.
void FrmLog::MostrarAvisos() {
    Conexion& db = AbrirConexion();
    if (RestriccionActual == 8)
        MostrarMensajeInformacion(QStringLiteral("La gestión ") + QString::number(GestionActual) +
                                  QStringLiteral(" esta cerrada, por favor abra la gestión ") +
                                  QString::number(GestionActual + 1) + QStringLiteral("."));
    else if (Hoy().year() > GestionActual && RestriccionActual >= 1 && RestriccionActual <= 11)
        MostrarMensajeInformacion(QStringLiteral("La gestión ") + QString::number(GestionActual) +
                                  QStringLiteral(" concluyó, por favor guarde los informes pendientes para cerrarla."));
    if (ExistenActualizacionesPendientes(db))
        MostrarMensajeAdvertencia(
            QStringLiteral("Existen listas de referencia desactualizadas, por favor instale las actualizaciones pendientes."));
}

void FrmLog::MostrarAyuda() {
    VentanaActual = QStringLiteral("Log");
    // The help window is made on first use and deletes itself when closed; if CrearVentana returns
    // null, nothing is shown.
    if (!ayuda_) {
        ayuda_ = CrearVentana(ClaveVentanaAyuda, nullptr);
        if (!ayuda_) return;
        ayuda_->setAttribute(Qt::WA_DeleteOnClose);
    }
    ayuda_->show();
    ayuda_->raise();
}

void FrmLog::mousePressEvent(QMouseEvent* evento) {
    // A right click anywhere on the form opens the fixed login menu at the cursor; the press is
    // then still passed on to the base class.
    if (evento->button() == Qt::RightButton)
        ElegirEnMenu(PropietarioMenu::Fijo, QStringLiteral("MnuIng"), evento->globalPosition().toPoint());
    QWidget::mousePressEvent(evento);
}

bool FrmLog::eventFilter(QObject* objeto, QEvent* evento) {
    // Catches F1 from the filtered controls and consumes it; every other event goes on to the
    // default handling.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
        MostrarAyuda();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace pluva
