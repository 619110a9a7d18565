#pragma once
// The data work of the backup window: writing a backup (core/respaldo) and restoring one.
//
// A restore replaces the live database with a file the user chose. The chosen file is
// brought into the program folder first and that copy is checked in full as a file from outside
// (TraerRespaldoConProgreso, schema/base_respaldo.h), under the progress window, before the
// questions; nothing is read from the chosen path afterwards. The safety copy of the current
// database is written next (an ordinary backup only, under a name no other file has) and must
// succeed before anything is replaced; the checked copy is then renamed over bdPluva.mdb in one
// step, so a failure at any point leaves the current database as it was.
#include <QString>

#include "core/archivos.h"

namespace pluva {

class Conexion;

// Writes the safety copy `seguridad` of the current database (none when empty; the name it
// took in `escrita`), then puts the checked copy `traida` in place of bdPluva.mdb. Lets the
// shared connection go first.
ResultadoCopia RestaurarRespaldo(CopiaTraida& traida, const QString& seguridad, const AvisoCopia& aviso = {},
                                 QString* escrita = nullptr);
// The same where bdPluva.mdb cannot be opened (or is missing): no copy can be made of it, so
// the file itself, with its journals, is kept as `seguridad` (RutaBaseDanadaApartada;
// PasoApartarBase, core/respaldo.h), never deleted. It goes aside only once the checked copy is ready, right
// before that copy is renamed into its place: the folder is never left without a database
// but for the instant between two renames (where the folder takes no second name). The
// restored file takes the mode and group of the one it replaces. `apartada` gets where the old
// file was kept ("" when there was none).
ResultadoCopia RestaurarRespaldoSobreBaseDanada(CopiaTraida& traida, const QString& seguridad,
                                                const AvisoCopia& aviso = {}, QString* apartada = nullptr);

// After a restore the session takes from the restored database (on the connection the caller
// opened) its period, stage, system version, names of the financing sources and service
// programmes flag, and a user of its own. The installation account (UsuarioActual 0 or less) becomes the
// restored user of the highest id; a user keeps the first restored row of his name (active
// or not, whatever its id), or takes the highest id too when his name is not there. With no
// user registered there the session keeps its user. UsuarioActual and NombreUsuario change;
// the preferences, shortcuts and dispenser stay as loaded at login.
void TomarSesionRestaurada(Conexion& db);

// Brings the restored database of `version` (15 to 18) up to the program's version in one
// transaction on the shared connection, lets it go and compacts it in place. Throws
// ErrorBaseDatos when the upgrade fails (the database is then as restored). Returns why
// the compaction failed ("" when it went through).
QString ActualizarRespaldo(int version);

} // namespace pluva
