/*
 * Turns the outcome of reading a distribution file into the one refusal the window shows. The
 * read's state chooses the message, a damaged file adds the read's detail, and every message ends
 * with the file's name on its own line.
 */
#include "storage/distribucion_rechazo.h"

#include <QFileInfo>

#include "core/archivos_ajenos.h"
#include "core/comprobacion.h"
#include "core/motivos.h"

namespace pluva {

Veredicto RechazoLecturaDistribucion(const LecturaDistribucion& lectura, const QString& ruta) {
    // Only the name without folders is used: "/datos/envio.dis" gives "\n(envio.dis).", which is
    // appended last to each message.
    const QString nombre = QStringLiteral("\n(") + QFileInfo(ruta).fileName() + QStringLiteral(").");
    switch (lectura.estado) {
    case EstadoLecturaDistribucion::Invalida:
        // Something that is no plain file at its name or a journal's, or a journal another
        // program left beside it: not a damaged file.
        if (const QString motivo = MotivoArchivoNoComun(ruta); !motivo.isEmpty()) return Rechazo(motivo, TipoRechazo::Error);
        if (TieneDiarioPendiente(ruta)) return Rechazo(MensajeDiarioPendiente(ruta), TipoRechazo::Error);
        return Rechazo(QStringLiteral("El archivo no es valido o esta dañado.") + nombre, TipoRechazo::Error);
    case EstadoLecturaDistribucion::Danada:
        // The damage detail, when the read gave one (a limit message or the header field that
        // failed), goes on a line after the name.
        return Rechazo(QStringLiteral("El archivo de distribución esta dañado.") + nombre +
                           (lectura.detalle.isEmpty() ? QString() : QLatin1Char('\n') + lectura.detalle),
                       TipoRechazo::Error);
    case EstadoLecturaDistribucion::OtroEstablecimiento:
        return Rechazo(QStringLiteral("El archivo de distribución no esta destinado a este establecimieto de salud.") + nombre);
    case EstadoLecturaDistribucion::Leida:
        break;
    }
    // A file that was read yields no refusal, so the caller goes on to its lines.
    return std::nullopt;
}

} // namespace pluva
