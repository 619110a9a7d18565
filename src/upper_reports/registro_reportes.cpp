#include "upper_reports/registro_reportes.h"

#include "core/ventanas.h"
#include "upper_reports/FrmBexCpt.h"
#include "upper_reports/FrmBexImm.h"
#include "upper_reports/FrmBexRps.h"
#include "upper_reports/FrmBexSup.h"

namespace pluva {

void RegistrarVentanasReportesSuperiores() {
    RegistrarVentana(QStringLiteral("BexImm"), [](const QString& clave, QWidget* padre) { return new FrmBexImm(clave, padre); });
    RegistrarVentana(QStringLiteral("BexCpt"), [](const QString& clave, QWidget* padre) { return new FrmBexCpt(clave, padre); });
    RegistrarVentana(QStringLiteral("BexRps"), [](const QString& clave, QWidget* padre) { return new FrmBexRps(clave, padre); });
    // The supervision exists only over the quarterly order that opens it.
    RegistrarVentana(QStringLiteral("BexSup"), [](const QString& clave, QWidget* padre) -> QWidget* {
        auto* receptor = dynamic_cast<ReceptorSupervision*>(padre);
        return receptor ? new FrmBexSup(clave, padre, receptor) : nullptr;
    });
}

} // namespace pluva
