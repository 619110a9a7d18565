/*
 * Builds and runs the search row of a list window: a column combo, then either one text box, three
 * boxes or a group combo depending on the column, a search button and the automatic-search box.
 * BarraBusqueda watches focus and keys on these controls and on the grid. It reports to the owner
 * through its hooks: buscar, cerrar, alElegirColumna, alEntrarBusqueda, usaGrupos and tresCajas. A
 * secondary bar shares the typed flag and the automatic box's stored preference with its main bar
 * through CompartirCasilla. Preparar fills the columns and loads the preference before the row is
 * used.
 */
#include "ui/busqueda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "domain/establecimiento.h"
#include "platform/grilla.h"
#include "ui/controles.h"
#include "ui/trabajo.h"

namespace pluva {

// Controls are created in every case; the group combo exists only with conGrupos and is null
// otherwise, which is why every user checks it.
ControlesBusqueda CrearControlesBusqueda(QWidget* ventana, Grilla* grilla, bool conGrupos) {
    ControlesBusqueda c;
    c.cboCol = CrearCombo(ventana, "CboCol");
    c.cboCol->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    c.txtBus = CrearTexto(ventana, "TxtBus", 100);
    c.txtBu1 = CrearTexto(ventana, "TxtBu1", 100);
    c.txtBu2 = CrearTexto(ventana, "TxtBu2", 100);
    c.txtBu3 = CrearTexto(ventana, "TxtBu3", 100);
    if (conGrupos) c.cboBus = CrearCombo(ventana, "CboBus");
    c.cmdBuscar = CrearBoton(ventana, "CmdBuscar", QStringLiteral("?"));
    c.cmdBuscar->setFixedWidth(28);
    InstalarAyuda(c.cmdBuscar, QStringLiteral("BUS"));
    c.chkBus = CrearCasilla(ventana, "ChkBus", QStringLiteral("Búsqueda Automática (F2)"));
    c.grilla = grilla;
    // The three boxes and the group combo stay hidden until MostrarCajas shows them for a column
    // that needs them.
    for (QWidget* w : std::initializer_list<QWidget*>{c.txtBu1, c.txtBu2, c.txtBu3, c.cboBus})
        if (w) w->hide();
    return c;
}

QHBoxLayout* FilaBusqueda(const ControlesBusqueda& c) {
    auto* fila = new QHBoxLayout;
    fila->addWidget(c.cboCol);
    // The single box takes stretch 3 and each of the three boxes takes 1, so together they fill
    // the same share.
    fila->addWidget(c.txtBus, 3);
    for (QLineEdit* t : {c.txtBu1, c.txtBu2, c.txtBu3})
        if (t) fila->addWidget(t, 1);
    if (c.cboBus) fila->addWidget(c.cboBus, 3);
    fila->addWidget(c.cmdBuscar);
    fila->addWidget(c.chkBus);
    return fila;
}

BarraBusqueda::BarraBusqueda(QWidget* ventana, const ControlesBusqueda& controles)
    : QObject(ventana), ventana_(ventana), c_(controles) {
    for (QLineEdit* caja : Cajas()) {
        InstalarFiltro(caja, FiltrarComillas, true);
        caja->installEventFilter(this);
        connect(caja, &QLineEdit::textEdited, this, [this] {
            // When key presses mark typing (eventFilter), edits are left to textChanged below.
            if (tecladoMarcaTecleado) return;
            *tecleado_ = true;
            if (c_.chkBus && c_.chkBus->isChecked() && buscar) buscar();
        });
        connect(caja, &QLineEdit::textChanged, this, [this] {
            // textChanged also fires on changes made by code, but the search runs only once
            // something has been typed and automatic search is on.
            if (tecladoMarcaTecleado && *tecleado_ && c_.chkBus && c_.chkBus->isChecked() && buscar) buscar();
        });
    }
    for (QComboBox* combo : {c_.cboCol, c_.cboBus})
        if (combo) combo->installEventFilter(this);
    if (c_.grilla) c_.grilla->installEventFilter(this);
    if (c_.cboCol)
        connect(c_.cboCol, &QComboBox::currentIndexChanged, this, [this](int indice) {
            // A combo being emptied reports -1; there is then no column to act on.
            if (indice < 0) return;
            MostrarCajas();
            if (alElegirColumna) alElegirColumna(indice);
        });
    if (c_.cboBus)
        connect(c_.cboBus, &QComboBox::activated, this, [this](int) {
            // An empty group entry starts no search.
            if (!c_.cboBus->currentText().isEmpty() && buscar) buscar();
        });
    if (c_.cmdBuscar)
        connect(c_.cmdBuscar, &QPushButton::clicked, this, [this] {
            if (buscar) buscar();
        });
    if (c_.chkBus)
        connect(c_.chkBus, &QCheckBox::clicked, this, [this] {
            if (!principal_) GuardarPreferencia();  // a shared box: its main bar stores it
        });
    if (c_.grilla)
        connect(c_.grilla, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
            if (!atiendeGrilla || tecla != Qt::Key_F2) return;
            // F2 on the grid moves to the shown text box; the group combo is not a target, and the
            // key is consumed only when focus moved.
            if (QWidget* caja = CajaVisible(); caja && caja != c_.cboBus) {
                caja->setFocus();
                c_.grilla->ConsumirTecla();
            }
        });
}

// The secondary bar points at the main bar's typed flag, so typing in either is seen by both. The
// main bar lists it so that a preference change also updates its search button.
void BarraBusqueda::CompartirCasilla(BarraBusqueda& principal) {
    principal_ = &principal;
    principal.companeras_.push_back(this);
    tecleado_ = principal.tecleado_;
}

std::vector<QLineEdit*> BarraBusqueda::Cajas() const {
    std::vector<QLineEdit*> r;
    for (QLineEdit* t : {c_.txtBus, c_.txtBu1, c_.txtBu2, c_.txtBu3})
        if (t) r.push_back(t);
    return r;
}

std::vector<QWidget*> BarraBusqueda::Todos() const {
    std::vector<QWidget*> r;
    for (QWidget* w : std::initializer_list<QWidget*>{c_.cboCol, c_.cboBus, c_.txtBus, c_.txtBu1, c_.txtBu2, c_.txtBu3})
        if (w) r.push_back(w);
    return r;
}

BusquedaLista BarraBusqueda::Criterio() const {
    BusquedaLista r;
    r.activa = true;
    if (c_.cboCol) r.columna = c_.cboCol->currentText();
    if (c_.txtBus) r.texto = c_.txtBus->text();
    if (c_.txtBu1) r.texto1 = c_.txtBu1->text();
    if (c_.txtBu2) r.texto2 = c_.txtBu2->text();
    if (c_.txtBu3) r.texto3 = c_.txtBu3->text();
    r.automatica = c_.chkBus && c_.chkBus->isChecked();
    return r;
}

QWidget* BarraBusqueda::CajaVisible() const {
    for (QWidget* w : std::initializer_list<QWidget*>{c_.txtBus, c_.txtBu1, c_.cboBus})
        if (w && w->isVisibleTo(ventana_) && !w->isHidden()) return w;
    return nullptr;
}

void BarraBusqueda::Preparar(const QStringList& columnas, int indice) {
    if (c_.cboCol) CargarComboOpciones(c_.cboCol, columnas, indice);
    if (c_.chkBus) CargarPreferenciaBusqueda(c_.chkBus, c_.cmdBuscar);
}

void BarraBusqueda::MostrarCajas() {
    const QString columna = c_.cboCol ? c_.cboCol->currentText() : QString();
    // Groups win over three boxes. For example, a column for which usaGrupos answers true shows
    // only the group combo even if tresCajas would also answer true; otherwise the single box is
    // shown.
    const bool grupos = c_.cboBus && usaGrupos && usaGrupos(columna);
    const bool tres = !grupos && c_.txtBu1 && tresCajas && tresCajas(columna);
    if (c_.txtBus) c_.txtBus->setVisible(!grupos && !tres);
    for (QLineEdit* t : {c_.txtBu1, c_.txtBu2, c_.txtBu3})
        if (t) t->setVisible(tres);
    if (c_.cboBus) c_.cboBus->setVisible(grupos);
}

void BarraBusqueda::Vaciar() {
    for (QComboBox* combo : {c_.cboCol, c_.cboBus}) {
        if (!combo) continue;
        // Blocking signals keeps the clear from calling the column hook with -1.
        const QSignalBlocker bloqueo(combo);
        combo->clear();
    }
    for (QLineEdit* t : Cajas()) t->clear();
    *tecleado_ = false;
}

void BarraBusqueda::Pintar(ColorVB color) { PintarControles(Todos(), color); }

void BarraBusqueda::Habilitar(bool habilitar) {
    for (QWidget* w : Todos()) w->setEnabled(habilitar);
}

void BarraBusqueda::GuardarPreferencia() {
    if (principal_) {
        principal_->GuardarPreferencia();
        return;
    }
    // Nothing is stored before Preparar has filled the columns.
    if (!c_.chkBus || !c_.cboCol || c_.cboCol->count() == 0) return;
    const int valor = c_.chkBus->isChecked() ? 1 : 0;
    // When the store fails, the box goes back to the stored PreferenciaBusqueda value.
    if (!Trabajo(ventana_).Ejecutar([valor](Conexion& db) { GuardarPreferenciaBusqueda(db, valor); })) {
        // Not stored (a closed period is only for reading): the box shows what is.
        c_.chkBus->setChecked(PreferenciaBusqueda == 1);
        return;
    }
    // With automatic search on (1), the button is disabled here and in every partner bar; it is
    // enabled again when automatic search is off.
    if (c_.cmdBuscar) c_.cmdBuscar->setEnabled(valor != 1);
    for (BarraBusqueda* b : companeras_)
        if (b->c_.cmdBuscar) b->c_.cmdBuscar->setEnabled(valor != 1);
    QWidget* caja = preferenciaEnfocaVisible ? CajaVisible() : c_.txtBus;
    if (caja && caja != c_.cboBus && !caja->isHidden() && caja->isEnabled()) caja->setFocus();
}

bool BarraBusqueda::TeclaCaja(int tecla) {
    // True means the key was handled and the filter swallows it. Enter searches at once unless
    // enterSoloTecleado asks for typing first. F2 toggles and stores the preference. Escape is
    // left to the box when no cerrar hook is set.
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if ((!enterSoloTecleado || *tecleado_) && buscar) buscar();
        return true;
    case Qt::Key_Up:
        if (c_.cboCol) c_.cboCol->setFocus();
        return true;
    case Qt::Key_Down:
        if (c_.grilla) c_.grilla->setFocus();
        return true;
    case Qt::Key_F2:
        if (!c_.chkBus) return false;
        c_.chkBus->setChecked(!c_.chkBus->isChecked());
        GuardarPreferencia();
        return true;
    case Qt::Key_Escape:
        if (!cerrar) return false;
        cerrar();
        return true;
    default:
        return false;
    }
}

bool BarraBusqueda::eventFilter(QObject* objeto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    if (c_.grilla && objeto == c_.grilla) {
        // The grid's events are only observed, never consumed; entering it selects its first row.
        if (tipo == QEvent::FocusIn && atiendeGrilla) SeleccionarPrimeraFila(*c_.grilla);
        return false;
    }
    auto* control = qobject_cast<QWidget*>(objeto);
    if (!control) return false;
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (tipo == QEvent::FocusIn) {
        // Entering a control marks it yellow and selects its text; leaving restores the text box's
        // or the combo's colour.
        FijarColorFondo(control, ColorAmarillo);
        if (caja) caja->selectAll();
        if (c_.grilla && atiendeGrilla) HabilitarGrilla(*c_.grilla);
        if (alEntrarBusqueda) alEntrarBusqueda();
    } else if (tipo == QEvent::FocusOut) {
        if (caja) RestaurarColorTexto(control);
        else RestaurarColorCombo(control);
    } else if (tipo == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        const int tecla = k->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (caja) {
            const bool manejada = TeclaCaja(tecla);
            // Every key that produces text marks typing, whether TeclaCaja handled it or not.
            if (tecladoMarcaTecleado && !k->text().isEmpty()) *tecleado_ = true;
            return manejada;
        }
        // In the combos: Escape closes, Enter in the column combo goes to the shown box, Backspace
        // in the group combo returns to the column combo and Enter there goes to the grid.
        if (tecla == Qt::Key_Escape && cerrar) {
            cerrar();
            return true;
        }
        if (objeto == c_.cboCol && enter) {
            if (QWidget* w = CajaVisible()) w->setFocus();
            return true;
        }
        if (objeto == c_.cboBus && tecla == Qt::Key_Backspace) {
            if (c_.cboCol) c_.cboCol->setFocus();
            return true;
        }
        if (objeto == c_.cboBus && enter) {
            if (c_.grilla) c_.grilla->setFocus();
            return true;
        }
    }
    return false;
}

void ConectarTeclasVista(BarraBusqueda& barra, Grilla& cabecera, Grilla& lineas, QPushButton* imprimir) {
    BarraBusqueda* b = &barra;
    InstalarFoco(&cabecera);
    for (Grilla* g : {&cabecera, &lineas}) {
        const bool esCabecera = g == &cabecera;
        QObject::connect(g, &Grilla::TeclaPresionada, b, [b, g, esCabecera, imprimir](int tecla, Qt::KeyboardModifiers) {
            // Keys act only with a row selected. F2 in either grid, or Enter in the header grid,
            // moves to the search box; Enter in the lines grid moves to the print button when that
            // button is enabled.
            if (!FilaSeleccionada(*g)) return;
            const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
            if (tecla == Qt::Key_F2 || (esCabecera && enter)) {
                g->ConsumirTecla();
                if (QWidget* caja = b->CajaVisible()) caja->setFocus();
            } else if (enter) {
                g->ConsumirTecla();
                if (imprimir && imprimir->isEnabled()) imprimir->setFocus();
            }
        });
    }
}

} // namespace pluva
