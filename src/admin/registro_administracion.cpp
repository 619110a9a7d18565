/*
 * Binds each administration window key to a factory that builds its window. Several keys often
 * share one window class, and each factory passes the key it is given on to that window. The
 * function is meant to run once at start-up, before any key is opened.
 */
#include "admin/registro.h"

#include "admin/FrmAdmAce.h"
#include "admin/FrmAdmCla.h"
#include "admin/FrmAdmEli.h"
#include "admin/FrmAdmMod.h"
#include "admin/FrmAdmHerCon.h"
#include "admin/FrmAdmHerGes.h"
#include "admin/FrmAdmRegAdm.h"
#include "admin/FrmAdmRegIns.h"
#include "admin/FrmAdmRegMed.h"
#include "admin/FrmAdmRegPrg.h"
#include "admin/FrmAdmRegRea.h"
#include "admin/FrmAdmRegUsu.h"
#include "admin/FrmAdmRepAdm.h"
#include "admin/FrmOtrLisCla.h"
#include "core/ventanas.h"

namespace pluva {

// Windows of the facility record, users and local catalogues.
void RegistrarVentanasAdministracion() {
    RegistrarVentana(QStringLiteral("AdmRegAdm"), [](const QString& clave, QWidget* padre) { return new FrmAdmRegAdm(clave, padre); });
    RegistrarVentana(QStringLiteral("AdmRegMed"), [](const QString& clave, QWidget* padre) { return new FrmAdmRegMed(clave, padre); });
    RegistrarVentana(QStringLiteral("AdmRegIns"), [](const QString& clave, QWidget* padre) { return new FrmAdmRegIns(clave, padre); });
    RegistrarVentana(QStringLiteral("AdmRegRea"), [](const QString& clave, QWidget* padre) { return new FrmAdmRegRea(clave, padre); });
    RegistrarVentana(QStringLiteral("AdmRegPrg"), [](const QString& clave, QWidget* padre) { return new FrmAdmRegPrg(clave, padre); });
    // Eight keys share FrmAdmCla. Four have the "Mod" prefix and four do not, so that window tells
    // the variant apart from the key it receives.
    for (const char* clave : {"AdmClaSum", "AdmClaPre", "AdmClaDia", "AdmClaPac", "AdmModClaSum", "AdmModClaPre",
                              "AdmModClaDia", "AdmModClaPac"})
        RegistrarVentana(QString::fromLatin1(clave),
                         [](const QString& c, QWidget* padre) { return new FrmAdmCla(c, padre); });
    // Here the second argument is handed on as the caller of the list window, not as a plain
    // parent.
    RegistrarVentana(QStringLiteral("OtrLisCla"), [](const QString& clave, QWidget* llamador) {
        return new FrmOtrLisCla(clave, llamador);
    });
    RegistrarVentana(QStringLiteral("AdmRegUsu"), [](const QString& clave, QWidget* padre) { return new FrmAdmRegUsu(clave, padre); });
    // These are the eleven keys that EsClaveModificacion accepts. Each of them opens the same
    // modification window, which loads the record's rows for its key.
    for (const char* clave : {"AdmModUsu", "AdmModPac", "AdmModPsr", "AdmModDsr", "AdmModRep", "AdmModDia", "AdmModPrg",
                              "AdmModPro", "AdmModRec", "AdmModSum", "AdmModLot"})
        RegistrarVentana(QString::fromLatin1(clave), [](const QString& c, QWidget* padre) { return new FrmAdmMod(c, padre); });
    // Three removal keys share FrmAdmEli.
    for (const char* clave : {"AdmEliMov", "AdmEliDsv", "AdmEliDsf"})
        RegistrarVentana(QString::fromLatin1(clave), [](const QString& c, QWidget* padre) { return new FrmAdmEli(c, padre); });
    // Opening and closing a management period share FrmAdmHerGes.
    for (const char* clave : {"AdmHerGesAbr", "AdmHerGesCer"})
        RegistrarVentana(QString::fromLatin1(clave), [](const QString& c, QWidget* padre) { return new FrmAdmHerGes(c, padre); });
    RegistrarVentana(QStringLiteral("AdmAce"), [](const QString& clave, QWidget* padre) { return new FrmAdmAce(clave, padre); });
    RegistrarVentana(QStringLiteral("AdmHerCon"), [](const QString& clave, QWidget* padre) { return new FrmAdmHerCon(clave, padre); });
    RegistrarVentana(QStringLiteral("AdmRepAdm"), [](const QString& clave, QWidget* padre) { return new FrmAdmRepAdm(clave, padre); });
}

} // namespace pluva
