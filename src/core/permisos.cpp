#include "core/permisos.h"

#include <QFile>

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
#else
// Elsewhere the folder's permissions apply to every file in it.
bool ConservarPermisos(const QString&, int) { return true; }
bool ConservarPermisos(const QString&, const QString&) { return true; }
#endif

} // namespace pluva
