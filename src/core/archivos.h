#pragma once
// Copies of whole database files. A copy is written through SQLite to a scratch file
// beside the target, verified with PRAGMA integrity_check, and only then moved over the
// target in one rename: the target is never deleted first, and a failed copy leaves it
// as it was.
#include <QString>

namespace pluva {

struct ResultadoCopia {
    bool correcto = false;
    QString error;  // why it failed, for the message shown to the user
};

// Copies the database at `origen` to `destino` (replacing it when it exists).
ResultadoCopia CopiarBaseDatos(const QString& origen, const QString& destino);
// Compacts the database at `ruta` using `rutaTemporal` as scratch; the connection to it
// must be closed. On failure `ruta` is untouched and the scratch file removed.
ResultadoCopia CompactarBaseDatos(const QString& ruta, const QString& rutaTemporal);
// True when `ruta` is a readable SQLite database that passes the integrity check.
bool VerificarBaseDatos(const QString& ruta);
// Moves `origen` over `destino` in one step (both in the same folder).
bool ReemplazarArchivo(const QString& origen, const QString& destino);
// Copies any one file (not a live database: use CopiarBaseDatos for those) to `destino`
// through a scratch file beside it, then moves it over `destino` in one step. The outcome
// says whether it worked; on failure `destino` is as it was.
ResultadoCopia CopiarArchivo(const QString& origen, const QString& destino);

} // namespace pluva
