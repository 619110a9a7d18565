#include "core/respaldo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <future>

#include "core/otras_copias.h"
#include "core/archivos.h"
#include "core/comprobacion.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/copia_progreso.h"
#include "core/mensajes.h"
#include "core/rutas.h"
#include "core/validadores.h"
#include "platform/reloj.h"

namespace pluva {

QString CodigoEnNombre(const QString& codigo) {
    return EsCodigoEstablecimiento(codigo) ? codigo : QStringLiteral("0");
}

namespace {

RevisionCopiaSalida revisionCopiaSalida;

// The installed check of the exit copy, run in a thread of its own while the windows paint.
QString RevisarCopiaSalida(const QString& ruta, const AvisoCopia& aviso) {
    if (!revisionCopiaSalida || !QFileInfo::exists(ruta)) return QString();
    auto tarea = std::async(std::launch::async,
                            [revision = revisionCopiaSalida, ruta, codigo = CodigoEstablecimiento] {
                                return revision(ruta, codigo);
                            });
    while (tarea.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        if (aviso) aviso(0);
    return tarea.get();
}

// Moves the exit copy, with the journal files beside it, to `aparte`; false when it stays.
bool ApartarCopiaSalida(const QString& respaldo, const QString& aparte) {
    if (!QFile::rename(respaldo, aparte)) return false;
    for (const char* sufijo : {"-journal", "-wal", "-shm"})
        if (QFileInfo::exists(respaldo + QLatin1String(sufijo)))
            QFile::rename(respaldo + QLatin1String(sufijo), aparte + QLatin1String(sufijo));
    return true;
}

} // namespace

void FijarRevisionCopiaSalida(RevisionCopiaSalida revision) { revisionCopiaSalida = std::move(revision); }

QString RutaCopiaSalidaApartada(const QDateTime& momento) {
    const QString nombre = QStringLiteral("bdRespaldo_Rechazado_") + momento.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString ruta = RutaPrograma(nombre + QStringLiteral(".mdb"));
    for (int n = 2; QFileInfo::exists(ruta) || QFileInfo::exists(ruta + QStringLiteral("-wal")); ++n)
        ruta = RutaPrograma(nombre + QLatin1Char('_') + QString::number(n) + QStringLiteral(".mdb"));
    return ruta;
}

bool RestaurarBaseDatosRespaldo() {
    const QString frase =
        QStringLiteral("restaurar el Sistema PLUVA con la información guardada hasta la última vez que cerro el sistema?");
    if (!MostrarMensajePregunta(QStringLiteral("La base de datos del Sistema PLUVA esta dañada\n¿Desea ") + frase,
                                QStringLiteral("Cri")))
        return false;
    if (!MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea ") + frase, QStringLiteral("Que")))
        return false;
    // The database is replaced: by this copy alone, from the check to the probe.
    const AccesoExclusivo acceso;
    if (!acceso.Obtenido()) {
        MostrarMensajeError(QStringLiteral("No se pudo restaurar la base de datos: ") + acceso.Motivo());
        return false;
    }
    LiberarConexion();
    const QString respaldo = RutaPrograma(ArchivoRespaldo);
    const QString base = RutaPrograma(ArchivoBaseDatos);
    QString rechazo;
    const ResultadoCopia r =
        CopiarConProgreso(QStringLiteral("Restaurando la base de datos..."), [&](const AvisoCopia& aviso) {
            rechazo = RevisarCopiaSalida(respaldo, aviso);
            if (!rechazo.isEmpty()) return CopiaNoHecha(rechazo);
            // A copy that passed the full check is not checked again; only its copy is.
            return revisionCopiaSalida ? CopiarBaseDatosRevisada(respaldo, base, aviso)
                                       : CopiarBaseDatosComprobada(respaldo, base, aviso);
        });
    if (!rechazo.isEmpty()) {
        // Left in the folder under another name: the next exit writes a sound one, and
        // nobody restores this one by mistake.
        const QString aparte = RutaCopiaSalidaApartada(Ahora());
        const QString inicio = QStringLiteral("No se pudo restaurar la base de datos: la copia ") + ArchivoRespaldo +
                               QStringLiteral(" no se puede usar.\n") + rechazo + QStringLiteral("\n\n");
        if (ApartarCopiaSalida(respaldo, aparte))
            MostrarMensajeError(inicio + QStringLiteral("Se la dejó aparte como ") + QFileInfo(aparte).fileName() +
                                QStringLiteral(" y no se restauró nada. Para recuperar la información abra un Back Up "
                                               "del establecimiento (Administración, Herramientas, Back Up (Sistema "
                                               "PLUVA)) o consulte al soporte técnico."));
        else
            MostrarMensajeError(inicio + QStringLiteral("No se restauró nada. Quite la copia ") + ArchivoRespaldo +
                                QStringLiteral(" de la carpeta del programa y abra un Back Up del establecimiento "
                                               "(Administración, Herramientas, Back Up (Sistema PLUVA)) o consulte al "
                                               "soporte técnico."));
        return false;
    }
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
                                            QStringLiteral("_ES-") + CodigoEnNombre(codigoEstablecimiento));
}

QString RutaSeguridadCierre(int anio, const QString& codigoEstablecimiento) {
    return RutaPrograma(QStringLiteral("Seguridad/bdPluvaAntesCerrar") + QString::number(anio) + QStringLiteral("_ES-") +
                        CodigoEnNombre(codigoEstablecimiento) + QStringLiteral(".plv"));
}

QString RutaRespaldoConExtension(const QString& ruta) {
    return QFileInfo(ruta).suffix().isEmpty() ? ruta + QStringLiteral(".plv") : ruta;
}

ResultadoCopia GuardarRespaldoCierre(const QString& ruta, int anio, const QString& codigoEstablecimiento,
                                     const AvisoCopia& aviso, QString* errorCompactacion) {
    // The one backup production: compacted, the safety copy, then the user's file.
    return GuardarRespaldo(ruta, RutaSeguridadCierre(anio, codigoEstablecimiento), aviso, errorCompactacion);
}

ResultadoCopia GuardarRespaldo(const QString& ruta, const QString& seguridad, const AvisoCopia& aviso,
                               QString* errorCompactacion) {
    CerrarConexion();
    LiberarConexion();
    const QString base = RutaPrograma(ArchivoBaseDatos);
    const int copias = seguridad.isEmpty() ? 1 : 2;
    // The compaction weighs a third, the copies share the rest.
    const auto tramo = [&aviso](int desde, int ancho) {
        return [&aviso, desde, ancho](int p) {
            if (aviso) aviso(desde + p * ancho / 100);
        };
    };
    const ResultadoCopia compactacion = CompactarBaseDatos(base, RutaPrograma(ArchivoTemporal), tramo(0, 34));
    if (errorCompactacion) *errorCompactacion = compactacion.correcto ? QString() : compactacion.error;
    const int ancho = 66 / copias;
    if (!seguridad.isEmpty()) {
        if (const QString rechazo = PrepararCarpetaSeguridad(seguridad); !rechazo.isEmpty()) return CopiaNoHecha(rechazo);
        const ResultadoCopia r = CopiarBaseDatos(base, seguridad, tramo(34, ancho));
        if (!r.correcto) return r;
    }
    return CopiarBaseDatos(base, ruta, tramo(34 + ancho * (copias - 1), ancho));
}

QString NombrePropuestoRespaldo(const QDate& ultimoIngreso, const QString& codigoEstablecimiento, const QDate& hoy) {
    // The zero date (1899-12-30) or none: nothing was ever recorded.
    if (!ultimoIngreso.isValid() || ultimoIngreso == QDate(1899, 12, 30))
        return hoy.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("_ES-0");
    return ultimoIngreso.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("_ES-") + CodigoEnNombre(codigoEstablecimiento);
}

QString FiltroRespaldo() { return QStringLiteral("Back Up Sistema PLUVA (*.plv)"); }

QString RutaSeguridadRestauracion(const QDateTime& momento, const QString& codigoEstablecimiento) {
    return RutaPrograma(QStringLiteral("Seguridad/") + momento.toString(QStringLiteral("yyyy-MM-dd_HH-mm")) +
                        QStringLiteral("_ES-") + CodigoEnNombre(codigoEstablecimiento) + QStringLiteral("_bdSeg.plv"));
}

QString RutaSeguridadActualizacion(const QDateTime& momento, const QString& codigoEstablecimiento) {
    return RutaPrograma(QStringLiteral("Seguridad/") + momento.toString(QStringLiteral("yyyy-MM-dd_HH-mm")) +
                        QStringLiteral("_ES-") + CodigoEnNombre(codigoEstablecimiento) + QStringLiteral("_AntesActualizar.plv"));
}

ResultadoCopia GuardarSeguridadActualizacion(const QString& base, const QString& seguridad, const AvisoCopia& aviso) {
    if (const QString rechazo = PrepararCarpetaSeguridad(seguridad); !rechazo.isEmpty()) return CopiaNoHecha(rechazo);
    return CopiarBaseDatosComprobada(base, seguridad, aviso);
}

bool EsCopiaSeguridad(const QString& ruta) { return ruta.endsWith(QStringLiteral("_bdSeg.plv"), Qt::CaseSensitive); }

QString RutaPropuestaRespaldoApertura(int anio, const QString& codigoEstablecimiento) {
    return QDir(CarpetaPrograma()).filePath(QStringLiteral("AntesAbrirGestión-") + QString::number(anio) +
                                            QStringLiteral("_ES-") + CodigoEnNombre(codigoEstablecimiento));
}

QString RutaSeguridadApertura(int anio, const QString& codigoEstablecimiento) {
    return RutaPrograma(QStringLiteral("Seguridad/bdPluvaAntesAbrir") + QString::number(anio) + QStringLiteral("_ES-") +
                        CodigoEnNombre(codigoEstablecimiento) + QStringLiteral(".plv"));
}

QString RutaPropuestaRespaldoMovimiento(const QString& origen, const QString& destino,
                                        const QString& codigoEstablecimiento) {
    return QDir(CarpetaPrograma()).filePath(QStringLiteral("AntesMoverInformacion_") + origen + QLatin1Char('-') + destino +
                                            QStringLiteral("_ES-") + CodigoEnNombre(codigoEstablecimiento));
}

QString RutaSeguridadMovimiento(const QString& origen, const QString& codigoEstablecimiento) {
    return RutaPrograma(QStringLiteral("Seguridad/AntesMoverInformacion") + origen + QStringLiteral("_ES-") +
                        CodigoEnNombre(codigoEstablecimiento) + QStringLiteral(".plv"));
}

} // namespace pluva
