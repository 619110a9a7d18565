#pragma once
// The periods (TblGestion): the summary of the year about to be closed, the year-end
// reports it needs, and the opening of the next year.
//
// The opening runs in one transaction: the closed year's row and its counters, the new
// year's row, the clean-up of what the new year does not keep, the opening document, the
// carry-forward of every positive lot balance at 31 December, the stage row 9 and the
// last-use stamp. It lands whole or not at all; the copies (backup, safety copy, exit copy,
// archive) are written and checked before it, and the compaction runs after it.
#include <QDate>
#include <QString>
#include <array>
#include <vector>

#include "core/archivos.h"

namespace pluva {

class Conexion;

inline constexpr int ContadoresGestion = 17;  // GesMee .. GesAte

// One row of the period grid.
struct FilaGestion {
    int gesId = 0;
    int anio = 0;               // GesNro
    QString direccion;          // GesDir as shown
    QString fecha;              // GesFch "dd/mm/yyyy"
    QString estado;             // "Abierta", "Cerrada", "Por abrir"
    std::array<int, ContadoresGestion> contadores{};
};

// One lot carried into the next year: its balance at 31 December per source and programme.
struct SaldoLoteCierre {
    int selId = 0;
    int lotId = 0;
    QString numero;             // LotNro
    bool generico = false;      // LotGen
    bool nacional = false;      // LotNac
    QDate vencimiento;          // LotVto
    QString costo;              // LotCos as stored
    int saldo = 0;
    int finId = 0;
    int prgId = 0;
};

// What the period window shows before the opening.
struct PreparacionApertura {
    bool hayAbierta = false;    // a row with GesAct 1 was found
    FilaGestion cierre;         // the period to close, its counters taken now
    FilaGestion nueva;          // the period to open
    std::vector<SaldoLoteCierre> lotes;
};

// What the period window explains above its grids: the opening of the year after `anio`,
// or (`cerradas`) the closed periods and their keys.
QString ExplicacionGestion(bool cerradas, int anio);

// The archive of a closed year, relative to the program folder: "\bdPluva_<anio>.mdb".
QString DireccionArchivoGestion(int anio);
// Its file: always in the program folder, whatever GesDir says.
QString RutaArchivoGestion(int anio);

// Reloads GestionActual, brings the lots' states up to date and reads the summary.
PreparacionApertura PrepararApertura(Conexion& db, const QDate& hoy);
// The seventeen counters of the open period, counted now.
std::array<int, ContadoresGestion> ContarGestion(Conexion& db);
// Every lot, source and programme with a balance above 0 in the store ledger up to 31
// December of `anio` (inactive supplies and lots included), by supply, lot, source and
// programme.
std::vector<SaldoLoteCierre> SaldosLotesCierre(Conexion& db, int anio);

// The year-end reports of `anio`.
bool ExisteImmDiciembre(Conexion& db, int anio);
bool ExisteFopoDiciembre(Conexion& db, int anio);
bool ExisteCptCuartoTrimestre(Conexion& db, int anio);
// Which is missing, first in the order IMM, REPES, CPT: 0 none, 1 IMM, 2 REPES, 3 CPT.
int ReporteCierreFaltante(Conexion& db, int anio);

// The opening as prepared in the window.
struct AperturaGestion {
    int anio = 0;               // the year closed (GestionActual)
    int gesIdCierre = 0;        // its row
    std::array<int, ContadoresGestion> contadores{};
    int gesIdNueva = 0;
    QDate hoy;
    int usuId = 0;
};
// The whole opening in one transaction (see above). Returns the carried lots (as written).
// Throws ErrorBaseDatos (nothing changed) when any step fails.
std::vector<SaldoLoteCierre> AbrirSiguienteGestion(Conexion& db, const AperturaGestion& apertura);

} // namespace pluva

namespace pluva {

// ---- closed periods
// The rows of TblGestion with GesAct 0 (state "Cerrada"), by id.
std::vector<FilaGestion> ListarGestionesCerradas(Conexion& db);

// Why an archive (or a backup that would become one) cannot serve the year: 0 it can.
enum class RechazoArchivoGestion {
    Ninguno,
    Invalido,        // not a facility database, foreign objects, damaged pages
    Danado,          // no version
    Version,         // below 15 or above the program's
    Establecimiento, // another facility's
    Gestion,         // the year is not its open period
    Imm, Fopo, Cpt,  // a year-end report is missing
};
struct RevisionArchivoGestion {
    RechazoArchivoGestion rechazo = RechazoArchivoGestion::Invalido;
    int version = 0;
    QString detalle;
    bool danado = false;  // Invalido because it is no database or its pages did not pass the check
    bool diarioPendiente = false;  // Invalido because a journal another program left lies beside it
    bool noTraido = false;  // Invalido because it could not be copied into the program folder
                            // (TraerArchivoGestion): not judged; `detalle` says why
};
// Checks the file at `ruta` for the closed year `anio` of the facility `codigo`. Reads only,
// and writes nothing beside the file. `comprobacion` as RevisarRespaldo takes it.
RevisionArchivoGestion RevisarArchivoGestion(const QString& ruta, int anio, const QString& codigo, int versionActual,
                                             Comprobacion comprobacion = Comprobacion::Completa);
// The same for a file the user chose to recover the archive of `anio` from: its bytes are
// brought into the program folder first (`traida`, TraerRespaldo, schema/base_respaldo.h) and
// that copy is what is checked, asked about and put in place; the chosen path is never read
// again. A file refused as a database leaves nothing; the copy of one refused for the closed
// year (its facility, its year, its reports) stays with `traida` until its holder lets it go.
RevisionArchivoGestion TraerArchivoGestion(const QString& ruta, int anio, const QString& codigo, int versionActual,
                                           CopiaTraida& traida);

// The archive of `anio` passed the full check (or was made from a file that did) and has not
// changed since (same size and times): opening it again takes the quick check.
bool ArchivoGestionComprobado(int anio);
// Notes that the archive of `anio`, as it is now, passed the full check (core/notas.h). The note
// only spares a later full check: a road goes on without it, and one that could not be written
// is told in the error output alone.
void AnotarArchivoGestionComprobado(int anio);
// The message of a refusal, "(" + `nombre` + ")." on its line after it (and, for a file that
// could not be copied into the program folder, why not after a blank line).
QString MensajeRechazoArchivo(const RevisionArchivoGestion& r, int anio, const QString& nombre);
// True when the message of the refusal is a warning (the others are critical).
bool RechazoEsAdvertencia(RechazoArchivoGestion r);

// Copies `origen` (a checked backup or the archive itself) to the archive of `anio` in the
// program folder; with a version 15-18, upgrades the copy in one transaction before it
// takes the archive's place. The archive is replaced only by a copy that went through, and
// is then noted as checked. `origen` is read as it stands, writing nothing beside it.
// Throws ErrorBaseDatos (the archive untouched) when the upgrade fails. Refused, writing
// nothing, in a session that only reads or while another copy of the program runs.
ResultadoCopia ColocarArchivoGestion(const QString& origen, int anio, int version, const AvisoCopia& aviso = {});
// The same for the checked copy `traida` (TraerArchivoGestion): that copy itself takes the
// archive's place, or is upgraded and copied there.
ResultadoCopia ColocarArchivoGestion(CopiaTraida& traida, int anio, int version, const AvisoCopia& aviso = {});

} // namespace pluva
