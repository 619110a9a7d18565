#include "documents/registro_documentos.h"

#include "core/ventanas.h"
#include "documents/FrmOtrLisDis.h"
#include "documents/FrmOtrLisPrc.h"
#include "documents/FrmOtrLisVot.h"

namespace pluva {

void RegistrarVentanasDocumentos() {
    RegistrarVentana(QStringLiteral("OtrLisDis"), [](const QString& clave, QWidget* padre) { return new FrmOtrLisDis(clave, padre); });
    RegistrarVentana(QStringLiteral("OtrLisPrc"), [](const QString& clave, QWidget* padre) { return new FrmOtrLisPrc(clave, padre); });
    RegistrarVentana(QStringLiteral("OtrLisVot"), [](const QString& clave, QWidget* padre) { return new FrmOtrLisVot(clave, padre); });
}

} // namespace pluva
