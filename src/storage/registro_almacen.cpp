/*
 * Registers, by window key, the factory that builds each store window. Several keys share one form
 * class, and the key is passed on so the form knows which variant it opened as.
 */
#include "core/ventanas.h"
#include "storage/FrmAlmCubMov.h"
#include "storage/FrmAlmEnt.h"
#include "storage/FrmAlmGra.h"
#include "storage/FrmAlmIni.h"
#include "storage/FrmAlmNeg.h"
#include "storage/FrmAlmPos.h"
#include "storage/FrmAlmRe1.h"
#include "storage/FrmAlmRep.h"
#include "storage/FrmAlmRepVen.h"
#include "storage/FrmOtrLisAlm.h"
#include "storage/registro.h"

namespace pluva {

void RegistrarVentanasAlmacen() {
    RegistrarVentana(QStringLiteral("AlmEnt"), [](const QString& clave, QWidget* padre) { return new FrmAlmEnt(clave, padre); });
    RegistrarVentana(QStringLiteral("AlmPos"), [](const QString& clave, QWidget* padre) { return new FrmAlmPos(clave, padre); });
    // Both keys open the same negative-adjustment form, which tells store mode from kit mode by
    // the key it receives.
    for (const char* clave : {"AlmNeg", "DisDesNeg"})
        RegistrarVentana(QString::fromLatin1(clave),
                         [](const QString& c, QWidget* padre) { return new FrmAlmNeg(c, padre); });
    RegistrarVentana(QStringLiteral("AlmIni"), [](const QString& clave, QWidget* padre) { return new FrmAlmIni(clave, padre); });
    // The storage reports: balances, lots, availability and those built from a description.
    QStringList reportes{QStringLiteral("AlmRepSdo"), QStringLiteral("AlmRepLot"), QStringLiteral("AlmRepDis"),
                         QStringLiteral("AlmRepIni"), QStringLiteral("AlmRepInv"), QStringLiteral("AlmRepCos"),
                         QStringLiteral("AlmRepVid"), QStringLiteral("AlmRepPro"), QStringLiteral("AlmRepRec"),
                         QStringLiteral("AlmRepRep")};
    // The 3 × 4 combinations add twelve keys, from "AlmRepGmoEnt" through "AlmRepPmoCon", all
    // opened by the same form as the ten keys above.
    for (const char* g : {"Gmo", "Gco", "Pmo"})
        for (const char* k : {"Ent", "Pos", "Neg", "Con"})
            reportes << QStringLiteral("AlmRep") + QLatin1String(g) + QLatin1String(k);
    for (const QString& clave : reportes)
        RegistrarVentana(clave, [](const QString& c, QWidget* padre) { return new FrmAlmRe1(c, padre); });
    // The three voucher layouts share one print-view form, along with the kit form's key.
    for (const char* clave : {"AlmRepEnt", "AlmRepPos", "AlmRepNeg", "DisRepNeg"})
        RegistrarVentana(QString::fromLatin1(clave), [](const QString& c, QWidget* padre) { return new FrmAlmRep(c, padre); });
    RegistrarVentana(QStringLiteral("OtrLisAlm"), [](const QString& c, QWidget* padre) { return new FrmOtrLisAlm(c, padre); });
    RegistrarVentana(QStringLiteral("AlmGra"), [](const QString& c, QWidget* padre) { return new FrmAlmGra(c, padre); });
    RegistrarVentana(QStringLiteral("AlmRepVen"),
                     [](const QString& clave, QWidget* padre) { return new FrmAlmRepVen(clave, padre); });
    RegistrarVentana(QStringLiteral("AlmCubMov"),
                     [](const QString& clave, QWidget* padre) { return new FrmAlmCubMov(clave, padre); });
}

} // namespace pluva
