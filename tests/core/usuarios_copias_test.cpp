// Copies of the program run by different system users who share the database through its
// group: the lock file and every file that takes the database's place keep the database's
// mode and group, so every such copy is seen by the others and can write; a copy that cannot
// open the lock file for writing only reads. The other user's copy is this test executable run
// again (OtroUsuario.Ayudante) under another user and group; these tests need the system's
// administrator to start it so, and are skipped otherwise.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextStream>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/archivos.h"
#include "core/comprobacion.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/otras_copias.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "support/base_prueba.h"

namespace pluva::prueba {
namespace {

// The other user and the group both share (no account needs to exist for them).
constexpr uid_t kOtroUsuario = 4242;
constexpr gid_t kGrupo = 4243;
const char* const kCarpeta = "PLUVA_OTRO_USUARIO";

struct Permisos {
    mode_t modo = 0;  // the read, write and run bits
    uid_t dueno = 0;
    gid_t grupo = 0;
};

Permisos Leer(const QString& ruta) {
    struct stat datos {};
    if (::stat(QFile::encodeName(ruta).constData(), &datos) != 0) return {};
    return {static_cast<mode_t>(datos.st_mode & 0777), datos.st_uid, datos.st_gid};
}

void Dar(const QString& ruta, mode_t modo, uid_t dueno, gid_t grupo) {
    const QByteArray nombre = QFile::encodeName(ruta);
    ASSERT_EQ(::chown(nombre.constData(), dueno, grupo), 0) << ruta.toStdString();
    ASSERT_EQ(::chmod(nombre.constData(), modo), 0) << ruta.toStdString();
}

using OtroUsuario = BasePrueba;

// The other user's copy, on the program folder its caller names: announces itself, says
// whether it may write ("escribe" or "solo-consulta <why>"), then tries one save ("guardado"
// or "rechazado <why>") and a road that holds the database alone ("exclusivo" or
// "sin-exclusivo").
TEST_F(OtroUsuario, Ayudante) {
    const QString carpetaOtra = qEnvironmentVariable(kCarpeta);
    if (carpetaOtra.isEmpty()) GTEST_SKIP() << "run by the tests of copies of other users";
    LiberarConexion();
    FijarCarpetaPrograma(carpetaOtra);
    QTextStream salida(stdout);
    ASSERT_TRUE(AnunciarCopia(0));
    salida << (CopiaSoloConsulta() ? QStringLiteral("solo-consulta ") + MotivoCopiaSoloConsulta() : QStringLiteral("escribe"))
           << '\n';
    try {
        Conexion& db = AbrirConexion();
        Transaccion t(db);
        db.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmUlt = '2026-12-13'"));
        t.Confirmar();
        salida << "guardado\n";
    } catch (const ErrorBaseDatos& e) {
        salida << "rechazado " << e.Mensaje() << '\n';
    }
    CerrarConexion();
    salida << (AccesoExclusivo().Obtenido() ? "exclusivo" : "sin-exclusivo") << '\n';
    LiberarConexion();
    RetirarCopia();
}

class CopiasDeUsuarios : public OtroUsuario {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs the system administrator to run a copy as another user";
        OtroUsuario::SetUp();
        LiberarConexion();
        base = RutaPrograma(ArchivoBaseDatos);
        // The folder and the database are the group's: its members may write both.
        Dar(carpeta.path(), 02770, 0, kGrupo);
        Dar(base, 0660, 0, kGrupo);
    }
    void TearDown() override {
        LiberarConexion();
        RetirarCopia();
        OtroUsuario::TearDown();
    }

    // Runs the other user's copy to its end; its lines.
    QStringList CorrerOtroUsuario() {
        QProcess otra;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QString::fromLatin1(kCarpeta), carpeta.path());
        entorno.insert(QStringLiteral("HOME"), QDir::tempPath());
        otra.setProcessEnvironment(entorno);
        otra.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        otra.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kGrupo) != 0 || ::setuid(kOtroUsuario) != 0) ::_exit(127);
        });
        otra.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=OtroUsuario.Ayudante"), QStringLiteral("--gtest_brief=1")});
        EXPECT_TRUE(otra.waitForFinished(60000));
        EXPECT_EQ(otra.exitCode(), 0);
        QStringList lineas;
        for (const QByteArray& l : otra.readAllStandardOutput().split('\n'))
            // The test runner's own lines ("[==========] …") are not the other copy's.
            if (!l.trimmed().isEmpty() && !l.startsWith('[')) lineas << QString::fromUtf8(l.trimmed());
        return lineas;
    }
    QString AdmUlt() { return Db().Escalar(QStringLiteral("SELECT AdmUlt FROM TblAdministrativos")).toString(); }

    QString base;
};

// The lock file takes the database's mode and group, whoever makes it, and a lock file an
// older version left with the creator's own ones is put right by its owner.
TEST_F(CopiasDeUsuarios, ElArchivoDeCerrojoTieneElModoYElGrupoDeLaBase) {
    const QString cerrojo = RutaPrograma(ArchivoCopiasAbiertas);
    struct Caso {
        const char* nombre;
        mode_t modoBase;
        std::function<void()> antes;  // what the folder holds before
        bool otroUsuario;             // the other user's copy makes it
    };
    const Caso casos[] = {
        {"made by this copy, group may write", 0660, [] {}, false},
        {"made by this copy, all may read", 0664, [] {}, false},
        {"made by this copy, group may read", 0640, [] {}, false},
        {"left by an older version", 0660, [&] {
             QFile f(cerrojo);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.close();
             Dar(cerrojo, 0644, 0, 0);
         }, false},
        {"made by the other user's copy", 0660, [] {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        RetirarCopia();
        QFile::remove(cerrojo);
        Dar(base, c.modoBase, 0, kGrupo);
        c.antes();
        if (c.otroUsuario) {
            EXPECT_EQ(CorrerOtroUsuario().value(0), QStringLiteral("escribe"));
        } else {
            ASSERT_TRUE(AnunciarCopia(0));
            EXPECT_FALSE(CopiaSoloConsulta());
        }
        const Permisos p = Leer(cerrojo);
        EXPECT_EQ(p.modo, c.modoBase & 0666);
        EXPECT_EQ(p.grupo, kGrupo);
    }
}

// A copy that cannot open the lock file for writing is not known to write: it only reads
// and says why; the database stays as it was.
TEST_F(CopiasDeUsuarios, UnaCopiaQueNoTomaSuCerrojoSoloConsulta) {
    const QString cerrojo = RutaPrograma(ArchivoCopiasAbiertas);
    const mode_t modos[] = {0644, 0600};  // readable by the other user or not
    for (const mode_t modo : modos) {
        SCOPED_TRACE(modo);
        QFile f(cerrojo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        Dar(cerrojo, modo, 0, 0);
        const QString antes = AdmUlt();
        LiberarConexion();
        const QStringList lineas = CorrerOtroUsuario();
        ASSERT_EQ(lineas.size(), 3) << lineas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(lineas[0], QStringLiteral("solo-consulta ") + MensajeCopiaSinCerrojo(cerrojo, EACCES));
        EXPECT_TRUE(lineas[1].startsWith(QLatin1String("rechazado "))) << lineas[1].toStdString();
        EXPECT_EQ(lineas[2], QStringLiteral("sin-exclusivo"));
        EXPECT_EQ(AdmUlt(), antes);
        LiberarConexion();
    }
}

// Every road that puts another file in the database's place gives it the database's mode
// and group: the other user's copy saves into it afterwards.
TEST_F(CopiasDeUsuarios, ElArchivoQueReemplazaLaBaseConservaModoYGrupo) {
    ASSERT_TRUE(CopiarBaseDatos(base, Ruta(QStringLiteral("respaldo.plv"))).correcto);
    ASSERT_TRUE(CopiarBaseDatos(base, RutaPrograma(ArchivoRespaldo)).correcto);
    struct Camino {
        const char* nombre;
        QString destino;
        std::function<bool()> correr;
    };
    const Camino caminos[] = {
        {"compaction", base, [&] { return CompactarBaseDatos(base, RutaPrograma(ArchivoTemporal)).correcto; }},
        {"restore of a backup", base,
         [&] { return CopiarBaseDatosComprobada(Ruta(QStringLiteral("respaldo.plv")), base).correcto; }},
        {"restore of the exit copy at start", base,
         [&] {
             dialogos->Si().Si();
             return RestaurarBaseDatosRespaldo();
         }},
        {"archive of a closed year", RutaPrograma(QStringLiteral("bdPluva_2025.mdb")),
         [&] { return CopiarBaseDatos(base, RutaPrograma(QStringLiteral("bdPluva_2025.mdb"))).correcto; }},
        {"closed year's archive recovered from a backup", RutaPrograma(QStringLiteral("bdPluva_2024.mdb")),
         [&] {
             return CopiarBaseDatosRevisada(Ruta(QStringLiteral("respaldo.plv")),
                                            RutaPrograma(QStringLiteral("bdPluva_2024.mdb")))
                 .correcto;
         }},
    };
    for (const Camino& c : caminos) {
        SCOPED_TRACE(c.nombre);
        Dar(base, 0660, 0, kGrupo);
        LiberarConexion();
        ASSERT_TRUE(c.correr());
        const Permisos p = Leer(c.destino);
        EXPECT_EQ(p.modo, 0660u);
        EXPECT_EQ(p.grupo, kGrupo);
        if (c.destino != base) continue;
        Db().Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmUlt = '2026-12-01'"));
        LiberarConexion();
        const QStringList lineas = CorrerOtroUsuario();
        EXPECT_EQ(lineas.value(0), QStringLiteral("escribe"));
        EXPECT_EQ(lineas.value(1), QStringLiteral("guardado"));
        EXPECT_EQ(AdmUlt(), QStringLiteral("2026-12-13"));
    }
}

} // namespace
} // namespace pluva::prueba
