/*
 * Lists the mounted volumes of removable disks and clears the FAT hidden, system and read-only
 * marks of what lies under one of them. Listar reads /proc/self/mounts through LeerMontajes and
 * keeps a mount only when EsExtraible finds its disk's sysfs removable flag set to 1.
 * LimpiarAtributos lists again, opens the mount point and walks it by descriptors with Recorrer,
 * which calls LimpiarUno on each file and folder and counts into one ResultadoAtributos.
 * ObtenerUnidades hands out the computer's drives unless FijarUnidades has filled the shared slot.
 */
#include "platform/unidades.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pluva {

namespace {

QString Desescapar(const QByteArray& campo) {
    // The mount table writes blanks, tabs, new lines and backslashes as octal escapes.
    QByteArray r;
    for (int i = 0; i < campo.size(); ++i) {
        // An escape is a backslash and three octal digits, so it is decoded only when three
        // characters follow: "MI\040USB" becomes "MI USB". A backslash not followed by a valid
        // octal number is kept as it is.
        if (campo[i] == '\\' && i + 3 < campo.size()) {
            bool ok = false;
            const int v = campo.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                r.append(static_cast<char>(v));
                i += 3;
                continue;
            }
        }
        r.append(campo[i]);
    }
    return QString::fromUtf8(r);
}

// The disk a partition belongs to: sdb1 → sdb, mmcblk0p1 → mmcblk0, nvme0n1p2 → nvme0n1.
QString DiscoDe(const QString& dispositivo) {
    // Only the last path part is used, so "/dev/sdb1" is looked up as "sdb1".
    const QString nombre = QFileInfo(dispositivo).fileName();
    // /sys/class/block/<partition>/.. is the disk
    const QString enlace = QFileInfo(QStringLiteral("/sys/class/block/") + nombre).canonicalFilePath();
    if (enlace.isEmpty()) return nombre;
    // A partition's sysfs folder holds a partition file and sits inside its disk's folder, so the
    // parent folder's name is the disk. A whole disk, or a name sysfs does not know, is returned
    // unchanged.
    if (QFileInfo::exists(enlace + QStringLiteral("/partition"))) return QFileInfo(QFileInfo(enlace).path()).fileName();
    return nombre;
}

bool EsExtraible(const QString& dispositivo) {
    // Mounts such as proc or tmpfs name no device file, so they never count as removable.
    if (!dispositivo.startsWith(QStringLiteral("/dev/"))) return false;
    const QString real = QFileInfo(dispositivo).canonicalFilePath();  // /dev/disk/by-… links lead to the device
    QFile f(QStringLiteral("/sys/block/") + DiscoDe(real.isEmpty() ? dispositivo : real) + QStringLiteral("/removable"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    // The kernel writes "1" for removable disks; any other text, or no such file, counts as fixed.
    return f.readAll().trimmed() == "1";
}

bool EsFat(const QString& tipo) { return tipo == QLatin1String("vfat") || tipo == QLatin1String("msdos"); }

// Clears the marks of one open file or folder; true when it went through.
bool LimpiarUno(int fd) {
    __u32 atributos = 0;
    if (ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &atributos) != 0) return false;
    // Only the three marks are removed; the other attribute bits are written back as they were.
    const __u32 nuevos = atributos & ~static_cast<__u32>(ATTR_HIDDEN | ATTR_SYS | ATTR_RO);
    // Nothing to change still counts as success, so Recorrer adds such entries to cambiados.
    if (nuevos == atributos) return true;
    return ioctl(fd, FAT_IOCTL_SET_ATTRIBUTES, &nuevos) == 0;
}

// Walks a folder by descriptors: no link is followed and nothing on another device is opened.
void Recorrer(int carpeta, dev_t dispositivo, ResultadoAtributos& r, int profundidad) {
    // Caps the recursion, and with it the descriptors held open along the path. Deeper folders are
    // left untouched and are not counted as failures.
    if (profundidad > 256) return;
    // fdopendir takes over the duplicate, so closedir closes only that one and the caller's
    // descriptor stays usable for fstatat and openat.
    DIR* d = fdopendir(dup(carpeta));
    if (!d) {
        ++r.fallidos;
        return;
    }
    while (dirent* e = readdir(d)) {
        const char* nombre = e->d_name;
        if (!strcmp(nombre, ".") || !strcmp(nombre, "..")) continue;
        struct stat st {};
        // AT_SYMLINK_NOFOLLOW reports a link itself, so the tests below can skip it.
        if (fstatat(carpeta, nombre, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            ++r.fallidos;
            continue;
        }
        // A different st_dev means another file system mounted inside the volume. It is skipped
        // without counting, and so are links.
        if (st.st_dev != dispositivo || S_ISLNK(st.st_mode)) continue;
        if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) continue;
        // O_NOFOLLOW makes the open fail if the entry has become a link since fstatat.
        const int fd = openat(carpeta, nombre, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (S_ISDIR(st.st_mode) ? O_DIRECTORY : 0));
        if (fd < 0) {
            ++r.fallidos;
            continue;
        }
        if (LimpiarUno(fd)) ++r.cambiados;
        else ++r.fallidos;
        // The folder's descriptor stays open while its content is walked and is closed only
        // afterwards.
        if (S_ISDIR(st.st_mode)) Recorrer(fd, dispositivo, r, profundidad + 1);
        close(fd);
    }
    closedir(d);
}

class UnidadesSistema : public Unidades {
public:
    std::vector<VolumenExtraible> Listar() override {
        QFile f(QStringLiteral("/proc/self/mounts"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return LeerMontajes(f.readAll(), EsExtraible);
    }

    ResultadoAtributos LimpiarAtributos(const VolumenExtraible& volumen) override {
        ResultadoAtributos r;
        // The caller's volume may be stale. It must appear in a fresh listing with the same
        // device, mount point and type, or whatever now sits at that path is left unchanged.
        const auto ahora = Listar();
        if (std::find(ahora.begin(), ahora.end(), volumen) == ahora.end()) {
            r.desmontado = true;
            return r;
        }
        if (!EsFat(volumen.sistemaArchivos)) {
            r.sinAtributosFat = true;
            return r;
        }
        const QByteArray raiz = QFile::encodeName(volumen.puntoMontaje);
        // A mount point that is gone or has become a link fails to open and is reported as
        // unmounted. Only what lies under the root is cleared; the root folder's own marks are
        // not.
        const int fd = open(raiz.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            r.desmontado = true;
            return r;
        }
        struct stat st {};
        // The root's device number is what Recorrer compares every entry against.
        if (fstat(fd, &st) == 0) Recorrer(fd, st.st_dev, r, 0);
        else ++r.fallidos;
        close(fd);
        return r;
    }
};

std::unique_ptr<Unidades>& Fijadas() {
    // A function-local static is built on first use, so the slot exists whenever FijarUnidades or
    // ObtenerUnidades is first called.
    static std::unique_ptr<Unidades> u;
    return u;
}

} // namespace

std::vector<VolumenExtraible> LeerMontajes(const QByteArray& tabla, const std::function<bool(const QString&)>& extraible) {
    std::vector<VolumenExtraible> r;
    for (const QByteArray& linea : tabla.split('\n')) {
        // simplified collapses runs of blanks, so fields split on single spaces. Blanks inside
        // paths are still \040 at this point and are decoded after the split.
        const QList<QByteArray> campos = linea.simplified().split(' ');
        // Lines with fewer than three fields, such as the empty one after the last newline, are
        // skipped. The options and numbers after the type are ignored.
        if (campos.size() < 3) continue;
        VolumenExtraible v{Desescapar(campos[0]), Desescapar(campos[1]), QString::fromUtf8(campos[2])};
        if (!extraible(v.dispositivo)) continue;
        r.push_back(v);
    }
    // QString ordering compares UTF-16 code units, so "/media/u/B" sorts before "/media/u/a".
    std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.puntoMontaje < b.puntoMontaje; });
    return r;
}

Unidades& ObtenerUnidades() {
    static UnidadesSistema sistema;
    // A fixed set wins over the computer's. FijarUnidades(nullptr) empties the slot and brings the
    // computer's back.
    if (Fijadas()) return *Fijadas();
    return sistema;
}

void FijarUnidades(std::unique_ptr<Unidades> unidades) { Fijadas() = std::move(unidades); }

} // namespace pluva
