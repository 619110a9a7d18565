#pragma once
// Checks of a whole database file before it is used (a backup being restored, a closed
// period's archive, the exit copy restored at start). A full check reads every page and
// matches every index entry with its row: on a large facility it takes minutes, so it runs
// on a thread of its own, with a connection of its own, while the window's thread shows the
// progress window: the windows keep painting, the bar follows the check, and the progress
// window's "&Cancelar" stops it. A check only reads: stopped, it leaves everything as it was.
#include <QString>
#include <functional>

#include "core/archivos.h"

class QWidget;

namespace pluva {

class Conexion;

// Runs `trabajo` on a thread of its own under the progress window titled `titulo` over
// `padre` (shown once it runs more than `momento` ms, with its "&Cancelar"); the windows are
// painted at least every 50 ms meanwhile and take no other input. False when the user
// stopped it (what `trabajo` produced is then to be dropped). What `trabajo` raises is
// raised here, on the window's thread.
bool ComprobarConProgreso(const QString& titulo, const std::function<void()>& trabajo, QWidget* padre = nullptr,
                          int momento = 400);

// PRAGMA integrity_check (Completa) or quick_check (Rapida) of the database open on `c`.
// A quick check reads each page once and keeps the connection's page cache as it is; a
// full check takes the cache CachePaginasComprobacionEquipo gives it. True when
// it finds nothing wrong. Inside ComprobarConProgreso it reports how far it got and stops
// (false) as soon as the user cancels. `paginasDanadas`, when given, tells a failure of the
// pages themselves (or a file that cannot be read) from one of index entries and constraints.
bool ComprobarBaseDatos(Conexion& c, Comprobacion comprobacion, bool* paginasDanadas = nullptr);

// The page cache (KiB) a check of a file of `bytesArchivo` bytes takes on a machine with
// `memoriaFisica` bytes of memory, `memoriaDisponible` of them free for use now (0 or less:
// not known). 0 for a quick check: it reads each page once, so a larger cache than SQLite's
// own would only cost memory and time. A full check matches every index entry with its row,
// and finds the pages it needs in memory the more of the file its cache holds: as large as
// the file (and 1 MiB), but no more than an eighth of the machine's memory (64 MiB when not
// known), half of what is free now and 512 MiB; never below SQLite's own 2000 KiB.
qint64 CachePaginasComprobacion(Comprobacion comprobacion, qint64 bytesArchivo, qint64 memoriaFisica,
                                qint64 memoriaDisponible);
// The same on this machine, with its memory as the system tells it now.
qint64 CachePaginasComprobacionEquipo(Comprobacion comprobacion, qint64 bytesArchivo);

// Test seam: called with the kind of every check ComprobarBaseDatos runs (on the thread that
// runs it); an empty function removes it.
void FijarGanchoComprobacion(std::function<void(Comprobacion)> gancho);

// While one lives, the read-only connections its thread opens (Conexion::Modo::SoloLectura)
// read a file that nothing changes meanwhile, one the user chose from outside, without
// taking locks or writing anything beside it: a file in WAL mode gets no -wal nor -shm, and
// journals beside the file are not read (TieneDiarioPendiente tells such a file).
class AperturaInmutable {
public:
    AperturaInmutable();
    ~AperturaInmutable();
    AperturaInmutable(const AperturaInmutable&) = delete;
    AperturaInmutable& operator=(const AperturaInmutable&) = delete;
    static bool Activa();
};

// CopiarBaseDatos (core/archivos.h) of a file from outside that already passed its full
// check (a backup being restored, a closed period's file being recovered): read as it
// stands, writing nothing beside it, and not checked again; its copy is.
ResultadoCopia CopiarBaseDatosRevisada(const QString& origen, const QString& destino, const AvisoCopia& aviso = {});

// True when a journal with content lies beside the database at `ruta` (a "-wal" or
// "-journal" another program left): read under AperturaInmutable, the file would be read
// without those changes.
bool TieneDiarioPendiente(const QString& ruta);

// A quick look at the database file at `ruta`, bounded for the window's thread: true when its
// header is SQLite's with a sound page size, the file holds whole pages and no fewer than the
// header counts, and, for a file of at most `bytesComprobados` bytes, it opens and passes the
// quick check (read as it stands). A larger file is judged by its header alone.
bool VistazoBaseDatos(const QString& ruta, qint64 bytesComprobados);

// True once the user cancelled the ComprobarConProgreso this thread works for.
bool ComprobacionCancelada();

} // namespace pluva
