// A file from outside (a Back Up or a closed year's file being brought in, an update,
// distribution or prescription file being read) with a FIFO at its name or at a journal's beside
// it: it is refused at once, unread and not called damaged, and the user reads what lies there.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/motivos.h"
#include "core/rutas.h"
#include "schema/archivos_intercambio.h"
#include "schema/base_respaldo.h"
#include "schema/esquema.h"
#include "support/archivos_prueba.h"
#include "support/base_prueba.h"

namespace pluva::prueba {
namespace {

const char* const kLugares[] = {"", "-journal", "-wal", "-shm"};

class ArchivoAjenoSinEspera : public CarpetaPrueba, public ::testing::WithParamInterface<const char*> {
protected:
    // A sound facility database of this version at `ruta` (none when the FIFO takes its place),
    // in write-ahead mode where the FIFO takes the shared memory's name: SQLite opens that only
    // for such a database.
    void Preparar(const QString& ruta) {
        if (QByteArray(GetParam()).isEmpty()) return;
        CrearBaseDatosNueva(ruta);
        if (QByteArray(GetParam()) == "-shm") Conexion(ruta).Escalar(QStringLiteral("PRAGMA journal_mode = WAL"));
    }
};

TEST_P(ArchivoAjenoSinEspera, ElBackUpSeRechazaSinLeerloNiLlamarloDanado) {
    QDir().mkpath(Ruta("elegidos"));
    const QString ruta = Ruta("elegidos/respaldo.plv");
    Preparar(ruta);
    FifoVigilada fifo(ruta + QString::fromLatin1(GetParam()));
    ASSERT_TRUE(fifo.Creada());
    QElapsedTimer reloj;
    reloj.start();
    CopiaTraida traida;
    const RevisionRespaldo r = TraerRespaldo(ruta, Ruta(ArchivoBaseDatos), VersionEsquemaActual, traida);
    EXPECT_FALSE(fifo.Esperada());
    EXPECT_LT(reloj.elapsed(), 5000);
    EXPECT_FALSE(r.Valido());
    EXPECT_FALSE(r.danado);
    EXPECT_TRUE(r.diarioPendiente);  // said as it is, not as a damaged file
    EXPECT_TRUE(r.detalle.startsWith(QStringLiteral("El archivo ") + NombreParaUsuario(ruta) + QStringLiteral(" no se puede usar")))
        << r.detalle.toStdString();
    EXPECT_TRUE(r.detalle.contains(QStringLiteral("una tubería (FIFO)"))) << r.detalle.toStdString();
    EXPECT_FALSE(traida.Traida());
    EXPECT_EQ(QDir(Ruta("")).entryList({"*.tmp*", ArchivoBaseDatos}, QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

TEST_P(ArchivoAjenoSinEspera, UnArchivoDeIntercambioSeRechazaSinLeerlo) {
    const QString ruta = Ruta("recetas.pre");
    Preparar(ruta);
    FifoVigilada fifo(ruta + QString::fromLatin1(GetParam()));
    ASSERT_TRUE(fifo.Creada());
    QString mensaje;
    bool diario = false;
    try {
        ArchivoIntercambio archivo(ruta);
    } catch (const ErrorDiarioPendiente& e) {
        diario = true;
        mensaje = e.Mensaje();
    } catch (const ErrorBaseDatos& e) {
        mensaje = e.Mensaje();
    }
    EXPECT_FALSE(fifo.Esperada());
    EXPECT_TRUE(diario) << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(QStringLiteral("una tubería (FIFO)"))) << mensaje.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lugares, ArchivoAjenoSinEspera, ::testing::ValuesIn(kLugares));

}  // namespace
}  // namespace pluva::prueba
