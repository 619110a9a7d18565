/*
 * Drives a two-column property grid. Row 0 is the heading and property i sits on row i + 1; Indice
 * maps a row back to its property. Keys and double clicks either open a cell editor through
 * EditarFila or turn a check box over through Asignar. The event filter on the editor turns Enter
 * into Cerrar(true) and Esc into Cerrar(false). Cerrar asks `validar` before it keeps a changed
 * value. Asignar stores the value, writes the cell and calls `alCambiar` only when the value
 * differs. Only one editor is open at a time, described by `editor_` and `filaEditada_`.
 */
#include "ui/propiedades.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/filtros.h"
#include "core/grillas.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"

namespace pluva {

GrillaPropiedades::GrillaPropiedades(Grilla* grilla, int anchoTitulo, int anchoValor) : QObject(grilla), grilla_(grilla) {
    ConfigurarEncabezadoGrilla(*grilla_, {QStringLiteral("Propiedad"), QStringLiteral("Valor")});
    ConfigurarAnchosGrilla(*grilla_, {anchoTitulo, anchoValor});
    // The grid's own editing is switched off; values change only through the editors made here.
    grilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(grilla_, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        const int fila = grilla_->Row();
        // The heading row and rows past the end are ignored. While an editor is open, keys are
        // left to it.
        if (fila < 1 || fila >= grilla_->Rows() || Editando()) return;
        const Propiedad& p = propiedades_[static_cast<size_t>(Indice(fila))];
        // A check box row turns over: "1" becomes "0", and any other value becomes "1".
        if (p.tipo == TipoPropiedad::Casilla && (tecla == Qt::Key_Space || tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            grilla_->ConsumirTecla();
            Asignar(Indice(fila), p.valor == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
            return;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_F2) {
            // The key is consumed only when an editor opened; EditarFila refuses read-only and
            // check box rows, so their keys stay with the grid.
            if (EditarFila(fila)) grilla_->ConsumirTecla();
        }
    });
    connect(grilla_, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) {
        if (fila < 1 || Editando()) return;
        const Propiedad& p = propiedades_[static_cast<size_t>(Indice(fila))];
        if (p.tipo == TipoPropiedad::Casilla)
            Asignar(Indice(fila), p.valor == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
        else
            EditarFila(fila);
    });
}

void GrillaPropiedades::Fijar(std::vector<Propiedad> propiedades) {
    // An open editor is dropped without saving, because its row may not exist in the new list.
    Cerrar(false);
    propiedades_ = std::move(propiedades);
    // One heading row plus one per property: 5 properties give 6 rows.
    grilla_->SetRows(1 + static_cast<int>(propiedades_.size()));
    for (size_t i = 0; i < propiedades_.size(); ++i) {
        const int fila = static_cast<int>(i) + 1;
        grilla_->SetTextMatrix(fila, 0, propiedades_[i].titulo);
        grilla_->SetTextMatrix(fila, 1, propiedades_[i].valor);
        // Shows again any row that an earlier Filtrar hid.
        grilla_->setRowHidden(fila, false);
    }
}

int GrillaPropiedades::Fila(const QString& nombre) const {
    for (size_t i = 0; i < propiedades_.size(); ++i)
        if (propiedades_[i].nombre == nombre) return static_cast<int>(i) + 1;
    // Row 0 is the heading and never a property's row, so callers can test the result as false.
    return 0;
}

QString GrillaPropiedades::Valor(const QString& nombre) const {
    const int fila = Fila(nombre);
    return fila ? propiedades_[static_cast<size_t>(Indice(fila))].valor : QString();
}

void GrillaPropiedades::FijarValor(const QString& nombre, const QString& valor) {
    const int fila = Fila(nombre);
    if (!fila) return;
    propiedades_[static_cast<size_t>(Indice(fila))].valor = valor;
    grilla_->SetTextMatrix(fila, 1, valor);
}

void GrillaPropiedades::Asignar(int indice, const QString& valor) {
    Propiedad& p = propiedades_[static_cast<size_t>(indice)];
    // An equal value writes nothing and does not call `alCambiar`, so keeping an unchanged value
    // is silent.
    if (p.valor == valor) return;
    p.valor = valor;
    grilla_->SetTextMatrix(indice + 1, 1, valor);
    if (alCambiar) alCambiar(p.nombre, valor);
}

void GrillaPropiedades::Filtrar(const QString& texto) {
    const QString buscado = texto.trimmed();
    // A blank text shows every row. "est" keeps "Nombre del Establecimiento", because the match
    // ignores case.
    for (size_t i = 0; i < propiedades_.size(); ++i)
        grilla_->setRowHidden(static_cast<int>(i) + 1,
                              !buscado.isEmpty() && !propiedades_[i].titulo.contains(buscado, Qt::CaseInsensitive));
}

bool GrillaPropiedades::Editar(const QString& nombre) {
    const int fila = Fila(nombre);
    return fila && EditarFila(fila);
}

bool GrillaPropiedades::EditarFila(int fila) {
    // An open editor is first closed keeping its value. If `validar` refuses that value, the old
    // editor stays open and no new one opens.
    if (Editando() && !Cerrar(true)) return false;
    const Propiedad& p = propiedades_[static_cast<size_t>(Indice(fila))];
    QWidget* editor = nullptr;
    switch (p.tipo) {
    case TipoPropiedad::SoloLectura:
    case TipoPropiedad::Casilla:
        return false;
    case TipoPropiedad::Texto: {
        auto* caja = new QLineEdit(grilla_);
        caja->setObjectName(QStringLiteral("TxtPro"));
        if (p.largo > 0) caja->setMaxLength(p.largo);
        // The filter is installed when either a filter or upper case is set. Upper case alone uses
        // a filter that lets every key through.
        if (p.filtro || p.mayusculas) InstalarFiltro(caja, p.filtro ? p.filtro : [](int&) {}, p.mayusculas);
        caja->setText(p.valor);
        caja->selectAll();
        editor = caja;
        break;
    }
    case TipoPropiedad::Lista: {
        auto* combo = new QComboBox(grilla_);
        combo->setObjectName(QStringLiteral("CboPro"));
        combo->addItems(p.opciones);
        // indexOf gives -1 for a value that is not among the options, which leaves the list with
        // nothing chosen.
        combo->setCurrentIndex(static_cast<int>(p.opciones.indexOf(p.valor)));
        editor = combo;
        break;
    }
    case TipoPropiedad::Fecha: {
        auto* fecha = new SelectorFecha(grilla_);
        fecha->setObjectName(QStringLiteral("DtpPro"));
        fecha->FijarValor(p.valor);
        editor = fecha;
        break;
    }
    }
    // The editor is recorded before it takes focus, so Cerrar and eventFilter can find it.
    filaEditada_ = fila;
    editor_ = editor;
    grilla_->setCellWidget(fila, 1, editor);
    editor->installEventFilter(this);
    // The editor's children are filtered too, so Enter and Esc pressed inside a composite editor
    // still reach eventFilter.
    for (QWidget* w : editor->findChildren<QWidget*>()) w->installEventFilter(this);
    editor->setFocus();
    return true;
}

QString GrillaPropiedades::ValorEditor() const {
    if (auto* caja = qobject_cast<QLineEdit*>(editor_)) return caja->text();
    if (auto* combo = qobject_cast<QComboBox*>(editor_)) return combo->currentText();
    if (auto* fecha = qobject_cast<SelectorFecha*>(editor_)) return fecha->Valor();
    return QString();
}

bool GrillaPropiedades::Cerrar(bool guardar) {
    if (!editor_) return true;
    const int fila = filaEditada_;
    const Propiedad& p = propiedades_[static_cast<size_t>(Indice(fila))];
    const QString valor = ValorEditor();
    // `validar` is asked only when saving a changed value. A refusal leaves the editor open and
    // returns false.
    if (guardar && valor != p.valor && validar && !validar(p.nombre, valor)) return false;
    QWidget* editor = editor_;
    // The editor state is cleared before Asignar, so `alCambiar` already sees Editando() as false.
    editor_ = nullptr;
    filaEditada_ = 0;
    grilla_->removeCellWidget(fila, 1);  // deletes the editor later
    (void)editor;
    if (guardar) Asignar(Indice(fila), valor);
    // Focus goes back to the grid, so Enter and F2 work on its rows again.
    grilla_->setFocus();
    return true;
}

bool GrillaPropiedades::eventFilter(QObject* objeto, QEvent* evento) {
    (void)objeto;
    if (editor_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // The key is consumed even when the value is refused and the editor stays open.
            Cerrar(true);
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            Cerrar(false);
            return true;
        }
    }
    // Every other event passes through unchanged.
    return QObject::eventFilter(objeto, evento);
}

} // namespace pluva
