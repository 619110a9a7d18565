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
    RegistrarVentana(QStringLiteral("AdmRegAdm"), [](QWidget* padre) { return new FrmAdmRegAdm(padre); });
    RegistrarVentana(QStringLiteral("AdmRegMed"), [](QWidget* padre) { return new FrmAdmRegMed(padre); });
    RegistrarVentana(QStringLiteral("AdmRegIns"), [](QWidget* padre) { return new FrmAdmRegIns(padre); });
    RegistrarVentana(QStringLiteral("AdmRegRea"), [](QWidget* padre) { return new FrmAdmRegRea(padre); });
    RegistrarVentana(QStringLiteral("AdmRegPrg"), [](QWidget* padre) { return new FrmAdmRegPrg(padre); });
    for (const char* clave : {"AdmClaSum", "AdmClaPre", "AdmClaDia", "AdmClaPac", "AdmModClaSum", "AdmModClaPre",
                              "AdmModClaDia", "AdmModClaPac"})
        RegistrarVentana(QString::fromLatin1(clave), [](QWidget* padre) { return new FrmAdmCla(padre); });
    RegistrarVentana(QStringLiteral("AdmRegUsu"), [](QWidget* padre) { return new FrmAdmRegUsu(padre); });
    RegistrarVentana(QStringLiteral("AdmRepAdm"), [](QWidget* padre) { return new FrmAdmRepAdm(padre); });
}

} // namespace pluva
