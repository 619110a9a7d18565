#pragma once
// Files the program did not make: a chosen Back Up or closed year's file, an import, the exit
// copy, a safety copy, the journals beside any of them. Whatever lies at such a name, opening it
// never waits: a FIFO would hold the open (and the program) until somebody wrote into it, a
// device may do the same. Each is opened without waiting and its kind checked on that same
// descriptor, so that a name swapped between a look and the open cannot slip through; only a
// plain file is read.
#include <QByteArray>
#include <QString>

namespace pluva {

// Opens `ruta` with the open(2) flags `banderas` without waiting whatever lies there; the
// descriptor (its own flags as asked) when it is a plain file, else -1 with `motivo` (when
// given) saying why, as a phrase that follows a colon ("es una tubería (FIFO), no un archivo").
int AbrirArchivoComun(const QString& ruta, int banderas, QString* motivo = nullptr);

// "" when nothing lies at `ruta` or it is a plain file (a link to one counts as one), and, with
// `diarios`, when nothing or a plain file of one name lies at each journal name SQLite uses
// beside a database ("-journal", "-wal", "-shm"; a link there is refused, since SQLite would
// write where it leads, and so is another name of a file, a hard link (kOtroNombre), since
// SQLite would write into that file; "-shm" only counts for a database that is not in rollback
// mode or has a "-wal" beside it, for SQLite opens it for no other); else why not, as the user
// reads it, naming the file. Looks without opening anything but the file itself, read without
// waiting for its header.
QString MotivoArchivoNoComun(const QString& ruta, bool diarios = true);

// Why the file at `ruta` cannot be used, as the user reads it: at its journal name `diario` lies
// `clase` ("una carpeta y no un archivo", kOtroNombre).
QString MotivoDiarioNoComun(const QString& ruta, const QString& diario, const QString& clase);
// What a journal name that is another name of a file is, as the user reads it after "es ".
inline const QString kOtroNombre = QStringLiteral("otro nombre de un archivo (enlace duro)");
// True when a plain file that has other names too (a hard link) lies at `ruta` itself (a link
// there is not followed). Such a name at a journal's is never written, truncated or removed.
bool EsOtroNombre(const QString& ruta);

// Reads at most `maximo` bytes of the plain file at `ruta` without ever waiting; false when it
// is missing, cannot be read or is no plain file.
bool LeerArchivoComun(const QString& ruta, qint64 maximo, QByteArray& datos);

// Makes every file SQLite opens in this process open without waiting, and refuses any that is
// not a plain file or a folder (SQLite's own system files excepted), and a journal that is
// another name of a file: a FIFO or a hard link put at a database's or a journal's name between
// the program's look and SQLite's open fails at once. Called once before the first connection;
// calling it again does nothing.
void InstalarAperturaSinEspera();

} // namespace pluva
