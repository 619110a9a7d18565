/*
 * Opens periods in one of two modes, chosen by the window's key and fixed for its life. In the
 * next-period mode, "&Nuevo" asks the password and AbrirGestion loads a preparation into VfxGes
 * (closing and new period) and VfxInv (lots carried over); "&Aceptar" then goes to VentanaTarea's
 * own handler, while Verificar, Confirmar (with its backup) and Ejecutar test, confirm and rewrite
 * the database, and Terminado reports the result. In the closed-periods mode, "&Nuevo" lists the
 * closed periods, a click tests the row's archive, Delete and Insert remove or recover it, and
 * "&Aceptar" points the program's period globals at that archive. cerrar_ decides whether
 * "&Cancelar" closes the window or only locks it again.
 */
#include "admin/FrmAdmHerGes.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/listas_administracion.h"
#include "core/FrmOtrLog.h"
#include "core/otras_copias.h"
#include "core/ayudas.h"
#include "core/comprobacion.h"
#include "core/copia_progreso.h"
#include "core/carga.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "platform/grilla.h"
#include "platform/grilla_muestras.h"
#include "core/mensajes.h"
#include "core/respaldo.h"
#include "core/archivos.h"
#include "domain/establecimiento.h"
#include "core/rutas.h"
#include "platform/dialogos.h"
#include "platform/grilla.h"
#include "platform/grilla_muestras.h"
#include "platform/reloj.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// Twenty-two titles: the year's id, year, directory, date and state come first, and the seventeen
// counters after "Estado" are the columns PonerFila fills from column 5 on.
const QStringList kTitulosGes = {"Nº",    "Gestión", "Dirección", "Fecha", "Estado", "Med/E", "Med/N", "Ins/E",
                                 "Ins/N", "Rea/E",   "Rea/N",     "Pre.",  "Dia.",   "R/S",   "R/P",   "R/V",
                                 "Ent.",  "Pos.",    "Neg.",      "Dis.",  "Pac.",   "Ate."};
// One width per title in kTitulosGes, in the same order.
const std::vector<int> kAnchosGes = {400, 720, 1700, 1000, 1250, 720, 720, 720, 720, 720, 720,
                                     600, 600, 600,  600,  600,  600, 600, 600, 600, 600, 600};
// The lots carried into the new period, headed as the other lot grids; the supply's, the
// lot's, the source's and the programme's ids are kept (the carry-forward reads them) but
// not shown.
const QStringList kTitulosInv = {"SelId", "LotId", "Nº de Lote", "G", "N", "Fecha Vto.", "C./Unit.", "Saldo", "FinId", "PrgId"};
// A zero width hides a column, so only the lot number, the two SI/NO flags, the expiry, the unit
// cost and the balance show; ten entries, matching the ten values AbrirGestion writes per lot.
const std::vector<int> kAnchosInv = {0, 0, 1500, 800, 800, 1500, 1500, 1500, 0, 0};

// The tooltip of a column title: the counters are the closed-periods list's, three columns
// further on here (after the direction, the date and the state).
QString AyudaTitulo(int columna) { return AyudaColumnaGestiones(columna - 3); }

// Column 1 holds the year: AnioFila reads it back and the hover tooltip shows it. Counter i goes
// to column 5 + i, so counter 0 lands under "Med/E" and counter 16 under "Ate.".
void PonerFila(Grilla& g, int fila, const FilaGestion& f) {
    g.SetTextMatrix(fila, 0, QString::number(f.gesId));
    g.SetTextMatrix(fila, 1, QString::number(f.anio));
    g.SetTextMatrix(fila, 2, f.direccion);
    g.SetTextMatrix(fila, 3, f.fecha);
    g.SetTextMatrix(fila, 4, f.estado);
    for (int i = 0; i < ContadoresGestion; ++i) g.SetTextMatrix(fila, 5 + i, QString::number(f.contadores[i]));
}

// The period after the one in force, read from GestionActual at each call: with GestionActual 2023
// it gives "2024".
QString Siguiente() { return QString::number(GestionActual + 1); }

}  // namespace

// Everything about the mode is settled here from the key: the title, the image, the explanation
// text, the button captions and whether the lots grid shows.
FrmAdmHerGes::FrmAdmHerGes(const QString& clave, QWidget* padre) : VentanaTarea(clave, "FrmAdmHerGes", padre) {
    const bool cerradas = Cerradas();
    setWindowTitle(cerradas ? QStringLiteral("Administración > Herramientas > Abrir Gestiones Cerradas")
                            : QStringLiteral("Administración > Herramientas > Abrir Gestión ") + Siguiente());
    PicTit = CrearImagenTitulo(this, cerradas ? QStringLiteral("AdmHerGesCer.jpg") : QStringLiteral("AdmHerGesAbr.jpg"));
    LblTex = new QLabel(ExplicacionGestion(cerradas, GestionActual), this);
    LblTex->setObjectName(QStringLiteral("LblTex"));
    LblTex->setWordWrap(true);
    TxtGes = CajaInformativa(this, "TxtGes", 120, 24);
    VfxGes = CrearGrilla(this, "VfxGes");
    VfxInv = CrearGrilla(this, "VfxInv");
    FijarAnchoDisenado(VfxGes, kAnchosGes);
    // The archive's name and the date show whole, whatever the font makes of their widths.
    FijarMuestraColumna(*VfxGes, 2, QStringLiteral("\\bdPluva_0000.mdb"));
    FijarMuestraColumna(*VfxGes, 3, QStringLiteral("00/00/0000"));
    // The widest of the states a row shows ("Cerrada", "Activa", "Recuperada"...).
    FijarMuestraColumna(*VfxGes, 4, QStringLiteral("NO encontrada"));
    CrearBotones(cerradas ? QStringLiteral("Abrir gestiones cerradas.") : QStringLiteral("Abrir gestión ") + Siguiente() + QLatin1Char('.'));
    CmdNuevo = CrearBotonAyuda(this, "CmdNuevo", QStringLiteral("&Nuevo"),
                               cerradas ? QStringLiteral("Habilitar ventana para abrir una gestión cerrada.")
                                        : QStringLiteral("Habilitar ventana para abrir nueva gestión."));
    connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmHerGes::CmdNuevo_Click);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    raiz->addWidget(LblTex);
    auto* fila = new QHBoxLayout;
    fila->addWidget(TxtGes);
    fila->addStretch();
    raiz->addLayout(fila);
    raiz->addWidget(VfxGes, 1);
    raiz->addWidget(VfxInv, 2);
    // The closed-periods mode carries no lots, so its second grid stays hidden.
    VfxInv->setVisible(!cerradas);
    AgregarFilaBotones(raiz, {CmdNuevo, CmdAceptar, CmdCancelar});


    ConectarGrillaVentana(this, *VfxGes, true);
    VfxGes->setMouseTracking(true);
    // Only while the grid holds data rows: a data row's tooltip is its year, and the title row
    // (row 0) shows the help for the column under the mouse.
    connect(VfxGes, &QTableWidget::cellEntered, this, [this](int fila, int columna) {
        if (VfxGes->Rows() < 2) return;
        VfxGes->setToolTip(fila >= 1 ? VfxGes->TextMatrix(fila, 1) : AyudaTitulo(columna));
    });
    // In the closed-periods mode a click also re-tests the archive of the current row and writes
    // "Activa" or "NO encontrada" into it, which is the word TeclaGestion later checks.
    connect(VfxGes, &QTableWidget::cellClicked, this, [this] {
        if (VfxGes->Rows() < 2) return;
        SeleccionarPrimeraFila(*VfxGes);
        if (Cerradas()) ClicGestion();
    });
    // Needs a selected row. Enter only jumps to "&Aceptar" while that button is enabled, and
    // Delete or Insert only act in the closed-periods mode; the key is consumed so the grid does
    // not handle it as well.
    connect(VfxGes, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (!FilaSeleccionada(*VfxGes)) return;
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && CmdAceptar->isEnabled()) {
            VfxGes->ConsumirTecla();
            CmdAceptar->setFocus();
        } else if (Cerradas() && (tecla == Qt::Key_Delete || tecla == Qt::Key_Insert)) {
            VfxGes->ConsumirTecla();
            TeclaGestion(tecla);
        }
    });
    // The window starts locked, with "&Nuevo" as the only way in.
    Reiniciar();
    CmdNuevo->setFocus();
}

// The locked state: both grids emptied and VfxGes disabled, "&Aceptar" off, and cerrar_ true so
// the next "&Cancelar" closes the window.
void FrmAdmHerGes::Reiniciar() {
    TxtGes->clear();
    FijarColorFondo(TxtGes, ColorSombraBoton);
    LimpiarGrilla(*VfxGes, false);
    LimpiarGrilla(*VfxInv, false);
    DeshabilitarGrilla(*VfxGes);
    cerrar_ = true;
    CmdAceptar->setEnabled(false);
    CmdNuevo->setEnabled(true);
}

// Both grids empty, with their titles and widths.
void FrmAdmHerGes::VaciarGrillas() {
    LimpiarGrilla(*VfxGes, true);
    LimpiarGrilla(*VfxInv, true);
    ConfigurarEncabezadoGrilla(*VfxGes, kTitulosGes);
    ConfigurarAnchosGrilla(*VfxGes, kAnchosGes);
    ConfigurarEncabezadoGrilla(*VfxInv, kTitulosInv);
    ConfigurarAnchosGrilla(*VfxInv, kAnchosInv);
}

// A period was opened: the grid stays highlighted and locked, and only "&Cancelar" (which
// now closes the window) is left after the message.
void FrmAdmHerGes::MostrarAbierta(const QString& mensaje) {
    // cerrar_ is set true here so that the one button left closes the window instead of unlocking
    // it for a second run.
    FijarColorFondo(TxtGes, ColorAqua);
    ResaltarGrilla(*VfxGes);
    VfxGes->setEnabled(false);
    cerrar_ = true;
    CmdAceptar->setEnabled(false);
    CmdNuevo->setEnabled(false);
    MostrarMensajeInformacion(mensaje);
    FijarColorFondo(CmdCancelar, ColorAmarillo);
    CmdCancelar->setFocus();
}

// Only the key "AdmHerGesCer" selects the closed-periods mode; any other key gives the next-period
// mode.
bool FrmAdmHerGes::Cerradas() const { return Clave() == QLatin1String("AdmHerGesCer"); }

// Listing the closed periods asks no password; opening the next period goes through FrmOtrLog
// first, and a refused password leaves the window locked.
void FrmAdmHerGes::CmdNuevo_Click() {
    if (Cerradas()) {
        CargarGestionesCerradas();
        return;
    }
    if (MostrarFrmOtrLog(this)) AbrirGestion();
}

// PrepararApertura runs with today's date under the busy guard; if it fails nothing on screen
// changes. Without an open period the warning is shown and the window locks again.
void FrmAdmHerGes::AbrirGestion() {
    const bool hecho = Datos().Ocupado().Ejecutar([this](Conexion& db) { preparacion_ = PrepararApertura(db, Hoy()); });
    if (!hecho) return;
    VaciarGrillas();
    HabilitarGrilla(*VfxGes);
    TxtGes->setText(QStringLiteral(" Abrir gestión ") + Siguiente());
    if (!preparacion_.hayAbierta) {
        MostrarMensajeAdvertencia(QStringLiteral("El Sistema PLUVA no tiene gestiones cerradas."));
        Reiniciar();
        return;
    }
    // Title row plus two: row 1 is the period being closed and row 2 the new one, the rows whose
    // state column Terminado rewrites.
    VfxGes->SetRows(3);
    PonerFila(*VfxGes, 1, preparacion_.cierre);
    PonerFila(*VfxGes, 2, preparacion_.nueva);
    // One grid row per lot after the title row: four lots make five rows.
    VfxInv->SetRows(1 + static_cast<int>(preparacion_.lotes.size()));
    int fila = 1;
    for (const SaldoLoteCierre& l : preparacion_.lotes) {
        const QString valores[] = {QString::number(l.selId), QString::number(l.lotId), l.numero,
                                   l.generico ? QStringLiteral("SI") : QStringLiteral("NO"),
                                   l.nacional ? QStringLiteral("SI") : QStringLiteral("NO"), FechaATexto(l.vencimiento),
                                   l.costo, QString::number(l.saldo), QString::number(l.finId), QString::number(l.prgId)};
        for (int c = 0; c < 10; ++c) VfxInv->SetTextMatrix(fila, c, valores[c]);
        ++fila;
    }
    FijarColorFondo(TxtGes, ColorBlanco);
    // Unlocked: "&Cancelar" now locks the window again rather than closing it, and "&Aceptar" is
    // the highlighted next step.
    cerrar_ = false;
    CmdAceptar->setEnabled(true);
    CmdNuevo->setEnabled(false);
    FijarColorFondo(CmdAceptar, ColorAmarillo);
    CmdAceptar->setFocus();
}

void FrmAdmHerGes::CmdAceptar_Click() {
    // The yellow highlight is taken off before either path, since each path sets it again where
    // the user must retry.
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
    if (Cerradas())
        AbrirGestionCerrada();
    else
        VentanaTarea::CmdAceptar_Click();
}

// No dialog: the archive is always the path RutaArchivoGestion gives for the period in force.
QString FrmAdmHerGes::ElegirArchivo() { return RutaArchivoGestion(GestionActual); }

// ReporteCierreFaltante gives 0 when every closing report exists, or 1 to 3 to name the missing
// one, which picks the matching text; for example 2 completes the message with the REPES one. A
// database failure also refuses the opening.
bool FrmAdmHerGes::Verificar(QString&) {
    int falta = 0;
    if (!Datos().Ejecutar([&](Conexion& db) { falta = ReporteCierreFaltante(db, GestionActual); })) return false;
    if (falta == 0) return true;
    const char* textos[] = {"", " sin generar el (IMM) de diciembre.", " sin generar el (REPES) de diciembre.",
                            " sin generar el (CPT) del cuarto trimestre."};
    MostrarMensajeAdvertencia(QStringLiteral("No se puede abrir la gestión ") + Siguiente() + QString::fromUtf8(textos[falta]));
    return false;
}

// Every question must be answered yes, in order, and the backup must be saved before the last
// question is asked.
bool FrmAdmHerGes::Confirmar(const QString&) {
    const QString s = Siguiente();
    MostrarMensajeInformacion(QStringLiteral("Es importante que sepa que al abrir la gestión ") + s +
                              QStringLiteral(" se borraran todos los saldos de las distribuciones (Saldo Variable).\r"
                                             "Esto debido a que se debe inventariar todos los suministros existentes en "
                                             "el Establecimiento de Salud.\rUna vez regularizados los saldos se podrán "
                                             "realizar distribuciones en la nueva gestión."));
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea abrir la Gestión ") + s + QLatin1Char('?'), QStringLiteral("Que")))
        return false;
    if (!MostrarMensajePregunta(QStringLiteral("¿Esta totalmente seguro de abrir la gestión ") + s + QLatin1Char('?'),
                                QStringLiteral("Exc")))
        return false;
    if (!MostrarMensajePregunta(QStringLiteral("Antes de abrir la gestión ") + s +
                                    QStringLiteral(" es necesario que guarde un Back Up del Sistema PLUVA.\r¿Desea guardar "
                                                   "un Back Up del Sistema PLUVA?"),
                                QStringLiteral("Exc")))
        return false;
    // Success is read from respaldoGuardado_, which the backup's chooser and its end step set, not
    // from the return value.
    GuardarBackUpAntesAbrir();
    if (!respaldoGuardado_) return false;
    // Stops only when the user declines to continue and then confirms the cancellation; answering
    // no to both questions still opens the period.
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea continuar abriendo la gestión ") + s + QLatin1Char('?'),
                                QStringLiteral("Que")) &&
        MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea cancelar la apertura de la gestión ") + s +
                                   QLatin1Char('?'),
                               QStringLiteral("Exc")))
        return false;
    return true;
}

// The chooser is called here, before the task runs, so that a cancelled dialog ends with no backup
// and no progress window.
bool FrmAdmHerGes::GuardarBackUpAntesAbrir() {
    const QString s = Siguiente();
    Tarea respaldo;
    respaldo.elegir = [] {
        return ObtenerDialogos().GuardarArchivo(QStringLiteral("Guardar Back Up (Sistema PLUVA)"), FiltroRespaldo(),
                                                RutaPropuestaRespaldoApertura(GestionActual + 1, CodigoEstablecimiento));
    };
    // The extension is added before the existence test, so the question about replacing is asked
    // about the name that will really be written.
    respaldo.verificar = [](QString& ruta) {
        ruta = RutaRespaldoConExtension(ruta);
        return !QFileInfo::exists(ruta) ||
               MostrarMensajePregunta(QStringLiteral("Exite un Back Up con el mismo nombre.\r(") + QFileInfo(ruta).fileName() +
                                          QStringLiteral(").\r¿Desea remplazar el Back Up existente?"),
                                      QStringLiteral("Exc"));
    };
    respaldo.tituloProgreso = QStringLiteral("Guardando el Back Up...");
    QString compactacion;
    // GuardarRespaldo fills compactacion, and the end step only uses it to warn that the backup
    // was saved without compaction, not to fail.
    respaldo.ejecutar = [&compactacion](const QString& ruta, const AvisoCopia& aviso) {
        return GuardarRespaldo(ruta, RutaSeguridadApertura(GestionActual + 1, CodigoEstablecimiento), aviso, &compactacion);
    };
    respaldo.terminado = [&](const QString& ruta, const ResultadoCopia& r) {
        if (r.correcto) {
            AvisarSinCompactar(compactacion, QStringLiteral("El Back Up se guardó sin compactar."));
            respaldoGuardado_ = true;
            MostrarMensajeInformacion(QStringLiteral("El Back Up antes de abrir gestión ") + s +
                                      QStringLiteral(" se guardó correctamente."));
        } else {
            // Failure clears the flag, and Confirmar then stops the opening.
            respaldoGuardado_ = false;
            MostrarMensajeError(QStringLiteral("No se pudo guardar el Back Up (") + QFileInfo(ruta).fileName() +
                                QStringLiteral("); la gestión no se abrió.\n\n") + r.error);
        }
    };
    // A cancelled chooser: no backup.
    const QString elegido = respaldo.elegir();
    if (elegido.isEmpty()) {
        respaldoGuardado_ = false;
        return false;
    }
    // The chosen path is fixed so that the task does not show the dialog a second time.
    respaldo.elegir = [elegido] { return elegido; };
    return pluva::CorrerTarea(respaldo, this);
}

// Names the period being opened, for example "Abriendo Gestión 2024..." while 2023 is in force.
QString FrmAdmHerGes::TituloProgreso() const { return QStringLiteral("Abriendo Gestión ") + Siguiente() + QStringLiteral("..."); }

ResultadoCopia FrmAdmHerGes::Ejecutar(const QString& archivo, const AvisoCopia& aviso) {
    // Maps one step's own 0..100 progress onto its share of the whole: tramo(40, 20) at p = 50
    // reports 40 + 50 * 20 / 100 = 50. The steps take 0–20, 20–40, 40–60 and 80–95, and the values
    // 80 and 100 are also reported directly.
    const auto tramo = [&aviso](int desde, int ancho) {
        return [&aviso, desde, ancho](int p) { if (aviso) aviso(desde + p * ancho / 100); };
    };
    // Cleared so that a note left by an earlier attempt is not reported again for this one.
    errorCompactacion_.clear();
    // The opening rewrites the database file: this copy alone from the first copy to the
    // last compaction; refused, nothing is written.
    const AccesoExclusivo acceso;
    if (!acceso.Obtenido()) return CopiaNoHecha(acceso.Motivo());
    // The copies and compactions below work on the database file with the program's connection
    // closed and released.
    CerrarConexion();
    LiberarConexion();
    const QString base = RutaPrograma(ArchivoBaseDatos);
    // Every copy first, each checked; the database is not touched until they all stand.
    ResultadoCopia r = CopiarBaseDatos(base, RutaPrograma(ArchivoRespaldo), tramo(0, 20));
    if (!r.correcto) return r;
    // A failed compaction does not stop the opening: its message is only kept for Terminado to
    // report.
    const ResultadoCopia compactada = CompactarBaseDatos(base, RutaPrograma(ArchivoTemporal), tramo(20, 20));
    if (!compactada.correcto) errorCompactacion_ = compactada.error;
    // Remembered so that a failed opening removes only an archive that this attempt created, and
    // never one that was already there.
    const bool archivoPrevio = QFileInfo::exists(archivo);
    r = CopiarBaseDatos(base, archivo, tramo(40, 20));
    if (!r.correcto) return r;
    // The counters of the closing row go into the opening, as the grid showed them.
    AperturaGestion a;
    a.anio = GestionActual;
    a.gesIdCierre = preparacion_.cierre.gesId;
    a.contadores = preparacion_.cierre.contadores;
    a.gesIdNueva = preparacion_.nueva.gesId;
    a.hoy = Hoy();
    a.usuId = UsuarioActual;
    try {
        Conexion& db = AbrirConexion();
        AbrirSiguienteGestion(db, a);
        CerrarConexion();
    } catch (const ErrorBaseDatos& e) {
        CerrarConexion();
        // The database is as it was: the archive of this attempt goes too.
        if (!archivoPrevio) QFile::remove(archivo);
        r = ResultadoCopia{};
        r.error = e.Mensaje();
        return r;
    }
    if (aviso) aviso(80);
    LiberarConexion();
    // A second compaction after the rewrite; its error is kept only when the first compaction left
    // none, so the earlier message wins.
    const ResultadoCopia otra = CompactarBaseDatos(base, RutaPrograma(ArchivoTemporal), tramo(80, 15));
    if (!otra.correcto && errorCompactacion_.isEmpty()) errorCompactacion_ = otra.error;
    {
        // The period data is loaded again from the rewritten database.
        Conexion& db = AbrirConexion();
        CargarGestion(db);
        CerrarConexion();
    }
    if (aviso) aviso(100);
    r = ResultadoCopia{};
    r.correcto = true;
    return r;
}

// On failure "&Aceptar" stays available and highlighted, so the opening can be tried again from
// the same screen.
void FrmAdmHerGes::Terminado(const QString& archivo, const ResultadoCopia& resultado) {
    if (!resultado.correcto) {
        MostrarMensajeError(QStringLiteral("No se pudo abrir la gestión ") + Siguiente() +
                            QStringLiteral("; la base de datos quedó como estaba.\n(") + QFileInfo(archivo).fileName() +
                            QStringLiteral(")\n\n") + resultado.error);
        FijarColorFondo(CmdAceptar, ColorAmarillo);
        CmdAceptar->setFocus();
        return;
    }
    AvisarSinCompactar(errorCompactacion_, QStringLiteral("La gestión ") + QString::number(GestionActual) +
                                               QStringLiteral(" se abrió sin compactar la base de datos."));
    // Rows 1 and 2 are the closing and new periods that AbrirGestion wrote.
    VfxGes->SetTextMatrix(1, 4, QStringLiteral("Cerrada"));
    VfxGes->SetTextMatrix(2, 4, QStringLiteral("Abierta"));
    MostrarAbierta(QStringLiteral("La gestión ") + QString::number(GestionActual) +
                   QStringLiteral(" se abrió correctamente."));
}

// cerrar_ tells apart a locked or finished window, which closes, from an unlocked one, which only
// locks again.
void FrmAdmHerGes::CmdCancelar_Click() {
    if (cerrar_) {
        Cerrar();
        return;
    }
    Reiniciar();
}

// ---------------------------------------------------------------- closed periods

void FrmAdmHerGes::CargarGestionesCerradas() {
    // An empty list still unlocks the window, with only the title row; "&Aceptar" then refuses
    // because no row is selected.
    std::vector<FilaGestion> filas;
    if (!Datos().Ejecutar([&](Conexion& db) { filas = ListarGestionesCerradas(db); })) return;
    TxtGes->clear();
    VaciarGrillas();
    if (filas.empty()) MostrarMensajeAdvertencia(QStringLiteral("El Sistema PLUVA no tiene gestiones cerradas."));
    VfxGes->SetRows(1 + static_cast<int>(filas.size()));
    // Period i goes to grid row i + 1, below the title row.
    for (int i = 0; i < static_cast<int>(filas.size()); ++i) PonerFila(*VfxGes, i + 1, filas[i]);
    FijarColorFondo(TxtGes, ColorBlanco);
    HabilitarGrilla(*VfxGes);
    cerrar_ = false;
    CmdAceptar->setEnabled(true);
    CmdNuevo->setEnabled(false);
    FijarColorFondo(CmdAceptar, ColorAmarillo);
    CmdAceptar->setFocus();
}

// The year of the current row as written in column 1; text that is not a number gives 0.
int FrmAdmHerGes::AnioFila() const { return VfxGes->TextMatrix(VfxGes->Row(), 1).toInt(); }

// Column 4 takes the new state and the box repeats it, for example "Abrir gestión 2019 (Base de
// datos Activa)".
void FrmAdmHerGes::MostrarEstadoFila(const QString& estado) {
    VfxGes->SetTextMatrix(VfxGes->Row(), 4, estado);
    TxtGes->setText(QStringLiteral("Abrir gestión ") + QString::number(AnioFila()) + QStringLiteral(" (Base de datos ") +
                    estado + QLatin1Char(')'));
}

void FrmAdmHerGes::ClicGestion() {
    // The archive is always the program folder's "bdPluva_<year>.mdb", whatever GesDir says.
    MostrarEstadoFila(QFileInfo::exists(RutaArchivoGestion(AnioFila())) ? QStringLiteral("Activa")
                                                                         : QStringLiteral("NO encontrada"));
}

// Delete acts only on a row marked "Activa" and Insert only on one marked "NO encontrada"; rows in
// any other state, such as "Eliminada" or "Recuperada", ignore both keys.
void FrmAdmHerGes::TeclaGestion(int tecla) {
    const QString estado = VfxGes->TextMatrix(VfxGes->Row(), 4);
    const QString y = QString::number(AnioFila());
    if (tecla == Qt::Key_Delete && estado == QLatin1String("Activa")) {
        MarcarSeleccionRoja(*VfxGes);
        if (MostrarMensajePregunta(QStringLiteral("¿Desea eliminar la base de datos de la gestión ") + y + QLatin1Char('?'),
                                   QStringLiteral("Que")) &&
            MostrarMensajePregunta(QStringLiteral("¿Esta totalmente seguro de eliminar la base de datos de la gestión ") + y +
                                       QLatin1Char('?'),
                                   QStringLiteral("Exc"))) {
            // Deleting needs both answers and then the password; after a refused password the
            // function returns without reselecting the first row.
            if (MostrarFrmOtrLog(this)) EliminarBaseDatos();
            return;
        }
        SeleccionarPrimeraFila(*VfxGes);
        VfxGes->setFocus();
    } else if (tecla == Qt::Key_Insert && estado == QLatin1String("NO encontrada")) {
        MarcarSeleccionAmarilla(*VfxGes);
        if (MostrarMensajePregunta(QStringLiteral("¿Desea recuperar la base de datos de la gestión ") + y + QLatin1Char('?'),
                                   QStringLiteral("Que")))
            RecuperarBaseDatos();
        SeleccionarPrimeraFila(*VfxGes);
        VfxGes->setFocus();
    }
}

// A file that is already gone counts as removed; EliminarDiarios and the "Eliminada" state follow
// in both cases.
void FrmAdmHerGes::EliminarBaseDatos() {
    const QString archivo = RutaArchivoGestion(AnioFila());
    if (QFileInfo::exists(archivo) && !QFile::remove(archivo)) {
        MostrarMensajeError(QStringLiteral("No se pudo eliminar la base de datos de la gestión ") +
                            QString::number(AnioFila()) + QStringLiteral(".\n(") + QFileInfo(archivo).fileName() +
                            QStringLiteral(")."));
        SeleccionarPrimeraFila(*VfxGes);
        return;
    }
    EliminarDiarios(archivo);
    MostrarEstadoFila(QStringLiteral("Eliminada"));
    SeleccionarPrimeraFila(*VfxGes);
    MostrarMensajeInformacion(QStringLiteral("La base de datos se eliminó correctamente."));
    VfxGes->setFocus();
}

namespace {
// The progress title shared by recovery and opening, for example "Verificando la base de datos de
// la gestión 2019...".
QString TituloVerificacion(int anio) {
    return QStringLiteral("Verificando la base de datos de la gestión ") + QString::number(anio) + QStringLiteral("...");
}
}  // namespace

void FrmAdmHerGes::RecuperarBaseDatos() {
    const int anio = AnioFila();
    const QString ruta = ObtenerDialogos().AbrirArchivo(QStringLiteral("Recuperar (Gestión Cerrada)"),
                                                        QStringLiteral("Gestión Cerrada (*.plv)"), QString());
    // A cancelled dialog ends the recovery with nothing changed.
    if (ruta.isEmpty()) return;
    const QString nombre = QFileInfo(ruta).fileName();
    RevisionArchivoGestion r;
    // The chosen file's copy in the program folder is what is checked and put in place.
    CopiaTraida traida;
    {
        // The code and the version are read into locals before the check starts, and the check
        // uses those values.
        const QString codigo = CodigoEstablecimiento;
        const int version = VersionBaseDatos;
        if (!ComprobarConProgreso(TituloVerificacion(anio),
                                  [&] { r = TraerArchivoGestion(ruta, anio, codigo, version, traida); }, this)) {
            // A check that did not finish leaves nothing behind: the copy brought in is discarded.
            traida.Descartar();
            return;
        }
    }
    // A rejected file is reported as a warning or an error, depending on the kind of rejection,
    // and the row keeps its state.
    if (r.rechazo != RechazoArchivoGestion::Ninguno) {
        const QString m = MensajeRechazoArchivo(r, anio, nombre);
        RechazoEsAdvertencia(r.rechazo) ? MostrarMensajeAdvertencia(m) : MostrarMensajeError(m);
        return;
    }
    CmdCancelar->setFocus();
    // Only versions 15 through 18 are offered an update to VersionBaseDatos: for example 17 asks
    // the question, while 14 or 19 do not.
    const bool antigua = r.version >= 15 && r.version <= 18;
    if (antigua && !MostrarMensajePregunta(QStringLiteral("El archivo seleccionado no corresponde a la versión del Sistema "
                                                          "PLUVA.\n¿Desea que el Sistema PLUVA actualice el archivo de la "
                                                          "versión ") +
                                               QString::number(r.version) + QStringLiteral(" a la ") +
                                               QString::number(VersionBaseDatos) + QLatin1Char('?'),
                                           QStringLiteral("Exc")))
        return;
    ResultadoCopia copia;
    // The file is placed under the busy guard; when the guard does not run, the function stops
    // without a message.
    const bool corrida = Datos().Ocupado().Proteger([&] {
        copia = CopiarConProgreso(
            QStringLiteral("Copiando la base de datos de la gestión ") + QString::number(anio) + QStringLiteral("..."),
            [&](const AvisoCopia& aviso) { return ColocarArchivoGestion(traida, anio, r.version, aviso); }, this);
    });
    if (!corrida) return;
    if (!copia.correcto) {
        MostrarMensajeError(QStringLiteral("No se pudo recuperar la base de datos de la gestión ") + QString::number(anio) +
                            QStringLiteral(".\n(") + nombre + QStringLiteral(").\n\n") + copia.error);
        return;
    }
    if (antigua)
        MostrarMensajeInformacion(QStringLiteral("El archivo se actualizó a la versión ") + QString::number(VersionBaseDatos) +
                                  QStringLiteral(" correctamente."));
    MostrarEstadoFila(QStringLiteral("Recuperada"));
    MostrarMensajeInformacion(QStringLiteral("La base de datos se recuperó correctamente."));
}

// Returns false when the check did not complete; only then is revision left unfilled.
bool FrmAdmHerGes::RevisarConProgreso(const QString& ruta, int anio, Comprobacion comprobacion,
                                      RevisionArchivoGestion& revision) {
    const QString codigo = CodigoEstablecimiento;
    const int version = VersionBaseDatos;
    return ComprobarConProgreso(TituloVerificacion(anio),
                                [&] { revision = RevisarArchivoGestion(ruta, anio, codigo, version, comprobacion); }, this);
}

// Like the placing step in RecuperarBaseDatos, but it starts from a path on disk rather than from
// a brought copy; used to update an archive where it stands.
bool FrmAdmHerGes::ColocarConProgreso(const QString& origen, int anio, int version, ResultadoCopia& copia) {
    return Datos().Ocupado().Proteger([&] {
        copia = CopiarConProgreso(
            QStringLiteral("Copiando la base de datos de la gestión ") + QString::number(anio) + QStringLiteral("..."),
            [&](const AvisoCopia& aviso) { return ColocarArchivoGestion(origen, anio, version, aviso); }, this);
    });
}

void FrmAdmHerGes::AbrirGestionCerrada() {
    // Needs at least one data row and a selected row.
    if (VfxGes->Rows() < 2 || !FilaSeleccionada(*VfxGes)) {
        MostrarMensajeAdvertencia(QStringLiteral("Seleccione la gestión que desea abrir."));
        return;
    }
    const int anio = AnioFila();
    const QString y = QString::number(anio);
    const QString archivo = RutaArchivoGestion(anio);
    // The file is tested here, whatever the row's word says: a missing or damaged archive
    // is refused without touching the period the program works in.
    if (!QFileInfo::exists(archivo)) {
        MostrarMensajeError(QStringLiteral("La base de datos de la gestión ") + y + QStringLiteral(" no pudo ser encontrada."));
        return;
    }
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea abrir la información de la gestión ") + y + QLatin1Char('?'),
                                QStringLiteral("Que"))) {
        FijarColorFondo(CmdAceptar, ColorAmarillo);
        CmdAceptar->setFocus();
        return;
    }
    // The full check once (the archive made from a checked file, or its first opening), then
    // the quick one while the file stays as it was.
    const Comprobacion comprobacion = ArchivoGestionComprobado(anio) ? Comprobacion::Rapida : Comprobacion::Completa;
    RevisionArchivoGestion r;
    if (!RevisarConProgreso(archivo, anio, comprobacion, r)) {
        FijarColorFondo(CmdAceptar, ColorAmarillo);
        CmdAceptar->setFocus();
        return;
    }
    // A damaged archive stops here, before any note is written or any global changes.
    if (r.danado) {
        MostrarMensajeError(QStringLiteral("La Base de Datos de esta gestión esta dañada."));
        return;
    }
    // Without the note (its file could not be written) the next opening checks it fully again.
    if (r.rechazo == RechazoArchivoGestion::Ninguno && comprobacion == Comprobacion::Completa)
        AnotarArchivoGestionComprobado(anio);
    // This name is used both in the rejection messages and, with ';' added, as the closed-period
    // path.
    const QString nombre = DireccionArchivoGestion(anio);
    if (r.rechazo != RechazoArchivoGestion::Ninguno) {
        const QString m = MensajeRechazoArchivo(r, anio, nombre);
        RechazoEsAdvertencia(r.rechazo) ? MostrarMensajeAdvertencia(m) : MostrarMensajeError(m);
        SeleccionarPrimeraFila(*VfxGes);
        return;
    }
    // An older archive is updated where it stands, and only if the user agrees.
    if (r.version >= 15 && r.version <= 18) {
        if (!MostrarMensajePregunta(QStringLiteral("El archivo seleccionado no corresponde a la versión del Sistema PLUVA.\n"
                                                   "¿Desea que el Sistema PLUVA actualice el archivo de la versión ") +
                                        QString::number(r.version) + QStringLiteral(" a la ") +
                                        QString::number(VersionBaseDatos) + QLatin1Char('?'),
                                    QStringLiteral("Exc"))) {
            SeleccionarPrimeraFila(*VfxGes);
            VfxGes->setFocus();
            return;
        }
        ResultadoCopia copia;
        if (!ColocarConProgreso(archivo, anio, r.version, copia)) return;
        if (!copia.correcto) {
            MostrarMensajeError(QStringLiteral("No se pudo actualizar la base de datos de la gestión ") + y +
                                QStringLiteral(".\n\n") + copia.error);
            return;
        }
        MostrarMensajeInformacion(QStringLiteral("El archivo se actualizó a la versión ") + QString::number(VersionBaseDatos) +
                                  QStringLiteral(" correctamente."));
    }
    // The closed-period mode, kept only when the archive answers.
    const bool modo = ModoGestionCerrada;
    // The four globals are saved so that a failed load can put the program back on the period it
    // was using.
    const QString ruta = RutaGestionCerrada;
    const int gestion = GestionActual, etapa = RestriccionActual;
    CerrarConexion();
    LiberarConexion();
    // The program switches to the archive: closed-period mode, its path, its year and restriction
    // 12, all before loading from it.
    ModoGestionCerrada = true;
    RutaGestionCerrada = nombre + QLatin1Char(';');
    GestionActual = anio;
    RestriccionActual = 12;
    // The establishment and the names of the financing sources are read from the archive; a
    // verdict from CargarEstablecimiento is shown but does not stop the load.
    const bool cargado = Datos().Ejecutar([](Conexion& db) {
        if (const Veredicto aviso = CargarEstablecimiento(db)) MostrarRechazo(*aviso);
        CargarNombresFuentes(db);
    });
    if (!cargado) {
        // Loading failed: all four globals go back to their earlier values and the window stays as
        // it was.
        LiberarConexion();
        ModoGestionCerrada = modo;
        RutaGestionCerrada = ruta;
        GestionActual = gestion;
        RestriccionActual = etapa;
        return;
    }
    // The window locks with only "&Cancelar" left; the message tells the user that going back to
    // the current period needs leaving the system and entering again.
    MostrarAbierta(QStringLiteral("La información de la gestión ") + y +
                   QStringLiteral(" se abrió correctamente.\n\nNOTA:\nPara volver a la gestión actual, debe "
                                  "salir del sistema he ingresar nuevamente."));
}

} // namespace pluva
