#pragma once
// "Selección > Medicamentos / Insumos / Reactivos": the facility's supplies of one of the
// six lists (the window key chooses it: "SelMedEse" … "SelReaNoe"). The catalogue of the
// kind on the left (the official list, or the facility's own non-essential list), the
// active selected supplies of the kind on the right; every "Agregar >>" and "<< Quitar"
// is written at once. Supplies without stock are painted from the first output on.
#include "catalog/marco_seleccion.h"

namespace pluva {

class EditorSuministros;
struct ListaSuministros;

class FrmSelSum : public VentanaEditorSeleccion {
    Q_OBJECT
public:
    FrmSelSum(const QString& clave, QWidget* padre);

protected:
    void Preparar(Conexion& db) override;

private:
    EditorSuministros* editor_ = nullptr;
};

} // namespace pluva
