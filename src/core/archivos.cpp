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

// A failed copy leaves no scratch file behind.
static ResultadoCopia Fallo(const QString& temporal, const QString& error) {
    QFile::remove(temporal);
    ResultadoCopia r;
    r.error = error;
    return r;
}

// The last step of every copy: the checked scratch file takes the target's place.
static ResultadoCopia Colocar(const QString& temporal, const QString& destino) {
    if (!ReemplazarArchivo(temporal, destino))
        return Fallo(temporal, QStringLiteral("No se pudo reemplazar el archivo ") + destino + QStringLiteral("."));
    ResultadoCopia r;
    r.correcto = true;
    return r;
}

static ResultadoCopia CopiarVerificado(const QString& origen, const QString& destino, const QString& temporal) {
    QFile::remove(temporal);
    try {
        Conexion fuente(origen, Conexion::Modo::SoloLectura);
        fuente.CopiarA(temporal);
    } catch (const ErrorBaseDatos& e) {
        return Fallo(temporal, e.Mensaje());
    }
    if (!VerificarBaseDatos(temporal))
        return Fallo(temporal, QStringLiteral("La copia de la base de datos no pasó la verificación."));
    return Colocar(temporal, destino);
}

ResultadoCopia CopiarBaseDatos(const QString& origen, const QString& destino) {
    return CopiarVerificado(origen, destino, destino + QStringLiteral(".tmp"));
}

ResultadoCopia CompactarBaseDatos(const QString& ruta, const QString& rutaTemporal) {
    return CopiarVerificado(ruta, ruta, rutaTemporal);
}

ResultadoCopia CopiarArchivo(const QString& origen, const QString& destino) {
    if (!QFileInfo(origen).isFile()) {
        ResultadoCopia r;
        r.error = QStringLiteral("No existe el archivo ") + origen + QStringLiteral(".");
        return r;
    }
    const QString temporal = destino + QStringLiteral(".tmp");
    QFile::remove(temporal);
    if (!QFile::copy(origen, temporal))
        return Fallo(temporal, QStringLiteral("No se pudo copiar el archivo ") + origen + QStringLiteral("."));
    if (QFileInfo(temporal).size() != QFileInfo(origen).size())
        return Fallo(temporal, QStringLiteral("La copia del archivo ") + origen + QStringLiteral(" está incompleta."));
    return Colocar(temporal, destino);
}

} // namespace pluva
