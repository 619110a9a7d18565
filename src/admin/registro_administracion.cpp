#include "admin/registro.h"

#include "admin/FrmAdmCla.h"
#include "admin/FrmAdmRegAdm.h"
#include "admin/FrmAdmRegIns.h"
#include "admin/FrmAdmRegMed.h"
#include "admin/FrmAdmRegPrg.h"
#include "admin/FrmAdmRegRea.h"
#include "admin/FrmAdmRegUsu.h"
#include "admin/FrmAdmRepAdm.h"
#include "core/ventanas.h"

namespace pluva {

// Windows of the facility record, users and local catalogues.
void RegistrarVentanasAdministracion() {
    RegistrarVentana(QStringLiteral("AdmRegAdm"), [](const QString&, QWidget* padre) { return new FrmAdmRegAdm(padre); });
    RegistrarVentana(QStringLiteral("AdmRegMed"), [](const QString&, QWidget* padre) { return new FrmAdmRegMed(padre); });
    RegistrarVentana(QStringLiteral("AdmRegIns"), [](const QString&, QWidget* padre) { return new FrmAdmRegIns(padre); });
    RegistrarVentana(QStringLiteral("AdmRegRea"), [](const QString&, QWidget* padre) { return new FrmAdmRegRea(padre); });
    RegistrarVentana(QStringLiteral("AdmRegPrg"), [](const QString&, QWidget* padre) { return new FrmAdmRegPrg(padre); });
    for (const char* clave : {"AdmClaSum", "AdmClaPre", "AdmClaDia", "AdmClaPac", "AdmModClaSum", "AdmModClaPre",
                              "AdmModClaDia", "AdmModClaPac"})
        RegistrarVentana(QString::fromLatin1(clave), [](const QString&, QWidget* padre) { return new FrmAdmCla(padre); });
    RegistrarVentana(QStringLiteral("AdmRegUsu"), [](const QString&, QWidget* padre) { return new FrmAdmRegUsu(padre); });
    RegistrarVentana(QStringLiteral("AdmRepAdm"), [](const QString&, QWidget* padre) { return new FrmAdmRepAdm(padre); });
}

} // namespace pluva
