/*
 * A record window whose lines are typed into a row of editor controls and kept in a grid.
 * FijarLineas must run first, since every other method uses grilla_ and editor_. Enter on the last
 * editor field calls AgregarLinea, which appends the line or replaces the row being corrected.
 * Enter on a grid row loads that row back into the editor, and filaCorregida_ remembers which row
 * it was. Delete removes the row, and the stored row number is kept pointing at the same line.
 */
#include "ui/documento.h"

#include <QEvent>
#include <QKeyEvent>

#include "core/grillas.h"
#include "platform/grilla.h"
#include "ui/controles.h"
#include "ui/filas.h"

namespace pluva {

namespace {

// Enter on the editor's last field adds the line.
class FiltroUltimoCampo : public QObject {
public:
    FiltroUltimoCampo(QObject* padre, std::function<void()> agregar) : QObject(padre), agregar_(std::move(agregar)) {}

protected:
    // Every Enter is used up, whatever the modifiers; AgregarLinea itself checks the state.
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
        agregar_();
        return true;
    }

private:
    std::function<void()> agregar_;
};

} // namespace

VentanaDocumento::VentanaDocumento(const QString& clave, const char* nombre, QWidget* padre)
    : VentanaRegistro(clave, nombre, padre) {}

void VentanaDocumento::FijarLineas(Grilla* grilla, std::vector<QWidget*> editor) {
    grilla_ = grilla;
    editor_ = std::move(editor);
    AgregarGrilla(grilla_);
    // The last field has no next control. Its Enter is caught first by FiltroUltimoCampo, which is
    // installed later and so runs first.
    InstalarCadenaFoco(editor_, nullptr);
    if (!editor_.empty())
        editor_.back()->installEventFilter(new FiltroUltimoCampo(editor_.back(), [this] { AgregarLinea(); }));
    InstalarFoco(grilla_);
    connect(grilla_, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) { Grilla_KeyDown(tecla); });
    ConectarGrillaVentana(this, *grilla_, true, [this] { return leyendaLineas_; });
}

void VentanaDocumento::AgregarLinea() {
    if (Estado() != EstadoRegistro::Edicion || !ValidarLinea()) return;
    const QStringList celdas = LineaEditada();
    // A row outside 1..Rows-1, such as the 0 meaning no correction, appends a new row at index
    // Rows.
    int fila = filaCorregida_;
    if (fila < 1 || fila >= grilla_->Rows()) {
        fila = grilla_->Rows();
        grilla_->SetRows(fila + 1);
    }
    for (int c = 0; c < celdas.size() && c < grilla_->Cols(); ++c) grilla_->SetTextMatrix(fila, c, celdas.at(c));
    filaCorregida_ = 0;
    HabilitarGrilla(*grilla_);
    VaciarEditor();
    LineasCambiadas();
    if (!editor_.empty()) editor_.front()->setFocus();
}

void VentanaDocumento::VaciarEditor() {
    VaciarControles(editor_);
    filaCorregida_ = 0;
}

std::vector<QStringList> VentanaDocumento::Lineas() const { return FilasGrilla(*grilla_); }

void VentanaDocumento::Grilla_KeyDown(int tecla) {
    if (Estado() != EstadoRegistro::Edicion || grilla_->Rows() < 2 || !FilaSeleccionada(*grilla_)) return;
    // A current row below 1 is treated as row 1.
    const int fila = grilla_->Row() < 1 ? 1 : grilla_->Row();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        grilla_->ConsumirTecla();
        filaCorregida_ = fila;
        MarcarSeleccionAmarilla(*grilla_);
        MostrarLinea(fila);
        if (!editor_.empty()) editor_.front()->setFocus();
    } else if (tecla == Qt::Key_Delete) {
        grilla_->ConsumirTecla();
        MarcarSeleccionRoja(*grilla_);
        // When QuitarLinea refuses, the row stays and only the selection is reset.
        if (!QuitarLinea(fila)) {
            SeleccionarPrimeraFila(*grilla_);
            return;
        }
        grilla_->RemoveItem(fila);
        // The corrected row stays on the same line: deleting row 2 while row 4 is being corrected
        // makes it row 3.
        if (filaCorregida_ == fila) VaciarEditor();
        else if (filaCorregida_ > fila) --filaCorregida_;
        SeleccionarPrimeraFila(*grilla_);
        LineasCambiadas();
    }
}

} // namespace pluva
