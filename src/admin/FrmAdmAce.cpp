/*
 * Implements the "about" window: system and database versions, a fixed build stamp and the list of
 * schema updates coloured by state, exportable as a report. New, in a session that may write, asks
 * for the password, saves a safety copy and repairs the database. After the load it warns of
 * overflowed values left and offers to correct lots with negative balances. reparado_,
 * reparacion_, lotes_ and correccion_ carry that run's results and are reset on each New. When an
 * upgrade is pending as the window opens, it runs after showing: safety copy, upgrade in one
 * transaction, reload of the globals, then compaction.
 */
#include "admin/FrmAdmAce.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/FrmOtrLog.h"
#include "core/carga.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/copia_progreso.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "domain/establecimiento.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "reports/escritor.h"
#include "schema/actualizaciones.h"
#include "schema/esquema.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// Five columns; the id column and the empty last one get zero width in kAnchosActualizaciones.
const QStringList kTitulosActualizaciones = {QStringLiteral("NroAct"), QStringLiteral("Lista de Actualizaciones"),
                                             QStringLiteral("   Actual"), QStringLiteral(" Necesita"), QString()};
const std::vector<int> kAnchosActualizaciones = {0, 12150, 1300, 1300, 0};

// Ten columns; the last three are filled only once a correction has run (see MostrarLotes).
const QStringList kTitulosLotes = {QStringLiteral("Código"),      QStringLiteral("Suministro"),
                                   QStringLiteral("Lote"),        QStringLiteral("Vencimiento"),
                                   QStringLiteral("Fuente"),      QStringLiteral("Programa"),
                                   QStringLiteral("Saldo"),       QStringLiteral("Ajuste (+)"),
                                   QStringLiteral("Compensado (-)"), QStringLiteral("Sin compensar")};
const std::vector<int> kAnchosLotes = {900, 4600, 1300, 1150, 900, 1000, 800, 1050, 1400, 1300};

const QString kLeyendaActualizaciones = QStringLiteral(
    "Blanco: (Actualizado)\nNaranja: (Falta Actualizar)\nRojo: (Urgente Actualizar)");

// How many overflowed values the warning names one by one.
constexpr int kPendientesNombrados = 12;

// Sources 1 to 3 show their loaded names; any other id shows as its number, so 5 gives "5".
QString NombreFuente(int finId) {
    switch (finId) {
    case 1: return NombreFuente1;
    case 2: return NombreFuente2;
    case 3: return NombreFuente3;
    default: return QString::number(finId);
    }
}

} // namespace

QString FrmAdmAce::SelloCompilacion() {
    return QStringLiteral("Domingo 01 de Septiembre de 2019 (19:27) - 1024x768");
}

FrmAdmAce::FrmAdmAce(const QString& clave, QWidget* padre) : VentanaLista(clave, "FrmAdmAce", padre) {
    setWindowTitle(QStringLiteral("Administración > Acerca del Sistema PLUVA"));
    // Read once, as the window loads: the login asks for the upgrade through it.
    actualizar_ = ActualizacionPendiente;

    // PicTit may come back null, which is why the layout checks it before adding it.
    PicTit = CrearImagenTitulo(this, QStringLiteral("AdmAce.jpg"));
    TxtVer = CajaInformativa(this, "TxtVer", 100, 12);
    TxtBas = CajaInformativa(this, "TxtBas", 100, 6);
    TxtFch = CajaInformativa(this, "TxtFch", 100, 46);
    VfxAct = CrearGrilla(this, "VfxAct");
    LblLot = new QLabel(QStringLiteral("Lotes con saldos negativos:"), this);
    LblLot->setObjectName(QStringLiteral("LblLot"));
    VfxLot = CrearGrilla(this, "VfxLot");
    CrearBotones();

    auto* datos = new QGridLayout;
    AgregarRotulada(datos, QStringLiteral("Versión del Sistema:"), TxtVer, 0, 0);
    AgregarRotulada(datos, QStringLiteral("Versión de la Base de Datos:"), TxtBas, 0, 2);
    AgregarRotulada(datos, QStringLiteral("Compilación:"), TxtFch, 0, 4);
    datos->setColumnStretch(6, 1);
    auto* raiz = new QVBoxLayout(this);
    if (PicTit) raiz->addWidget(PicTit);
    raiz->addLayout(datos);
    raiz->addWidget(VfxAct, 2);
    raiz->addWidget(LblLot);
    raiz->addWidget(VfxLot, 1);
    AgregarFilaBotones(raiz, {CmdNuevo, CmdImprimir, CmdCancelar});
    // The design width is fixed from the column widths before the grid is first cleared.
    FijarAnchoDisenado(VfxAct, kAnchosActualizaciones);
    LimpiarGrilla(*VfxAct, false);
    LimpiarGrilla(*VfxLot, false);
    // The lots label and grid stay hidden until MostrarLotes shows them.
    LblLot->hide();
    VfxLot->hide();

    InstalarFoco(VfxAct);
    // Enter on the updates grid moves focus to Print when Print is enabled. The key is consumed so
    // the grid does not act on it too.
    connect(VfxAct, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && CmdImprimir->isEnabled()) {
            VfxAct->ConsumirTecla();
            CmdImprimir->setFocus();
        }
    });
    ConectarGrillaVentana(this, *VfxAct, true, [] { return kLeyendaActualizaciones; });
    ConectarGrillaVentana(this, *VfxLot, true);

    // The boxes only show: painted by state, never enabled for typing.
    FijarCampos({TxtVer, TxtBas, TxtFch}, {});
    AgregarGrilla(VfxAct);
    Iniciar();
    // The upgrade runs once the window is on screen (its copy and results shown over it).
    if (actualizar_) QTimer::singleShot(0, this, &FrmAdmAce::CargaActualizacion);
}

// Called after the grid is cleared, so the header and widths are set up fresh each time.
void FrmAdmAce::ConfigurarGrillaActualizaciones() {
    ConfigurarEncabezadoGrilla(*VfxAct, kTitulosActualizaciones);
    ConfigurarAnchosGrilla(*VfxAct, kAnchosActualizaciones);
}

// Clears first, so each MostrarLotes rebuilds the lots list from scratch.
void FrmAdmAce::ConfigurarGrillaLotes() {
    LimpiarGrilla(*VfxLot, true);
    ConfigurarEncabezadoGrilla(*VfxLot, kTitulosLotes);
    ConfigurarAnchosGrilla(*VfxLot, kAnchosLotes);
}

// The database and system versions are loaded into the globals before the boxes show them.
// pendientes is true for the ordinary load and false after an upgrade; only with true is the first
// row's text set to black.
void FrmAdmAce::MostrarInformacion(Conexion& db, bool pendientes) {
    CargarVersionBaseDatos(db);
    CargarVersionSistema(db);
    TxtVer->setText(VersionSistema);
    TxtBas->setText(QString::number(VersionBaseDatos));
    TxtFch->setText(SelloCompilacion());
    LimpiarGrilla(*VfxAct, true);
    ConfigurarGrillaActualizaciones();
    const std::vector<FilaActualizacion> filas = ListarActualizaciones(db);
    std::vector<QStringList> celdas;
    for (const FilaActualizacion& f : filas)
        celdas.push_back({QString::number(f.id), f.nombre, FechaMostrada(f.instalada), FechaMostrada(f.requerida), QString()});
    AgregarFilas(*VfxAct, celdas);
    const std::vector<ColorVB> colores = ColoresActualizaciones(filas, pendientes);
    // The i-th colour goes to grid row i + 1; white rows keep their default look.
    for (std::size_t i = 0; i < colores.size(); ++i)
        if (colores[i] != ColorBlanco) ColorearFila(*VfxAct, static_cast<int>(i) + 1, colores[i], false);
    if (pendientes) ColorearTextoFila(*VfxAct, 1, ColorNegro);
}

bool FrmAdmAce::Cargar(Conexion& db) {
    MostrarInformacion(db, true);
    return true;
}

void FrmAdmAce::CmdNuevo_Click() {
    // Ignored while the list is already active.
    if (Estado() == EstadoLista::Activa) return;
    // Clears the previous run's repair, lots and correction, so warnings and lists from an earlier
    // New do not show again.
    reparado_ = false;
    reparacion_ = {};
    lotes_.clear();
    correccion_ = {};
    // A session that may only read sees the information; any other repairs first, after
    // the password and a safety copy.
    bool escribe = false;
    // If the session check itself fails to run, nothing loads.
    if (!Datos().Ejecutar([&](Conexion& db) { escribe = !VerificarSesionReparacion(db); })) return;
    if (escribe) {
        // A cancelled password or a failed repair stops here, before the list loads.
        if (!MostrarFrmOtrLog(this)) return;
        if (!Reparar()) return;
    }
    VentanaLista::CmdNuevo_Click();
}

// Copies the database file to seguridad with a progress window; copiar chooses the copy routine.
// On failure the error message ends with sinHacer, such as "no se revisó ni se reparó", and false
// is returned.
bool FrmAdmAce::GuardarSeguridad(const QString& seguridad, CopiaSeguridad copiar, const QString& sinHacer) {
    const ResultadoCopia copia = CopiarConProgreso(
        QStringLiteral("Copiando la base de datos..."),
        [&](const AvisoCopia& aviso) { return copiar(RutaPrograma(ArchivoBaseDatos), seguridad, aviso); }, this);
    if (copia.correcto) return true;
    MostrarMensajeError(QStringLiteral("No se pudo guardar la copia de seguridad ") + QDir::toNativeSeparators(seguridad) +
                        QStringLiteral("; la base de datos ") + sinHacer + QStringLiteral(". ") + copia.error);
    return false;
}

bool FrmAdmAce::Reparar() {
    if (!GuardarSeguridad(RutaSeguridadReparacion(Ahora(), CodigoEstablecimiento), GuardarSeguridadReparacion,
                          QStringLiteral("no se revisó ni se reparó")))
        return false;
    ResultadoReparacion r;
    // The result is kept, and reparado_ set, only when the repair ran. reparado_ gates both
    // AvisarPendientes and OfrecerCorreccion.
    if (!Datos().Ocupado().Ejecutar([&](Conexion& db) { r = RepararBaseDatos(db); })) return false;
    reparacion_ = std::move(r);
    reparado_ = true;
    return true;
}

void FrmAdmAce::Cargado() {
    AvisarPendientes();
    // Closed by the December report (stage 8): the lots are neither counted nor corrected.
    if (reparado_ && RestriccionActual != 8) OfrecerCorreccion();
}

void FrmAdmAce::AvisarPendientes() {
    // Nothing to say when no repair ran or every overflowed value was recalculated.
    if (!reparado_ || reparacion_.pendientes.empty()) return;
    const auto& p = reparacion_.pendientes;
    QString texto = QStringLiteral("Quedan (") + QString::number(p.size()) +
                    QStringLiteral(") valores desbordados (################) que no se pudieron recalcular; "
                                   "corríjalos en sus registros:");
    // Names at most kPendientesNombrados values. For example, 15 pending give 12 lines, then "… y
    // 3 más.".
    for (std::size_t i = 0; i < p.size() && i < kPendientesNombrados; ++i)
        texto += QStringLiteral("\n") + p[i].tabla + QStringLiteral(", ") + QString::number(p[i].id) +
                 QStringLiteral(", ") + p[i].columna;
    if (p.size() > kPendientesNombrados)
        texto += QStringLiteral("\n… y ") + QString::number(p.size() - kPendientesNombrados) + QStringLiteral(" más.");
    MostrarMensajeAdvertencia(texto);
}

void FrmAdmAce::OfrecerCorreccion() {
    // Filled locally, so a failed search leaves lotes_ as New left it, empty.
    std::vector<LoteNegativo> lotes;
    if (!Datos().Ocupado().Ejecutar([&](Conexion& db) { lotes = BuscarLotesNegativos(db); })) return;
    lotes_ = std::move(lotes);
    if (lotes_.empty()) return;
    // The lots show before the question, so the user sees what would be corrected.
    MostrarLotes();
    // Answering no keeps the list shown, with the three result columns empty.
    if (!MostrarMensajePregunta(QStringLiteral("¡Hay (") + QString::number(lotes_.size()) +
                                    QStringLiteral(") lotes con saldos negativos!\n\n¿Desea que el sistema PLUVA corrija "
                                                   "estos lotes mediante ajustes positivos y negativos?"),
                                QStringLiteral("Exc")))
        return;
    ResultadoCorreccion r;
    // The correction is dated today; on failure the list stays as first shown.
    if (!Datos().Ocupado().Ejecutar([&](Conexion& db) { r = CorregirLotesNegativos(db, lotes_, Hoy()); })) return;
    correccion_ = std::move(r);
    // Shown again, now with raised, compensated and pending amounts.
    MostrarLotes();
    const int cortos = correccion_.LotesIncompletos();
    if (cortos == 0) {
        MostrarMensajeInformacion(QStringLiteral("La corección se realizó correctamente."));
        return;
    }
    MostrarMensajeAdvertencia(QStringLiteral("La corrección se registró, pero (") + QString::number(cortos) +
                              QStringLiteral(") lotes no se compensaron por completo: no hay saldo suficiente en otros "
                                             "lotes del suministro de la misma fuente y programa. Vea la columna "
                                             "\"Sin compensar\" de la lista de lotes."));
}

void FrmAdmAce::MostrarLotes() {
    ConfigurarGrillaLotes();
    std::vector<QStringList> filas;
    // Result i pairs with lot i; lots beyond the results get empty result cells.
    const bool corregido = !correccion_.lotes.empty();
    for (std::size_t i = 0; i < lotes_.size(); ++i) {
        const LoteNegativo& l = lotes_[i];
        QStringList fila{l.codigo, l.suministro, l.numero, FechaMostrada(l.vencimiento), NombreFuente(l.finId), l.programa,
                         QString::number(l.saldo)};
        if (corregido && i < correccion_.lotes.size()) {
            const ResultadoLoteNegativo& r = correccion_.lotes[i];
            fila << QString::number(r.levantado) << QString::number(r.compensado) << QString::number(r.Pendiente());
        } else {
            fila << QString() << QString() << QString();
        }
        filas.push_back(fila);
    }
    AgregarFilas(*VfxLot, filas);
    HabilitarGrilla(*VfxLot);
    // Lots left with a pending remainder are painted orange.
    if (corregido)
        for (std::size_t i = 0; i < correccion_.lotes.size(); ++i)
            if (correccion_.lotes[i].Pendiente() > 0) ColorearFila(*VfxLot, static_cast<int>(i) + 1, ColorNaranja, false);
    LblLot->show();
    VfxLot->show();
}

// Exports the updates grid from row 13 of the template, with the three boxes' texts as header
// values; the connection is not used.
void FrmAdmAce::Imprimir(Conexion&) {
    ReporteGrilla reporte;
    reporte.plantilla = QStringLiteral("\\Reportes\\AdmAce.kvx");
    reporte.filaInicial = 13;
    reporte.encabezado = true;
    reporte.clave = QStringLiteral("AdmAce");
    reporte.proteger = true;
    reporte.valores[0] = TxtVer->text();
    reporte.valores[1] = TxtBas->text();
    reporte.valores[2] = TxtFch->text();
    ExportarReporteGrilla(*VfxAct, reporte);
}

// Hides the lots grid again, so only a new run shows it.
void FrmAdmAce::Vaciar() {
    TxtVer->clear();
    TxtBas->clear();
    TxtFch->clear();
    LimpiarGrilla(*VfxAct, false);
    LimpiarGrilla(*VfxLot, false);
    LblLot->hide();
    VfxLot->hide();
}

void FrmAdmAce::CmdCancelar_Click() {
    CancelarAdministracion();
}

void FrmAdmAce::CargaActualizacion() {
    const int version = VersionBaseDatos;
    // For example, version 14 is left alone, as is a database already at VersionEsquemaActual.
    if (version < 15 || version >= VersionEsquemaActual) return;  // nothing to upgrade: the ordinary load
    // A checked copy of the database as it is comes first: without it nothing is upgraded.
    if (!GuardarSeguridad(RutaSeguridadActualizacion(Ahora(), CodigoEstablecimiento), GuardarSeguridadActualizacion,
                          QStringLiteral("no se actualizó")))
        return;
    // The upgrade is one transaction: a failure leaves the database as it was.
    bool actualizada = false;
    // Holds the establishment check's verdict, shown after the transaction ends.
    Veredicto aviso;
    Datos()
        .Ocupado()
        .SiError([](const ErrorBaseDatos& e) {
            MostrarMensajeError(QStringLiteral("No se pudo actualizar la base de datos; quedó como estaba. ") + e.Mensaje());
        })
        .Ejecutar([&](Conexion& db) {
            // When the upgrade reports false, the reloads are skipped and the window is not
            // activated.
            actualizada = ActualizarBaseDatos(db, version, GestionActual);
            if (!actualizada) return;
            // The globals are reloaded from the upgraded database, so the window shows the new
            // versions without the ordinary load.
            CargarGestion(db);
            CargarRestriccion(db);
            aviso = CargarEstablecimiento(db);
            CargarNombresFuentes(db);
            MostrarInformacion(db, false);
        });
    // Stops when the upgrade reported false or never ran.
    if (!actualizada) return;
    if (aviso) MostrarRechazo(*aviso, this);
    // Set directly: the information was already shown inside the transaction.
    FijarEstado(EstadoLista::Activa);
    // The compaction needs the file let go; its failure is told on its own.
    LiberarConexion();
    const QString base = RutaPrograma(ArchivoBaseDatos);
    const ResultadoCopia compactacion = CopiarConProgreso(
        QStringLiteral("Compactando la base de datos..."),
        [&](const AvisoCopia& avance) { return CompactarBaseDatos(base, RutaPrograma(ArchivoTemporal), avance); }, this);
    // A failed compaction is only warned of; the upgrade stands and its success message follows.
    if (!compactacion.correcto)
        MostrarMensajeAdvertencia(QStringLiteral("No se pudo compactar la base de datos: ") + compactacion.error);
    MostrarMensajeInformacion(QStringLiteral("La base de datos se actualizó a la versión ") +
                              QString::number(VersionEsquemaActual) + QStringLiteral(" correctamente."));
}

} // namespace pluva
