#include "catalog/registro_registros.h"

#include "catalog/FrmOtrRegDia.h"
#include "catalog/FrmOtrRegOrg.h"
#include "catalog/FrmOtrRegPac.h"
#include "catalog/FrmOtrRegPer.h"
#include "core/ventanas.h"

namespace pluva {

void RegistrarVentanasRegistros() {
    for (const char* clave : {"OtrRegPsr", "OtrRegDsr", "OtrRegRep"})
        RegistrarVentana(QString::fromLatin1(clave),
                         [](const QString& c, QWidget* llamador) { return new FrmOtrRegPer(c, llamador); });
    for (const char* clave : {"OtrRegRec", "OtrRegPro"})
        RegistrarVentana(QString::fromLatin1(clave),
                         [](const QString& c, QWidget* llamador) { return new FrmOtrRegOrg(c, llamador); });
    RegistrarVentana(QStringLiteral("OtrRegPac"), [](const QString& c, QWidget* llamador) { return new FrmOtrRegPac(c, llamador); });
    RegistrarVentana(QStringLiteral("OtrRegDia"), [](const QString& c, QWidget* llamador) { return new FrmOtrRegDia(c, llamador); });
}

} // namespace pluva
