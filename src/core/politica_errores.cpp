/*
 * Installs the two start-up handlers as closures: one for any exception that escapes everywhere
 * else, and one for a facility database that cannot be opened.
 */
#include "core/politica_errores.h"

#include <QString>

#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/otras_copias.h"
#include "core/rechazo.h"
#include "core/respaldo.h"
#include "platform/aplicacion.h"

namespace pluva {

void InstalarPoliticaErrores() {
    FijarUltimoRecurso([](const std::exception* error) {
        // An ErrorConexion ends the handler at once: the connection stays as it is and nothing is
        // shown.
        if (dynamic_cast<const ErrorConexion*>(error)) return;
        // Any other error closes the shared connection before its message box opens.
        CerrarConexion();
        if (const auto* rechazo = dynamic_cast<const Rechazo*>(error))
            MostrarRechazo(*rechazo);
        else if (dynamic_cast<const ErrorSoloLectura*>(error))
            MostrarMensajeAdvertencia(MensajeSoloConsulta());
        else if (dynamic_cast<const ErrorOcupada*>(error))
            MostrarMensajeAdvertencia(MensajeOtraCopiaGuardando());
        else
            MostrarMensajeError(QStringLiteral("ACError"));
    });
    FijarAccionBaseDanada([] { RestaurarBaseDatosRespaldo(); });
}

} // namespace pluva
