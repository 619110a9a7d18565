#pragma once
// Helpers for tests of files: a file's fingerprint (to prove it did not change) and a page
// of a database overwritten (to damage it as a bad disk or a cut copy would).
#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <QStringList>
#include <functional>
#include <vector>

namespace pluva {
class Conexion;
}

namespace pluva::prueba {

// SHA-256 of the file's bytes; empty when it cannot be read.
QByteArray HuellaArchivo(const QString& ruta);
// Overwrites the page in the middle of a database file with 0xFF bytes.
void SobrescribirPagina(const QString& ruta);

// A facility database whose index IdxMovimientoSelLotFch misses a ledger row that it adds:
// every page and record sound (quick_check passes), the index short of one entry.
void QuitarFilaDeIndice(Conexion& c);
// A new facility database at `ruta` whose text is UTF-16, facility code "20101".
void CrearBaseUtf16(const QString& ruta);

// A small database at `ruta` (any file there replaced) whose table T holds `filas` rows of
// text `texto` and its number, indexed by the text.
void BaseConFilas(const QString& ruta, int filas, const QString& texto);
// The rows of that table T in the database at `ruta`.
int FilasBase(const QString& ruta);

// A FIFO made at `ruta` for a road that must never wait on it. A road that still opened or read
// it, and would wait there for ever, is let go after `segundos` from the other end (opened and
// written to, until the FIFO goes), so that the test fails instead of hanging: Esperada() then
// tells it. The FIFO is removed with its holder.
class FifoVigilada {
public:
    explicit FifoVigilada(const QString& ruta, int segundos = 15);
    ~FifoVigilada();
    FifoVigilada(const FifoVigilada&) = delete;
    FifoVigilada& operator=(const FifoVigilada&) = delete;

    bool Creada() const { return creada_; }
    // True when a road waited on the FIFO past the time given.
    bool Esperada() const { return esperada_; }

private:
    QString ruta_;
    bool creada_ = false;
    std::atomic<bool> esperada_{false};
    std::mutex mutex_;
    std::condition_variable fin_;
    bool terminada_ = false;
    std::thread vigia_;
};
// Every file under `carpeta` (its folders too), by its path relative to it, sorted.
QStringList ArchivosCarpeta(const QString& carpeta);

// A Unix socket bound at `ruta` (a name a program may find where it expects a file): its
// descriptor, to be closed by the caller; -1 (with a failed expectation) when it could not be made.
int EnchufeEn(const QString& ruta);

// The ways the copy of a chosen file into the program folder fails (TraerArchivo), met by every
// road that brings one in (a Back Up restored, a closed year recovered): a full disk, a file
// that changes while it is copied (added to, or written over with as many other bytes), one
// larger than the program takes, a disk that fails while it is read, a file removed before it
// is copied, one in a folder the user cannot enter. The file itself was never read whole: the
// user must read why it was not brought in, never that it is damaged.
struct FallaTraida {
    const char* nombre;
    // Readies the failure for the sound file at `ruta` the user is about to choose (a seam of
    // TraerArchivo, a file moved or removed); returns the path the user chooses (`ruta`, or where
    // the file was moved, under the same name). Whoever calls it undoes it after: QuitarFallaTraida().
    std::function<QString(const QString& ruta)> preparar;
    // How the message ends: why the file was not brought in ("{programa}" stands for the program
    // folder as the user reads it).
    const char* motivo;
};
const std::vector<FallaTraida>& FallasTraida();
// Undoes what a FallaTraida readied: the seam of TraerArchivo removed, the folders it closed
// opened again, this thread's right to pass over permissions (tests run as root) given back.
void QuitarFallaTraida();
// Checks the message `texto` of a file that could not be brought in: it begins with `titular`
// and the file's `nombre` on its line, ends with the failure's reason and calls the file
// neither damaged nor invalid.
void EsperarMensajeNoTraido(const QString& texto, const QString& titular, const QString& nombre, const FallaTraida& falla);

} // namespace pluva::prueba
