#include "core/archivos_ajenos.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <sqlite3.h>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/motivos.h"

namespace pluva {
namespace {

#if defined(Q_OS_UNIX)
// What lies at a name that is not a plain file, with its article.
QString Clase(mode_t modo) {
    if (S_ISFIFO(modo)) return QStringLiteral("una tubería (FIFO)");
    if (S_ISSOCK(modo)) return QStringLiteral("un socket");
    if (S_ISCHR(modo) || S_ISBLK(modo)) return QStringLiteral("un dispositivo");
    if (S_ISDIR(modo)) return QStringLiteral("una carpeta");
    return QStringLiteral("un objeto del sistema");
}

// SQLite's own files of the system: it reads randomness from one, and takes another in place of
// a descriptor it cannot use.
bool ArchivoDelSistema(const char* ruta) {
    return std::strcmp(ruta, "/dev/urandom") == 0 || std::strcmp(ruta, "/dev/null") == 0;
}

// True when something of any kind holds the name `ruta` (a link that leads nowhere too).
bool Ocupado(const QString& ruta) {
    struct stat datos {};
    return ::lstat(QFile::encodeName(ruta).constData(), &datos) == 0 || errno != ENOENT;
}

// True when the plain file at `ruta` begins as a database in rollback mode does (its read and
// write versions 1); read without waiting.
bool ModoReversion(const QString& ruta) {
    QByteArray cabecera;
    return LeerArchivoComun(ruta, 20, cabecera) && cabecera.size() == 20 &&
           cabecera.startsWith(QByteArray("SQLite format 3", 16)) && cabecera.at(18) == 1 && cabecera.at(19) == 1;
}

// A descriptor opened without waiting waits again as its opener asked (`banderas`).
void EsperarComoPidio(int descriptor, int banderas) {
    if (banderas & O_NONBLOCK) return;
    const int estado = ::fcntl(descriptor, F_GETFL);
    if (estado >= 0) ::fcntl(descriptor, F_SETFL, estado & ~O_NONBLOCK);
}

// True when `ruta` is the name of a journal SQLite keeps beside a database.
bool NombreDeDiario(const char* ruta) {
    const std::size_t largo = std::strlen(ruta);
    for (const char* sufijo : {"-journal", "-wal", "-shm"}) {
        const std::size_t n = std::strlen(sufijo);
        if (largo > n && std::strcmp(ruta + largo - n, sufijo) == 0) return true;
    }
    return false;
}

// The "open" SQLite's files go through (its signature is that of SQLite's own). A journal name
// that is another name of a file (a hard link) is refused as well: SQLite would write the
// journal into that file, wherever its other name lies.
int AbrirParaSqlite(const char* ruta, int banderas, int modo) {
    const int descriptor = ::open(ruta, banderas | O_NONBLOCK | O_NOCTTY, static_cast<mode_t>(modo));
    if (descriptor < 0) return descriptor;
    struct stat datos {};
    if (::fstat(descriptor, &datos) != 0 ||
        !(S_ISREG(datos.st_mode) || S_ISDIR(datos.st_mode) || ArchivoDelSistema(ruta)) ||
        (S_ISREG(datos.st_mode) && datos.st_nlink > 1 && NombreDeDiario(ruta))) {
        ::close(descriptor);
        errno = ENXIO;
        return -1;
    }
    EsperarComoPidio(descriptor, banderas);
    return descriptor;
}
#endif

} // namespace

int AbrirArchivoComun(const QString& ruta, int banderas, QString* motivo) {
#if defined(Q_OS_UNIX)
    const int descriptor = ::open(QFile::encodeName(ruta).constData(), banderas | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        if (motivo) *motivo = MotivoSistema(error);
        return -1;
    }
    struct stat datos {};
    if (::fstat(descriptor, &datos) != 0 || !S_ISREG(datos.st_mode)) {
        if (motivo)
            *motivo = S_ISDIR(datos.st_mode) ? MotivoSistema(EISDIR)
                                             : QStringLiteral("es ") + Clase(datos.st_mode) + QStringLiteral(", no un archivo");
        ::close(descriptor);
        return -1;
    }
    EsperarComoPidio(descriptor, banderas);
    return descriptor;
#else
    Q_UNUSED(ruta);
    Q_UNUSED(banderas);
    if (motivo) *motivo = MotivoSistema(0);
    return -1;
#endif
}

QString MotivoArchivoNoComun(const QString& ruta, bool diarios) {
#if defined(Q_OS_UNIX)
    const auto otraClase = [](const QString& nombre, mode_t* modo) {
        struct stat datos {};
        // stat only looks: it opens nothing, so it never waits.
        if (::stat(QFile::encodeName(nombre).constData(), &datos) != 0 || S_ISREG(datos.st_mode)) return false;
        *modo = datos.st_mode;
        return true;
    };
    mode_t modo = 0;
    if (otraClase(ruta, &modo))
        return QStringLiteral("El archivo ") + NombreParaUsuario(ruta) + QStringLiteral(" no se puede usar: ") +
               (S_ISDIR(modo) ? MotivoSistema(EISDIR) : QStringLiteral("es ") + Clase(modo) + QStringLiteral(", no un archivo")) +
               QLatin1Char('.');
    if (!diarios) return {};
    for (const char* sufijo : {"-journal", "-wal", "-shm"}) {
        const QString diario = ruta + QLatin1String(sufijo);
        // SQLite opens the shared memory file only for a database in write-ahead mode, which a
        // rollback one enters only through a log beside it.
        if (std::strcmp(sufijo, "-shm") == 0 && ModoReversion(ruta) && !Ocupado(ruta + QStringLiteral("-wal"))) continue;
        QString clase;
        // A journal is written where a link at its name leads, and into the file a second name
        // there is of: neither is a journal.
        if (struct stat enlace {}; ::lstat(QFile::encodeName(diario).constData(), &enlace) == 0 && S_ISLNK(enlace.st_mode))
            clase = QStringLiteral("un enlace simbólico y no un archivo");
        else if (EsOtroNombre(diario))
            clase = kOtroNombre;
        else if (otraClase(diario, &modo))
            clase = Clase(modo) + QStringLiteral(" y no un archivo");
        else
            continue;
        return MotivoDiarioNoComun(ruta, diario, clase);
    }
    return {};
#else
    Q_UNUSED(ruta);
    Q_UNUSED(diarios);
    return {};
#endif
}

QString MotivoDiarioNoComun(const QString& ruta, const QString& diario, const QString& clase) {
    return QStringLiteral("El archivo ") + NombreParaUsuario(ruta) + QStringLiteral(" no se puede usar: a su lado, ") +
           QFileInfo(diario).fileName() + QStringLiteral(", el nombre de su diario de cambios, es ") + clase +
           QStringLiteral(". Quítelo de esa carpeta e intente nuevamente.");
}

bool EsOtroNombre(const QString& ruta) {
#if defined(Q_OS_UNIX)
    struct stat datos {};
    return ::lstat(QFile::encodeName(ruta).constData(), &datos) == 0 && S_ISREG(datos.st_mode) && datos.st_nlink > 1;
#else
    Q_UNUSED(ruta);
    return false;
#endif
}

bool LeerArchivoComun(const QString& ruta, qint64 maximo, QByteArray& datos) {
    datos.clear();
#if defined(Q_OS_UNIX)
    const int descriptor = AbrirArchivoComun(ruta, O_RDONLY);
    if (descriptor < 0) return false;
    QFile f;
    if (!f.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return false;
    }
    datos = f.read(maximo);
    return f.error() == QFileDevice::NoError;
#else
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    datos = f.read(maximo);
    return true;
#endif
}

void InstalarAperturaSinEspera() {
#if defined(Q_OS_UNIX)
    static std::once_flag una;
    std::call_once(una, [] {
        if (sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr); vfs && vfs->iVersion >= 3 && vfs->xSetSystemCall)
            vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&AbrirParaSqlite));
    });
#endif
}

} // namespace pluva
