#pragma once
// Several copies of the program may have the facility database open at once. Each copy
// says so for as long as it runs by holding a shared lock on bdPluva.lck in the program
// folder (AnunciarCopia, at start; the system lets it go when the copy ends, however it
// ends). A road that replaces or rewrites the database file itself (a restore, a compaction
// in place, the opening of a period, an archive put in place) holds that lock alone for its
// whole length (AccesoExclusivo): while another copy runs it is refused before anything
// changed, and while it is held no other copy starts. A copy of the file made through
// SQLite (VACUUM INTO) needs none of this.
//
// Ordinary saves take turns: a save of the facility database first takes this copy's turn
// to write (TomarTurnoEscritura, from Conexion::Comenzar), waiting in line behind the saves
// of the other copies, and lets it go when it ends; a copy that saves without pause lets the
// one waiting behind it in after each save. Under the turn, SQLite's own locking orders
// what takes no turn (copies through SQLite, other files): a statement waits up to
// EsperaOcupadaMs for another connection's lock. A turn or a lock still held by another
// copy after EsperaOcupadaMs fails with ErrorOcupada; the windows (ui/trabajo.h),
// TrabajarConConexion and the last resort show MensajeOtraCopiaGuardando() for it, and
// nothing was written.
#include <QString>

#include "core/basedatos.h"

namespace pluva {

// Takes this copy's turn to write the database at `rutaBase` when it is the facility
// database (nothing to take for any other file): waits, blocked in the system, for the saves
// of the copies ahead of it, up to EsperaOcupadaMs, then throws ErrorOcupada. Turns of one
// copy nest. True when a turn was taken, to be let go with DejarTurnoEscritura.
bool TomarTurnoEscritura(const QString& rutaBase);
void DejarTurnoEscritura();

// The file every running copy holds a lock on, in the program folder.
inline const QString ArchivoCopiasAbiertas = QStringLiteral("bdPluva.lck");

// How long a statement waits for another connection's lock on the file (ms).
inline constexpr int EsperaOcupadaMs = 30000;

// The file stayed locked by another connection for longer than EsperaOcupadaMs. What was
// begun was rolled back.
class ErrorOcupada : public ErrorBaseDatos {
public:
    using ErrorBaseDatos::ErrorBaseDatos;
};

// What the user reads for ErrorOcupada: another copy is saving, nothing was saved, try again.
QString MensajeOtraCopiaGuardando();

// A shared hold of the lock file of the program folder: what a running copy keeps.
class AnuncioCopia {
public:
    // Waits up to `esperaMs` while another copy holds the file alone.
    explicit AnuncioCopia(int esperaMs = 0);
    ~AnuncioCopia();
    AnuncioCopia(const AnuncioCopia&) = delete;
    AnuncioCopia& operator=(const AnuncioCopia&) = delete;
    bool Tomado() const { return tomado_; }
    // False when the lock file could not be opened at all (a folder the copy cannot read).
    bool ConArchivo() const { return descriptor_ >= 0; }
    // False when it could not be opened for writing: the copy may be seen (its shared lock
    // needs only reading), but it can neither take its turn to write nor hold the file alone.
    bool Escribe() const { return error_ == 0; }

private:
    friend class AccesoExclusivo;
    friend bool AnunciarCopia(int);
    int descriptor_ = -1;
    QString ruta_;
    bool tomado_ = false;
    int error_ = 0;  // why the file could not be opened for writing
};

// Announces this copy (at start), waiting a few seconds for a road of another copy that
// holds the database alone. False when that road still holds it: the copy must not open
// the database then. A copy that cannot open the lock file for writing (a folder where it
// cannot be made, a file of another user it may not write) goes on, but only reads: see
// CopiaSoloConsulta.
bool AnunciarCopia(int esperaMs = 5000);
// This copy's announcement goes (tests; the end of the program does it by itself).
void RetirarCopia();
// True when this copy could not take its lock for writing at start: the others might not see
// it, so it writes nothing. The facility database is opened read-only, every road that would
// replace it is refused, and only the reports-only login enters. MotivoCopiaSoloConsulta says
// why, as the user reads it.
bool CopiaSoloConsulta();
const QString& MotivoCopiaSoloConsulta();
QString MensajeCopiaSinCerrojo(const QString& ruta, int error);

// The database file held by this copy alone for the life of the object. Refused in a
// session that only reads (reports, a closed period) and while another copy runs. Holds
// nest: an inner one inside an outer one of this copy is granted.
class AccesoExclusivo {
public:
    enum class Para { Escribir, Barrer };
    // Para::Barrer only asks whether this copy is alone (the start's sweep of scratch files):
    // the session is not looked at.
    explicit AccesoExclusivo(Para para = Para::Escribir);
    ~AccesoExclusivo();
    AccesoExclusivo(const AccesoExclusivo&) = delete;
    AccesoExclusivo& operator=(const AccesoExclusivo&) = delete;

    bool Obtenido() const { return obtenido_; }
    // Why it was refused, as the user reads it.
    const QString& Motivo() const { return motivo_; }

private:
    bool obtenido_ = false;
    QString motivo_;
};

// A short turn among the copies of the program folder, on a byte of the lock file of its own
// for each kind (apart from the announcements'), waited for up to EsperaOcupadaMs: the
// rewrite of the list of copies in progress (core/archivos.h), and a copy taking its target's
// place (from the removal of the target's journals to the probe after the rename), so that
// two copies writing one file (the exit copies of two copies ending at once) put theirs in
// place one after the other. A turn of a kind taken again inside one of this thread is
// granted. Where the lock file cannot be made the turn is given at once.
class TurnoCopias {
public:
    enum class Para { ListaCopias, Reemplazo };
    explicit TurnoCopias(Para para);
    ~TurnoCopias();
    TurnoCopias(const TurnoCopias&) = delete;
    TurnoCopias& operator=(const TurnoCopias&) = delete;
    bool Obtenido() const { return obtenido_; }

private:
    Para para_;
    int descriptor_ = -1;
    bool obtenido_ = false;
};

// At start: removes, with their journals, what copies and compactions killed half-way left
// behind (the scratch copies of every copy beside bdPluva.mdb and bdRespaldo.mdb,
// bdPluvaTem.mdb, the safety copies' scratch files in Seguridad, and what the list of copies in
// progress still names, core/archivos.h), and the scratch files of the program's notes
// (core/notas.h). Scratch files belong to the copy that writes them until it ends: nothing is
// removed while another copy of the program runs.
void BarrerCopiasInterrumpidas();

// What the user reads when a road is refused because another copy has the database open.
QString MensajeOtraCopiaAbierta();
// What the user reads when this copy cannot start because another holds the database alone.
QString MensajeOtraCopiaReemplazando();

} // namespace pluva
