#pragma once
// Copies of the facility database made for safety: the restore from the exit copy, the
// backups the user saves (the backup window, the period opening, the year's closing, a
// programme's move) with the safety copies written beside them, and their names.
//
// Every backup the user saves is taken right after compacting bdPluva.mdb in place; the
// safety copy written with it is a copy of the same compacted file. Each copy is a checked
// copy (core/archivos.h): a failure keeps the old target and is reported, never a success.
// A failed compaction does not stop the backup: it is reported beside the result.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

#include "core/archivos.h"

namespace pluva {

// Offers to restore the facility database from the exit copy bdRespaldo.mdb (two
// questions). The exit copy goes through the check the program installed (below), is
// copied and the copy checked before it replaces bdPluva.mdb (whose stale journal files go
// first), and the restored file is opened before the success text is shown. The database it
// replaces is kept in Seguridad (RutaBaseDanadaApartada, named with the facility code the exit
// copy tells, else the session's), never deleted, and the user reads where it was kept. An exit copy
// the check refuses is put aside under another name (RutaCopiaSalidaApartada) and nothing is
// restored (one refused only for what lies at a journal's name beside it, a FIFO, a folder, a
// link, stays in place, so that it can be restored once that is removed); then, as when there is no exit copy at all (nothing is asked about it then), the
// user reads why and the recovery installed below takes over. Returns true when the database
// was restored. The caller ends the program in every case.
bool RestaurarBaseDatosRespaldo();

// The check of a whole database about to take the facility's place, as every restored file
// goes through it (schema/base_respaldo.h): "" when `ruta` may be restored, otherwise why
// not, as the user reads it. `codigoPropio` is the facility the session knows ("" at start).
// It runs off the window's thread. The program installs it at start; without one only the
// pages of the exit copy are checked.
using RevisionCopiaSalida = std::function<QString(const QString& ruta, const QString& codigoPropio)>;
void FijarRevisionCopiaSalida(RevisionCopiaSalida revision);
// Where a refused exit copy is put aside: "bdRespaldo_Rechazado_<yyyy-MM-dd_HH-mm-ss>.mdb" in
// the program folder ("_2", "_3"... added while that name or one of its journals' is taken in
// any form: file, folder, link, even a link that leads nowhere). Every name a safety copy takes
// in Seguridad is chosen the same way: no file the program writes there replaces another.
QString RutaCopiaSalidaApartada(const QDateTime& momento);

// What the program offers where no sound exit copy is at hand (none in the folder, or the one
// there was refused and put aside): `motivo` says which, as the user reads it. True when the
// database was restored. The program installs it at start; without one the user reads
// `motivo` and what to do. The caller ends the program in every case.
using RecuperacionSinCopiaSalida = std::function<bool(const QString& motivo)>;
void FijarRecuperacionSinCopiaSalida(RecuperacionSinCopiaSalida recuperacion);

// Test seam: called with the name of each step of a restore over a database that cannot be
// opened ("revisada", "apartar", "apartada", "colocada"); a test ends the program there as a
// kill would. An empty function removes it.
void FijarGanchoPasoRecuperacion(std::function<void(const QString& paso)> gancho);
// Test seam: the folder takes no second names (hard links), as on a file system without them,
// or with fs.protected_hardlinks for a database file of another system user.
void FijarSinSegundosNombres(bool sinSegundos);
// Test seam: Seguridad is on another disk than the program folder, as a disk mounted there: a
// rename or second name from one into the other fails (EXDEV).
void FijarSeguridadEnOtroDisco(bool otroDisco);
void PasoRecuperacion(const char* paso);

// ---- putting files aside inside the program folder
// Files are put aside by a rename that follows no link and replaces nothing, never by a copy:
// the folder may be shared by several system users, and a link one of them planted must not
// lead another's files anywhere else.
// True when something of any kind holds the name `ruta` (a link that leads nowhere too).
bool NombreOcupado(const QString& ruta);
// Renames `origen` to `destino` in one step; the folder of each is opened without following a
// link at its last step (the program folder itself excepted), `destino` is never replaced.
// False (with `origen` as it was) when it cannot be done so.
bool RenombrarSinEnlaces(const QString& origen, const QString& destino);
// Renames `origen` alone (never a journal file beside it) to the first name of `destino`'s pattern
// that is free with its journals' ("_2", "_3"... before the extension, before "_bdSeg.plv" for
// a restore's safety copy), following no link and
// replacing nothing. The name it took; "" when it could not be renamed.
QString RenombrarANombreLibre(const QString& origen, const QString& destino);

// A facility database that cannot be opened, kept before a restore takes its place.
struct BaseApartada {
    QString ruta;             // where it is kept ("" when nothing was kept)
    bool renombrada = false;  // moved there, not kept under a second name
};
// Keeps the database file `base` with the journal files beside it under `destino` (in the
// program folder or one of its folders; "_2", "_3"... before `cola`, the end of the name, while
// a name is taken). Where the folder allows it the file gets a second name, so that it stays in
// place, with its mode and group, until the restore replaces it; otherwise it is renamed. Where
// `destino`'s folder is on another disk (nothing can be renamed into it), the file is kept under
// that same name pattern in its own folder instead. An empty `ruta` when it could not be kept
// (or `base` is missing).
BaseApartada ApartarBaseDatos(const QString& base, const QString& destino, const QString& cola);
// The step that keeps the facility database `base`, which cannot be opened, as `destino`
// (RutaBaseDanadaApartada; ApartarBaseDatos) right before the checked copy that replaces it
// takes its name: the `antes` of CopiarBaseDatosApartando and ColocarCopiaTraida
// (core/archivos.h). Nothing when `base` is not there; where it was kept goes to `apartada`; why
// it could not be kept, as the user reads it.
std::function<QString()> PasoApartarBase(const QString& base, const QString& destino, BaseApartada& apartada);
// Where the database kept by ApartarBaseDatos at `ruta` is, as it follows "quedó": "en la
// carpeta Seguridad como <name>" or "en la carpeta del programa como <name>".
QString LugarBaseApartada(const QString& ruta);
// Undoes ApartarBaseDatos when the restore did not replace `base`: the second names go, a
// renamed file comes back.
void DevolverBaseDatos(const BaseApartada& apartada, const QString& base);

// The facility code as it goes into a file name: only a code the facility window would take
// (core/validadores.h), "0" (a new installation's) for any other, so that no name is built
// from a code that came unchecked from a file.
QString CodigoEnNombre(const QString& codigo);

// ---- the backup before a year is closed
// The name offered for the user's backup: "AntesCerrarGestión-<anio>_ES-<codigo>" in the
// program folder (the user chooses where it goes; ".plv" added when he gives no extension).
QString RutaPropuestaRespaldoCierre(int anio, const QString& codigoEstablecimiento);
// The safety copy the program keeps of itself: Seguridad/bdPluvaAntesCerrar<anio>_ES-<codigo>.plv.
QString RutaSeguridadCierre(int anio, const QString& codigoEstablecimiento);
// A backup path as the user typed it, with ".plv" when it has no extension.
QString RutaRespaldoConExtension(const QString& ruta);
// The backup before closing the year: GuardarRespaldo with the closing's safety copy
// (compacted first, then the safety copy, then `ruta`). Says nothing.
ResultadoCopia GuardarRespaldoCierre(const QString& ruta, int anio, const QString& codigoEstablecimiento,
                                     const AvisoCopia& aviso = {}, QString* errorCompactacion = nullptr);

// ---- every backup the user saves
// Lets the facility database go, compacts it in place (through bdPluvaTem.mdb), then writes
// the safety copy `seguridad` (none when empty; its folder is made when missing) and then
// the user's file `ruta`. The safety copy comes first: when it fails, the user's file is
// not written. A failed compaction is put in `errorCompactacion` (when given) and the copies
// go on from the uncompacted file. `aviso` follows the whole (compaction, then copies).
ResultadoCopia GuardarRespaldo(const QString& ruta, const QString& seguridad, const AvisoCopia& aviso = {},
                               QString* errorCompactacion = nullptr);

// The name the backup window offers: the facility's last-use date "yyyy-MM-dd", "_ES-" and
// the facility code; with no last-use date (the zero date), `hoy` and "_ES-0". No extension.
QString NombrePropuestoRespaldo(const QDate& ultimoIngreso, const QString& codigoEstablecimiento, const QDate& hoy);
// The filter of every backup chooser.
QString FiltroRespaldo();
// The safety copy written before a restore: Seguridad/<yyyy-MM-dd>_<hh-mm>_ES-<codigo>_bdSeg.plv.
QString RutaSeguridadRestauracion(const QDateTime& momento, const QString& codigoEstablecimiento);
// Where a facility database that cannot be opened is kept when a restore replaces it:
// Seguridad/<yyyy-MM-dd>_<hh-mm>_ES-<codigo>_bdDañada.mdb, no safety copy's name, since it may
// be no database at all.
QString RutaBaseDanadaApartada(const QDateTime& momento, const QString& codigoEstablecimiento);
// True when `ruta` names a database kept so (it ends with "_bdDañada.mdb").
bool EsBaseDanadaApartada(const QString& ruta);
// The safety copy taken before the database is upgraded: "Seguridad/yyyy-mm-dd_hh-nn_ES-" + code +
// "_AntesActualizar.plv" in the program folder.
QString RutaSeguridadActualizacion(const QDateTime& momento, const QString& codigoEstablecimiento);
// Writes that copy of the database file `base` as a checked copy (its folder made first). The
// upgrade goes on only when it succeeded.
ResultadoCopia GuardarSeguridadActualizacion(const QString& base, const QString& seguridad, const AvisoCopia& aviso = {});
// True when `ruta` names a safety copy of a restore (its last ten characters are exactly
// "_bdSeg.plv", case counted).
bool EsCopiaSeguridad(const QString& ruta);
// Opening the next period: the user's file "AntesAbrirGestión-<anio>_ES-<codigo>" (program
// folder) and the safety copy Seguridad/bdPluvaAntesAbrir<anio>_ES-<codigo>.plv.
QString RutaPropuestaRespaldoApertura(int anio, const QString& codigoEstablecimiento);
QString RutaSeguridadApertura(int anio, const QString& codigoEstablecimiento);
// Moving a programme's data: "AntesMoverInformacion_<origen>-<destino>_ES-<codigo>" and
// Seguridad/AntesMoverInformacion<origen>_ES-<codigo>.plv (the programmes as their combos show them).
QString RutaPropuestaRespaldoMovimiento(const QString& origen, const QString& destino,
                                        const QString& codigoEstablecimiento);
QString RutaSeguridadMovimiento(const QString& origen, const QString& codigoEstablecimiento);

} // namespace pluva
