#pragma once
// What the catalogue's pickers add to the kit's picker frame (ui/selector.h):
//
// - Lists read by the data modules as plain rows (catalog/selectores.h), with the member's
//   empty-list message at opening and its no-match message after a search.
// - The columns that take the three boxes, the menus' place above a button, enabling again
//   what an empty list disabled, and Delete taking a record out of the selection.
//
// The hand-back of the chosen row as its cells, and showing the same picker again from inside
// it, are the kit frame's (ui/selector.h).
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
    QStringList tresCajas_;
};

} // namespace pluva
