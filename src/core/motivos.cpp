/*
 * Maps system error numbers and SQLite result codes to Spanish phrases for the user, and names
 * database object kinds with their article. It also describes a file by its name plus where it
 * lies relative to the program folder. MotivoSqlite reuses MotivoSistema for codes that share a
 * cause, and MensajeDiarioPendiente builds on NombreParaUsuario. Folders are compared as resolved,
 * cleaned paths under the platform's case rule, so different spellings of one folder match.
 */
#include "core/motivos.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <sqlite3.h>
#include <utility>

#include "core/rutas.h"

namespace pluva {
namespace {

// A folder as written on this system, resolved when it exists.
QString CarpetaLimpia(const QString& carpeta) {
    // canonicalFilePath resolves links and "..", but it is empty when the path does not exist;
    // then the absolute path is used instead. cleanPath drops redundant separators and dots in
    // either case.
    const QFileInfo info(carpeta);
    const QString canonica = info.canonicalFilePath();
    return QDir::cleanPath(canonica.isEmpty() ? info.absoluteFilePath() : canonica);
}

#if defined(Q_OS_WIN)
// Windows treats "C:/Pluva" and "c:/pluva" as one folder, so paths there are compared ignoring
// case; elsewhere case matters.
constexpr Qt::CaseSensitivity kMayusculas = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kMayusculas = Qt::CaseSensitive;
#endif

} // namespace

QString MotivoSistema(int error) {
    switch (error) {
    // Several error numbers share one phrase. The cases under #if exist only on systems that
    // define them, and EWOULDBLOCK is listed only when it differs from EAGAIN, so no case label
    // repeats.
    case EACCES:
    case EPERM:
        return QStringLiteral("el usuario de esta computadora no tiene permiso para usar ese archivo o su carpeta");
    case EISDIR: return QStringLiteral("en su lugar hay una carpeta, no un archivo");
    case ELOOP: return QStringLiteral("en su lugar hay un enlace a otra ubicación, que el Sistema PLUVA no sigue");
    case ENXIO: return QStringLiteral("no es un archivo, sino una tubería (FIFO), un socket o un dispositivo");
    case ENOENT: return QStringLiteral("el archivo o su carpeta no existe (fue movido, renombrado o eliminado)");
    case ENOTDIR: return QStringLiteral("una de las carpetas de su ubicación es un archivo, no una carpeta");
    case ENOSPC:
#if defined(EDQUOT)
    case EDQUOT:
#endif
        return QStringLiteral("el disco está lleno");
    case EROFS: return QStringLiteral("el disco o la carpeta es de solo lectura");
    case EBUSY:
#if defined(ETXTBSY)
    case ETXTBSY:
#endif
    case EAGAIN:
#if defined(EWOULDBLOCK) && EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
        return QStringLiteral("otro programa lo tiene en uso o bloqueado; ciérrelo e intente nuevamente");
    case EEXIST: return QStringLiteral("ya existe un archivo con ese nombre");
    case EIO: return QStringLiteral("el disco no se pudo leer o escribir (falla del disco o de la red)");
    case ENAMETOOLONG: return QStringLiteral("el nombre o la ubicación del archivo es demasiado largo");
    case EMFILE:
    case ENFILE: return QStringLiteral("hay demasiados archivos abiertos en la computadora");
    case ENOMEM: return QStringLiteral("la computadora no tiene memoria suficiente");
    // Zero means no error number was set. Any number not listed is shown with its value, e.g. 9999
    // gives "… (código 9999)".
    case 0: return QStringLiteral("el sistema no permitió usar el archivo");
    default: return QStringLiteral("el sistema no permitió usar el archivo (código %1)").arg(error);
    }
}

QString MotivoSqlite(int codigo) {
    // The extended codes are checked first, because the mask below reduces them to their primary
    // code and loses the detail. For example, SQLITE_CANTOPEN_ISDIR would otherwise give the
    // general "no se pudo abrir" phrase instead of the folder one.
    switch (codigo) {  // extended codes that say more than their primary one
    case SQLITE_READONLY_DBMOVED:
        return QStringLiteral("el archivo fue movido o eliminado mientras estaba abierto");
    case SQLITE_IOERR_NOMEM: return MotivoSistema(ENOMEM);
    case SQLITE_CANTOPEN_ISDIR: return MotivoSistema(EISDIR);
    case SQLITE_IOERR_SHORT_READ:
        return QStringLiteral("el archivo está incompleto o dañado");
    default: break;
    }
    // The low 8 bits of an extended code are its primary code, so SQLITE_BUSY_SNAPSHOT, for
    // example, falls under SQLITE_BUSY here.
    switch (codigo & 0xff) {
    case SQLITE_PERM:
    case SQLITE_AUTH: return MotivoSistema(EACCES);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
        return QStringLiteral("otro programa u otra copia del Sistema PLUVA lo está usando; intente nuevamente en unos "
                              "momentos");
    case SQLITE_NOMEM: return MotivoSistema(ENOMEM);
    case SQLITE_READONLY:
        return QStringLiteral("no se puede escribir en él (el archivo, su carpeta o el disco es de solo lectura, o el "
                              "usuario de esta computadora no tiene permiso de escritura)");
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT: return QStringLiteral("la operación fue interrumpida");
    case SQLITE_IOERR: return MotivoSistema(EIO);
    case SQLITE_CORRUPT: return QStringLiteral("el archivo está dañado");
    case SQLITE_FULL: return MotivoSistema(ENOSPC);
    case SQLITE_CANTOPEN:
        return QStringLiteral("no se pudo abrir el archivo (no existe, es una carpeta o no hay permiso para usarlo)");
    case SQLITE_NOTADB: return QStringLiteral("el archivo no es una base de datos");
    case SQLITE_TOOBIG: return QStringLiteral("un dato es demasiado grande");
    case SQLITE_CONSTRAINT: return QStringLiteral("los datos no cumplen una regla de la base de datos");
    case SQLITE_SCHEMA: return QStringLiteral("la estructura de la base de datos cambió mientras se usaba");
    // SQLITE_OK names no failure, so it gets the general phrase without a code number.
    case SQLITE_OK: return QStringLiteral("la base de datos no permitió la operación");
    default: return QStringLiteral("la base de datos no permitió la operación (código %1)").arg(codigo);
    }
}

QString NombreTipoObjeto(const QString& tipo) {
    static const std::pair<const char*, const char*> kTipos[] = {
        {"table", "una tabla"}, {"index", "un índice"}, {"view", "una vista"}, {"trigger", "un disparador"}};
    // The kind is matched against the four known kinds ignoring case. Any other kind is quoted as
    // given: "sequence" gives un objeto de tipo "sequence".
    for (const auto& [nombre, espanol] : kTipos)
        if (tipo.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) return QString::fromUtf8(espanol);
    return QStringLiteral("un objeto de tipo \"") + tipo + QLatin1Char('"');
}

QString NombreParaUsuario(const QString& ruta) {
    if (ruta.isEmpty()) return QString();
    const QFileInfo info(ruta);
    const QString nombre = info.fileName();
    const QString carpeta = CarpetaLimpia(info.absolutePath());
    const QString programa = CarpetaLimpia(CarpetaPrograma());
    // There are three outcomes. A file in the program folder itself gets the first form. A file
    // below it shows only the part after the program folder: with program /opt/pluva,
    // /opt/pluva/Seguridad/x.mdb gives "x.mdb (carpeta Seguridad del programa)". Any other file
    // shows its full native folder. The '/' added to the prefix keeps a sibling such as
    // /opt/pluva2 from counting as inside.
    if (carpeta.compare(programa, kMayusculas) == 0) return nombre + QStringLiteral(" (carpeta del programa)");
    if (carpeta.startsWith(programa + QLatin1Char('/'), kMayusculas))
        return nombre + QStringLiteral(" (carpeta ") + QDir::toNativeSeparators(carpeta.mid(programa.size() + 1)) +
               QStringLiteral(" del programa)");
    return nombre + QStringLiteral(" (carpeta ") + QDir::toNativeSeparators(carpeta) + QLatin1Char(')');
}

QString MensajeDiarioPendiente(const QString& ruta) {
    const QString nombre = QFileInfo(ruta).fileName();
    // The "-wal" name is used when that file exists beside the database. Otherwise the "-journal"
    // name is given without checking that it exists.
    const QString diario = nombre + (QFileInfo::exists(ruta + QStringLiteral("-wal")) ? QStringLiteral("-wal")
                                                                                        : QStringLiteral("-journal"));
    return QStringLiteral("Junto al archivo ") + NombreParaUsuario(ruta) + QStringLiteral(" quedó un diario de cambios (") +
           diario +
           QStringLiteral(") de otro programa: el archivo se estaba escribiendo y sus últimos cambios están en ese "
                          "diario, por eso no se puede usar así. Ábralo con el programa que lo escribía para que "
                          "termine sus cambios, o quite el diario si esos cambios no hacen falta.");
}

} // namespace pluva
