#include "core/archivos.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "core/basedatos.h"

namespace pluva {

bool VerificarBaseDatos(const QString& ruta) {
    if (!QFileInfo::exists(ruta)) return false;
    try {
        Conexion c(ruta, Conexion::Modo::SoloLectura);
        return c.Integra();
    } catch (const ErrorBaseDatos&) {
        return false;
    }
}

bool ReemplazarArchivo(const QString& origen, const QString& destino) {
    return std::rename(QFile::encodeName(origen).constData(), QFile::encodeName(destino).constData()) == 0;
}

static ResultadoCopia CopiarVerificado(const QString& origen, const QString& destino, const QString& temporal) {
    ResultadoCopia r;
    QFile::remove(temporal);
    try {
        Conexion fuente(origen, Conexion::Modo::SoloLectura);
        fuente.CopiarA(temporal);
    } catch (const ErrorBaseDatos& e) {
        QFile::remove(temporal);
        r.error = e.Mensaje();
        return r;
    }
    if (!VerificarBaseDatos(temporal)) {
        QFile::remove(temporal);
        r.error = QStringLiteral("La copia de la base de datos no pasó la verificación.");
        return r;
    }
    if (!ReemplazarArchivo(temporal, destino)) {
        QFile::remove(temporal);
        r.error = QStringLiteral("No se pudo reemplazar el archivo ") + destino + QStringLiteral(".");
        return r;
    }
    r.correcto = true;
    return r;
}

ResultadoCopia CopiarBaseDatos(const QString& origen, const QString& destino) {
    return CopiarVerificado(origen, destino, destino + QStringLiteral(".tmp"));
}

ResultadoCopia CompactarBaseDatos(const QString& ruta, const QString& rutaTemporal) {
    return CopiarVerificado(ruta, ruta, rutaTemporal);
}

} // namespace pluva

namespace pluva {

ResultadoCopia CopiarArchivo(const QString& origen, const QString& destino) {
    ResultadoCopia r;
    if (!QFileInfo(origen).isFile()) {
        r.error = QStringLiteral("No existe el archivo ") + origen + QStringLiteral(".");
        return r;
    }
    const QString temporal = destino + QStringLiteral(".tmp");
    QFile::remove(temporal);
    if (!QFile::copy(origen, temporal)) {
        QFile::remove(temporal);
        r.error = QStringLiteral("No se pudo copiar el archivo ") + origen + QStringLiteral(".");
        return r;
    }
    if (QFileInfo(temporal).size() != QFileInfo(origen).size()) {
        QFile::remove(temporal);
        r.error = QStringLiteral("La copia del archivo ") + origen + QStringLiteral(" está incompleta.");
        return r;
    }
    if (!ReemplazarArchivo(temporal, destino)) {
        QFile::remove(temporal);
        r.error = QStringLiteral("No se pudo reemplazar el archivo ") + destino + QStringLiteral(".");
        return r;
    }
    r.correcto = true;
    return r;
}

} // namespace pluva
