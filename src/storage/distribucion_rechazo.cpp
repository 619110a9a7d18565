#include "storage/distribucion_rechazo.h"

#include <QFileInfo>

namespace pluva {

Veredicto RechazoLecturaDistribucion(const LecturaDistribucion& lectura, const QString& ruta) {
    const QString nombre = QStringLiteral("\n(") + QFileInfo(ruta).fileName() + QStringLiteral(").");
    switch (lectura.estado) {
    case EstadoLecturaDistribucion::Invalida:
        return Rechazo(QStringLiteral("El archivo no es valido o esta dañado.") + nombre, TipoRechazo::Error);
    case EstadoLecturaDistribucion::Danada:
        return Rechazo(QStringLiteral("El archivo de distribución esta dañado.") + nombre +
                           (lectura.detalle.isEmpty() ? QString() : QLatin1Char('\n') + lectura.detalle),
                       TipoRechazo::Error);
    case EstadoLecturaDistribucion::OtroEstablecimiento:
        return Rechazo(QStringLiteral("El archivo de distribución no esta destinado a este establecimieto de salud.") + nombre);
    case EstadoLecturaDistribucion::Leida:
        break;
    }
    return std::nullopt;
}

} // namespace pluva
