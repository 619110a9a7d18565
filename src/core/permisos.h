#pragma once
// The copies of the program may run under different system users that share the database
// through its group. Whatever takes the database file's place, and the lock file beside it,
// keeps the database file's read and write bits and its group, so that every user who could
// write the old file can write the new one.
#include <QString>
#include <functional>

namespace pluva {

// Gives the file open at `descriptor` the read and write bits (owner, group, others) and the
// group of `modelo`, and its owner as well when this copy runs as the system's administrator.
// Nothing is changed where they already agree. False when `modelo` cannot be read or the
// file cannot take them (a user may only give a file a group he belongs to).
bool ConservarPermisos(const QString& modelo, int descriptor);
// The same for the file at `ruta`.
bool ConservarPermisos(const QString& modelo, const QString& ruta);
// A file placed where nothing was to model it (a database restored or made in a folder that has
// none) takes from the folder `carpeta` it lies in what a folder made there takes
// (CrearCarpetaCompartida): the folder's group (and its owner as well when this copy runs as the
// system's administrator), the owner's read and write bits, and the group's and the others' read
// and write bits where the folder gives them. False when it cannot take them.
bool PermisosDeCarpeta(const QString& carpeta, int descriptor);
bool PermisosDeCarpeta(const QString& carpeta, const QString& ruta);

// Makes the folder `carpeta` (and any missing folder above it) for the copies of every user
// who may write the database at `modelo`. Each folder made takes the group of the folder it
// is made in (and its owner as well when this copy runs as the system's administrator) and
// the set-group bit when that folder has it; the owner may do everything in it, the group and
// the others may read and write in it as they may read and write `modelo`, and search it
// wherever they may read (without `modelo`, they get the bits of the folder it is made in).
// A folder is made whole under a hidden temporary name beside it
// (".<name>.<process id>-<random hex digits>.tmp") and only then takes its name, replacing nothing:
// a copy killed half-way leaves no folder under that name that the others could not use. The
// empty temporary folders such a copy left are removed each time the folder is asked for there,
// whether it is made then or was there already.
// A folder already there, or made meanwhile by another copy, is left as it is. 0 when the
// folder is there afterwards; else the system's error number (a folder made that could not
// take its group is removed again).
int CrearCarpetaCompartida(const QString& carpeta, const QString& modelo);

#if defined(Q_OS_UNIX)
// Renames `origen` in the folder open at `carpetaOrigen` to `destino` in the folder open at
// `carpetaDestino`, only while nothing of any kind has that name (renameat2 with
// RENAME_NOREPLACE, or a look and a rename where the file system lacks the flag): never
// replacing a file, never following a link. 0 when done; EEXIST when the name is taken; else the
// system's error number.
int RenombrarSinReemplazar(int carpetaOrigen, const char* origen, int carpetaDestino, const char* destino);
#endif

// Test seam: runs with the temporary folder once it has its owner, group and bits, before it
// takes its name; false leaves it there and gives up (EINTR), as a copy killed then would.
// An empty function removes it.
void FijarGanchoCarpetaCompartida(std::function<bool(const QString& temporal)> gancho);

} // namespace pluva
