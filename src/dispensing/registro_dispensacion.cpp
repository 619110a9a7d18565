/*
 * Registers each dispensing window's factory under its window key. Each factory receives the key,
 * so one window class serves several keys. The prescription keys are taken straight from the
 * variant table, so they always match what GuardarReceta accepts. The complementary-service keys
 * combine each type with an entry prefix and a modification prefix.
 */
#include "core/ventanas.h"
#include "dispensing/FrmAdmModRre.h"
#include "dispensing/FrmUsoPre.h"
#include "dispensing/FrmUsoRep.h"
#include "dispensing/FrmUsoRre.h"
#include "dispensing/recetas.h"
#include "dispensing/registro.h"
#include "dispensing/servicios.h"

namespace pluva {

void RegistrarVentanasDispensacion() {
    for (const VarianteReceta& v : VariantesReceta())
        RegistrarVentana(v.clave, [](const QString& clave, QWidget* padre) { return new FrmUsoRre(clave, padre); });
    // Four types combined with two modes give eight keys, all served by FrmUsoPre. Transfers are
    // left out here and given their own window below.
    for (const char* tipo : {"Lab", "Ima", "Ser", "Pro"})
        for (const char* modo : {"UsoPre", "AdmModPre"})
            RegistrarVentana(QString::fromLatin1(modo) + QString::fromLatin1(tipo),
                             [](const QString& clave, QWidget* padre) { return new FrmUsoPre(clave, padre); });
    for (const char* clave : {"UsoPreTra", "AdmModPreTra"})
        RegistrarVentana(QString::fromLatin1(clave), [](const QString& c, QWidget* padre) { return new FrmUsoPreTra(c, padre); });
    // The prescription modification window is registered under a single key.
    RegistrarVentana(QStringLiteral("AdmModRre"), [](const QString& c, QWidget* padre) { return new FrmAdmModRre(c, padre); });
    // All five print keys, including the one for transfers, share FrmUsoRep.
    for (const char* tipo : {"Lab", "Ima", "Ser", "Pro", "Tra"})
        RegistrarVentana(QStringLiteral("UsoRepPre") + QString::fromLatin1(tipo),
                         [](const QString& clave, QWidget* padre) { return new FrmUsoRep(clave, padre); });
}

} // namespace pluva
