#pragma once
// Helpers for tests of files: a file's fingerprint (to prove it did not change) and a page
// of a database overwritten (to damage it as a bad disk or a cut copy would).
#include <QByteArray>
#include <QString>

namespace pluva::prueba {

// SHA-256 of the file's bytes; empty when it cannot be read.
QByteArray HuellaArchivo(const QString& ruta);
// Overwrites the page in the middle of a database file with 0xFF bytes.
void SobrescribirPagina(const QString& ruta);

} // namespace pluva::prueba
