#include "planning/registro_planificacion.h"

#include "core/ventanas.h"
#include "planning/FrmAdqCot.h"
#include "planning/FrmProCon.h"

namespace pluva {

void RegistrarVentanasPlanificacion() {
    RegistrarVentana(QStringLiteral("ProCon"), [](const QString& clave, QWidget* padre) { return new FrmProCon(clave, padre); });
    RegistrarVentana(QStringLiteral("AdqCot"), [](const QString& clave, QWidget* padre) { return new FrmAdqCot(clave, padre); });
}

} // namespace pluva
