/*
 * Binds the help, error-report and removable-drive window keys to factories that build each window
 * with the key it is given. It is meant to run once at start-up.
 */
#include "admin/registro_ayuda.h"

#include "admin/FrmAyuMod.h"
#include "admin/FrmAyuRep.h"
#include "admin/FrmOtrUsb.h"
#include "core/ventanas.h"

namespace pluva {

void RegistrarVentanasAyuda() {
    RegistrarVentana(QStringLiteral("AyuMod"), [](const QString& clave, QWidget* padre) { return new FrmAyuMod(clave, padre); });
    RegistrarVentana(QStringLiteral("AyuRep"), [](const QString& clave, QWidget* padre) { return new FrmAyuRep(clave, padre); });
    RegistrarVentana(QStringLiteral("OtrUsb"), [](const QString& clave, QWidget* padre) { return new FrmOtrUsb(clave, padre); });
}

} // namespace pluva
