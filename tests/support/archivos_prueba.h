#pragma once
// Helpers for tests of files: a file's fingerprint (to prove it did not change) and a page
// of a database overwritten (to damage it as a bad disk or a cut copy would).
#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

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

} // namespace pluva::prueba
