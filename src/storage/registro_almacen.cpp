#include "core/ventanas.h"
#include "storage/FrmAlmCubMov.h"
#include "storage/FrmAlmEnt.h"
#include "storage/FrmAlmIni.h"
#include "storage/FrmAlmNeg.h"
#include "storage/FrmAlmPos.h"
#include "storage/FrmAlmRe1.h"
#include "storage/FrmAlmRepVen.h"
#include "storage/registro.h"

namespace pluva {

void RegistrarVentanasAlmacen() {
    RegistrarVentana(QStringLiteral("AlmEnt"), [](const QString& clave, QWidget* padre) { return new FrmAlmEnt(clave, padre); });
    RegistrarVentana(QStringLiteral("AlmPos"), [](const QString& clave, QWidget* padre) { return new FrmAlmPos(clave, padre); });
    for (const char* clave : {"AlmNeg", "DisDesNeg"})
        RegistrarVentana(QString::fromLatin1(clave),
                         [](const QString& c, QWidget* padre) { return new FrmAlmNeg(c, padre); });
    RegistrarVentana(QStringLiteral("AlmIni"), [](const QString& clave, QWidget* padre) { return new FrmAlmIni(clave, padre); });
    // The storage reports built so far: balances, lots and availability.
    for (const char* clave : {"AlmRepSdo", "AlmRepLot", "AlmRepDis"})
        RegistrarVentana(QString::fromLatin1(clave),
                         [](const QString& c, QWidget* padre) { return new FrmAlmRe1(c, padre); });
    RegistrarVentana(QStringLiteral("AlmRepVen"),
                     [](const QString& clave, QWidget* padre) { return new FrmAlmRepVen(clave, padre); });
    RegistrarVentana(QStringLiteral("AlmCubMov"),
                     [](const QString& clave, QWidget* padre) { return new FrmAlmCubMov(clave, padre); });
}

} // namespace pluva
