#include "support/archivos_prueba.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

#include "core/basedatos.h"

namespace pluva::prueba {

QByteArray HuellaArchivo(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void SobrescribirPagina(const QString& ruta) {
    qint64 paginas = 0, tamano = 0;
    {
        Conexion c(ruta, Conexion::Modo::SoloLectura);
        paginas = c.Escalar(QStringLiteral("PRAGMA page_count")).toLongLong();
        tamano = c.Escalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    }
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((paginas / 2) * tamano));
    f.write(QByteArray(int(tamano), '\xff'));
}

} // namespace pluva::prueba
