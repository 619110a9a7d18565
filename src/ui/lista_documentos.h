#pragma once
// The saved-records lists (document lists): modal windows that a working window or print view opens from its
// "&Nuevo" to find one saved document (or a pending prescription) and hand it back. They
// stand on the kit's picker frame (ui/selector.h: the search bar, the chosen-row rule,
// "&Aceptar"/"&Cancelar", the grid's keys, menus and export); this frame adds what the
// document lists share:
//
// - the list serves the window key of its caller (ClaveLlamador), which picks caption,
//   title picture, query and hand-back; a key it does not serve shows the designer caption
//   and an empty, locked list;
// - the rows come from the feature's data modules as plain rows (documents/*_lista.h), with
//   the list's message when the opening finds nothing and another when a search does;
// - a print view takes the document handed back as a choice from the list and keeps its
//   own key;
// - the chosen row is handed back as its cells (EntregarFila, the picker frame's), the list
//   hidden meanwhile;
// - deleting the chosen row (Delete in the grid, where the list allows it): the selection
//   turns red, two questions, the member's deletion, the row leaves the grid (no new
//   query), and the list locks when no row is left, "&Cancelar" yellow with the focus;
// - "&Cancelar" pressed (not Esc, not the close box) may tell the caller (CancelarPulsado).
#include <QStringList>
#include <functional>
#include <optional>

#include "ui/selector.h"

namespace pluva {

class MarcoListaDocumentos : public VentanaSelector {
    Q_OBJECT
protected:
    // `titulo`: the designer caption. `tresCajas`: the list has TxtBu1..TxtBu3.
    MarcoListaDocumentos(const QString& clave, const char* nombre, QWidget* llamador, const QString& titulo,
                         bool tresCajas);

    // The load: the key's caption and title picture (Imagenes/<imagen>; nothing shown when
    // the file is missing), the search columns and the one chosen first, the list loaded.
    void Abrir(const QString& titulo, const QString& imagen, const QStringList& columnas, int indice);
    // The columns of CboCol that take the three boxes.
    void FijarTresCajas(std::function<bool(const QString&)> tresCajas) { tresCajas_ = std::move(tresCajas); }


    // Deletes the chosen row: red selection, `pregunta` ("Que") and `confirmacion` ("Exc");
    // after two Yes `eliminar` runs (false: it was refused and the user told); then the row
    // leaves the grid and `hecho` is shown. A No, or a refusal, gives the grey selection back.
    void EliminarFilaElegida(const QString& pregunta, const QString& confirmacion, const std::function<bool(int fila)>& eliminar,
                             const QString& hecho);

    // "&Cancelar" was pressed; the list closes afterwards.
    virtual void CancelarPulsado() {}

    bool TresCajas(const QString& columna) const override { return tresCajas_ && tresCajas_(columna); }

private:
    std::function<bool(const QString&)> tresCajas_;
};

} // namespace pluva
