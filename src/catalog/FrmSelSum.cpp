/*
 * Builds the supply-selection window for the list its key names, then opens that list's editor on
 * the connection passed to Preparar.
 */
#include "catalog/FrmSelSum.h"

#include "catalog/marco_listas_seleccion.h"
#include "catalog/seleccion.h"

namespace pluva {

FrmSelSum::FrmSelSum(const QString& clave, QWidget* padre)
    : VentanaEditorSeleccion(clave, "FrmSelSum", padre, true) {
    const ListaSuministros* lista = ListaSuministrosPorClave(clave);
    // An unknown key falls back to the first list, so the editor is never built without one.
    if (!lista) lista = &ListasSuministros().front();
    editor_ = new EditorSuministros(*marco_, this, *lista, false);
    Montar(lista->titulo, lista->imagen);
}

void FrmSelSum::Preparar(Conexion& db) { editor_->Abrir(db); }

} // namespace pluva
