/*
 * Drives the backup window through three states: locked until Nuevo, unlocked while the user picks
 * saving or restoring, and done after a success. Aceptar sets restaurar_ and hands over to the
 * inherited task, which calls ElegirArchivo, Verificar, Confirmar, Ejecutar and Terminado in turn.
 * Each of those callbacks branches on restaurar_, so the flag must be set before the base
 * CmdAceptar_Click runs. On the restore road Verificar leaves a checked copy in traida_, Ejecutar
 * restores from that copy, and AbrirBackUp discards it once the task returns. A successful restore
 * adopts the restored session, may upgrade a backup of versions 15 to 18, and then terminates the
 * program.
 */
#include "files/FrmAdmHerBac.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/FrmOtrLog.h"
#include "core/ayudas.h"
#include "core/carga.h"
#include "core/contexto.h"
#include "core/mensajes.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "domain/establecimiento.h"
#include "files/ventana_abrir_respaldo.h"
#include "files/respaldos.h"
#include "platform/dialogos.h"
#include "platform/escritorio.h"
#include "platform/reloj.h"
#include "schema/base_respaldo.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// File name without its folder, so messages show the chosen file rather than its whole path.
QString Nombre(const QString& ruta) { return QFileInfo(ruta).fileName(); }

// Example: "dir/a.plv" gives "\n(a.plv).", a line break and then the name in parentheses with a
// full stop, appended after a message's first sentence.
QString EntreParentesis(const QString& ruta) { return QStringLiteral("\n(") + Nombre(ruta) + QStringLiteral(")."); }

}  // namespace

// Builds the widgets and their grid: each option's radio button sits beside its box, with its
// explanation below both. The window then starts locked, so only Nuevo works.
FrmAdmHerBac::FrmAdmHerBac(const QString& clave, QWidget* padre) : VentanaTarea(clave, "FrmAdmHerBac", padre) {
    setWindowTitle(QStringLiteral("Administración > Herramientas > Back Up (Sistema PLUVA)"));
    CrearBotones(QStringLiteral("Guardar/Abrir un Back Up (Sistema PLUVA)."));
    CmdNuevo = CrearBotonAyuda(this, "CmdNuevo", QStringLiteral("&Nuevo"),
                               QStringLiteral("Habilitar ventana para guardar/abrir un Back Up (Sistema PLUVA)."));
    connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmHerBac::CmdNuevo_Click);

    OptGua = new QRadioButton(QStringLiteral("&Guardar Back Up"), this);
    OptGua->setObjectName(QStringLiteral("OptGua"));
    OptAbr = new QRadioButton(QStringLiteral("&Abrir Back Up"), this);
    OptAbr->setObjectName(QStringLiteral("OptAbr"));
    TxtGua = CajaInformativa(this, "TxtGua", 60, 40);
    TxtAbr = CajaInformativa(this, "TxtAbr", 60, 40);
    LblTex1 = new QLabel(QStringLiteral("Esta opción le permite realizar Back Up (Copia de seguridad) del Sistema PLUVA en "
                                        "cualquier momento. \r Este Back Up es una copia completa y exacta de la base de "
                                        "datos que tiene el sistema en el momento de realizar el Back Up."),
                         this);
    LblTex1->setObjectName(QStringLiteral("LblTex1"));
    LblTex2 = new QLabel(QStringLiteral("Esta opción le permite realizar la restauración del Sistema PLUVA en cualquier "
                                        "momento con un Back Up realizado con anterioridad. \r Esta restauración es una "
                                        "copia completa y exacta de la información guardada en la creación de un Back Up."),
                         this);
    LblTex2->setObjectName(QStringLiteral("LblTex2"));
    // Both explanations wrap at a minimum width, and rows 1 and 3 get minimum heights below so the
    // wrapped text has room.
    for (QLabel* l : {LblTex1, LblTex2}) {
        l->setWordWrap(true);
        l->setMinimumWidth(TwipsAPixeles(6500));
    }

    auto* raiz = new QVBoxLayout(this);
    auto* rejilla = new QGridLayout;
    rejilla->addWidget(OptGua, 0, 0);
    rejilla->addWidget(TxtGua, 0, 1);
    rejilla->addWidget(LblTex1, 1, 0, 1, 2);
    rejilla->addWidget(OptAbr, 2, 0);
    rejilla->addWidget(TxtAbr, 2, 1);
    rejilla->addWidget(LblTex2, 3, 0, 1, 2);
    rejilla->setRowMinimumHeight(1, TwipsAPixeles(700));
    rejilla->setRowMinimumHeight(3, TwipsAPixeles(700));
    raiz->addLayout(rejilla);
    raiz->addStretch();
    AgregarFilaBotones(raiz, {CmdAceptar, CmdNuevo, CmdCancelar});

    // A click on either radio button refills the boxes so that only the chosen one holds a prompt.
    connect(OptGua, &QRadioButton::clicked, this, [this] { ElegirOpcion(OptGua); });
    connect(OptAbr, &QRadioButton::clicked, this, [this] { ElegirOpcion(OptAbr); });
    // While "&Aceptar" has the focus, G chooses to save and A to open.
    ConectarTeclas(CmdAceptar, [this](int tecla) {
        // Acts only while the option is enabled, that is, in the unlocked state. Checking a button
        // by code does not emit clicked, so ElegirOpcion is called directly; any other key returns
        // false.
        if (tecla == Qt::Key_G && OptGua->isEnabled()) {
            OptGua->setChecked(true);
            ElegirOpcion(OptGua);
            return true;
        }
        if (tecla == Qt::Key_A && OptAbr->isEnabled()) {
            OptAbr->setChecked(true);
            ElegirOpcion(OptAbr);
            return true;
        }
        return false;
    });
    FijarEstado(Estado::Bloqueado);
    CmdNuevo->setFocus();
}

// The radio buttons and Aceptar are enabled only when unlocked, and Nuevo only when not, so Nuevo
// restarts both the locked and the done state. Done keeps the boxes' texts and paints them aqua,
// and locked empties them in the shadow color. Unlocked leaves the boxes as they are, which lets
// CmdNuevo_Click paint them white beforehand.
void FrmAdmHerBac::FijarEstado(Estado estado) {
    estado_ = estado;
    const bool libre = estado == Estado::Desbloqueado;
    for (QRadioButton* o : {OptGua, OptAbr}) o->setEnabled(libre);
    CmdAceptar->setEnabled(libre);
    CmdNuevo->setEnabled(!libre);
    if (estado == Estado::Hecho) {
        PintarControles({TxtGua, TxtAbr}, ColorAqua);
        return;
    }
    if (estado == Estado::Bloqueado) VaciarOpciones(ColorSombraBoton);
}

// Neither option chosen, and both boxes empty in `color`.
void FrmAdmHerBac::VaciarOpciones(ColorVB color) {
    for (QRadioButton* o : {OptGua, OptAbr}) {
        // A checked auto-exclusive radio button cannot be unchecked by setChecked(false), so
        // exclusivity is switched off around the call and back on afterwards.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    TxtGua->clear();
    TxtAbr->clear();
    PintarControles({TxtGua, TxtAbr}, color);
}

// Both boxes are cleared and whitened first, so switching options never leaves the other box's
// prompt or yellow behind.
void FrmAdmHerBac::ElegirOpcion(QRadioButton* opcion) {
    TxtGua->clear();
    TxtAbr->clear();
    PintarControles({TxtGua, TxtAbr}, ColorBlanco);
    QLineEdit* caja = opcion == OptGua ? TxtGua : TxtAbr;
    caja->setText(opcion == OptGua ? QStringLiteral("Guardar un archivo de respaldo (*.plv)")
                                   : QStringLiteral("Abrir un archivo de respaldo (*.plv)"));
    FijarColorFondo(caja, ColorAmarillo);
    // Focus moves to Aceptar only when it is enabled; a G or A pressed on Aceptar arrives here
    // with Aceptar already enabled.
    if (CmdAceptar->isEnabled()) CmdAceptar->setFocus();
}

// Loads the facility through the data connection and shows the verdict when loading returned one.
// It runs on Nuevo and again before each road starts.
void FrmAdmHerBac::RecargarEstablecimiento() {
    Datos().Ejecutar([](Conexion& db) {
        if (const Veredicto aviso = CargarEstablecimiento(db)) MostrarRechazo(*aviso);
    });
}

// Clears the boxes with white rather than the locked shadow before unlocking, since FijarEstado
// leaves the boxes alone when unlocking.
void FrmAdmHerBac::CmdNuevo_Click() {
    RecargarEstablecimiento();
    VaciarOpciones(ColorBlanco);
    FijarEstado(Estado::Desbloqueado);
    OptGua->setFocus();
}

void FrmAdmHerBac::CmdAceptar_Click() {
    if (!OptGua->isChecked() && !OptAbr->isChecked()) {
        MostrarMensajeAdvertencia(QStringLiteral("Seleciones una opción de Back Up."));
        return;
    }
    // Aceptar returns to the plain button face while a road runs; every stop that lets the user
    // try again paints it yellow once more.
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
    // Saving needs no confirmation at this point; the question about replacing a file comes in
    // Verificar.
    if (OptGua->isChecked()) {
        RecargarEstablecimiento();
        restaurar_ = false;
        VentanaTarea::CmdAceptar_Click();
        return;
    }
    // Restoring asks first, and a refusal only paints Aceptar yellow again. After that the
    // password window must return true before the restore road starts.
    if (!MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea abrir un Back Up del Sistema PLUVA?"),
                                QStringLiteral("Exc"))) {
        FijarColorFondo(CmdAceptar, ColorAmarillo);
        return;
    }
    if (MostrarFrmOtrLog(this)) AbrirBackUp();
}

// Public so the restore can start once the password window has been passed. restaurar_ is set
// before the base task runs because every callback branches on it.
void FrmAdmHerBac::AbrirBackUp() {
    RecargarEstablecimiento();
    restaurar_ = true;
    VentanaTarea::CmdAceptar_Click();
    // Whatever ended the road, no checked copy waits in the program folder.
    traida_.Descartar();
}

// A restore opens an existing file with no proposed name. A save proposes a name built from the
// last login date, the facility code and today's date.
QString FrmAdmHerBac::ElegirArchivo() {
    if (restaurar_)
        return ObtenerDialogos().AbrirArchivo(QStringLiteral("Abrir Back Up (Sistema PLUVA)"), FiltroRespaldo(), QString());
    return ObtenerDialogos().GuardarArchivo(
        QStringLiteral("Guardar Back Up (Sistema PLUVA)"), FiltroRespaldo(),
        NombrePropuestoRespaldo(FechaUltimoIngreso, CodigoEstablecimiento, Hoy()));
}

// archivo is changed in place: on a save it gains the backup extension, and that is the path the
// task goes on with. An existing file is replaced only if the user agrees. On a restore the check
// fills r and the copy in traida_; the version is kept even when the file is refused.
bool FrmAdmHerBac::Verificar(QString& archivo) {
    if (!restaurar_) {
        archivo = RutaRespaldoConExtension(archivo);
        return !QFileInfo::exists(archivo) ||
               MostrarMensajePregunta(QStringLiteral("Exite un Back Up con el mismo nombre.\n(") + Nombre(archivo) +
                                          QStringLiteral(")\n¿Desea remplazar el Back Up existente?"),
                                      QStringLiteral("Exc"));
    }
    RevisionRespaldo r;
    const bool aceptado = VerificarRespaldoElegido(archivo, VersionBaseDatos, this, r, traida_, CodigoEstablecimiento);
    versionRespaldo_ = r.version;
    // Stopped by the user (the check, or the question about another facility's file): Aceptar
    // waits again; a refused file was said why.
    if (!aceptado && (r.cancelada || r.Valido())) FijarColorFondo(CmdAceptar, ColorAmarillo);
    return aceptado;
}

// Only the restore road asks a last question. Refusing discards the checked copy and lets Aceptar
// wait again, while accepting moves focus to Cancelar for the run.
bool FrmAdmHerBac::Confirmar(const QString& archivo) {
    if (!restaurar_) return true;
    const bool si = ConfirmarRespaldoElegido(archivo);
    if (!si) {
        traida_.Descartar();
        FijarColorFondo(CmdAceptar, ColorAmarillo);
    }
    else CmdCancelar->setFocus();
    return si;
}

QString FrmAdmHerBac::TituloProgreso() const {
    return restaurar_ ? QStringLiteral("Abriendo el Back Up...") : QStringLiteral("Guardando el Back Up...");
}

// A save writes the backup with an empty second argument and keeps any compaction failure in
// errorCompactacion_ for Terminado. A restore gets an empty safety path when the chosen file is
// itself a safety copy, and otherwise gets one built from the current time and the facility code.
// seguridadEscrita_ receives where the safety copy went.
ResultadoCopia FrmAdmHerBac::Ejecutar(const QString& archivo, const AvisoCopia& aviso) {
    if (!restaurar_) {
        CmdCancelar->setFocus();
        return GuardarRespaldo(archivo, QString(), aviso, &errorCompactacion_);
    }
    const QString seguridad = EsCopiaSeguridad(archivo)
                                  ? QString()
                                  : RutaSeguridadRestauracion(Ahora(), CodigoEstablecimiento);
    // The copy checked before the questions, not the chosen path read again.
    const ResultadoCopia r = RestaurarRespaldo(traida_, seguridad, aviso, &seguridadEscrita_);
    // The checked copy is dropped right after the restore, whatever the result.
    traida_.Descartar();
    return r;
}

// On a save, failure reports the file and the reason and lets Aceptar wait again. Success warns
// when compaction failed, marks the window done and hands focus to Cancelar.
void FrmAdmHerBac::Terminado(const QString& archivo, const ResultadoCopia& resultado) {
    if (!restaurar_) {
        if (!resultado.correcto) {
            MostrarMensajeError(QStringLiteral("No se pudo guardar el Back Up.") + EntreParentesis(archivo) +
                                QStringLiteral("\n\n") + resultado.error);
            FijarColorFondo(CmdAceptar, ColorAmarillo);
            CmdAceptar->setFocus();
            return;
        }
        AvisarSinCompactar(errorCompactacion_, QStringLiteral("El Back Up se guardó sin compactar."));
        FijarEstado(Estado::Hecho);
        TxtGua->setText(QStringLiteral("Back Up Guardado."));
        MostrarMensajeInformacion(QStringLiteral("El Back Up se guardó correctamente."));
        FijarColorFondo(CmdCancelar, ColorAmarillo);
        CmdCancelar->setFocus();
        return;
    }
    if (!resultado.correcto) {
        // Nothing was replaced unless the copy took its place and then failed its probe; the
        // safety copy then holds the database as it was.
        if (resultado.reemplazado)
            MostrarMensajeError(MensajeRespaldoColocadoSinAbrir(archivo, seguridadEscrita_, resultado.error));
        else
            MostrarMensajeError(QStringLiteral("No se pudo abrir el Back Up; la información actual del Sistema PLUVA no "
                                               "se modificó.") +
                                EntreParentesis(archivo) + QStringLiteral("\n\n") + resultado.error);
        // On either kind of failure Aceptar waits again; the window stays unlocked and the program
        // keeps running.
        FijarColorFondo(CmdAceptar, ColorAmarillo);
        CmdAceptar->setFocus();
        return;
    }
    // The session takes the restored database's period, stage and user: the installation
    // account of a new installation becomes the facility's user of the highest id.
    Datos().Ejecutar([](Conexion& db) { TomarSesionRestaurada(db); });
    // Done state: the boxes turn aqua, the options are disabled and Nuevo is enabled.
    FijarEstado(Estado::Hecho);
    TxtAbr->setText(QStringLiteral("Back Up Abierto."));
    MostrarMensajeInformacion(QStringLiteral("La información contenida en el Back Up se abrió correctamente."));
    // An upgrade is offered only for backups of versions 15 through 18; any other version is left
    // as restored. A database error during the upgrade goes to the SiError handler, and hecho
    // stays false because it is set only after ActualizarRespaldo returns.
    if (versionRespaldo_ >= 15 && versionRespaldo_ <= 18 &&
        MostrarMensajePregunta(QStringLiteral("El Back Up que abrió no corresponde a la versión del Sistema PLUVA.\n"
                                              "¿Desea que el Sistema PLUVA actualice la Base de Datos de la versión ") +
                                   QString::number(versionRespaldo_) + QStringLiteral(" a la ") +
                                   QString::number(VersionBaseDatos) + QStringLiteral("?"),
                               QStringLiteral("Exc"))) {
        bool hecho = false;
        QString compactacion;
        Datos().SiError([](const ErrorBaseDatos& e) {
                   MostrarMensajeError(QStringLiteral("No se pudo actualizar la base de datos; quedó como estaba en el "
                                                      "Back Up.\n\n") +
                                       e.Mensaje());
               })
            .Proteger([&] {
                compactacion = ActualizarRespaldo(versionRespaldo_);
                hecho = true;
            });
        if (hecho) {
            AvisarSinCompactar(compactacion, QStringLiteral("La base de datos se actualizó sin compactar."));
            MostrarMensajeInformacion(QStringLiteral("La base de datos se actualizó a la versión ") +
                                      QString::number(VersionBaseDatos) + QStringLiteral(" correctamente."));
        }
    }
    // The next login reads the rest of the restored database (its facility, the user's own
    // preferences).
    MostrarMensajeInformacion(QStringLiteral("El Sistema PLUVA se cerrará; por favor ingrese nuevamente al sistema."));
    // Terminates with code 0 after every successful restore, whether or not the upgrade ran or
    // succeeded.
    ObtenerEscritorio().Terminar(0);
}

// In the unlocked state Cancelar only returns to locked, reloading the source names first. In the
// locked or done state it closes the window, through Cerrar when RestriccionActual is nonzero and
// through close() when it is zero.
void FrmAdmHerBac::CmdCancelar_Click() {
    if (estado_ == Estado::Desbloqueado) {
        Datos().Ejecutar([](Conexion& db) { CargarNombresFuentes(db); });
        FijarEstado(Estado::Bloqueado);
        CmdNuevo->setFocus();
        return;
    }
    if (RestriccionActual != 0)
        Cerrar();
    else
        close();
    // Once the window is closed, the work connection is asked about pending updates and the user
    // is warned if any exist, so every close from this branch ends with that check.
    bool pendientes = false;
    Trabajo().Ejecutar([&](Conexion& db) { pendientes = ExistenActualizacionesPendientes(db); });
    if (pendientes)
        MostrarMensajeAdvertencia(QStringLiteral("¡El Sistema PLUVA no tiene las actualizaciones necesarias para su "
                                                 "correcto funcionamiento!\n\nVea actualizaciones en:\n"
                                                 "Administración > Acerca del Sistema PLUVA o presione (F11)."));
}

} // namespace pluva
