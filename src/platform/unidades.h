#pragma once
// Removable drives: the mounted volumes of removable disks, and clearing the hidden, system
// and read-only marks of every file and folder of one of them. Only FAT volumes keep those
// marks; they are changed with the FAT attribute call, file by file, never through a shell,
// never across a link or onto another device.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace pluva {

struct VolumenExtraible {
    QString dispositivo;      // /dev/sdb1
    QString puntoMontaje;     // /media/usuario/USB (what the user sees)
    QString sistemaArchivos;  // vfat, exfat, ntfs …
    bool operator==(const VolumenExtraible&) const = default;
};

struct ResultadoAtributos {
    bool sinAtributosFat = false;  // the volume's file system has no such marks
    bool desmontado = false;       // no longer mounted where it was
    int cambiados = 0;             // files and folders whose marks were cleared
    int fallidos = 0;              // files and folders that could not be changed
};

class Unidades {
public:
    virtual ~Unidades() = default;
    // Mounted volumes of removable disks, in mount-point order.
    virtual std::vector<VolumenExtraible> Listar() = 0;
    // Clears hidden, system and read-only under the volume's mount point. The volume is looked
    // for again first: one that is no longer mounted there is left alone.
    virtual ResultadoAtributos LimpiarAtributos(const VolumenExtraible& volumen) = 0;
};

// The computer's drives (reads the mount table and the kernel's removable flags).
Unidades& ObtenerUnidades();
// Tests put a scripted set of drives in place (nullptr restores the computer's).
void FijarUnidades(std::unique_ptr<Unidades> unidades);

// What the mount table says: one mount per line, "device mountpoint type options 0 0", the
// blanks of a path written as \040. `extraible` tells whether a device is a removable disk's.
std::vector<VolumenExtraible> LeerMontajes(const QByteArray& tabla, const std::function<bool(const QString&)>& extraible);

} // namespace pluva
