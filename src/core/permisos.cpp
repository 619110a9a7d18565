#include "core/permisos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#if defined(Q_OS_UNIX)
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
    const int descriptor = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool hecho = ConservarPermisos(modelo, descriptor);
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

// Makes the one folder `ruta` inside the existing folder `padre`; see CrearCarpetaCompartida.
int CrearCarpeta(const QString& ruta, const QString& padre, const QString& modelo) {
    struct stat arriba {};
    if (::stat(QFile::encodeName(padre).constData(), &arriba) != 0) return errno;
    const QByteArray nombre = QFile::encodeName(ruta);
    // Nobody else may use it before it has its group and bits.
    if (::mkdir(nombre.constData(), S_IRWXU) != 0) {
        const int error = errno;
        return error == EEXIST && QFileInfo(ruta).isDir() ? 0 : error;
    }
    struct stat origen {};
    const mode_t referencia = ::stat(QFile::encodeName(modelo).constData(), &origen) == 0
                                  ? origen.st_mode
                                  : static_cast<mode_t>(arriba.st_mode & 0066);
    const mode_t bits = BitsCarpeta(referencia) | (arriba.st_mode & S_ISGID);
    const uid_t dueno = ::geteuid() == 0 ? arriba.st_uid : static_cast<uid_t>(-1);
    int error = 0;
    const int descriptor = ::open(nombre.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat actual {};
    if (descriptor < 0 || ::fstat(descriptor, &actual) != 0) {
        error = errno;
    } else {
        const bool otroDueno = (dueno != static_cast<uid_t>(-1) && dueno != actual.st_uid) || arriba.st_gid != actual.st_gid;
        // The owner and group first: changing them may clear mode bits.
        if ((otroDueno && ::fchown(descriptor, dueno, arriba.st_gid) != 0) || ::fchmod(descriptor, bits) != 0) error = errno;
    }
    if (descriptor >= 0) ::close(descriptor);
    if (error != 0) ::rmdir(nombre.constData());
    return error;
}

} // namespace

int CrearCarpetaCompartida(const QString& carpeta, const QString& modelo) {
    const QString ruta = QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath());
    if (QFileInfo(ruta).isDir()) return 0;
    const QString padre = QFileInfo(ruta).absolutePath();
    if (padre == ruta) return ENOENT;
    if (const int error = CrearCarpetaCompartida(padre, modelo); error != 0) return error;
    return CrearCarpeta(ruta, padre, modelo);
}
#else
// Elsewhere the folder's permissions apply to every file in it.
bool ConservarPermisos(const QString&, int) { return true; }
bool ConservarPermisos(const QString&, const QString&) { return true; }
int CrearCarpetaCompartida(const QString& carpeta, const QString&) { return QDir().mkpath(carpeta) ? 0 : EACCES; }
#endif

} // namespace pluva
