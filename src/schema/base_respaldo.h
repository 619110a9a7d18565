#pragma once
// A whole facility database that comes from outside the program folder: a backup or a
// safety copy being restored, a closed period's archive brought back from a backup or
// opened. Once in place it becomes the live database (or the one a closed period is read
// from), so it is checked like any file from outside before anything is replaced: opened
// read-only with SQLite's defences (ArchivoIntercambio), it must be UTF-8, exactly the
// facility schema of its version (every table and column of that version, plain indexes of
// the program's list, nothing else: no view, trigger, foreign table or column, no
// constraint the program does not make), pass a full integrity check (pages, records and
// every index entry), answer in the ledger of kits, hold a version the program can use and
// a facility code the facility window would take. The program's own files (the database,
// scratch files of copies, compactions and upgrades, journals) are never taken: a road
// that reads a file it is about to write would lose it.
#include <QString>
#include <QStringList>

#include "core/archivos.h"

class QWidget;

namespace pluva {

enum class EstadoRespaldo {
    Valido,     // usable
    Invalido,   // no database, not the facility schema of its version, not UTF-8, damaged pages or
                // indexes, no ledger, a facility code the program does not take, a file of its own
    Danado,     // no facility row or no version in it
    Version,    // a version below 15 or above the program's
};

struct RevisionRespaldo {
    EstadoRespaldo estado = EstadoRespaldo::Invalido;
    QString detalle;          // why it was refused (for the note under the message)
    int version = 0;          // AdmVer (0: none)
    QString codigo;           // AdmCod
    QString establecimiento;  // AdmEst, the facility's name
    QString ultimoRegistro;   // "dd/mm/yyyy a horas: hh:mm:ss" of AdmUlt/AdmHra ("" when none)
    QString ultimoMovimiento; // newest MovFch "dd/mm/yyyy" ("" when the ledger is empty)
    bool danado = false;      // Invalido because it is no database or its pages did not pass the check
    bool diarioPendiente = false;  // Invalido because a journal another program left lies beside it
                                   // (not damaged; `detalle` says what to do)
    bool noTraido = false;    // Invalido because its bytes could not be brought into the program
                              // folder (TraerRespaldo: a full disk, a file that changed while it
                              // was copied, one too large, one missing or that could not be
                              // read): the file itself was not judged; `detalle` says why
    bool cancelada = false;   // the user stopped the check (RevisarRespaldoConProgreso): nothing is known
    bool Valido() const { return estado == EstadoRespaldo::Valido; }
};

// Checks the database at `ruta` against the program's schema version `versionActual`.
// Reads only; changes nothing and writes nothing beside the file (a file in WAL mode gets no
// -wal nor -shm); a file with a journal of unfinished changes beside it is refused.
// `comprobacion` Rapida is for a file of the program's own that already passed the full
// check and did not change since.
RevisionRespaldo RevisarRespaldo(const QString& ruta, int versionActual,
                                 Comprobacion comprobacion = Comprobacion::Completa);

// The same check for a file the user waits for: run off the window's thread under the
// progress window titled `titulo` over `padre` (core/comprobacion.h). Stopped by the user, it
// returns Invalido with `cancelada` set, and nothing was changed.
RevisionRespaldo RevisarRespaldoConProgreso(const QString& ruta, int versionActual, const QString& titulo,
                                            QWidget* padre = nullptr,
                                            Comprobacion comprobacion = Comprobacion::Completa);

// The chosen file as a restore takes it: refused outright when it is one of the program's own
// files or has a journal of unfinished changes beside it; otherwise its bytes (no more than the
// program takes) are brought into the program folder (`traida`, a scratch file beside
// `destino`, core/archivos.h)
// and that copy is what RevisarRespaldo checks: a restore then puts in place the copy that was
// checked, never reads the chosen path again. Refused or stopped, nothing is left. A copy that
// could not be made is said as such (`noTraido`, the reason in `detalle`), not as a refusal of
// the file; one the user stopped (`cancelada`) needs no message.
RevisionRespaldo TraerRespaldo(const QString& ruta, const QString& destino, int versionActual, CopiaTraida& traida,
                               Comprobacion comprobacion = Comprobacion::Completa);
// The same under the progress window (as RevisarRespaldoConProgreso).
RevisionRespaldo TraerRespaldoConProgreso(const QString& ruta, const QString& destino, int versionActual,
                                          CopiaTraida& traida, const QString& titulo, QWidget* padre = nullptr,
                                          Comprobacion comprobacion = Comprobacion::Completa);

// True when `ruta` is one of the program's own files: bdPluva.mdb and the other files the
// program keeps in its folder, the scratch file of a copy (".tmp", anywhere, and those the
// list of copies in progress names) or a journal beside a database.
bool EsArchivoPropio(const QString& ruta);

// True when a file of the facility `codigoArchivo` belongs to another facility than
// `codigoPropio`, the one the program knows; a program that knows none (blank, or the "0" of a
// new installation) takes any facility's file.
bool EsDeOtroEstablecimiento(const QString& codigoArchivo, const QString& codigoPropio);

// The exit copy about to take the facility database's place, checked as every restored
// backup is (RevisarRespaldo against `versionActual`, then its facility). Nobody is asked:
// the exit copy is this facility's own, so another facility's is refused. The facility is
// `codigoPropio` (the session's); a program that knows none yet (at start) takes the code
// still readable in the facility database it is about to replace, damaged as it may be.
// "" when it may be restored; otherwise why not, as the user reads it. Reads only.
QString RechazoCopiaSalida(const QString& ruta, int versionActual, const QString& codigoPropio);

// The facility code the database at `ruta` still gives (a damaged one too, when its facility
// row reads), "" when none that the facility window would take. Reads only.
QString CodigoLegibleEn(const QString& ruta);

// The lowest version the program upgrades.
inline constexpr int VersionMinimaRespaldo = 15;

// The tables a facility database of every version the program opens has (version 19's less
// those an upgrade adds).
QStringList TablasDeTodaVersion();

} // namespace pluva
