#pragma once
// Helpers for tests of files: a file's fingerprint (to prove it did not change) and a page
// of a database overwritten (to damage it as a bad disk or a cut copy would).
#include <QByteArray>
#include <QString>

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

} // namespace pluva::prueba
