/*
 * Registers the kit windows' factories, each under a fixed window key. Three print keys share
 * FrmDisRep, and each of the other keys has its own window class. Each factory receives the key it
 * was opened under, along with its parent widget.
 */
#include "dispensing/registro_distribucion.h"

#include "core/ventanas.h"
#include "dispensing/FrmDisDesFra.h"
#include "dispensing/FrmDisDsf.h"
#include "dispensing/FrmDisDsv.h"
#include "dispensing/FrmDisRe1.h"
#include "dispensing/FrmDisRep.h"
#include "dispensing/FrmOtrDisFch.h"

namespace pluva {

void RegistrarVentanasDistribucion() {
    RegistrarVentana(QStringLiteral("DisDesFra"), [](const QString& c, QWidget* p) { return new FrmDisDesFra(c, p); });
    RegistrarVentana(QStringLiteral("DisDsv"), [](const QString& c, QWidget* p) { return new FrmDisDsv(c, p); });
    RegistrarVentana(QStringLiteral("DisDsf"), [](const QString& c, QWidget* p) { return new FrmDisDsf(c, p); });
    // The three print keys share one window class, which receives the key it was opened with.
    for (const char* clave : {"DisRepDsv", "DisRepDsf", "DisRepFra"})
        RegistrarVentana(QString::fromLatin1(clave), [](const QString& c, QWidget* p) { return new FrmDisRep(c, p); });
    RegistrarVentana(QStringLiteral("DisRepSdo"), [](const QString& c, QWidget* p) { return new FrmDisRe1(c, p); });
    RegistrarVentana(QStringLiteral("OtrDisFch"), [](const QString& c, QWidget* p) { return new FrmOtrDisFch(c, p); });
}

} // namespace pluva
