/*
 * Opens the supply selection editor for one supply kind. The two entry points check the stage
 * permission and that ListaSuministrosPorTipo knows the kind before making or showing the window
 * for key "OtrSelSum". The constructor builds the editor over the kind's list and mounts it with
 * that list's modal title and picture.
 */
#include "catalog/FrmOtrSelSum.h"

#include "catalog/marco_listas_seleccion.h"
#include "catalog/seleccion.h"
#include "core/contexto.h"

namespace pluva {

FrmOtrSelSum::FrmOtrSelSum(const QString& clave, QWidget* llamador, int tipo)
    : VentanaEditorModal(clave, "FrmOtrSelSum", llamador, true), tipo_(tipo) {
    const ListaSuministros* lista = ListaSuministrosPorTipo(tipo);
    // Falls back to the first list for an unknown kind. Only direct construction can get here,
    // because both entry points below refuse unknown kinds.
    if (!lista) lista = &ListasSuministros().front();
    editor_ = new EditorSuministros(*marco_, this, *lista, true);
    Montar(lista->tituloModal, lista->imagenModal, [this](Conexion& db) { editor_->Abrir(db); });
}

QWidget* CrearFrmOtrSelSum(const QString& clave, QWidget* llamador, const Peticion& peticion) {
    const int tipo = PeticionSelectorDe(peticion).tipo;
    if (!SeleccionPermitida() || !ListaSuministrosPorTipo(tipo)) return nullptr;
    return new FrmOtrSelSum(clave, llamador, tipo);
}

int MostrarSeleccionSuministros(QWidget* llamador, int tipo) {
    if (!SeleccionPermitida() || !ListaSuministrosPorTipo(tipo)) return -1;
    PeticionSelector p;
    p.tipo = tipo;
    return MostrarVentanaPeticion(QStringLiteral("OtrSelSum"), llamador, p);
}

} // namespace pluva
