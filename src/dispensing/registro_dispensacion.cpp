#include "core/ventanas.h"
#include "dispensing/FrmUsoRre.h"
#include "dispensing/recetas.h"
#include "dispensing/registro.h"

namespace pluva {

void RegistrarVentanasDispensacion() {
    for (const VarianteReceta& v : VariantesReceta())
        RegistrarVentana(v.clave, [](const QString& clave, QWidget* padre) { return new FrmUsoRre(clave, padre); });
}

} // namespace pluva
