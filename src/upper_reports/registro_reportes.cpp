#include "upper_reports/registro_reportes.h"

#include "core/ventanas.h"
#include "upper_reports/FrmBexImm.h"

namespace pluva {

void RegistrarVentanasReportesSuperiores() {
    RegistrarVentana(QStringLiteral("BexImm"), [](const QString& clave, QWidget* padre) { return new FrmBexImm(clave, padre); });
}

} // namespace pluva
