/*
 * Registers the six planning windows under their keys, each key with a factory that builds its
 * window class from the key and the parent it is given. The print views "ProRepCon" and
 * "AdqRepCot" are among them, which lets a saved document's view be opened by key. The
 * registration must run before any of these keys is opened.
 */
#include "planning/registro_planificacion.h"

#include "core/ventanas.h"
#include "planning/FrmAdqCot.h"
#include "planning/FrmAdqRep.h"
#include "planning/FrmOtrLisAdq.h"
#include "planning/FrmOtrLisPgs.h"
#include "planning/FrmProCon.h"
#include "planning/FrmProRep.h"

namespace pluva {

void RegistrarVentanasPlanificacion() {
    RegistrarVentana(QStringLiteral("ProCon"), [](const QString& clave, QWidget* padre) { return new FrmProCon(clave, padre); });
    RegistrarVentana(QStringLiteral("AdqCot"), [](const QString& clave, QWidget* padre) { return new FrmAdqCot(clave, padre); });
    RegistrarVentana(QStringLiteral("ProRepCon"), [](const QString& clave, QWidget* padre) { return new FrmProRep(clave, padre); });
    RegistrarVentana(QStringLiteral("AdqRepCot"), [](const QString& clave, QWidget* padre) { return new FrmAdqRep(clave, padre); });
    RegistrarVentana(QStringLiteral("OtrLisPgs"), [](const QString& clave, QWidget* padre) { return new FrmOtrLisPgs(clave, padre); });
    RegistrarVentana(QStringLiteral("OtrLisAdq"), [](const QString& clave, QWidget* padre) { return new FrmOtrLisAdq(clave, padre); });
}

} // namespace pluva
