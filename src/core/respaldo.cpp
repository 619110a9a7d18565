#include "core/respaldo.h"

#include <QDir>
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

QString RutaPropuestaRespaldoCierre(int anio, const QString& codigoEstablecimiento) {
    return QDir(CarpetaPrograma()).filePath(QStringLiteral("AntesCerrarGestión-") + QString::number(anio) +
                                            QStringLiteral("_ES-") + codigoEstablecimiento);
}

QString RutaSeguridadCierre(int anio, const QString& codigoEstablecimiento) {
    return RutaPrograma(QStringLiteral("Seguridad/bdPluvaAntesCerrar") + QString::number(anio) + QStringLiteral("_ES-") +
                        codigoEstablecimiento + QStringLiteral(".plv"));
}

QString RutaRespaldoConExtension(const QString& ruta) {
    return QFileInfo(ruta).suffix().isEmpty() ? ruta + QStringLiteral(".plv") : ruta;
}

ResultadoCopia GuardarRespaldoCierre(const QString& ruta, int anio, const QString& codigoEstablecimiento,
                                     const AvisoCopia& aviso) {
    CerrarConexion();
    const QString base = RutaPrograma(ArchivoBaseDatos);
    QDir(CarpetaPrograma()).mkpath(QStringLiteral("Seguridad"));
    const QString seguridad = RutaSeguridadCierre(anio, codigoEstablecimiento);
    ResultadoCopia r = CopiarBaseDatos(base, seguridad, [&](int p) { if (aviso) aviso(p / 2); });
    if (r.correcto) r = CopiarBaseDatos(base, ruta, [&](int p) { if (aviso) aviso(50 + p / 2); });
    return r;
}

} // namespace pluva
