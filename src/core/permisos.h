#pragma once
// The copies of the program may run under different system users that share the database
// through its group. Whatever takes the database file's place, and the lock file beside it,
// keeps the database file's read and write bits and its group, so that every user who could
// write the old file can write the new one.
#include <QString>

namespace pluva {

// Gives the file open at `descriptor` the read and write bits (owner, group, others) and the
// group of `modelo`, and its owner as well when this copy runs as the system's administrator.
// Nothing is changed where they already agree. False when `modelo` cannot be read or the
// file cannot take them (a user may only give a file a group he belongs to).
bool ConservarPermisos(const QString& modelo, int descriptor);
// The same for the file at `ruta`.
bool ConservarPermisos(const QString& modelo, const QString& ruta);

} // namespace pluva
