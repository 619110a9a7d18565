#pragma once
// What the catalogue's pickers add to the kit's picker frame (ui/selector.h):
//
// - Lists read by the data modules as plain rows (catalog/selectores.h), with the member's
//   empty-list message at opening and its no-match message after a search.
// - The chosen row handed back as its cells (EntregarFila), the picker hidden meanwhile.
// - Shown again from inside its own hand-back: a caller that refuses the record may show
//   the same picker again (MostrarVentanaModal with the same key) before it returns. The
//   picker then reappears as it was — the same list, search column and texts, enabled
//   controls and current row — without loading again; the user's next choice is handed
//   back as usual, and the first showing closes when the call returns.
#include <QStringList>
#include <functional>
#include <initializer_list>

#include "catalog/selectores.h"
#include "ui/selector.h"

namespace pluva {

class MarcoSelector : public VentanaSelector {
    Q_OBJECT
protected:
    // Pickers with "name" columns (three boxes): every member of the catalogue has some.
    MarcoSelector(const QString& clave, const char* nombre, QWidget* llamador, const QString& titulo);

    // The load sequence (VentanaSelector::Iniciar), or the state of the same picker that is
    // handing a row back to the same caller right now.
    void Abrir(const QStringList& columnas, int indice);

    // The columns of CboCol that take the three boxes.
    void FijarColumnasTresCajas(std::initializer_list<const char*> columnas);
    bool TresCajas(const QString& columna) const override;

    // The title picture (VentanaSelector::MostrarTitulo).
    void CargarTitulo(const QString& archivo);
    // Enables again what an empty list disabled.
    void Habilitar();
    // Where a pop-up menu of `opciones` items opens so that it ends just above the button
    // (global coordinates).
    static QPoint PosicionMenu(QWidget* boton, int opciones);

    // Delete in the supply and service pickers: the row turns red and `pregunta` is asked;
    // on Yes `quitar` takes the record (id of column 0) out of the selection and returns the
    // warning of a refusal, or "" when it went: the row then leaves the grid and `hecho` is
    // told. Nothing happens without a row, or where the stage profile does not allow
    // changing the selection.
    void QuitarDeSeleccion(const QString& pregunta, const std::function<QString(Conexion&, int)>& quitar,
                           const QString& hecho);

private:
    void Entregar(int fila) final;
    void Reanudar(const MarcoSelector& previo, const QStringList& columnas);
    std::vector<QWidget*> ControlesLista() const;

    QStringList tresCajas_;
    bool entregando_ = false;
};

} // namespace pluva
