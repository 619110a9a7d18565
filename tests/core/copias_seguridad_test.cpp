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
#include <sys/inotify.h>
#include <unistd.h>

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

// Seguridad a link to a folder outside: no road that writes a safety copy writes anything where
// it leads, not even for a moment (the folder is watched while the road runs); each is refused
// with its reason, and the database is kept where it was.
struct SeguridadEnlazada {
    const char* nombre;
    std::function<QString()> seguridad;
    bool comprobada;  // the upgrade's, the repair's and the restore's copy; else a saved backup's
};

class SeguridadComoEnlace : public BasePrueba, public ::testing::WithParamInterface<int> {
public:
    static std::vector<SeguridadEnlazada> Casos() {
        return {
            {"antes de cerrar la gestión", [] { return RutaSeguridadCierre(2026, QStringLiteral("200101")); }, false},
            {"antes de abrir la gestión", [] { return RutaSeguridadApertura(2027, QStringLiteral("200101")); }, false},
            {"antes de mover información",
             [] { return RutaSeguridadMovimiento(QStringLiteral("SUMI"), QStringLiteral("200101")); }, false},
            {"antes de actualizar", [] { return RutaSeguridadActualizacion(Ahora(), QStringLiteral("200101")); }, true},
            {"antes de reparar",
             [] { return RutaPrograma(QStringLiteral("Seguridad/2026-12-14_10-00_ES-200101_AntesReparar.plv")); }, true},
            {"antes de restaurar", [] { return RutaSeguridadRestauracion(Ahora(), QStringLiteral("200101")); }, true},
        };
    }
};

TEST_P(SeguridadComoEnlace, NadaSeEscribeDondeLleva) {
    const SeguridadEnlazada caso = SeguridadComoEnlace::Casos()[GetParam()];
    SCOPED_TRACE(caso.nombre);
    QTemporaryDir fuera, usuario;
    ASSERT_TRUE(fuera.isValid() && usuario.isValid());
    QDir(RutaPrograma(QStringLiteral("Seguridad"))).removeRecursively();
    ASSERT_TRUE(QFile::link(fuera.path(), RutaPrograma(QStringLiteral("Seguridad"))));
    Db();
    LiberarConexion();
    const QByteArray base = HuellaArchivo(RutaPrograma(ArchivoBaseDatos));
    const int vigia = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(vigia, 0);
    ASSERT_GE(::inotify_add_watch(vigia, QFile::encodeName(fuera.path()).constData(), IN_CREATE | IN_MOVED_TO), 0);
    const ResultadoCopia r =
        caso.comprobada ? GuardarSeguridadActualizacion(RutaPrograma(ArchivoBaseDatos), caso.seguridad())
                        : GuardarRespaldo(QDir(usuario.path()).filePath(QStringLiteral("usuario.plv")), caso.seguridad());
    char eventos[4096];
    const ssize_t leidos = ::read(vigia, eventos, sizeof eventos);
    ::close(vigia);
    EXPECT_LE(leidos, 0) << "algo se creó fuera";
    EXPECT_FALSE(r.correcto);
    EXPECT_EQ(r.error, QStringLiteral("No se pudo escribir la copia de seguridad en la carpeta Seguridad de la carpeta del "
                                      "programa: en su lugar hay un enlace a otra ubicación, que el Sistema PLUVA no "
                                      "sigue. Quite ese enlace e intente nuevamente."));
    EXPECT_TRUE(QDir(fuera.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QFileInfo(RutaPrograma(QStringLiteral("Seguridad"))).isSymLink());
    // A saved backup compacts the database first; the other roads only read it.
    if (caso.comprobada) {
        EXPECT_EQ(HuellaArchivo(RutaPrograma(ArchivoBaseDatos)), base);
    }
    EXPECT_TRUE(QDir(usuario.path()).isEmpty());  // the user's file comes after its safety copy
}

INSTANTIATE_TEST_SUITE_P(Caminos, SeguridadComoEnlace,
                         ::testing::Range(0, static_cast<int>(SeguridadComoEnlace::Casos().size())));

// Seguridad put in a link's place while a safety copy is being written (after the folder was
// opened): the copy goes on in the folder it opened and is never written through the link.
TEST_F(BasePrueba, SeguridadCambiadaPorUnEnlaceDuranteLaCopiaNoLaDesvia) {
    QTemporaryDir fuera;
    ASSERT_TRUE(fuera.isValid());
    const QString seguridad = RutaSeguridadActualizacion(Ahora(), QStringLiteral("200101"));
    const QString carpeta = QFileInfo(seguridad).path();
    ASSERT_TRUE(QDir().mkpath(carpeta));
    Db();
    LiberarConexion();
    FijarGanchoAntesDeComprobar([&](const QString&) {
        ASSERT_TRUE(QDir().rename(carpeta, carpeta + QStringLiteral(".apartada")));
        ASSERT_TRUE(QFile::link(fuera.path(), carpeta));
    });
    const ResultadoCopia r = GuardarSeguridadActualizacion(RutaPrograma(ArchivoBaseDatos), seguridad);
    FijarGanchoAntesDeComprobar({});
    EXPECT_FALSE(r.correcto);
    EXPECT_TRUE(QDir(fuera.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    // The scratch file it wrote in the folder it opened is gone too.
    EXPECT_TRUE(QDir(carpeta + QStringLiteral(".apartada")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

}  // namespace
}  // namespace pluva::prueba
