#pragma once
// The data work of the backup window: writing a backup (core/respaldo) and restoring one.
//
// A restore replaces the live database with a file the user chose. It is checked first as a
// file from outside (schema/base_respaldo.h, under the progress window), once: the copy
// reads it as it stands, writing nothing beside it, and only the copy is checked again. The safety copy of the current database is
// written next (an ordinary backup only) and must succeed before anything is replaced; the
// chosen file is then copied beside bdPluva.mdb, checked there and renamed over it in one
// step, so a failure at any point leaves the current database as it was.
#include <QString>

#include "core/archivos.h"

namespace pluva {

// Writes the safety copy `seguridad` of the current database (none when empty), then puts
// a checked copy of `archivo` in place of bdPluva.mdb. Lets the shared connection go first.
ResultadoCopia RestaurarRespaldo(const QString& archivo, const QString& seguridad, const AvisoCopia& aviso = {});
// The same where bdPluva.mdb cannot be opened (or is missing): no copy can be made of it, so
// the file itself, with its journals, is kept as the safety copy `seguridad` (ApartarBaseDatos,
// core/respaldo.h), never deleted, and is back in its place when the restore did not replace
// it. `apartada` gets where it was kept ("" when there was none).
ResultadoCopia RestaurarRespaldoSobreBaseDanada(const QString& archivo, const QString& seguridad,
                                                const AvisoCopia& aviso = {}, QString* apartada = nullptr);

// Brings the restored database of `version` (15 to 18) up to the program's version in one
// transaction on the shared connection, lets it go and compacts it in place. Throws
// ErrorBaseDatos when the upgrade fails (the database is then as restored). Returns why
// the compaction failed ("" when it went through).
QString ActualizarRespaldo(int version);

} // namespace pluva
