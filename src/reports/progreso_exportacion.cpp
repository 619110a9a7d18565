#include "reports/progreso_exportacion.h"

#include <QApplication>

#include "core/FrmOtrPrg.h"
#include "core/contexto.h"

namespace pluva {

ProgresoExportacion::ProgresoExportacion() {
    // ProgresoTotal 1: the window shows its first tick at once and stays until closed.
    PrepararProgreso(QStringLiteral("Exportando..."));
    ProgresoPasos = 30;
    if (!ProgresoActual()) {
        MostrarProgresoSinModo(QApplication::activeWindow());
        abierta_ = true;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

ProgresoExportacion::~ProgresoExportacion() { Cerrar(); }

void ProgresoExportacion::Cerrar() {
    if (!abierta_) return;
    abierta_ = false;
    CerrarProgreso();
}

} // namespace pluva
