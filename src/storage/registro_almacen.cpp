#include "core/ventanas.h"
#include "storage/FrmAlmEnt.h"
#include "storage/FrmAlmIni.h"
#include "storage/FrmAlmNeg.h"
#include "storage/FrmAlmPos.h"
#include "storage/registro.h"

namespace pluva {

void RegistrarVentanasAlmacen() {
    RegistrarVentana(QStringLiteral("AlmEnt"), [](const QString& clave, QWidget* padre) { return new FrmAlmEnt(clave, padre); });
    RegistrarVentana(QStringLiteral("AlmPos"), [](const QString& clave, QWidget* padre) { return new FrmAlmPos(clave, padre); });
    for (const char* clave : {"AlmNeg", "DisDesNeg"})
        RegistrarVentana(QString::fromLatin1(clave),
                         [](const QString& c, QWidget* padre) { return new FrmAlmNeg(c, padre); });
    RegistrarVentana(QStringLiteral("AlmIni"), [](const QString& clave, QWidget* padre) { return new FrmAlmIni(clave, padre); });
}

} // namespace pluva
