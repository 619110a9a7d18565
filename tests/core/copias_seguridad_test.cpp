// Safety copies in Seguridad never replace one another: a road run twice within one minute
// (the names carry the minute) keeps both earlier databases as they were written, the second
// under the first free name of the pattern; a name taken by a link is passed over, and nothing
// is written through it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "core/archivos.h"
#include "core/conexion.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "platform/reloj.h"
#include "support/archivos_prueba.h"
#include "support/base_prueba.h"

namespace pluva::prueba {
namespace {

struct CaminoSeguridad {
    const char* nombre;
    // Writes the road's safety copy of the live database; the name it asked for.
    std::function<QString(const QString& carpetaUsuario)> correr;
    // The name the second run takes.
    const char* segundo;
};

std::vector<CaminoSeguridad> Caminos() {
    const auto guardar = [](std::function<QString()> seguridad) {
        return [seguridad](const QString& carpeta) {
            const QString s = seguridad();
            const ResultadoCopia r = GuardarRespaldo(QDir(carpeta).filePath(QStringLiteral("usuario.plv")), s);
            EXPECT_TRUE(r.correcto) << r.error.toStdString();
            return s;
        };
    };
    const auto comprobada = [](std::function<QString()> seguridad) {
        return [seguridad](const QString&) {
            const QString s = seguridad();
            LiberarConexion();
            const ResultadoCopia r = GuardarSeguridadActualizacion(RutaPrograma(ArchivoBaseDatos), s);
            EXPECT_TRUE(r.correcto) << r.error.toStdString();
            EXPECT_TRUE(QFileInfo(r.ruta).isFile());
            return s;
        };
    };
    return {
        {"antes de cerrar la gestión", guardar([] { return RutaSeguridadCierre(2026, QStringLiteral("200101")); }),
         "bdPluvaAntesCerrar2026_ES-200101_2.plv"},
        {"antes de abrir la gestión", guardar([] { return RutaSeguridadApertura(2027, QStringLiteral("200101")); }),
         "bdPluvaAntesAbrir2027_ES-200101_2.plv"},
        {"antes de mover información",
         guardar([] { return RutaSeguridadMovimiento(QStringLiteral("SUMI"), QStringLiteral("200101")); }),
         "AntesMoverInformacionSUMI_ES-200101_2.plv"},
        {"antes de actualizar",
         comprobada([] { return RutaSeguridadActualizacion(Ahora(), QStringLiteral("200101")); }),
         "2026-12-14_10-00_ES-200101_AntesActualizar_2.plv"},
        {"antes de reparar",
         comprobada([] { return RutaPrograma(QStringLiteral("Seguridad/2026-12-14_10-00_ES-200101_AntesReparar.plv")); }),
         "2026-12-14_10-00_ES-200101_AntesReparar_2.plv"},
        {"antes de restaurar",
         comprobada([] { return RutaSeguridadRestauracion(Ahora(), QStringLiteral("200101")); }),
         "2026-12-14_10-00_ES-200101_2_bdSeg.plv"},
    };
}

class CopiasSeguridad : public BasePrueba, public ::testing::WithParamInterface<int> {
protected:
    void Marcar(const QString& marca) {
        Db().Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmTel = ?1"), {marca});
        CerrarConexion();
        LiberarConexion();
    }
    static QString MarcaDe(const QString& ruta) {
        Conexion c(ruta, Conexion::Modo::SoloLectura);
        return c.Escalar(QStringLiteral("SELECT AdmTel FROM TblAdministrativos")).toString();
    }
};

TEST_P(CopiasSeguridad, DosVecesEnUnMinutoGuardanAmbasBases) {
    const CaminoSeguridad camino = Caminos()[GetParam()];
    SCOPED_TRACE(camino.nombre);
    QTemporaryDir usuario;
    ASSERT_TRUE(usuario.isValid());
    Marcar(QStringLiteral("PRIMERA"));
    const QString primera = camino.correr(usuario.path());
    ASSERT_TRUE(QFileInfo(primera).isFile());
    const QByteArray huella = HuellaArchivo(primera);
    EXPECT_EQ(MarcaDe(primera), QStringLiteral("PRIMERA"));

    // The same minute (the clock is fixed), the database changed since.
    Marcar(QStringLiteral("SEGUNDA"));
    EXPECT_EQ(camino.correr(usuario.path()), primera);
    const QString segunda = QFileInfo(primera).dir().filePath(QString::fromUtf8(camino.segundo));
    EXPECT_EQ(HuellaArchivo(primera), huella);
    EXPECT_EQ(MarcaDe(primera), QStringLiteral("PRIMERA"));
    ASSERT_TRUE(QFileInfo(segunda).isFile()) << QDir(QFileInfo(primera).path()).entryList(QDir::Files).join(", ").toStdString();
    EXPECT_EQ(MarcaDe(segunda), QStringLiteral("SEGUNDA"));
    EXPECT_EQ(QDir(QFileInfo(primera).path()).entryList(QDir::Files).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Caminos, CopiasSeguridad, ::testing::Range(0, static_cast<int>(Caminos().size())));

// A link planted at the name a safety copy would take (and at its journal's) is passed over:
// the copy takes the next free name, the link stays, nothing is written where it leads.
TEST_F(BasePrueba, UnEnlaceEnSeguridadNoDesviaLaCopia) {
    QTemporaryDir fuera;
    ASSERT_TRUE(fuera.isValid());
    const QString seguridad = RutaSeguridadActualizacion(Ahora(), QStringLiteral("200101"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(seguridad).path()));
    ASSERT_TRUE(QFile::link(QDir(fuera.path()).filePath(QStringLiteral("robada")), seguridad));
    const QString segunda = QFileInfo(seguridad).dir().filePath(QStringLiteral("2026-12-14_10-00_ES-200101_AntesActualizar_2.plv"));
    ASSERT_TRUE(QFile::link(QDir(fuera.path()).filePath(QStringLiteral("diario")), segunda + QStringLiteral("-journal")));
    Db();
    LiberarConexion();
    const ResultadoCopia r = GuardarSeguridadActualizacion(RutaPrograma(ArchivoBaseDatos), seguridad);
    ASSERT_TRUE(r.correcto) << r.error.toStdString();
    EXPECT_EQ(QFileInfo(r.ruta).fileName(), QStringLiteral("2026-12-14_10-00_ES-200101_AntesActualizar_3.plv"));
    EXPECT_TRUE(QFileInfo(seguridad).isSymLink());
    EXPECT_TRUE(QDir(fuera.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

}  // namespace
}  // namespace pluva::prueba
