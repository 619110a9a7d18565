/*
 * Wraps event delivery so that an exception escaping a handler reaches the handler set by
 * FijarUltimoRecurso, or a log warning when none is set.
 */
#include "platform/aplicacion.h"

#include <QtGlobal>

namespace pluva {
namespace {
ManejadorUltimoRecurso ultimoRecurso;
}

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacion::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception& e) {
        if (ultimoRecurso) ultimoRecurso(&e);
        else qWarning("Error no atendido: %s", e.what());
    } catch (...) {
        if (ultimoRecurso) ultimoRecurso(nullptr);
        else qWarning("Error no atendido");
    }
    // Returning false tells Qt that the event went unhandled.
    return false;
}

void FijarUltimoRecurso(ManejadorUltimoRecurso manejador) { ultimoRecurso = std::move(manejador); }

} // namespace pluva
