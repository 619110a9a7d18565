#pragma once
// "Seleccionar > …": the supply selection the supplies picker opens (key "OtrSelSum") when
// the user misses a supply, for the kind chosen in the picker's menu (tipo 1 … 6 of its request):
// the catalogue of the kind and its selected supplies, "Agregar >>" and "<< Quitar"
// written at once, never a stage row. It is offered only where the stage profile lets the
// user change the selection: otherwise (reports only, a closed period) no window is made.
#include "catalog/marco_seleccion.h"
#include "ui/peticiones.h"

namespace pluva {

class EditorSuministros;

class FrmOtrSelSum : public VentanaEditorModal {
    Q_OBJECT
public:
    FrmOtrSelSum(const QString& clave, QWidget* llamador, int tipo);
    int Tipo() const { return tipo_; }

private:
    int tipo_;
    EditorSuministros* editor_ = nullptr;
};

// The window for the key "OtrSelSum" (the kind in the request's tipo); nullptr when the kind
// is not 1 … 6 or the stage profile allows no selection.
QWidget* CrearFrmOtrSelSum(const QString& clave, QWidget* llamador, const Peticion& peticion);
// The plain entry point: the editor of kind `tipo` shown modally over `llamador`. Returns
// its result code, or -1 when it is not offered.
int MostrarSeleccionSuministros(QWidget* llamador, int tipo);

} // namespace pluva
