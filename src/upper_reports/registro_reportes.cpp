#include "upper_reports/registro_reportes.h"

#include "core/ventanas.h"
#include "ui/peticiones.h"
#include "upper_reports/FrmAdmInd.h"
#include "upper_reports/FrmBexCpt.h"
#include "upper_reports/FrmBexImm.h"
#include "upper_reports/FrmBexRep.h"
#include "upper_reports/FrmBexRepKar.h"
#include "upper_reports/FrmBexRepMed.h"
#include "upper_reports/FrmBexRepRre.h"
#include "upper_reports/FrmBexRps.h"
#include "upper_reports/FrmBexSup.h"
#include "upper_reports/marco_listas_reportes.h"

namespace pluva {

void RegistrarVentanasReportesSuperiores() {
    RegistrarVentana(QStringLiteral("BexImm"), [](const QString& clave, QWidget* padre) { return new FrmBexImm(clave, padre); });
    RegistrarVentana(QStringLiteral("BexCpt"), [](const QString& clave, QWidget* padre) { return new FrmBexCpt(clave, padre); });
    RegistrarVentana(QStringLiteral("BexRps"), [](const QString& clave, QWidget* padre) { return new FrmBexRps(clave, padre); });
    // The monthly indicators (administration menu).
    RegistrarVentana(QStringLiteral("AdmInd"), [](const QString& clave, QWidget* padre) { return new FrmAdmInd(clave, padre); });
    // The report viewer, one key per kind of saved report.
    for (const char* clave : {"BexRepImm", "BexRepRps", "BexRepCpt", "BexRepImf", "BexRepCpf"})
        RegistrarVentana(QString::fromLatin1(clave), [](const QString& c, QWidget* padre) { return new FrmBexRep(c, padre); });
    // The lists of saved periodic reports (modal, over the report viewer).
    RegistrarVentana(QStringLiteral("OtrLisImm"), [](const QString& clave, QWidget* padre) { return new FrmOtrLisImm(clave, padre); });
    RegistrarVentana(QStringLiteral("OtrLisRps"), [](const QString& clave, QWidget* padre) { return new FrmOtrLisRps(clave, padre); });
    RegistrarVentana(QStringLiteral("OtrLisCpt"), [](const QString& clave, QWidget* padre) { return new FrmOtrLisCpt(clave, padre); });
    // The per-source lists take the derived key of the source chosen.
    RegistrarVentanaPeticion(QStringLiteral("OtrLisImf"), [](const QString& clave, QWidget* padre, const Peticion& p) {
        return new FrmOtrLisImf(clave, padre, ValorPeticion<PeticionListaFuente>(p));
    });
    RegistrarVentanaPeticion(QStringLiteral("OtrLisCpf"), [](const QString& clave, QWidget* padre, const Peticion& p) {
        return new FrmOtrLisCpf(clave, padre, ValorPeticion<PeticionListaFuente>(p));
    });
    // The print view of a saved prescription/receipt, one key per menu.
    for (const char* clave : {"BexRepRre", "DisRepRre", "UsoRepRre"})
        RegistrarVentana(QString::fromLatin1(clave), [](const QString& c, QWidget* padre) { return new FrmBexRepRre(c, padre); });
    // The valued kardex of the store and of the kits.
    for (const char* clave : {"BexRepKar", "DisRepKar"})
        RegistrarVentana(QString::fromLatin1(clave), [](const QString& c, QWidget* padre) { return new FrmBexRepKar(c, padre); });
    // The months of stock (also from the supply alerts).
    RegistrarVentana(QStringLiteral("BexRepMed"), [](const QString& clave, QWidget* padre) { return new FrmBexRepMed(clave, padre); });
    // The supervision exists only over the quarterly order that opens it.
    RegistrarVentana(QStringLiteral("BexSup"), [](const QString& clave, QWidget* padre) -> QWidget* {
        auto* receptor = dynamic_cast<ReceptorSupervision*>(padre);
        return receptor ? new FrmBexSup(clave, padre, receptor) : nullptr;
    });
}

} // namespace pluva
