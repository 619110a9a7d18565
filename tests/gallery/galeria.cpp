#include "galeria.h"

#include <QDir>

namespace pluva::galeria {

QString CarpetaPedida() { return qEnvironmentVariable("PLUVA_GALERIA"); }

bool Guardar(const QImage& imagen, const QString& carpeta, const QString& subcarpeta, const QString& nombre) {
    QDir dir(carpeta);
    if (!dir.mkpath(subcarpeta)) return false;
    QString archivo = nombre;
    archivo.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    return imagen.save(dir.filePath(subcarpeta + QLatin1Char('/') + archivo + QStringLiteral(".png")));
}

bool TieneContenido(const QImage& imagen) {
    if (imagen.isNull()) return false;
    const QRgb primero = imagen.pixel(0, 0);
    for (int y = 0; y < imagen.height(); y += 3)
        for (int x = 0; x < imagen.width(); x += 3)
            if (imagen.pixel(x, y) != primero) return true;
    return false;
}

} // namespace pluva::galeria
