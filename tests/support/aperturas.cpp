/*
 * Counts SQLite's openings of one database file by putting a copy of the default VFS, with only
 * xOpen replaced, in its place as the default while a ContadorAperturas lives. The state is
 * file-scope statics that each constructor resets, and every opening goes on to the real VFS
 * unchanged.
 */
#include "support/aperturas.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace pluva::prueba {
namespace {

sqlite3_vfs* base = nullptr;
sqlite3_vfs contador{};
QString buscada;
int aperturas = 0;

int Abrir(sqlite3_vfs*, const char* nombre, sqlite3_file* archivo, int banderas, int* salida) {
    // Only main database files are counted; journal, WAL and temporary files do not carry
    // SQLITE_OPEN_MAIN_DB.
    if (nombre && (banderas & SQLITE_OPEN_MAIN_DB) &&
        QFileInfo(QFile::decodeName(nombre)).canonicalFilePath() == buscada)
        ++aperturas;
    return base->xOpen(base, nombre, archivo, banderas, salida);
}

} // namespace

ContadorAperturas::ContadorAperturas(const QString& ruta) {
    base = sqlite3_vfs_find(nullptr);
    // Copying the whole default struct keeps its other methods and file size, so files this layer
    // opens are the base VFS's files.
    contador = *base;
    contador.zName = "pluva_contador_aperturas";
    contador.pNext = nullptr;
    contador.xOpen = Abrir;
    buscada = QFileInfo(ruta).canonicalFilePath();
    aperturas = 0;
    EXPECT_EQ(sqlite3_vfs_register(&contador, 1), SQLITE_OK);
}

ContadorAperturas::~ContadorAperturas() {
    sqlite3_vfs_unregister(&contador);
    // Unregistering removes the counter, and registering the base with makeDflt 1 makes it the
    // default again.
    sqlite3_vfs_register(base, 1);
}

int ContadorAperturas::Aperturas() const { return aperturas; }

} // namespace pluva::prueba
