#pragma once
// Documents: a register (ui/registro.h) whose body is a line editor and a grid of lines.
// The header fields, the editor's fields and the grid follow the register's states.
//
// The line editor: the form fills its fields; AgregarLinea (Enter on the editor's last
// field, or the form's own add button) validates the line (ValidarLinea) and appends the
// cells LineaEditada gives, or, when a line was taken back for correction, puts them in
// its place; then the editor is emptied and the focus goes back to its first field.
// In the grid: Enter takes the current line back into the editor (MostrarLinea; the line
// turns yellow while it is corrected); Delete removes it once QuitarLinea agrees. Both
// keys are consumed (the grid does not act on them afterwards).
// The stock documents' voucher frame builds on this class.
#include <QStringList>
#include <vector>

#include "ui/registro.h"

namespace pluva {

class VentanaDocumento : public VentanaRegistro {
    Q_OBJECT
protected:
    VentanaDocumento(const QString& clave, const char* nombre, QWidget* padre);

    // The grid of lines and the editor's fields in screen order (Enter moves along them;
    // on the last one it adds the line).
    void FijarLineas(Grilla* grilla, std::vector<QWidget*> editor);
    Grilla* GrillaLineas() const { return grilla_; }
    // The colour legend the grid's pop-up menu shows (LeyendaVencimiento …); none by default.
    void FijarLeyendaLineas(const QString& leyenda) { leyendaLineas_ = leyenda; }
    const std::vector<QWidget*>& Editor() const { return editor_; }

    void AgregarLinea();
    void VaciarEditor();
    // The line taken back for correction (0: the editor holds a new line).
    int FilaCorregida() const { return filaCorregida_; }
    // The lines as plain rows (every column), for the save.
    std::vector<QStringList> Lineas() const;

    // ---- hooks
    virtual bool ValidarLinea() { return true; }
    virtual QStringList LineaEditada() const = 0;
    // Fills the editor from the line `fila` (Enter in the grid).
    virtual void MostrarLinea(int fila) { (void)fila; }
    // Delete in the grid: true removes the line (ask here).
    virtual bool QuitarLinea(int fila) { (void)fila; return true; }
    // After a line was added, replaced or removed (totals, numbering).
    virtual void LineasCambiadas() {}

private:
    void Grilla_KeyDown(int tecla);

    Grilla* grilla_ = nullptr;
    std::vector<QWidget*> editor_;
    QString leyendaLineas_;
    int filaCorregida_ = 0;
};

} // namespace pluva
