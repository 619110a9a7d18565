#include "files/registro_archivos.h"

#include "core/ventanas.h"
#include "files/FrmAdmHerBac.h"

namespace pluva {

void RegistrarVentanasArchivos() {
    RegistrarVentana(QStringLiteral("AdmHerBac"), [](const QString& clave, QWidget* padre) { return new FrmAdmHerBac(clave, padre); });
}

} // namespace pluva
