/*
 * Resolves paths against the program folder: the folder set by FijarCarpetaPrograma while it is
 * not empty, otherwise the executable's folder.
 */
#include "core/rutas.h"

#include <QCoreApplication>
#include <QDir>

namespace pluva {
namespace {
QString carpetaFijada;
}

QString CarpetaPrograma() {
    if (!carpetaFijada.isEmpty()) return carpetaFijada;
    return QCoreApplication::applicationDirPath();
}

void FijarCarpetaPrograma(const QString& carpeta) { carpetaFijada = carpeta; }

QString RutaPrograma(const QString& relativa) {
    QString r = relativa;
    // Backslashes become slashes and leading slashes are dropped, so "\Reportes\x" joins under the
    // program folder as "Reportes/x".
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (r.startsWith(QLatin1Char('/'))) r.remove(0, 1);
    return QDir(CarpetaPrograma()).filePath(r);
}

} // namespace pluva
