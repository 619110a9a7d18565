#pragma once
// Copies of whole database files. A copy is written through SQLite to a scratch file
// beside the target and checked there; then it is flushed to disk, the target's journal
// files are removed (the next open would replay a stale journal into the new file), it
// is moved over the target in one rename, and the result is opened and probed before
// success is reported. The target is never deleted first: a copy that fails before the
// rename leaves it as it was, and no scratch file behind.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace pluva {

struct ResultadoCopia {
    bool correcto = false;
    QString error;              // why it failed, for the message shown to the user
    bool origenDanado = false;  // CopiarBaseDatosComprobada: the original is missing or damaged
    bool reemplazado = false;   // the target was replaced (a failure then came from the probe after it)
    QString ruta;               // where the copy was put ("" when nowhere): a safety copy may take another name
};

// The outcome of a copy that did not take place (refused, or its original missing):
// nothing was written, `motivo` says why.
ResultadoCopia CopiaNoHecha(const QString& motivo);

// How a database file is checked. Rapida (PRAGMA quick_check) reads every page and record:
// what a fresh copy written by the program can get wrong (short writes, I/O errors) it
// finds, at a small part of the cost of Completa (PRAGMA integrity_check, which also
// matches every index entry with its row, a cost that grows much faster than the file).
enum class Comprobacion { Rapida, Completa };

// How far a copy got, 0-100; called a few times a second while the copy runs and at the
// end of each of its steps.
using AvisoCopia = std::function<void(int porcentaje)>;

// Copies the database at `origen` to `destino` (replacing it when it exists).
ResultadoCopia CopiarBaseDatos(const QString& origen, const QString& destino, const AvisoCopia& aviso = {});
// The same for an original the program did not just write (the exit copy being restored):
// the original itself is checked beside the copy (in a thread of its own), and the copy
// takes the target's place only when both passed.
ResultadoCopia CopiarBaseDatosComprobada(const QString& origen, const QString& destino, const AvisoCopia& aviso = {});
// CopiarBaseDatos (CopiarBaseDatosComprobada when `comprobarOrigen`) whose `antes` runs once the
// checked copy is ready, right before it is renamed over `destino` (as ColocarCopiaTraida's).
ResultadoCopia CopiarBaseDatosApartando(const QString& origen, const QString& destino,
                                        const std::function<QString()>& antes, const AvisoCopia& aviso = {},
                                        bool comprobarOrigen = false);
// The same for a safety copy: it never replaces a file. Where `destino` (or one of its journals'
// names) is taken in any form, the copy takes the first free name of its pattern, "_2", "_3"...
// before the extension; `ruta` of the result says which name it took.
ResultadoCopia CopiarBaseDatosSeguridad(const QString& origen, const QString& destino, const AvisoCopia& aviso = {});
// CopiarBaseDatosSeguridad of an original the program did not just write (as CopiarBaseDatosComprobada).
ResultadoCopia CopiarBaseDatosSeguridadComprobada(const QString& origen, const QString& destino,
                                                  const AvisoCopia& aviso = {});
// Compacts the database at `ruta` using `rutaTemporal` as scratch; the connection to it
// must be closed. On failure `ruta` is untouched and the scratch file removed.
ResultadoCopia CompactarBaseDatos(const QString& ruta, const QString& rutaTemporal, const AvisoCopia& aviso = {});
// True when `ruta` is a readable SQLite database that passes the check. `aviso` (with 0)
// is called a few times a second while the check runs.
bool VerificarBaseDatos(const QString& ruta, Comprobacion comprobacion = Comprobacion::Rapida,
                        const AvisoCopia& aviso = {});
// Moves `origen` over `destino` in one step (both in the same folder).
bool ReemplazarArchivo(const QString& origen, const QString& destino);
// Writes what the system still holds of a file (or of a folder's entries) to the disk.
bool Sincronizar(const QString& ruta, bool carpeta = false);
// Removes the journal files SQLite keeps beside a database; false when one is left. Another
// name of a file (a hard link) at a journal's name is left as it is (EsOtroNombre,
// core/archivos_ajenos.h), unless `otrosNombres`: second names the caller itself gave them.
bool EliminarDiarios(const QString& ruta, bool otrosNombres = false);
// Copies any one file (not a live database: use CopiarBaseDatos for those) to `destino`
// through a scratch file beside it, flushed to disk, then moves it over `destino` in one
// step. The outcome says whether it worked; on failure `destino` is as it was.
ResultadoCopia CopiarArchivo(const QString& origen, const QString& destino);

// ---- a file from outside brought into the program folder
// A file the user chose (a backup, a closed year's file) is not read again once checked: its
// bytes are first copied to a scratch file beside the database it may replace, that copy is
// checked, the user is asked about it, and that same copy is put in place. The scratch file is
// named in the list of copies in progress for as long as it lives; a copy not put in place is
// removed with its journals when its holder goes.
class CopiaAnotada;
class CopiaTraida {
public:
    CopiaTraida();
    ~CopiaTraida();
    CopiaTraida(const CopiaTraida&) = delete;
    CopiaTraida& operator=(const CopiaTraida&) = delete;

    // The scratch file ("" until a file was brought).
    const QString& Ruta() const { return ruta_; }
    bool Traida() const { return !ruta_.isEmpty(); }
    // Removes the scratch file (with its journals) and takes it off the list.
    void Descartar();

private:
    friend ResultadoCopia TraerArchivo(const QString&, const QString&, qint64, CopiaTraida&,
                                       const std::function<bool()>&);
    friend ResultadoCopia ColocarCopiaTraida(CopiaTraida&, const QString&, const std::function<QString()>&,
                                             const AvisoCopia&);
    QString ruta_;
    std::unique_ptr<CopiaAnotada> anotada_;
};
// Copies the bytes of `origen` (at most `maximo`) into a new scratch file beside `destino` held
// by `traida` (a file in the write-ahead mode is marked as one with a rollback journal: the
// copy has no log beside it). `cancelada`, asked between blocks, stops it. On failure nothing is
// left; `error` says why.
ResultadoCopia TraerArchivo(const QString& origen, const QString& destino, qint64 maximo, CopiaTraida& traida,
                            const std::function<bool()>& cancelada = {});
// Puts the brought copy in the place of `destino` (as every copy's last step: flushed, the mode
// and group of the file it replaces, the target's journals gone, one rename, then probed).
// `antes`, when given, runs right before the rename, once the copy is ready (a road puts the
// file it replaces aside there); what it returns not empty stops the road with that error,
// nothing replaced. The scratch file is then the target's: the holder no longer removes it.
ResultadoCopia ColocarCopiaTraida(CopiaTraida& traida, const QString& destino,
                                  const std::function<QString()>& antes = {}, const AvisoCopia& aviso = {});

// A new scratch file name for a copy to `destino`: beside it, under this copy of the program's
// id and a random part drawn for each call ("<destino>.<copy>-<random>.tmp"), so that two copies
// writing one target never share it, and nobody can tell it before the copy makes it.
QString RutaTemporalCopia(const QString& destino);
// The scratch files found beside `destino` of copies to it made by any copy of the program
// (the name earlier versions shared, "<destino>.tmp", too), with those whose journal alone is
// left; the file name of `destino` may hold wildcards ("Seguridad/*.plv").
QStringList RestosCopiasA(const QString& destino);
// Removes scratch files, with their journals, that a copy or compaction killed half-way
// left behind (the program calls it at start with the scratch files of its own copies).
void EliminarRestosCopias(const QStringList& temporales);

// Readies the folder of the safety copy `copia` (Seguridad in the program folder) for it: made
// when missing, for the copies of every user who may write the facility database
// (CrearCarpetaCompartida, core/permisos.h). Empty when this copy may write the safety copy
// there; else why not, as the user reads it (naming the folder).
QString PrepararCarpetaSeguridad(const QString& copia);

// Scratch files of copies in progress, as named in the program folder's list (each copy
// names its scratch file there before writing it and takes it off when done; every rewrite
// of the list is made in its turn among the copies, TurnoCopias).
QStringList CopiasEnCurso();
// Names a scratch file in that list for as long as it lives (a road that works on a scratch
// database of its own names it too), so that the next start removes what a program killed
// half-way left behind. Only names ending in ".tmp", and the program's own scratch files,
// are ever removed. The list is shared by the copies of every user who may write the
// database: it keeps the database's mode and group. A copy whose scratch file could not be
// named there (Anotada() false) must not begin: it fails with Motivo(), nothing written.
class CopiaAnotada {
public:
    explicit CopiaAnotada(const QString& temporal);
    ~CopiaAnotada();
    CopiaAnotada(const CopiaAnotada&) = delete;
    CopiaAnotada& operator=(const CopiaAnotada&) = delete;

    bool Anotada() const { return anotada_; }
    // Why the copy did not begin, as the user reads it.
    const QString& Motivo() const { return motivo_; }

private:
    QString temporal_;
    bool anotada_ = false;
    QString motivo_;
};
// Removes, with their journals, the scratch files the list still names (copies killed
// half-way, to any folder), then clears the list. Only scratch files are removed.
void EliminarCopiasInterrumpidas();

// Test seam: runs with the scratch file once it is written and before it is checked
// (a test damages a page there); an empty function removes it.
void FijarGanchoAntesDeComprobar(std::function<void(const QString& temporal)> gancho);
// Test seam: runs with the target right after the copy took its place and before it is
// probed; an empty function removes it.
void FijarGanchoDespuesDeReemplazar(std::function<void(const QString& destino)> gancho);
// Test seam: runs before each block TraerArchivo copies (on the thread that copies); what it
// returns not 0 fails the copy with that system error number (ENOSPC: the disk is full), 0
// lets it go on; an empty function removes it.
void FijarGanchoTraerArchivo(std::function<int()> gancho);

} // namespace pluva
