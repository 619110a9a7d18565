#include "core/respaldo.h"

#include <QFileInfo>

#include "core/archivos.h"
#include "core/conexion.h"
#include "core/copia_progreso.h"
#include "core/mensajes.h"
#include "core/rutas.h"

namespace pluva {

bool RestaurarBaseDatosRespaldo() {
    const QString frase =
        QStringLiteral("restaurar el Sistema PLUVA con la información guardada hasta la última vez que cerro el sistema?");
    if (!MostrarMensajePregunta(QStringLiteral("La base de datos del Sistema PLUVA esta dañada\n¿Desea ") + frase,
                                QStringLiteral("Cri")))
        return false;
    if (!MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea ") + frase, QStringLiteral("Que")))
        return false;
    LiberarConexion();
    const QString respaldo = RutaPrograma(ArchivoRespaldo);
    const QString base = RutaPrograma(ArchivoBaseDatos);
    const ResultadoCopia r =
        CopiarConProgreso(QStringLiteral("Restaurando la base de datos..."), [&](const AvisoCopia& aviso) {
            return CopiarBaseDatosComprobada(respaldo, base, aviso);
        });
    if (r.origenDanado) {
        MostrarMensajeError(QStringLiteral("No se pudo restaurar la base de datos: la copia ") + ArchivoRespaldo +
                            QStringLiteral(" no existe o esta dañada."));
        return false;
    }
    if (!r.correcto) {
        MostrarMensajeError(QStringLiteral("No se pudo restaurar la base de datos: ") + r.error);
        return false;
    }
    MostrarMensajeInformacion(
        QStringLiteral("La base de datos se restauró correctamente, por favor ingrese nuevamente al sistema."));
    return true;
}

} // namespace pluva
