/*
 * Runs long database work with a progress window that appears only once the work has lasted
 * `momento` ms. Each report from the work may show the window, moves the bar and lets windows
 * paint. A scope guard closes the window at the end.
 */
#include "core/copia_progreso.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>

#include "core/FrmOtrPrg.h"
#include "core/contexto.h"

namespace pluva {
namespace {
// -1: no test override; each caller's own `momento` is used.
int momentoPrueba = -1;
}

void FijarMomentoProgreso(int momento) { momentoPrueba = momento; }

void TrabajarConProgreso(const QString& titulo, const std::function<void(const AvisoCopia&)>& trabajo,
                         QWidget* padre, int momento) {
    if (momentoPrueba >= 0) momento = momentoPrueba;
    QElapsedTimer reloj;
    reloj.start();
    bool mostrado = false;
    const AvisoCopia aviso = [&](int porcentaje) {
        // The window is shown at most once, on the first report after the delay; work that never
        // reports shows no window.
        if (!mostrado && reloj.elapsed() >= momento) {
            ProgresoTitulo = titulo;
            ProgresoBarra.clear();
            ProgresoPorcentaje = 0;
            ProgresoTotal = 1;
            ProgresoPasos = 0;
            // The bar follows the work, not the window's timer.
            MostrarProgresoSinModo(padre)->Temporizador().stop();
            mostrado = true;
        }
        // Calls Avanzar until ProgresoPorcentaje reaches the report, capped at 100; a lower report
        // than the last leaves the bar where it is.
        if (FrmOtrPrg* ventana = mostrado ? ProgresoActual() : nullptr)
            while (ProgresoPorcentaje < std::min(porcentaje, 100)) ventana->Avanzar();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Also runs when `trabajo` throws; nothing to undo when the window never showed.
    const auto cerrar = qScopeGuard([&] {
        if (!mostrado) return;
        CerrarProgreso();
        ProgresoBarra.clear();
        ProgresoPorcentaje = 0;
    });
    trabajo(aviso);
}

ResultadoCopia CopiarConProgreso(const QString& titulo, const std::function<ResultadoCopia(const AvisoCopia&)>& copia,
                                 QWidget* padre, int momento) {
    ResultadoCopia r;
    // TrabajarConProgreso returns nothing, so the copy's result comes out through `r`.
    TrabajarConProgreso(titulo, [&](const AvisoCopia& aviso) { r = copia(aviso); }, padre, momento);
    return r;
}

} // namespace pluva
