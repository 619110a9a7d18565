// Safety copies in Seguridad never replace one another: a road run twice within one minute
// (the names carry the minute) keeps both earlier databases as they were written, the second
// under the first free name of the pattern; a name taken by a link is passed over, and nothing
// is written through it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/archivos.h"
#include "core/conexion.h"
#include "core/motivos.h"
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

// What may lie at the journal names of a copy's scratch file: planted once the scratch name can be
// seen (the copy written, not yet checked), or, for the compaction's scratch file, whose name is
// fixed, before the copy begins.
struct DiarioPlantado {
    const char* nombre;
    const char* sufijo;
    // Plants it at `ruta`; `fuera` is a folder outside the program folder.
    std::function<void(const QString& ruta, const QString& fuera)> plantar;
    bool quitable;  // the copy clears it and goes on; else it fails saying what lies there
    const char* clase = "una carpeta y no un archivo";  // what the refusal says lies there
};

// The file outside the program folder a second name planted at a journal's is of.
const char* const kOtroArchivo = "otro";

std::vector<DiarioPlantado> DiariosPlantados() {
    const auto carpeta = [](bool llena) {
        return [llena](const QString& ruta, const QString&) {
            ASSERT_TRUE(QDir().mkpath(ruta));
            if (!llena) return;
            QFile f(QDir(ruta).filePath(QStringLiteral("dentro")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        };
    };
    const auto fifo = [](const QString& ruta, const QString&) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
    };
    const auto enlace = [](const QString& ruta, const QString& fuera) {
        ASSERT_TRUE(QFile::link(QDir(fuera).filePath(QStringLiteral("diario")), ruta));
    };
    // Another name of a file outside (a hard link): never cleared, never written into.
    const auto otroNombre = [](const QString& ruta, const QString& fuera) {
        QFile f(QDir(fuera).filePath(QString::fromLatin1(kOtroArchivo)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\0'));
        f.close();
        ASSERT_EQ(::link(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(ruta).constData()), 0);
    };
    const char* const enlaceDuro = "otro nombre de un archivo (enlace duro)";
    return {
        {"otro nombre de un archivo en el diario", "-journal", otroNombre, false, enlaceDuro},
        {"otro nombre de un archivo en el registro WAL", "-wal", otroNombre, false, enlaceDuro},
        {"otro nombre de un archivo en la memoria compartida", "-shm", otroNombre, false, enlaceDuro},
        {"una FIFO en el diario", "-journal", fifo, true},
        {"una FIFO en el registro WAL", "-wal", fifo, true},
        {"una carpeta vacía en el diario", "-journal", carpeta(false), true},
        {"un enlace a otra carpeta en el diario", "-journal", enlace, true},
        {"una carpeta con un archivo en la memoria compartida", "-shm", carpeta(true), false},
        {"una carpeta con un archivo en el diario", "-journal", carpeta(true), false},
    };
}

// The message of a copy refused for what lies at a journal name of its scratch file `temporal`.
void EsperarMensajeDiarioPlantado(const ResultadoCopia& r, const QString& destino, const QString& temporal,
                                  const DiarioPlantado& caso) {
    EXPECT_EQ(r.error.toStdString(),
              (QStringLiteral("No se copió la base de datos a ") + NombreParaUsuario(destino) +
               QStringLiteral(". El archivo ") + NombreParaUsuario(temporal) + QStringLiteral(" no se puede usar: a su lado, ") +
               QFileInfo(temporal).fileName() + QString::fromLatin1(caso.sufijo) +
               QStringLiteral(", el nombre de su diario de cambios, es ") + QString::fromUtf8(caso.clase) +
               QStringLiteral(". Quítelo de esa carpeta e intente nuevamente."))
                  .toStdString());
    EXPECT_FALSE(r.error.contains(QStringLiteral("no pasó la verificación")));
}

// The names in `carpeta` (all kinds), sorted.
QStringList Nombres(const QString& carpeta) {
    QStringList r = QDir(carpeta).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    r.sort();
    return r;
}

// Nothing was written outside the program folder: the folder `fuera` holds no more than the file a
// second name was planted of, as it was planted.
void EsperarFueraIntacto(const QString& fuera) {
    QStringList nombres = Nombres(fuera);
    if (nombres.removeOne(QString::fromLatin1(kOtroArchivo))) {
        QFile f(QDir(fuera).filePath(QString::fromLatin1(kOtroArchivo)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(4096, '\0'));
    }
    EXPECT_TRUE(nombres.isEmpty()) << nombres.join(u',').toStdString();
}
// Names one a line, as a failed check shows them.
std::string Lista(const QStringList& nombres) { return nombres.join(QLatin1Char('\n')).toStdString(); }

struct RutaConDiario {
    const char* nombre;
    bool seguridad;  // a safety copy in Seguridad; else the exit copy put over bdRespaldo.mdb
};

class DiarioPlantadoEnLaCopia : public BasePrueba, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void TearDown() override {
        FijarGanchoAntesDeComprobar({});
        BasePrueba::TearDown();
    }
};

// Whatever is planted at a journal name of the scratch file once the copy is written, the copy
// either takes its place sound and alone, or fails saying what lies there; the journal names
// are never carried beside the copy.
TEST_P(DiarioPlantadoEnLaCopia, LaCopiaQuedaSanaYSolaONoSeHaceYDiceQueHay) {
    const DiarioPlantado caso = DiariosPlantados()[std::get<0>(GetParam())];
    const RutaConDiario ruta = std::array{RutaConDiario{"copia de seguridad", true},
                                          RutaConDiario{"copia de salida", false}}[std::get<1>(GetParam())];
    SCOPED_TRACE(std::string(caso.nombre) + ", " + ruta.nombre);
    QTemporaryDir fuera;
    ASSERT_TRUE(fuera.isValid());
    const QString destino =
        ruta.seguridad ? RutaSeguridadActualizacion(Ahora(), QStringLiteral("200101")) : RutaPrograma(ArchivoRespaldo);
    const QString carpeta = QFileInfo(destino).path();
    Db();
    LiberarConexion();
    const QStringList antes = Nombres(carpeta);
    QString temporal;
    FijarGanchoAntesDeComprobar([&](const QString& escrito) {
        temporal = QDir(carpeta).filePath(QFileInfo(escrito).fileName());
        caso.plantar(temporal + QString::fromLatin1(caso.sufijo), fuera.path());
    });
    const ResultadoCopia r = ruta.seguridad ? GuardarSeguridadActualizacion(RutaPrograma(ArchivoBaseDatos), destino)
                                            : CopiarBaseDatos(RutaPrograma(ArchivoBaseDatos), destino);
    FijarGanchoAntesDeComprobar({});
    ASSERT_FALSE(temporal.isEmpty());
    const QString plantado = QFileInfo(temporal).fileName() + QString::fromLatin1(caso.sufijo);
    QStringList quedan = Nombres(carpeta);
    if (caso.quitable) {
        ASSERT_TRUE(r.correcto) << r.error.toStdString();
        EXPECT_EQ(r.ruta.toStdString(), destino.toStdString());
        EXPECT_TRUE(VerificarBaseDatos(r.ruta, Comprobacion::Completa));
        QStringList esperados = antes;
        if (!esperados.contains(QFileInfo(destino).fileName())) esperados << QFileInfo(destino).fileName();
        esperados.sort();
        EXPECT_EQ(Lista(quedan), Lista(esperados));  // no journal name beside the copy, nothing of the scratch file
    } else {
        EXPECT_FALSE(r.correcto);
        EsperarMensajeDiarioPlantado(r, destino, temporal, caso);
        // What was planted stays for the user to see; nothing else is left, nothing new put there.
        EXPECT_TRUE(quedan.removeOne(plantado));
        EXPECT_EQ(Lista(quedan), Lista(antes));
    }
    for (const char* sufijo : {"-journal", "-wal", "-shm"}) EXPECT_FALSE(NombreOcupado(destino + QLatin1String(sufijo))) << sufijo;
    EsperarFueraIntacto(fuera.path());
}

INSTANTIATE_TEST_SUITE_P(Casos, DiarioPlantadoEnLaCopia,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(DiariosPlantados().size())),
                                            ::testing::Range(0, 2)));

// The compaction's scratch file has a fixed name (bdPluvaTem.mdb): what lies at its journal names
// before the compaction begins is cleared, or the compaction is refused saying what lies there,
// the database as it was.
class DiarioPlantadoAntesDeCompactar : public BasePrueba, public ::testing::WithParamInterface<int> {};

TEST_P(DiarioPlantadoAntesDeCompactar, SeQuitaOSeDiceQueHay) {
    const DiarioPlantado caso = DiariosPlantados()[GetParam()];
    SCOPED_TRACE(caso.nombre);
    QTemporaryDir fuera;
    ASSERT_TRUE(fuera.isValid());
    const QString base = RutaPrograma(ArchivoBaseDatos);
    const QString temporal = RutaPrograma(ArchivoTemporal);
    Db();
    LiberarConexion();
    const QByteArray huella = HuellaArchivo(base);
    const QStringList antes = Nombres(CarpetaPrograma());
    caso.plantar(temporal + QString::fromLatin1(caso.sufijo), fuera.path());
    const ResultadoCopia r = CompactarBaseDatos(base, temporal);
    QStringList quedan = Nombres(CarpetaPrograma());
    if (caso.quitable) {
        ASSERT_TRUE(r.correcto) << r.error.toStdString();
        EXPECT_TRUE(VerificarBaseDatos(base, Comprobacion::Completa));
        EXPECT_EQ(Lista(quedan), Lista(antes));
    } else {
        EXPECT_FALSE(r.correcto);
        EsperarMensajeDiarioPlantado(r, base, temporal, caso);
        EXPECT_EQ(HuellaArchivo(base), huella);
        EXPECT_TRUE(quedan.removeOne(QFileInfo(temporal).fileName() + QString::fromLatin1(caso.sufijo)));
        EXPECT_EQ(Lista(quedan), Lista(antes));
    }
    EsperarFueraIntacto(fuera.path());
}

INSTANTIATE_TEST_SUITE_P(Casos, DiarioPlantadoAntesDeCompactar,
                         ::testing::Range(0, static_cast<int>(DiariosPlantados().size())));

// The checked scratch file takes its free name in Seguridad alone: what lies at its journal names
// is never renamed beside it.
TEST_F(BasePrueba, LaCopiaTomaSuNombreLibreSinLosDiarios) {
    const QString seguridad = RutaSeguridadActualizacion(Ahora(), QStringLiteral("200101"));
    const QString carpeta = QFileInfo(seguridad).path();
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString temporal = RutaTemporalCopia(seguridad);
    BaseConFilas(temporal, 10, QStringLiteral("x"));
    for (const char* sufijo : {"-journal", "-wal"}) {
        QFile f(temporal + QLatin1String(sufijo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("resto");
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(temporal + QStringLiteral("-shm")).constData(), 0600), 0);
    const QString puesta = RenombrarANombreLibre(temporal, seguridad);
    EXPECT_EQ(puesta.toStdString(), seguridad.toStdString());
    EXPECT_EQ(FilasBase(puesta), 10);
    for (const char* sufijo : {"-journal", "-wal", "-shm"}) {
        EXPECT_FALSE(NombreOcupado(puesta + QLatin1String(sufijo))) << sufijo;
        EXPECT_TRUE(NombreOcupado(temporal + QLatin1String(sufijo))) << sufijo;
    }
}

}  // namespace
}  // namespace pluva::prueba
