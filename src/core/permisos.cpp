#include "core/permisos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <cerrno>
#include <optional>

#if defined(Q_OS_UNIX)
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pluva {

#if defined(Q_OS_UNIX)
bool ConservarPermisos(const QString& modelo, int descriptor) {
    struct stat origen {};
    struct stat actual {};
    if (descriptor < 0 || ::stat(QFile::encodeName(modelo).constData(), &origen) != 0 ||
        ::fstat(descriptor, &actual) != 0)
        return false;
    const uid_t dueno = ::geteuid() == 0 ? origen.st_uid : static_cast<uid_t>(-1);
    const bool otroDueno = (dueno != static_cast<uid_t>(-1) && dueno != actual.st_uid) || origen.st_gid != actual.st_gid;
    // The owner and group first: changing them may clear mode bits.
    if (otroDueno && ::fchown(descriptor, dueno, origen.st_gid) != 0) return false;
    const mode_t bits = origen.st_mode & 0666;
    if ((otroDueno || (actual.st_mode & 07777) != bits) && ::fchmod(descriptor, bits) != 0) return false;
    return true;
}

bool ConservarPermisos(const QString& modelo, const QString& ruta) {
    const int descriptor = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool hecho = ConservarPermisos(modelo, descriptor);
    ::close(descriptor);
    return hecho;
}

bool PermisosDeCarpeta(const QString& carpeta, int descriptor) {
    struct stat datosCarpeta {};
    struct stat actual {};
    if (descriptor < 0 || ::stat(QFile::encodeName(carpeta).constData(), &datosCarpeta) != 0 ||
        !S_ISDIR(datosCarpeta.st_mode) || ::fstat(descriptor, &actual) != 0)
        return false;
    const uid_t dueno = ::geteuid() == 0 ? datosCarpeta.st_uid : static_cast<uid_t>(-1);
    const bool otroDueno = (dueno != static_cast<uid_t>(-1) && dueno != actual.st_uid) || datosCarpeta.st_gid != actual.st_gid;
    if (otroDueno && ::fchown(descriptor, dueno, datosCarpeta.st_gid) != 0) return false;
    const mode_t bits = (S_IRUSR | S_IWUSR) | (datosCarpeta.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH));
    if ((otroDueno || (actual.st_mode & 07777) != bits) && ::fchmod(descriptor, bits) != 0) return false;
    return true;
}

bool PermisosDeCarpeta(const QString& carpeta, const QString& ruta) {
    const int descriptor = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool hecho = PermisosDeCarpeta(carpeta, descriptor);
    ::close(descriptor);
    return hecho;
}
namespace {

// The bits of a folder made for everyone who may use `modelo` (a file's mode): the owner all,
// the group and the others their read and write bits, with the search bit where reading is.
mode_t BitsCarpeta(mode_t modelo) {
    mode_t bits = S_IRWXU;
    for (const int desplazamiento : {3, 0}) {
        if (modelo & (S_IROTH << desplazamiento)) bits |= (S_IROTH | S_IXOTH) << desplazamiento;
        if (modelo & (S_IWOTH << desplazamiento)) bits |= S_IWOTH << desplazamiento;
    }
    return bits;
}

// Runs between a folder's making and its naming (tests only).
std::function<bool(const QString&)> ganchoCarpeta;
// The temporary folders this copy is making right now: no sweep of its own removes them.
QSet<QString> carpetasEnCurso;
// A temporary folder of another copy younger than this may still be on its way to its name.
constexpr time_t kSegundosRestoAjeno = 60;

// The hidden name a folder `nombre` is made under before it takes its own:
// ".<name>.<process id>-<random hex digits>.tmp".
QByteArray NombreTemporal(const QByteArray& nombre) {
    return '.' + nombre + '.' + QByteArray::number(::getpid()) + '-' +
           QByteArray::number(QRandomGenerator::system()->generate(), 16) + ".tmp";
}

// The process id in `entrada` when it is a name NombreTemporal gives for `nombre`.
std::optional<pid_t> ProcesoDelTemporal(const QByteArray& entrada, const QByteArray& nombre) {
    const QByteArray inicio = '.' + nombre + '.';
    if (entrada.size() <= inicio.size() + 4 || !entrada.startsWith(inicio) || !entrada.endsWith(".tmp")) return std::nullopt;
    const QByteArray medio = entrada.mid(inicio.size(), entrada.size() - inicio.size() - 4);
    const qsizetype guion = medio.indexOf('-');
    if (guion <= 0 || guion == medio.size() - 1 || guion > 18) return std::nullopt;
    for (qsizetype i = 0; i < medio.size(); ++i) {
        const char c = medio.at(i);
        const bool cifra = c >= '0' && c <= '9', hexadecimal = cifra || (c >= 'a' && c <= 'f');
        if (i < guion ? !cifra : (i > guion && !hexadecimal)) return std::nullopt;
    }
    const qlonglong id = medio.left(guion).toLongLong();
    return static_cast<pid_t>(id);
}

// Removes from the folder open at `arriba` (the folder `padre`) the temporary folders of
// `nombre` that copies killed half-way left: those of this process that it is not making now,
// and those of other copies old enough not to be on their way. Only empty folders go; a link
// or a file of that name, or a folder with anything in it, stays.
void BarrerCarpetasInterrumpidas(int arriba, const QString& padre, const QByteArray& nombre) {
    const int lista = ::openat(arriba, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lista < 0) return;
    DIR* carpeta = ::fdopendir(lista);
    if (!carpeta) {
        ::close(lista);
        return;
    }
    const time_t ahora = ::time(nullptr);
    while (const dirent* e = ::readdir(carpeta)) {
        const QByteArray entrada(e->d_name);
        const std::optional<pid_t> proceso = ProcesoDelTemporal(entrada, nombre);
        if (!proceso || carpetasEnCurso.contains(QDir(padre).filePath(QFile::decodeName(entrada)))) continue;
        struct stat datos {};
        if (::fstatat(arriba, entrada.constData(), &datos, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(datos.st_mode)) continue;
        // An empty folder's modification time is when it was made.
        if (*proceso != ::getpid() && ahora - datos.st_mtime <= kSegundosRestoAjeno) continue;
        ::unlinkat(arriba, entrada.constData(), AT_REMOVEDIR);  // fails on a folder that is not empty
    }
    ::closedir(carpeta);
}

// The folder `nombre` in the folder open at `arriba`, with `bits` and the owner and group
// `dueno` and `grupo` (-1: as made), made under a temporary name and given its own only once
// it has them all. 0 when made, or when a folder took the name meanwhile; ENOENT with
// `otraVez` when another copy swept the temporary folder before its rename.
int CrearYNombrar(int arriba, const QString& padre, const QByteArray& nombre, mode_t bits, uid_t dueno, gid_t grupo,
                  bool& otraVez) {
    otraVez = false;
    const QByteArray temporal = NombreTemporal(nombre);
    const QString ruta = QDir(padre).filePath(QFile::decodeName(temporal));
    if (::mkdirat(arriba, temporal.constData(), S_IRWXU) != 0) return errno;
    carpetasEnCurso.insert(ruta);
    const auto fuera = qScopeGuard([&ruta] { carpetasEnCurso.remove(ruta); });
    int error = 0;
    const int descriptor = ::openat(arriba, temporal.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat actual {};
    if (descriptor < 0 || ::fstat(descriptor, &actual) != 0) {
        error = errno;
    } else {
        const bool otroDueno = (dueno != static_cast<uid_t>(-1) && dueno != actual.st_uid) || grupo != actual.st_gid;
        // The owner and group first: changing them may clear mode bits.
        if ((otroDueno && ::fchown(descriptor, dueno, grupo) != 0) || ::fchmod(descriptor, bits) != 0) error = errno;
    }
    if (descriptor >= 0) ::close(descriptor);
    if (error == 0 && ganchoCarpeta && !ganchoCarpeta(ruta)) return EINTR;  // left as a killed copy leaves it
    if (error == 0) error = RenombrarSinReemplazar(arriba, temporal.constData(), arriba, nombre.constData());
    if (error == 0) return 0;
    struct stat datos {};
    if (error == ENOENT && ::fstatat(arriba, temporal.constData(), &datos, AT_SYMLINK_NOFOLLOW) != 0) {
        otraVez = true;
        return error;
    }
    ::unlinkat(arriba, temporal.constData(), AT_REMOVEDIR);
    // Another copy made the folder meanwhile: it is made as this one would have been.
    if (error == EEXIST && ::fstatat(arriba, nombre.constData(), &datos, 0) == 0 && S_ISDIR(datos.st_mode)) return 0;
    return error;
}

// Makes the one folder `ruta` inside the existing folder `padre`; see CrearCarpetaCompartida.
int CrearCarpeta(const QString& ruta, const QString& padre, const QString& modelo) {
    const int arriba = ::open(QFile::encodeName(padre).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (arriba < 0) return errno;
    const auto cerrar = qScopeGuard([arriba] { ::close(arriba); });
    struct stat datosArriba {};
    if (::fstat(arriba, &datosArriba) != 0) return errno;
    const QByteArray nombre = QFile::encodeName(QFileInfo(ruta).fileName());
    // What a killed copy left goes whether or not the folder took its name since.
    BarrerCarpetasInterrumpidas(arriba, padre, nombre);
    struct stat datos {};
    if (::fstatat(arriba, nombre.constData(), &datos, 0) == 0) return S_ISDIR(datos.st_mode) ? 0 : EEXIST;
    struct stat origen {};
    const mode_t referencia = ::stat(QFile::encodeName(modelo).constData(), &origen) == 0
                                  ? origen.st_mode
                                  : static_cast<mode_t>(datosArriba.st_mode & 0066);
    const mode_t bits = BitsCarpeta(referencia) | (datosArriba.st_mode & S_ISGID);
    const uid_t dueno = ::geteuid() == 0 ? datosArriba.st_uid : static_cast<uid_t>(-1);
    // A sweep of another copy may take the temporary folder before its rename: once more.
    int error = 0;
    bool otraVez = true;
    for (int intento = 0; intento < 3 && otraVez; ++intento)
        error = CrearYNombrar(arriba, padre, nombre, bits, dueno, datosArriba.st_gid, otraVez);
    return error;
}

} // namespace

int RenombrarSinReemplazar(int carpetaOrigen, const char* origen, int carpetaDestino, const char* destino) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(carpetaOrigen, origen, carpetaDestino, destino, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
#endif
    // A file system without the flag: a rename only where the name is free (a link counts). A
    // file of another copy could still come between the look and the rename; a folder over an
    // empty one replaces it (made as this one is), and one with something in it stops the rename.
    struct stat datos {};
    if (::fstatat(carpetaDestino, destino, &datos, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    if (::renameat(carpetaOrigen, origen, carpetaDestino, destino) == 0) return 0;
    return errno == ENOTEMPTY ? EEXIST : errno;
}

int CrearCarpetaCompartida(const QString& carpeta, const QString& modelo) {
    const QString ruta = QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath());
    const QString padre = QFileInfo(ruta).absolutePath();
    if (padre == ruta) return QFileInfo(ruta).isDir() ? 0 : ENOENT;
    // Only the folders still missing above it are made (and swept beside); the folder itself is
    // always swept beside, made or not.
    if (!QFileInfo(padre).isDir())
        if (const int error = CrearCarpetaCompartida(padre, modelo); error != 0) return error;
    return CrearCarpeta(ruta, padre, modelo);
}

void FijarGanchoCarpetaCompartida(std::function<bool(const QString& temporal)> gancho) {
    ganchoCarpeta = std::move(gancho);
}
#else
// Elsewhere the folder's permissions apply to every file in it.
bool ConservarPermisos(const QString&, int) { return true; }
bool ConservarPermisos(const QString&, const QString&) { return true; }
bool PermisosDeCarpeta(const QString&, int) { return true; }
bool PermisosDeCarpeta(const QString&, const QString&) { return true; }
int CrearCarpetaCompartida(const QString& carpeta, const QString&) { return QDir().mkpath(carpeta) ? 0 : EACCES; }
void FijarGanchoCarpetaCompartida(std::function<bool(const QString&)>) {}
#endif

} // namespace pluva
