/*
 * MarcoSeleccion builds a two-pane editor. On the left is the catalogue and on the right is the
 * selection; each pane has a combo, search boxes, a help button and a grid. Between them sit the
 * add and remove buttons and a counter. The owner plugs in two loaders (cargarCatalogo,
 * cargarSeleccion) and two moves (agregar, quitar) as callbacks. The search bars call Buscar,
 * which runs the matching loader inside a Trabajo using the bar's criterion. When a grid takes the
 * focus, its own move button becomes the default that Enter clicks; starting a search or focusing
 * a registered button cancels that. Bloquear, Desbloquear and Resaltar set the three looks that
 * the editor windows apply from their state or from how their opening went.
 */
#include "catalog/marco_seleccion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <algorithm>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/menus_emergentes.h"
#include "core/rutas.h"
#include "domain/establecimiento.h"
#include "platform/grilla.h"
#include "ui/busqueda.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/trabajo.h"

namespace pluva {

namespace {
// Both the main Return key and the keypad Enter key count as Enter.
bool EsEnter(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }
} // namespace

QWidget* PanelSeleccion::CajaVisible() const { return barra->CajaVisible(); }

MarcoSeleccion::MarcoSeleccion(QWidget* ventana, bool suministros, bool modal, bool f2SiempreEnGrilla)
    : QObject(ventana), ventana_(ventana), modal_(modal), f2SiempreEnGrilla_(f2SiempreEnGrilla) {
    // suministros only changes the names of the catalogue pane's controls; the selection pane gets
    // the same names either way.
    if (suministros)
        CrearPanel(catalogo, "CboSum", "TxtSum", "TxtSu1", "TxtSu2", "TxtSu3", "CmdSum", "VfxSum");
    else
        CrearPanel(catalogo, "CboPre", "TxtPre", "TxtPr1", "TxtPr2", "TxtPr3", "CmdPre", "VfxPre");
    CrearPanel(seleccion, "CboSel", "TxtSel", "TxtSe1", "TxtSe2", "TxtSe3", "CmdSel", "VfxSel");
    CmdAgregar = CrearBotonAyuda(ventana, "CmdAgregar", QStringLiteral("Agregar >>"),
                                 QStringLiteral("Agregar registro seleccionado."));
    CmdQuitar = CrearBotonAyuda(ventana, "CmdQuitar", QStringLiteral("<< Quitar"), QStringLiteral("Quitar registro seleccionado."));
    ChkBus = CrearCasilla(ventana, "ChkBus",
                          modal_ ? QStringLiteral("Búsqueda Automática") : QStringLiteral("Búsqueda Automática (F2)"));
    TxtNro = CrearTexto(ventana, "TxtNro", 10);
    // Display only: it never takes the focus or a key (readable, unlike a disabled box).
    TxtNro->setReadOnly(true);
    TxtNro->setFocusPolicy(Qt::NoFocus);
    TxtNro->setAlignment(Qt::AlignCenter);
    PicTit = new QLabel(ventana);
    PicTit->setObjectName(QStringLiteral("PicTit"));

    // The panels are connected only after ChkBus exists, because each search bar is built with
    // that box.
    ConectarPanel(catalogo, true);
    ConectarPanel(seleccion, false);
    // One box and one typed flag for both bars: the catalogue's stores the preference.
    seleccion.barra->CompartirCasilla(*catalogo.barra);
    // If no move has been plugged in, the button click does nothing.
    connect(CmdAgregar, &QPushButton::clicked, this, [this] {
        if (agregar) agregar();
    });
    connect(CmdQuitar, &QPushButton::clicked, this, [this] {
        if (quitar) quitar();
    });
    // The frame starts with both move buttons disabled and no default button.
    DesactivarMovimiento();
}

void MarcoSeleccion::CrearPanel(PanelSeleccion& p, const char* cbo, const char* txt, const char* t1, const char* t2,
                                const char* t3, const char* cmd, const char* vfx) {
    p.cbo = CrearCombo(ventana_, cbo);
    p.cbo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    p.txt = CrearTexto(ventana_, txt, 100);
    p.txt1 = CrearTexto(ventana_, t1, 100);
    p.txt2 = CrearTexto(ventana_, t2, 100);
    p.txt3 = CrearTexto(ventana_, t3, 100);
    p.cmd = CrearBoton(ventana_, cmd, QStringLiteral("?"));
    p.vfx = CrearGrilla(ventana_, vfx);
    // Selected rows are highlighted only while the grid has the focus.
    p.vfx->SetResaltarSoloConFoco(true);
    LimpiarGrilla(*p.vfx, false);  // no columns until a list is laid out
    p.cmd->setFixedWidth(28);
}

void MarcoSeleccion::ConectarPanel(PanelSeleccion& p, bool esCatalogo) {
    PanelSeleccion* panel = &p;
    p.barra = new BarraBusqueda(ventana_, {p.cbo, p.txt, p.txt1, p.txt2, p.txt3, nullptr, p.cmd, ChkBus, p.vfx});
    p.barra->enterSoloTecleado = true;
    p.barra->tecladoMarcaTecleado = true;
    p.barra->atiendeGrilla = false;  // the frame's grids: their move buttons and F2 rule
    p.barra->preferenciaEnfocaVisible = false;
    // The bar searches through Buscar, so a pane whose loader is not set ignores the search.
    p.barra->buscar = [this, panel, esCatalogo] { Buscar(*panel, esCatalogo); };
    // This answers true only when the pane has an opcionTres and the chosen column equals it. For
    // example, with opcionTres "Nombre", choosing "Nombre" gives true; an empty opcionTres never
    // gives true.
    p.barra->tresCajas = [panel](const QString& columna) {
        return !panel->opcionTres.isEmpty() && columna == panel->opcionTres;
    };
    // Entering a search cancels any armed move, so Enter typed in a box cannot move a row.
    p.barra->alEntrarBusqueda = [this] { DesactivarMovimiento(); };
    InstalarAyuda(p.cmd, QStringLiteral("BUS"));

    Grilla* g = p.vfx;
    // The frame watches the grid's events so that focus on the grid arms its move button (see
    // eventFilter).
    g->installEventFilter(this);
    connect(g, &Grilla::TeclaPresionada, this,
            [this, panel, esCatalogo](int tecla, Qt::KeyboardModifiers) { TeclaGrilla(*panel, esCatalogo, tecla); });
    connect(g, &Grilla::MenuSolicitado, this, [this, g, panel](const QPoint& global) {
        MostrarMenuGrilla(*g, global, ventana_->windowTitle(), panel->leyenda);
    });
    // Qt emits cellEntered without a mouse button held down only while mouse tracking is on.
    g->setMouseTracking(true);
    connect(g, &QTableWidget::cellEntered, this, [g, panel](int fila, int) {
        // The tooltip appears only when there are data rows, and pointing at the title row clears
        // it.
        if (g->Rows() < 2) return;
        if (fila < 1) {
            g->setToolTip(QString());
            return;
        }
        QStringList partes;
        // Each help column that the grid has is added, and columns past Cols() are skipped. For
        // example, columnasAyuda {1, 3} over a data row gives "text of column 1, text of column
        // 3".
        for (int c : panel->columnasAyuda)
            if (c < g->Cols()) partes << g->TextMatrix(fila, c);
        g->setToolTip(partes.join(QStringLiteral(", ")));
    });
}

// Row 0 holds the title picture, row 1 the two search rows in columns 0 and 2, row 2 the grids
// with the move column between them, and row 3 the check box. Columns 0 and 2 and row 2 stretch,
// so the grids take any extra space.
QLayout* MarcoSeleccion::Disposicion() {
    auto* g = new QGridLayout;
    g->addWidget(PicTit, 0, 0, 1, 3);
    auto fila = [](const PanelSeleccion& p) {
        auto* h = new QHBoxLayout;
        h->addWidget(p.cbo);
        h->addWidget(p.txt, 1);
        for (QLineEdit* t : {p.txt1, p.txt2, p.txt3}) h->addWidget(t, 1);
        h->addWidget(p.cmd);
        return h;
    };
    g->addLayout(fila(catalogo), 1, 0);
    g->addLayout(fila(seleccion), 1, 2);
    g->addWidget(catalogo.vfx, 2, 0);
    auto* centro = new QVBoxLayout;
    centro->addStretch();
    centro->addWidget(CmdAgregar);
    centro->addWidget(TxtNro);
    centro->addWidget(CmdQuitar);
    centro->addStretch();
    g->addLayout(centro, 2, 1);
    g->addWidget(seleccion.vfx, 2, 2);
    g->addWidget(ChkBus, 3, 0);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(2, 1);
    return g;
}

void MarcoSeleccion::MostrarImagen(const QString& ruta) { MostrarImagenTitulo(PicTit, ruta); }

void MarcoSeleccion::LimpiarBusqueda() {
    for (PanelSeleccion* p : {&catalogo, &seleccion}) p->barra->Vaciar();
    TxtNro->clear();
}

void MarcoSeleccion::PintarBusqueda(ColorVB color) {
    for (PanelSeleccion* p : {&catalogo, &seleccion}) p->barra->Pintar(color);
    FijarColorFondo(TxtNro, color);
}

void MarcoSeleccion::HabilitarBusqueda(bool habilitar) {
    for (PanelSeleccion* p : {&catalogo, &seleccion}) p->barra->Habilitar(habilitar);
}

void MarcoSeleccion::HabilitarBusquedaAutomatica(bool habilitar) { ChkBus->setEnabled(habilitar); }

void MarcoSeleccion::CargarOpciones(const QStringList& opcionesCatalogo, const QStringList& opcionesSeleccion) {
    // Each combo is paired with its own option list. The blocker covers only clear(), so loading
    // the new options still signals as usual.
    for (auto [combo, opciones] : {std::pair{catalogo.cbo, &opcionesCatalogo}, std::pair{seleccion.cbo, &opcionesSeleccion}}) {
        {
            const QSignalBlocker bloqueo(combo);
            combo->clear();
        }
        CargarComboOpciones(combo, *opciones, 1);
    }
}

// This is the locked look: shaded boxes, disabled grids, help buttons and box, and no armed move.
void MarcoSeleccion::Bloquear() {
    PintarBusqueda(ColorSombraBoton);
    HabilitarBusqueda(false);
    HabilitarBusquedaAutomatica(false);
    for (Grilla* g : {catalogo.vfx, seleccion.vfx}) {
        DeshabilitarGrilla(*g);
        g->setEnabled(false);
    }
    catalogo.cmd->setEnabled(false);
    seleccion.cmd->setEnabled(false);
    DesactivarMovimiento();
}

void MarcoSeleccion::Desbloquear() {
    PintarBusqueda(ColorBlanco);
    // The automatic-search preference is loaded back into the shared box, once for each pane's
    // help button.
    CargarPreferenciaBusqueda(ChkBus, seleccion.cmd);
    CargarPreferenciaBusqueda(ChkBus, catalogo.cmd);
    for (Grilla* g : {catalogo.vfx, seleccion.vfx}) {
        HabilitarGrilla(*g);
        g->setEnabled(true);
    }
    HabilitarBusqueda(true);
    HabilitarBusquedaAutomatica(true);
    EnfocarCatalogo();
}

// This is the saved look: aqua boxes and highlighted grids, but nothing can be used.
void MarcoSeleccion::Resaltar() {
    PintarBusqueda(ColorAqua);
    for (Grilla* g : {catalogo.vfx, seleccion.vfx}) {
        ResaltarGrilla(*g);
        g->setEnabled(false);
    }
    HabilitarBusqueda(false);
    HabilitarBusquedaAutomatica(false);
    catalogo.cmd->setEnabled(false);
    seleccion.cmd->setEnabled(false);
    DesactivarMovimiento();
}

void MarcoSeleccion::DesactivarMovimiento() {
    for (QPushButton* b : {CmdAgregar, CmdQuitar}) {
        FijarColorFondo(b, ColorCaraBoton);
        b->setEnabled(false);
    }
    // With no default button set, Enter in a grid clicks nothing (see TeclaGrilla).
    porDefecto_ = nullptr;
}

void MarcoSeleccion::EnfocarCatalogo() {
    // When no box is visible, the focus does not change.
    if (QWidget* c = catalogo.CajaVisible()) c->setFocus();
}

void MarcoSeleccion::EnfocarSeleccion() {
    if (QWidget* c = seleccion.CajaVisible()) c->setFocus();
}

void MarcoSeleccion::BuscarCatalogo() { Buscar(catalogo, true); }
void MarcoSeleccion::BuscarSeleccion() { Buscar(seleccion, false); }

void MarcoSeleccion::Buscar(PanelSeleccion& p, bool esCatalogo) {
    // The pane picks its loader; if that loader is not set, the search does nothing.
    const auto& cargar = esCatalogo ? cargarCatalogo : cargarSeleccion;
    if (!cargar) return;
    // The criterion is read before the work starts, and the loader gets a pointer to it.
    const BusquedaLista b = p.barra->Criterio();
    Trabajo(ventana_).Ejecutar([&](Conexion& db) { cargar(db, &b); });
}

QStringList MarcoSeleccion::FilaCatalogo(int hastaColumna) {
    const Grilla& g = *catalogo.vfx;
    // If there is no data row, or the cursor is on the title row, the result is empty and the
    // focus goes back to the catalogue box.
    if (g.Rows() < 2 || g.Row() < 1) {
        EnfocarCatalogo();
        return {};
    }
    QStringList r;
    // The result holds cells 0 through hastaColumna of the current row; for example, hastaColumna
    // 2 gives three cells.
    for (int c = 0; c <= hastaColumna; ++c) r << g.TextMatrix(g.Row(), c);
    return r;
}

void MarcoSeleccion::MostrarAgregado(int id, const QStringList& celdas) {
    // The id goes first, in column 0, followed by the given cells.
    AgregarFilaSeleccion(QStringList{QString::number(id)} + celdas);
    SumarConteo(1);
    HabilitarGrilla(*catalogo.vfx);
    HabilitarGrilla(*seleccion.vfx);
    EnfocarCatalogo();
}

void MarcoSeleccion::AgregarFilaSeleccion(const QStringList& fila) {
    AgregarFilas(*seleccion.vfx, {fila});
    seleccion.vfx->scrollToBottom();
}

// The counter is its own text read as a number. For example, "4" with delta 1 becomes "5", and
// empty text reads as 0, so it becomes "1".
void MarcoSeleccion::SumarConteo(int delta) { TxtNro->setText(QString::number(TxtNro->text().toInt() + delta)); }

// Focus in the catalogue arms Agregar, and focus in the selection arms Quitar. The armed button
// turns yellow, is enabled and becomes the default; the other is greyed and disabled. A grid
// without a current data row disarms both.
void MarcoSeleccion::GrillaEnfocada(PanelSeleccion& p, bool esCatalogo) {
    SeleccionarPrimeraFila(*p.vfx);
    QPushButton* propio = esCatalogo ? CmdAgregar : CmdQuitar;
    QPushButton* otro = esCatalogo ? CmdQuitar : CmdAgregar;
    if (p.vfx->Rows() > 1 && p.vfx->Row() > 0) {
        FijarColorFondo(propio, ColorAmarillo);
        propio->setEnabled(true);
        porDefecto_ = propio;
        FijarColorFondo(otro, ColorCaraBoton);
        otro->setEnabled(false);
    } else {
        DesactivarMovimiento();
    }
}

void MarcoSeleccion::TeclaGrilla(PanelSeleccion& p, bool esCatalogo, int tecla) {
    if (EsEnter(tecla)) {
        QPushButton* propio = esCatalogo ? CmdAgregar : CmdQuitar;
        // Enter clicks only the grid's own button, and only while it is both the armed default and
        // enabled. The key is consumed first so the grid does not handle it too.
        if (porDefecto_ == propio && propio->isEnabled()) {
            p.vfx->ConsumirTecla();
            propio->click();
        }
        return;
    }
    if (tecla == Qt::Key_F2) {
        // F2 sends the focus to the visible search box. It needs a selected row unless
        // f2SiempreEnGrilla_ is set.
        if (!f2SiempreEnGrilla_ && !FilaSeleccionada(*p.vfx)) return;
        if (QWidget* c = p.CajaVisible()) c->setFocus();
        p.vfx->ConsumirTecla();
        return;
    }
    if (tecla == Qt::Key_F5) {
        p.vfx->ConsumirTecla();
        // F5 exports the grid under the window's title.
        ExportarGrillaVentana(*p.vfx, ventana_->windowTitle());
    }
}

// esCatalogo is written only when the control is one of the two grids; otherwise the result is
// nullptr and the flag is left as it was.
PanelSeleccion* MarcoSeleccion::PanelDe(QObject* control, bool* esCatalogo) {
    for (auto [p, cat] : {std::pair{&catalogo, true}, std::pair{&seleccion, false}}) {
        if (p->vfx == control) {
            *esCatalogo = cat;
            return p;
        }
    }
    return nullptr;
}

// Focus on a registered button cancels any armed move, so its Enter is not taken by the grid's
// default.
void MarcoSeleccion::DesactivarMovimientoAlEnfocar(QWidget* boton) {
    desactivanMovimiento_.push_back(boton);
    boton->installEventFilter(this);
}

// The two checks are independent. The filter always returns false, so each event still reaches its
// widget.
bool MarcoSeleccion::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn &&
        std::find(desactivanMovimiento_.begin(), desactivanMovimiento_.end(), objeto) != desactivanMovimiento_.end())
        DesactivarMovimiento();
    bool esCatalogo = false;
    // The grids; their search rows are the bars'.
    if (PanelSeleccion* p = PanelDe(objeto, &esCatalogo); p && evento->type() == QEvent::FocusIn)
        GrillaEnfocada(*p, esCatalogo);
    return false;
}

// The flag belongs to the catalogue's bar, which the selection bar shares through
// CompartirCasilla.
bool MarcoSeleccion::SeleccionTecleada() const { return catalogo.barra->Tecleado(); }
void MarcoSeleccion::OlvidarTecleo() { catalogo.barra->OlvidarTecleado(); }

// ---------------------------------------------------------------- the working editors

VentanaEditorSeleccion::VentanaEditorSeleccion(const QString& clave, const char* nombre, QWidget* padre,
                                               bool suministros)
    : VentanaRegistro(clave, nombre, padre) {
    // The supply editors let F2 leave the grid even when no row is selected.
    marco_ = new MarcoSeleccion(this, suministros, false, suministros);
}

void VentanaEditorSeleccion::Montar(const QString& titulo, const QString& imagen) {
    setWindowTitle(titulo);
    marco_->MostrarImagen(imagen);
    CrearBotones(QStringLiteral("NU1"), QStringLiteral("AC1"), QStringLiteral("CA1"));
    // CrearBotones must come first, because the frame needs the CmdAceptar pointer it creates.
    marco_->DesactivarMovimientoAlEnfocar(CmdAceptar);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(marco_->Disposicion(), 1);
    AgregarFilaBotones(raiz, {CmdNuevo, CmdAceptar, CmdCancelar});
    Iniciar();
}

// The register state decides which look the frame takes: locked, editing or saved.
void VentanaEditorSeleccion::EstadoFijado(EstadoRegistro estado) {
    switch (estado) {
    case EstadoRegistro::Bloqueado: marco_->Bloquear(); break;
    case EstadoRegistro::Edicion: marco_->Desbloquear(); break;
    case EstadoRegistro::Guardado: marco_->Resaltar(); break;
    }
}

void VentanaEditorSeleccion::CmdAceptar_Click() {
    if (Estado() != EstadoRegistro::Edicion) return;
    // If the save fails, the window stays in editing with everything as it was.
    if (!Datos().Ejecutar([](Conexion& db) { RegistrarPrimeraSeleccion(db); })) return;
    FijarEstado(EstadoRegistro::Guardado);
    for (QPushButton* b : {CmdAceptar, CmdNuevo, CmdCancelar}) FijarColorFondo(b, ColorCaraBoton);
    MostrarMensajeInformacion(QStringLiteral("La selección se guardó correctamente."));
    FijarColorFondo(CmdNuevo, ColorAmarillo);
    CmdNuevo->setFocus();
}

void VentanaEditorSeleccion::CmdCancelar_Click() {
    if (Estado() != EstadoRegistro::Edicion) {
        Cerrar();
        return;
    }
    marco_->OlvidarTecleo();  // emptying the boxes starts no search
    marco_->LimpiarBusqueda();
    // Both grids are emptied down to no columns, the same as when they were created.
    LimpiarGrilla(*marco_->catalogo.vfx, false);
    LimpiarGrilla(*marco_->seleccion.vfx, false);
    FijarEstado(EstadoRegistro::Bloqueado);
    for (QPushButton* b : {CmdAceptar, CmdNuevo}) FijarColorFondo(b, ColorCaraBoton);
    FijarColorFondo(CmdCancelar, ColorAmarillo);
}

// ---------------------------------------------------------------- the picker editors

VentanaEditorModal::VentanaEditorModal(const QString& clave, const char* nombre, QWidget* llamador, bool suministros)
    : VentanaModal(clave, nombre, llamador) {
    // The picker editors use the modal layout, and F2 in their grids needs a selected row.
    marco_ = new MarcoSeleccion(this, suministros, true, false);
}

void VentanaEditorModal::Montar(const QString& titulo, const QString& imagen,
                                const std::function<void(Conexion&)>& abrir) {
    setWindowTitle(titulo);
    marco_->MostrarImagen(imagen);
    CmdAceptar = CrearBotonAyuda(this, "CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"));
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    marco_->DesactivarMovimientoAlEnfocar(CmdAceptar);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(marco_->Disposicion(), 1);
    AgregarFilaBotones(raiz, {CmdAceptar, CmdCancelar});
    connect(CmdAceptar, &QPushButton::clicked, this, &VentanaEditorModal::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 560);
    // The opener runs inside Datos(). If it fails, the frame is locked and Aceptar is disabled, so
    // only Cancelar is left.
    if (Datos().Ejecutar(abrir)) {
        marco_->Desbloquear();
    } else {
        marco_->Bloquear();
        CmdAceptar->setEnabled(false);
    }
}

void VentanaEditorModal::showEvent(QShowEvent* evento) {
    // The frame focuses the catalogue box once the window shows, after the base handler has run.
    VentanaModal::showEvent(evento);
    marco_->EnfocarCatalogo();
}

void VentanaEditorModal::CmdAceptar_Click() {
    // Aceptar shows the saved look and a message, then closes the dialog with accept().
    marco_->Resaltar();
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
    CmdAceptar->setEnabled(false);
    MostrarMensajeInformacion(QStringLiteral("La selección se guardó correctamente."));
    accept();
}

} // namespace pluva
