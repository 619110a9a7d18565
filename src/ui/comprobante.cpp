/*
 * Implements the voucher frame's shared behaviour: it makes the common controls, routes key
 * presses from the editor's inputs, the buttons and the grid to one handler, and tracks the line
 * editor's situation (idle, new line or correction) alongside the document's line hooks.
 * ValidarLinea records the checked line's colour and target row and raises `agregando_`; the next
 * LineasCambiadas consumes them to colour that row, scroll, recompute the total and close the
 * editor. The save runs through CmdAceptar_Click: colours reset, the form's checks, its questions
 * in order, then one save inside a Trabajo before the window turns to the saved state.
 */
#include "ui/comprobante.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "core/ayudas.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/fechas_reglas.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "platform/selector_fecha.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/modales.h"

namespace pluva {

namespace {

// Both the main Return key and the keypad Enter count.
bool EsEnter(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }

// A control's key presses and focus gains, handed to the window; a key the window acts on
// goes no further.
class FiltroComprobante : public QObject {
public:
    // Parented to the watched control, so the filter goes when the control does; either callback
    // may be left empty.
    FiltroComprobante(QWidget* control, std::function<bool(int)> tecla, std::function<void()> foco = {})
        : QObject(control), control_(control), tecla_(std::move(tecla)), foco_(std::move(foco)) {}

protected:
    // Focus gains are reported but never consumed; only the key callback's answer decides whether
    // a key is swallowed.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto != control_) return false;
        if (evento->type() == QEvent::FocusIn && foco_) foco_();
        if (evento->type() == QEvent::KeyPress && tecla_) {
            const auto* k = static_cast<QKeyEvent*>(evento);
            // Ctrl and Alt chords pass untouched, so the window's shortcuts still reach their
            // controls.
            if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
            return tecla_(k->key());
        }
        return false;
    }

private:
    QWidget* control_;
    std::function<bool(int)> tecla_;
    std::function<void()> foco_;
};

}  // namespace

// The open-period check runs first and alone; the two database checks share one unit of work, and
// the month gate is asked only when the date check passed. A failed unit of work counts as
// refused. Example: date fine, month closed leaves `fecha` empty and `mes` set, so only the month
// warning shows, "Aceptar" turns yellow and the result is true.
bool FechaDocumentoRechazada(QWidget* ventana, SelectorFecha* dtpFch, QPushButton* cmdAceptar) {
    if (ValidarFechaGestion(dtpFch)) return true;
    Veredicto fecha, mes;
    if (!Trabajo(ventana).Ejecutar([&](Conexion& db) {
            fecha = VerificarFechaMovimiento(db, dtpFch);
            if (!fecha) mes = VerificarMesMovimiento(db, dtpFch->Fecha());
        }))
        return true;
    if (fecha) MostrarRechazo(*fecha);
    if (mes) {
        MostrarRechazo(*mes);
        FijarColorFondo(cmdAceptar, ColorAmarillo);
        cmdAceptar->setFocus();
    }
    return fecha || mes;
}

void MostrarParte(QLineEdit* caja, const ParteElegida& parte) {
    caja->setText(parte.texto);
    FormatearEstadoRegistro(caja, parte.completo);
}

// Any text at all, even blanks, counts as a chosen party.
bool ParteVacia(QLineEdit* caja, QPushButton* boton, const QString& mensaje) {
    if (!caja->text().isEmpty()) return false;
    MostrarMensajeAdvertencia(mensaje);
    boton->setFocus();
    return true;
}

// Null controls are skipped, so a later setStretch index counts only the controls actually added.
QHBoxLayout* AgregarFila(QVBoxLayout* raiz, std::initializer_list<QWidget*> controles) {
    auto* h = new QHBoxLayout;
    for (QWidget* w : controles)
        if (w) h->addWidget(w, qobject_cast<QLabel*>(w) ? 0 : 1);
    raiz->addLayout(h);
    return h;
}

// Links each control to the next; a list of fewer than two sets nothing.
void OrdenTabulacion(const QList<QWidget*>& orden) {
    for (int i = 0; i + 1 < orden.size(); ++i) QWidget::setTabOrder(orden[i], orden[i + 1]);
}

// With all boxes given, index 1 is CmdSuministro (kept to its own width) and index 3 the name box,
// which takes four shares; a null box shifts these indices.
QHBoxLayout* VentanaComprobante::AgregarFilaSuministro(QVBoxLayout* raiz, QLineEdit* txtCod, QLineEdit* txtSel,
                                                       QLineEdit* txtCos, QLineEdit* txtSal) {
    QHBoxLayout* fila = AgregarFila(raiz, {Etiqueta(this, "Suministro:"), CmdSuministro, txtCod, txtSel,
                                           Etiqueta(this, "C./Val.:"), txtCos, Etiqueta(this, "Saldo:"), txtSal});
    fila->setStretch(1, 0);
    fila->setStretch(3, 4);
    return fila;
}

void VentanaComprobante::AgregarFilaObservacion(QVBoxLayout* raiz, QLineEdit* txtObs) {
    // Index 1 is the observation box, four shares against TxtTot's one.
    AgregarFila(raiz, {Etiqueta(this, "Observación:"), txtObs, Etiqueta(this, "Total (Bs.):"), TxtTot})->setStretch(1, 4);
}

void VentanaComprobante::InstalarObservacion(QLineEdit* txtObs, QWidget* siguiente) {
    InstalarFiltro(txtObs, FiltrarTexto, true);
    InstalarFoco(txtObs, siguiente);
    MostrarAyudaObservacion(txtObs, QStringLiteral("OBS"));
}

void VentanaComprobante::AgregarBotones(QVBoxLayout* raiz) {
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {CmdAceptar, CmdNuevo, CmdCancelar}) botones->addWidget(b);
    raiz->addLayout(botones);
}

// CrearBotones must run before AlPresionar below, which hooks CmdNuevo and CmdCancelar; CmdAgregar
// gets its key filter later, in FijarComprobante.
VentanaComprobante::VentanaComprobante(const QString& clave, const char* nombre, QWidget* padre)
    : VentanaDocumento(clave, nombre, padre) {
    CmdSuministro = CrearBoton(this, "CmdSuministro", QStringLiteral("..."));
    CmdAgregar = CrearBoton(this, "CmdAgregar", QStringLiteral("Agregar"));
    TxtTot = CrearTexto(this, "TxtTot", 20);
    TxtTot->setReadOnly(true);
    TxtTot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TxtTot->setEnabled(false);
    CrearBotones();
    InstalarFoco(CmdSuministro);
    InstalarAyuda(CmdSuministro, QStringLiteral("SSU"));
    InstalarAyuda(CmdAgregar, QStringLiteral("AG1"));
    connect(CmdAgregar, &QPushButton::clicked, this, [this] { AgregarLinea(); });
    // The supply picker hands its choice back through ReceptorSuministro.
    connect(CmdSuministro, &QPushButton::clicked, this, [this] { ElegirSuministro(); });
    for (QWidget* w : std::initializer_list<QWidget*>{CmdSuministro, CmdNuevo, CmdCancelar}) AlPresionar(w);
}

// The situation is read before Tecla runs, because Delete can close the editor (QuitarLinea calls
// CerrarEditor) and the consume decision must rest on the state the key was pressed in.
void VentanaComprobante::AlPresionar(QWidget* control) {
    control->installEventFilter(new FiltroComprobante(control, [this, control](int tecla) {
        const SituacionLinea s = situacion_;
        Tecla(control, tecla);
        // Esc, Delete and F-keys the frame acted on are consumed; anything else goes on.
        if (tecla == Qt::Key_Escape) return control != CmdNuevo && control != CmdCancelar;
        if (tecla == Qt::Key_Delete) return s == SituacionLinea::Correccion;
        return tecla == Qt::Key_F2 || tecla == Qt::Key_F5;
    }));
}

// CmdAgregar counts as part of the editor, so Esc and Delete there act as in the inputs; Esc on
// "Nuevo" or "Cancelar" does nothing here.
void VentanaComprobante::Tecla(QWidget* control, int tecla) {
    const bool enEditor = std::find(entradas_.begin(), entradas_.end(), control) != entradas_.end() || control == CmdAgregar;
    if (tecla == Qt::Key_Escape && (enEditor || control == CmdSuministro)) {
        CancelarSuministro();
    } else if (tecla == Qt::Key_Delete && enEditor && situacion_ == SituacionLinea::Correccion) {
        EliminarSuministro();
    } else if (tecla == Qt::Key_F2 && control == CmdSuministro) {
        // Row 0 is the title row, so the grid takes the focus only when it holds at least one
        // line.
        if (GrillaLineas() && GrillaLineas()->Rows() > 1) GrillaLineas()->setFocus();
    } else if (tecla == Qt::Key_F5 && (control == CmdNuevo || control == CmdCancelar)) {
        // Right after a save (the grid is aqua) F5 prints the saved voucher.
        if (GrillaLineas() && GrillaLineas()->BackColorSel() == ColorAqua) ImprimirComprobante();
    }
}

// `entradas_` keeps the inputs without CmdAgregar, while the Enter chain handed to FijarLineas
// ends on it; the grid's filter has no key callback and only watches focus.
void VentanaComprobante::FijarComprobante(Grilla* grilla, std::vector<QWidget*> editor, std::vector<QWidget*> cajas) {
    entradas_ = editor;
    cajas_ = std::move(cajas);
    std::vector<QWidget*> cadena = std::move(editor);
    cadena.push_back(CmdAgregar);
    FijarLineas(grilla, cadena);
    for (QWidget* w : cadena) AlPresionar(w);
    grilla->installEventFilter(new FiltroComprobante(grilla, {}, [this] {
        // Clicking into the grid while a line is corrected gives the correction up.
        if (situacion_ == SituacionLinea::Correccion) CancelarSuministro();
    }));
    connect(grilla, &Grilla::TeclaPresionada, this, [this, grilla](int tecla, Qt::KeyboardModifiers) {
        if (tecla != Qt::Key_F2) return;
        // F2 is consumed even when CmdSuministro is disabled and the focus stays put.
        grilla->ConsumirTecla();
        if (CmdSuministro->isEnabled()) CmdSuministro->setFocus();
    });
    connect(grilla, &QTableWidget::cellDoubleClicked, this, [this](int, int) { CorregirSuministro(); });
}

// ---- the line editor

void VentanaComprobante::ColorearSuministro(ColorVB color) { PintarControles(cajas_, color); }

void VentanaComprobante::HabilitarSuministro(bool habilitar) { HabilitarControles(entradas_, habilitar); }

void VentanaComprobante::CalcularTotal() {
    if (GrillaLineas()) TxtTot->setText(SumarColumnaFormato(*GrillaLineas(), ColumnaTotal()));
}

void VentanaComprobante::ElegirSuministro() { MostrarVentanaModal(QStringLiteral("OtrLisSel"), this); }

// With no `foco` and no inputs the focus is left where it is.
void VentanaComprobante::AbrirLineaNueva(QWidget* foco) {
    situacion_ = SituacionLinea::Nueva;
    HabilitarSuministro(true);
    CmdAgregar->setEnabled(true);
    if (!foco && !entradas_.empty()) foco = entradas_.front();
    if (foco) foco->setFocus();
}

// The situation stays Correccion here, so ValidarLinea still targets the corrected row;
// CmdSuministro is not re-enabled.
void VentanaComprobante::AbrirLineaSobreCorreccion(QWidget* foco) {
    if (situacion_ != SituacionLinea::Correccion) {
        AbrirLineaNueva(foco);
        return;
    }
    HabilitarSuministro(true);
    CmdAgregar->setEnabled(true);
    if (!foco && !entradas_.empty()) foco = entradas_.front();
    if (foco) foco->setFocus();
}

void VentanaComprobante::CerrarEditor() {
    situacion_ = SituacionLinea::Inactiva;
    LimpiarSuministro();
    VaciarEditor();
    ColorearSuministro(ColorSombraBoton);
    HabilitarSuministro(false);
    // The picker button is enabled only while the document is open for editing.
    CmdSuministro->setEnabled(Estado() == EstadoRegistro::Edicion);
    CmdAgregar->setEnabled(false);
    FijarColorFondo(CmdAgregar, ColorCaraBoton);
}

// A grid without even its title row is left alone; whether a correction was open is read before
// CerrarEditor resets it.
void VentanaComprobante::CancelarSuministro() {
    Grilla* g = GrillaLineas();
    if (!g || g->Rows() == 0) return;
    const bool correccion = situacion_ == SituacionLinea::Correccion;
    CerrarEditor();
    HabilitarGrilla(*g);
    if (correccion) {
        g->setFocus();
        // The focus may have reached the grid already while the editor was disabled: a
        // line is chosen again either way, so Enter takes it back.
        SeleccionarPrimeraFila(*g);
    } else {
        CmdSuministro->setFocus();
    }
}

void VentanaComprobante::EliminarSuministro() {
    Grilla* g = GrillaLineas();
    // Needs a data row; the title row is never removed.
    if (!g || g->Rows() < 2) return;
    // Outside a correction the current row is clamped to 1. Example: Row() of 0 removes row 1.
    const int fila = situacion_ == SituacionLinea::Correccion && FilaCorregida() > 0 ? FilaCorregida() : std::max(1, g->Row());
    MarcarSeleccionRoja(*g);
    if (QuitarLinea(fila)) g->RemoveItem(fila);
    SeleccionarPrimeraFila(*g);
    CalcularTotal();
}

void VentanaComprobante::CorregirSuministro() {
    Grilla* g = GrillaLineas();
    // Only an open document with at least one line takes a line back.
    if (!g || g->Rows() < 2 || Estado() != EstadoRegistro::Edicion) return;
    // The same road as Enter on the chosen row.
    SeleccionarPrimeraFila(*g);
    Q_EMIT g->TeclaPresionada(Qt::Key_Return, Qt::NoModifier);
}

bool VentanaComprobante::ValidarLinea() {
    // An idle editor has no line to add.
    if (situacion_ == SituacionLinea::Inactiva) return false;
    FijarColorFondo(CmdAgregar, ColorCaraBoton);
    if (!ValidarLineaComprobante()) return false;
    // Colour and target row are stored before the grid changes, because LineasCambiadas runs after
    // the editor's contents may no longer match.
    colorLinea_ = ColorLinea();
    filaDestino_ = situacion_ == SituacionLinea::Correccion ? FilaCorregida() : 0;
    agregando_ = true;
    return true;
}

void VentanaComprobante::MostrarLinea(int fila) {
    // The editor is emptied first so nothing of a previous supply survives into the corrected
    // line.
    LimpiarSuministro();
    situacion_ = SituacionLinea::Correccion;
    ColorearSuministro(ColorBlanco);
    CargarCorreccion(fila);
    HabilitarSuministro(true);
    // While a line is corrected another supply cannot be picked.
    CmdSuministro->setEnabled(false);
    CmdAgregar->setEnabled(true);
}

QString VentanaComprobante::PreguntaEliminar(int fila) const {
    // The question quotes the row's third column.
    return QStringLiteral("¿Desea eliminar (") + GrillaLineas()->TextMatrix(fila, 2) + QStringLiteral(") de la grilla?");
}

bool VentanaComprobante::QuitarLinea(int fila) {
    Grilla* g = GrillaLineas();
    // The picker is re-enabled before the question, whatever the answer.
    CmdSuministro->setEnabled(true);
    const bool si = MostrarMensajePregunta(PreguntaEliminar(fila), QStringLiteral("Que"));
    // Whether lines remain after the answer. Example: Rows() 2 (title and one line): Yes gives 1 >
    // 1, false, so the focus goes to CmdSuministro; No gives 1 > 0, true, so the grid keeps it.
    const bool quedan = g->Rows() - 1 > (si ? 1 : 0);
    CerrarEditor();
    if (quedan)
        g->setFocus();
    else
        CmdSuministro->setFocus();
    return si;
}

void VentanaComprobante::LineasCambiadas() {
    Grilla* g = GrillaLineas();
    // A change not raised by ValidarLinea, such as a removal, only updates the total.
    if (!agregando_) {
        CalcularTotal();
        return;
    }
    agregando_ = false;
    const bool correccion = filaDestino_ > 0;
    // A new line is the last row; a correction rewrites its stored row.
    const int fila = correccion ? filaDestino_ : g->Rows() - 1;
    ColorearFila(*g, fila, colorLinea_, false);
    // A new line beyond what the grid shows scrolls it into view.
    if (!correccion && g->Rows() > FilasVisibles())
        g->scrollTo(g->model()->index(g->Rows() - FilasVisibles(), 0), QAbstractItemView::PositionAtTop);
    CalcularTotal();
    CerrarEditor();
    SeleccionarPrimeraFila(*g);
    if (correccion)
        g->setFocus();
    else
        CmdSuministro->setFocus();
}

// ---- the header

void VentanaComprobante::InstalarFuentePrograma(QComboBox* cboFin, QComboBox* cboPrg, QWidget* despues) {
    // The handler also fires when the window sets the source itself, so the programme follows
    // either way.
    connect(cboFin, &QComboBox::currentIndexChanged, this, [cboPrg](int indice) {
        // Only the second source (health programmes) takes a programme.
        if (indice == 1) {
            FijarColorFondo(cboPrg, ColorBlanco);
            cboPrg->setEnabled(true);
        } else {
            // Index -1 leaves the programme empty when it does not apply.
            cboPrg->setCurrentIndex(-1);
            FijarColorFondo(cboPrg, ColorSombraBoton);
            cboPrg->setEnabled(false);
        }
    });
    InstalarFoco(cboFin);
    InstalarFoco(cboPrg, despues);
    cboFin->installEventFilter(new FiltroComprobante(cboFin, [cboPrg, despues](int tecla) {
        // Enter is consumed even when `despues` is null and the focus cannot move.
        if (!EsEnter(tecla)) return false;
        if (cboPrg->isEnabled())
            cboPrg->setFocus();
        else if (despues)
            despues->setFocus();
        return true;
    }));
    ExigirComboAlEnfocar(cboPrg, cboFin, QStringLiteral("Seleccionar la fuente de reposición."));
}

// Setting today triggers no warning; only another day calls ValidarFechaHoy.
void VentanaComprobante::InstalarFechaHoy(SelectorFecha* dtpFch) {
    dtpFch->setDateRange(QDate(2000, 1, 1), QDate(2050, 12, 31));
    dtpFch->FijarFecha(Hoy());
    connect(dtpFch, &QDateEdit::dateChanged, this, [dtpFch](const QDate& fecha) {
        if (fecha != Hoy()) ValidarFechaHoy(dtpFch);
    });
}

// ---- the save's shared checks

bool VentanaComprobante::ValidarLineasPendientes() {
    // Fewer than two rows means only the title row.
    if (!GrillaLineas() || GrillaLineas()->Rows() < 2) {
        MostrarMensajeAdvertencia(QStringLiteral("No hay suministros registrados."));
        CmdSuministro->setFocus();
        return true;
    }
    if (situacion_ == SituacionLinea::Correccion) {
        MostrarMensajeAdvertencia(QStringLiteral("¡Hay un suministro en proceso de corrección de datos!\n\nPresione el botón "
                                                 "agregar para correjir los datos o presione (ESCAPE) para cancelarlo."));
        CmdAgregar->setFocus();
        return true;
    }
    if (situacion_ == SituacionLinea::Nueva) {
        MostrarMensajeAdvertencia(QStringLiteral("¡Hay un suministro en proceso de registro de datos!\n\nRegistre los datos y "
                                                 "presiones el botón agregar o presione (ESCAPE) para cancelarlo."));
        CmdAgregar->setFocus();
        return true;
    }
    return false;
}

bool VentanaComprobante::ConfirmarUnaLinea(const QString& pregunta) {
    // Only exactly one data line asks; Yes, or any other count, lets the save go on.
    if (GrillaLineas()->Rows() != 2 || MostrarMensajePregunta(pregunta, QStringLiteral("Exc"))) return false;
    CmdSuministro->setFocus();
    return true;
}

// ---- states and buttons

void VentanaComprobante::Vaciar() {
    // The base document empties first; the grid here is cleared with `false`, while
    // DisponerGrillas passes `true`.
    VentanaDocumento::Vaciar();
    situacion_ = SituacionLinea::Inactiva;
    LimpiarSuministro();
    VaciarEditor();
    TxtTot->clear();
    if (GrillaLineas()) LimpiarGrilla(*GrillaLineas(), false);
}

void VentanaComprobante::EstadoFijado(EstadoRegistro estado) {
    // Every state change closes the editor; only the editing state enables the picker.
    situacion_ = SituacionLinea::Inactiva;
    HabilitarSuministro(false);
    CmdAgregar->setEnabled(false);
    CmdSuministro->setEnabled(estado == EstadoRegistro::Edicion);
    TxtTot->setEnabled(false);
    switch (estado) {
    case EstadoRegistro::Bloqueado:
    case EstadoRegistro::Edicion:
        ColorearSuministro(ColorSombraBoton);
        break;
    case EstadoRegistro::Guardado:
        ColorearSuministro(ColorAqua);
        break;
    }
}

void VentanaComprobante::DisponerGrillas() {
    if (!GrillaLineas()) return;
    LimpiarGrilla(*GrillaLineas(), true);
    ConfigurarGrilla();
}

bool VentanaComprobante::NuevoComprobante() {
    // Order matters: cleared, grid laid out, Preparar read in one data unit, then Preparado and
    // the editing state. When reading fails the window is not opened and false is returned.
    Vaciar();
    DisponerGrillas();
    if (!Datos().Ejecutar([this](Conexion& db) { Preparar(db); })) return false;
    Preparado();
    FijarEstado(EstadoRegistro::Edicion);
    return true;
}

void VentanaComprobante::CmdNuevo_Click() { NuevoComprobante(); }

void VentanaComprobante::CmdAceptar_Click() {
    if (Estado() != EstadoRegistro::Edicion) return;
    // Warning colours from an earlier attempt are reset before the checks paint new ones.
    for (QWidget* w : Campos()) {
        if (qobject_cast<QComboBox*>(w))
            RestaurarColorCombo(w);
        else
            RestaurarColorTexto(w);
    }
    for (QPushButton* b : {CmdSuministro, CmdAgregar, CmdAceptar, CmdNuevo, CmdCancelar}) FijarColorFondo(b, ColorCaraBoton);
    if (!Validar()) return;
    // Any No among the questions stops the save with nothing written.
    for (const Pregunta& p : PreguntasGuardar())
        if (!MostrarMensajePregunta(p.texto, p.tipo)) return;
    bool guardado = false;
    Trabajo trabajo(this);
    trabajo.Ocupado();
    // A failed unit of work or a refused save returns and leaves the window editing.
    if (!trabajo.Ejecutar([&](Conexion& db) { guardado = GuardarComprobante(db); }) || !guardado) return;
    QuitarColoresGrilla(*GrillaLineas());
    Guardado();
    FijarEstado(EstadoRegistro::Guardado);
    MostrarMensajeInformacion(MensajeGuardado());
    FijarColorFondo(CmdNuevo, ColorAmarillo);
    CmdNuevo->setFocus();
}

void VentanaComprobante::CmdCancelar_Click() {
    // Outside editing "Cancelar" closes the window.
    if (Estado() != EstadoRegistro::Edicion) {
        Cerrar();
        return;
    }
    // The question is asked only when lines exist and "Aceptar" is enabled; No keeps everything.
    if (GrillaLineas()->Rows() > 1 && CmdAceptar->isEnabled() &&
        !MostrarMensajePregunta(QStringLiteral("¿Desea cancelar los datos registrados?"), QStringLiteral("Exc")))
        return;
    // The window is locked before it is emptied, leaving only "Cancelar" marked yellow.
    FijarEstado(EstadoRegistro::Bloqueado);
    Vaciar();
    for (QPushButton* b : {CmdSuministro, CmdAgregar, CmdAceptar, CmdNuevo}) FijarColorFondo(b, ColorCaraBoton);
    FijarColorFondo(CmdCancelar, ColorAmarillo);
}

} // namespace pluva
