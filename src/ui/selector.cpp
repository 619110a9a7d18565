/*
 * Implements the picker frame: the constructor builds the controls and their layout and routes the
 * search bar's events to the picker's hooks. Iniciar either loads the list through the data module
 * or, when the same picker is still handing a row back to the same caller, copies that picker's
 * state through Reanudar. "&Aceptar" hides the picker, runs Entregar while the picker sits in the
 * shared EnEntrega list, and then closes the dialog whatever the receiver did. QuitarFilaElegida
 * removes a row locally after its questions, and the first showEvent sizes the window to the list
 * once.
 */
#include "ui/selector.h"
#include "ui/tamano.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "platform/grilla.h"
#include "ui/controles.h"

namespace pluva {

namespace {

// The pickers handing a row back right now (hidden while their caller works).
std::vector<QPointer<VentanaSelector>>& EnEntrega() {
    // A function-local static, so every picker shares one list. Entries are QPointers, so a
    // deleted picker reads as null instead of dangling, and the newest hand-back is always at the
    // back.
    static std::vector<QPointer<VentanaSelector>> lista;
    return lista;
}

// Copies one cell's text and all its formatting, so that Reanudar can reproduce the earlier list
// exactly without running a new query.
void CopiarCelda(const Grilla& de, Grilla& a, int f, int c) {
    a.SetTextMatrix(f, c, de.TextMatrix(f, c));
    a.SetCellFontName(f, c, de.CellFontName(f, c));
    a.SetCellFontSize(f, c, de.CellFontSize(f, c));
    a.SetCellFontBold(f, c, de.CellFontBold(f, c));
    a.SetCellAlignment(f, c, de.CellAlignment(f, c));
    a.SetCellBackColor(f, c, de.CellBackColor(f, c));
    a.SetCellForeColor(f, c, de.CellForeColor(f, c));
}

} // namespace

VentanaSelector::VentanaSelector(const QString& clave, const char* nombre, QWidget* llamador, const QString& titulo,
                                 bool tresCajas)
    : VentanaModal(clave, nombre, llamador) {
    setWindowTitle(titulo);
    PicTit = new QLabel(this);
    PicTit->setObjectName(QStringLiteral("PicTit"));
    PicTit->hide();
    CboCol = CrearCombo(this, "CboCol");
    TxtBus = CrearTexto(this, "TxtBus", 100);
    // Without tresCajas, TxtBu1..TxtBu3 stay null, and every later loop over the boxes skips the
    // null ones.
    if (tresCajas) {
        TxtBu1 = CrearTexto(this, "TxtBu1", 100);
        TxtBu2 = CrearTexto(this, "TxtBu2", 100);
        TxtBu3 = CrearTexto(this, "TxtBu3", 100);
    }
    CmdBuscar = CrearBoton(this, "CmdBuscar", QStringLiteral("?"));
    ChkBus = CrearCasilla(this, "ChkBus");
    VfxLis = CrearGrilla(this, "VfxLis");
    CmdAceptar = CrearBotonAyuda(this, "CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC4"));
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    raiz_ = new QVBoxLayout(this);
    raiz_->addWidget(PicTit);
    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(new QLabel(QStringLiteral("Buscar:"), this));
    busqueda->addWidget(CboCol);
    for (QLineEdit* t : {TxtBus, TxtBu1, TxtBu2, TxtBu3})
        if (t) busqueda->addWidget(t, 1);
    busqueda->addWidget(CmdBuscar);
    // The box has no caption of its own: its words stand beside it, as the designed windows
    // draw them on their background.
    auto* lblBus = new QLabel(QStringLiteral("Búsqueda Automática (F2)"), this);
    ChkBus->setAccessibleName(lblBus->text());
    busqueda->addWidget(ChkBus);
    busqueda->addWidget(lblBus);
    raiz_->addLayout(busqueda);
    raiz_->addWidget(VfxLis, 1);
    botones_ = new QHBoxLayout;
    botones_->addStretch();
    botones_->addWidget(CmdAceptar);
    botones_->addWidget(CmdCancelar);
    raiz_->addLayout(botones_);

    InstalarAyuda(CmdBuscar, QStringLiteral("BUS"));

    // The bar gets the controls as a fixed list; its callbacks below send searches, column
    // choices, closing and entry into a search box back to the picker.
    barra_ = new BarraBusqueda(this, {CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, nullptr, CmdBuscar, ChkBus, VfxLis});
    barra_->preferenciaEnfocaVisible = false;
    barra_->buscar = [this] { Buscar(); };
    barra_->tresCajas = [this](const QString& columna) { return TresCajas(columna); };
    barra_->alElegirColumna = [this](int indice) { ColumnaElegida(indice); };
    barra_->cerrar = [this] { CmdCancelar_Click(); };
    // Typing in a search box takes the default away from "&Aceptar", so Enter there searches
    // instead of accepting.
    barra_->alEntrarBusqueda = [this] { MarcarAceptar(false); };
    // Lets eventFilter see the grid's FocusIn and make "&Aceptar" the yellow default.
    VfxLis->installEventFilter(this);

    connect(CmdAceptar, &QPushButton::clicked, this, &VentanaSelector::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &VentanaSelector::CmdCancelar_Click);
    connect(VfxLis, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) { VfxLis_KeyDown(tecla); });
    ConectarGrillaVentana(this, *VfxLis, false);
}

void VentanaSelector::Iniciar(const QStringList& columnas, int indice) {
    // The latest showing is the one on screen when several rounds are nested.
    const auto& lista = EnEntrega();
    // Walks from the newest entry, so with nested rounds the showing on screen wins. A match must
    // be alive, another object, still handing back, of the same class (metaObject) and with the
    // same key, caller and caller key; any difference means a normal load.
    for (auto it = lista.rbegin(); it != lista.rend(); ++it) {
        const QPointer<VentanaSelector>& p = *it;
        if (p && p != this && p->entregando_ && p->metaObject() == metaObject() && p->Clave() == Clave() &&
            p->Llamador() == Llamador() && p->ClaveLlamador() == ClaveLlamador()) {
            Reanudar(*p, columnas);
            return;
        }
    }
    barra_->Preparar(columnas, indice);
    HabilitarGrilla(*VfxLis);
    ConfigurarGrilla();
    Datos().Ejecutar([this](Conexion& db) { CargarLista(db, false); });
    // Fewer than 2 rows means only the title row, that is an empty list.
    if (VfxLis->Rows() < 2) Deshabilitar();
}

int VentanaSelector::LlenarLista(Conexion& db, const ConsultaLista& consulta) {
    return CargarGrilla(*VfxLis, db, consulta.sql, consulta.parametros, consulta.columnas, consulta.mensajeVacio, false);
}

void VentanaSelector::LlenarLista(const std::vector<QStringList>& filas, const QString& mensajeVacio) {
    AgregarFilas(*VfxLis, filas);
    // Counts only the rows appended by this call, not the grid's total.
    NumeroRegistros = static_cast<int>(filas.size());
    if (filas.empty() && !mensajeVacio.isEmpty()) MostrarMensajeInformacion(mensajeVacio);
}

BusquedaLista VentanaSelector::Busqueda(bool busqueda) const {
    BusquedaLista b = barra_->Criterio();
    b.activa = busqueda;
    return b;
}

void VentanaSelector::MostrarFilas(const FilasLista& filas, bool busqueda, const QString& vacio,
                                   const QString& sinResultado) {
    LlenarLista(filas, busqueda ? sinResultado : vacio);
}

QStringList VentanaSelector::Fila(int fila) const {
    QStringList celdas;
    for (int c = 0; c < VfxLis->Cols(); ++c) celdas << VfxLis->TextMatrix(fila, c);
    return celdas;
}

// Row 0 is the title row, so a missing current row (−1 or 0) maps to the first data row.
int VentanaSelector::FilaActual() const { return VfxLis->Row() < 1 ? 1 : VfxLis->Row(); }

void VentanaSelector::Buscar() {
    ConfigurarGrilla();
    Datos().Ejecutar([this](Conexion& db) { CargarLista(db, true); });
}

void VentanaSelector::Deshabilitar() {
    barra_->Habilitar(false);
    HabilitarControles({CmdBuscar, VfxLis, ChkBus, CmdAceptar}, false);
    MarcarAceptar(false);
}

QPushButton* VentanaSelector::AgregarBoton(const char* nombre, const QString& titulo, const QString& ayuda) {
    QPushButton* b = CrearBotonAyuda(this, nombre, titulo, ayuda);
    botones_->insertWidget(1, b);
    return b;
}

void VentanaSelector::MarcarAceptar(bool predeterminado) {
    FijarColorFondo(CmdAceptar, predeterminado ? ColorAmarillo : ColorCaraBoton);
    CmdAceptar->setDefault(predeterminado);
}

void VentanaSelector::CmdAceptar_Click() {
    // Needs the grey selection and at least one data row; either one missing only warns, and the
    // window stays open.
    if (!FilaSeleccionada(*VfxLis) || VfxLis->Rows() < 2) {
        MostrarMensajeAdvertencia(QStringLiteral("ACLista"));
        return;
    }
    const int fila = VfxLis->Row() < 1 ? 1 : VfxLis->Row();
    // Hidden first, so whatever the receiver shows is not covered by the picker.
    hide();
    Datos().Proteger([&] { EntregarElegida(fila); });
    // Reached after the hand-back returns, so the picker closes whatever the receiver did.
    done(QDialog::Accepted);
}

void VentanaSelector::EntregarElegida(int fila) {
    // Listed while the caller works, so that the caller may show this picker again.
    struct Marca {
        VentanaSelector* s;
        explicit Marca(VentanaSelector* selector) : s(selector) {
            s->entregando_ = true;
            EnEntrega().push_back(s);
        }
        ~Marca() {
            s->entregando_ = false;
            auto& l = EnEntrega();
            // Also prunes null QPointers left by pickers deleted meanwhile.
            l.erase(std::remove_if(l.begin(), l.end(),
                                   [this](const QPointer<VentanaSelector>& p) { return !p || p == s; }),
                    l.end());
        }
    } marca(this);
    Entregar(fila);
}

void VentanaSelector::Reanudar(const VentanaSelector& previo, const QStringList& columnas) {
    barra_->Preparar(columnas, previo.CboCol->currentIndex());
    for (auto [de, a] : {std::pair{previo.TxtBus, TxtBus}, std::pair{previo.TxtBu1, TxtBu1},
                         std::pair{previo.TxtBu2, TxtBu2}, std::pair{previo.TxtBu3, TxtBu3}})
        if (de && a) a->setText(de->text());
    HabilitarGrilla(*VfxLis);
    ConfigurarGrilla();
    const Grilla& g = *previo.VfxLis;
    // Row 0 comes from ConfigurarGrilla; only data rows are copied, and only over the columns both
    // grids have.
    VfxLis->SetRows(g.Rows());
    for (int f = 1; f < g.Rows(); ++f)
        for (int c = 0; c < g.Cols() && c < VfxLis->Cols(); ++c) CopiarCelda(g, *VfxLis, f, c);
    // Clamped as in FilaActual, so a previous picker with no current row resumes at row 1.
    if (g.Rows() > 1) VfxLis->SetRow(g.Row() < 1 ? 1 : g.Row());
    // Enabled states are paired by position, which works because both pickers list their controls
    // in the same ControlesLista order; null boxes are skipped.
    const std::vector<QWidget*> de = previo.ControlesLista(), a = ControlesLista();
    for (size_t i = 0; i < a.size() && i < de.size(); ++i)
        if (a[i] && de[i]) a[i]->setEnabled(de[i]->isEnabled());
    // The row handed back was the chosen one: the grid takes the focus with it chosen again
    // and "&Aceptar" the yellow default, so Enter hands it back as before.
    if (g.Rows() > 1 && FilaSeleccionada(g) && VfxLis->isEnabled()) {
        VfxLis->setFocus();
        SeleccionarPrimeraFila(*VfxLis);
        MarcarAceptar(true);
    }
}

// The order here is what Reanudar pairs by index; TxtBu1..TxtBu3 are null in pickers built without
// three boxes.
std::vector<QWidget*> VentanaSelector::ControlesLista() const {
    return {CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, CmdBuscar, VfxLis, ChkBus, CmdAceptar};
}

void VentanaSelector::CmdCancelar_Click() { done(QDialog::Rejected); }

// Handled keys are consumed; any other key returns before ConsumirTecla, so the grid keeps its
// normal behaviour.
void VentanaSelector::VfxLis_KeyDown(int tecla) {
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter: CmdAceptar_Click(); break;
    case Qt::Key_Escape: CmdCancelar_Click(); break;
    case Qt::Key_F5: ExportarGrillaVentana(*VfxLis, windowTitle()); break;
    case Qt::Key_Delete: TeclaSuprimir(); break;
    default: return;
    }
    VfxLis->ConsumirTecla();
}

void VentanaSelector::keyPressEvent(QKeyEvent* evento) {
    // Esc closes from any control, before the base class can handle it.
    if (evento->key() == Qt::Key_Escape) {
        CmdCancelar_Click();
        return;
    }
    VentanaModal::keyPressEvent(evento);
}

void VentanaSelector::showEvent(QShowEvent* evento) {
    // Before the dialog centres itself over its caller (QDialog's own showEvent).
    if (!ajustada_) {
        ajustada_ = true;
        Dimensionar();
        AjustarALaLista();
    }
    VentanaModal::showEvent(evento);
}

void VentanaSelector::AjustarALaLista() {
    constexpr int FilasVisibles = 18;  // the title row included
    int columnas = 0;
    for (int c = 0; c < VfxLis->Cols(); ++c)
        if (!VfxLis->isColumnHidden(c)) columnas += VfxLis->columnWidth(c);
    const int marco = 2 * VfxLis->frameWidth();
    // Width = visible column widths + frame on both sides + vertical scroll bar; e.g. columns 600,
    // frame 1 and bar 17 give 600 + 2 + 17 = 619.
    const int ancho = columnas + marco + VfxLis->verticalScrollBar()->sizeHint().width();
    const int alto = FilasVisibles * VfxLis->verticalHeader()->defaultSectionSize() + marco +
                     VfxLis->horizontalScrollBar()->sizeHint().height();
    // The window grows only by the grid's shortfall: a grid 500 wide that needs 619 adds 119 to
    // the window, while a wide enough grid adds 0.
    QSize tamano(width() + std::max(0, ancho - VfxLis->width()), height() + std::max(0, alto - VfxLis->height()));
    // Bounded first by the designed client area, then by the screen's available area.
    tamano = tamano.boundedTo(AreaClienteDisenada());
    if (const QScreen* pantalla = screen()) tamano = tamano.boundedTo(pantalla->availableGeometry().size());
    // expandedTo keeps the window from shrinking below its current size, even after the bounds.
    if (tamano != size()) resize(tamano.expandedTo(size()));
}

bool VentanaSelector::eventFilter(QObject* objeto, QEvent* evento) {
    // Every time the grid gains focus "&Aceptar" becomes the default; the base result is returned,
    // so the event still goes on.
    if (objeto == VfxLis && evento->type() == QEvent::FocusIn) MarcarAceptar(true);
    return VentanaModal::eventFilter(objeto, evento);
}

void VentanaSelector::MostrarTitulo(const QString& archivo) {
    // An empty name passes an empty path instead of the bare folder.
    MostrarImagenTitulo(PicTit, archivo.isEmpty() ? QString() : QStringLiteral("Imagenes/") + archivo);
}

bool VentanaSelector::QuitarFilaElegida(const std::vector<std::pair<QString, QString>>& preguntas,
                                        const std::function<bool(int fila)>& quitar, const QString& hecho,
                                        bool bloquearVacia) {
    // With no data rows it returns false without asking anything.
    if (VfxLis->Rows() < 2) return false;
    const int fila = FilaActual();
    MarcarSeleccionRoja(*VfxLis);
    bool hecha = true;
    // Stops at the first No; the later questions are not asked and quitar never runs.
    for (const auto& [texto, icono] : preguntas)
        if (!MostrarMensajePregunta(texto, icono)) {
            hecha = false;
            break;
        }
    if (hecha) {
        hecha = false;
        // hecha becomes true only when quitar itself returns true.
        Datos().Proteger([&] { hecha = quitar(fila); });
    }
    if (!hecha) {
        SeleccionarPrimeraFila(*VfxLis);
        return false;
    }
    // The row leaves the grid only; the list is not queried again.
    VfxLis->RemoveItem(fila);
    SeleccionarPrimeraFila(*VfxLis);
    MostrarMensajeInformacion(hecho);
    // Without bloquearVacia the focus and the controls stay as they are. With it, an emptied list
    // locks and "&Cancelar" becomes the yellow focus.
    if (bloquearVacia) {
        if (VfxLis->Rows() < 2) {
            Deshabilitar();
            FijarColorFondo(CmdCancelar, ColorAmarillo);
            CmdCancelar->setFocus();
        } else {
            VfxLis->setFocus();
        }
    }
    return true;
}

} // namespace pluva
