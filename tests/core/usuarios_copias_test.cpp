// Copies of the program run by different system users who share the database through its
// group: the lock file and every file that takes the database's place keep the database's
// mode and group, so every such copy is seen by the others and can write; a copy that cannot
// open the lock file for writing only reads. The list of copies in progress, the Seguridad
// folder the program makes and the exit copy serve every such copy too, under either user's
// umask. The other user's copy is this test executable run again (OtroUsuario.Ayudante) under
// another user and group; these tests need the system's administrator to start it so, and
// are skipped otherwise.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextStream>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/archivos.h"
#include "core/comprobacion.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/otras_copias.h"
#include "core/permisos.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "support/base_prueba.h"

// A list of lines prints as its lines when a comparison fails.
static void PrintTo(const QStringList& lista, std::ostream* os) {
    *os << "{\"" << lista.join(QStringLiteral("\", \"")).toStdString() << "\"}";
}

namespace pluva::prueba {
namespace {

// The other user and the group both share (no account needs to exist for them).
constexpr uid_t kOtroUsuario = 4242;
constexpr gid_t kGrupo = 4243;
const char* const kCarpeta = "PLUVA_OTRO_USUARIO";
// What the other user's copy does besides its save (see Ayudante): words split by '|'.
const char* const kHacer = "PLUVA_OTRO_USUARIO_HACER";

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

// With the set-user, set-group and sticky bits.
mode_t ModoCompleto(const QString& ruta) {
    struct stat datos {};
    return ::stat(QFile::encodeName(ruta).constData(), &datos) == 0 ? static_cast<mode_t>(datos.st_mode & 07777) : 0;
}

void Dar(const QString& ruta, mode_t modo, uid_t dueno, gid_t grupo) {
    const QByteArray nombre = QFile::encodeName(ruta);
    ASSERT_EQ(::chown(nombre.constData(), dueno, grupo), 0) << ruta.toStdString();
    ASSERT_EQ(::chmod(nombre.constData(), modo), 0) << ruta.toStdString();
}

// The process's umask for as long as it lives (the other user's copy, started meanwhile,
// takes it too).
class Umask {
public:
    explicit Umask(mode_t mascara) : anterior_(::umask(mascara)) {}
    ~Umask() { ::umask(anterior_); }

private:
    mode_t anterior_;
};

using OtroUsuario = BasePrueba;

// The other user's copy, on the program folder its caller names: announces itself, says
// whether it may write ("escribe" or "solo-consulta <why>"), then tries one save ("guardado"
// or "rechazado <why>") and a road that holds the database alone ("exclusivo" or
// "sin-exclusivo"). Or, when its caller asks for it (kHacer), instead of all that:
// - "matar|<target>": copies the database to <target> and is killed once the scratch file is
//   written ("a-medias <scratch>"), or says "rechazada <why>" when the copy failed;
// - "barrer": starts as the program does, sweeping what killed copies left ("barrido");
// - "respaldo|<file>|<safety copy>": saves a backup ("respaldado" or "fallo <why>");
// - "salida": writes the exit copy ("copiado" or "fallo <why>").
TEST_F(OtroUsuario, Ayudante) {
    const QString carpetaOtra = qEnvironmentVariable(kCarpeta);
    if (carpetaOtra.isEmpty()) GTEST_SKIP() << "run by the tests of copies of other users";
    LiberarConexion();
    FijarCarpetaPrograma(carpetaOtra);
    QTextStream salida(stdout);
    ASSERT_TRUE(AnunciarCopia(0));
    const QStringList hacer = qEnvironmentVariable(kHacer).split(QLatin1Char('|'));
    const QString base = RutaPrograma(ArchivoBaseDatos);
    const auto copia = [&salida](const QString& hecho, const ResultadoCopia& r) {
        salida << (r.correcto ? hecho : QStringLiteral("fallo ") + r.error) << '\n';
    };
    if (hacer[0] == QLatin1String("matar")) {
        FijarGanchoAntesDeComprobar([&salida](const QString& temporal) {
            salida << "a-medias " << QFileInfo(temporal).absoluteFilePath() << '\n';
            salida.flush();
            ::_exit(0);  // as the system ends a copy: nothing is taken off the list
        });
        const ResultadoCopia r = CopiarBaseDatos(base, hacer.value(1));
        FijarGanchoAntesDeComprobar({});
        salida << "rechazada " << r.error << '\n';
        return;
    }
    if (hacer[0] == QLatin1String("barrer")) {
        BarrerCopiasInterrumpidas();
        salida << "barrido\n";
        return;
    }
    if (hacer[0] == QLatin1String("respaldo")) {
        copia(QStringLiteral("respaldado"), GuardarRespaldo(hacer.value(1), hacer.value(2)));
        return;
    }
    if (hacer[0] == QLatin1String("salida")) {
        copia(QStringLiteral("copiado"), CopiarBaseDatos(base, RutaPrograma(ArchivoRespaldo)));
        return;
    }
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
        FijarGanchoCarpetaCompartida({});
        LiberarConexion();
        RetirarCopia();
        OtroUsuario::TearDown();
    }

    // Runs the other user's copy to its end (doing `hacer`, see Ayudante); its lines.
    QStringList CorrerOtroUsuario(const QStringList& hacer = {}) {
        QProcess otra;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QString::fromLatin1(kCarpeta), carpeta.path());
        entorno.insert(QString::fromLatin1(kHacer), hacer.join(QLatin1Char('|')));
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

// What a copy killed half-way said before it ended: its scratch file ("" when it did not).
QString Temporal(const QStringList& lineas) {
    if (lineas.size() != 1 || !lineas[0].startsWith(QLatin1String("a-medias "))) return QString();
    return lineas[0].mid(int(qstrlen("a-medias ")));
}

// The list of copies in progress is rewritten by the copies of either user, under either
// umask and whether the program folder hands its group down or not: it keeps the database's
// mode and group, a copy of the other user killed half-way is named there even after this
// user's copy rewrote it, and the other user's next start sweeps what was left.
TEST_F(CopiasDeUsuarios, LaListaDeCopiasEnCursoSirveALosDosUsuarios) {
    const QString lista = RutaPrograma(ArchivoCopiasEnCurso);
    struct Caso {
        mode_t mascara;
        mode_t carpetaPrograma;
    };
    const Caso casos[] = {{022, 02770}, {002, 02770}, {022, 0770}, {002, 0770}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << c.mascara << ", program folder " << c.carpetaPrograma);
        const Umask umask(c.mascara);
        Dar(carpeta.path(), c.carpetaPrograma, 0, kGrupo);
        // The other user's copy writes the list first.
        const QString primera = Temporal(CorrerOtroUsuario({QStringLiteral("matar"), Ruta(QStringLiteral("primera.plv"))}));
        ASSERT_FALSE(primera.isEmpty());
        EXPECT_EQ(CopiasEnCurso(), QStringList{primera});
        QString segunda;
        {
            // A copy of this user in progress rewrites it; another copy of the other user,
            // killed meanwhile, still names its scratch file there.
            const QString temporal = QFileInfo(RutaPrograma(QStringLiteral("propia.plv.tmp"))).absoluteFilePath();
            const CopiaAnotada propia(temporal);
            EXPECT_TRUE(propia.Anotada()) << propia.Motivo().toStdString();
            EXPECT_EQ(CopiasEnCurso(), (QStringList{primera, temporal}));
            segunda = Temporal(CorrerOtroUsuario({QStringLiteral("matar"), Ruta(QStringLiteral("segunda.plv"))}));
            ASSERT_FALSE(segunda.isEmpty());
            EXPECT_EQ(CopiasEnCurso(), (QStringList{primera, temporal, segunda}));
        }
        EXPECT_EQ(CopiasEnCurso(), (QStringList{primera, segunda}));
        const Permisos p = Leer(lista);
        EXPECT_EQ(p.modo, 0660u);
        EXPECT_EQ(p.grupo, kGrupo);
        EXPECT_TRUE(QFileInfo::exists(primera));
        EXPECT_TRUE(QFileInfo::exists(segunda));
        EXPECT_EQ(CorrerOtroUsuario({QStringLiteral("barrer")}), QStringList{QStringLiteral("barrido")});
        EXPECT_FALSE(QFileInfo::exists(primera));
        EXPECT_FALSE(QFileInfo::exists(segunda));
        EXPECT_FALSE(QFileInfo::exists(lista));
        EXPECT_FALSE(QFileInfo::exists(Ruta(QStringLiteral("primera.plv"))));
        QFile::remove(lista);
        EliminarRestosCopias({primera, segunda});
    }
}

// A list an older version left with its writer's own mode and group: the other user's copy
// replaces one it can read but not write; one it cannot read it leaves as it is, and its copy
// does not begin: it says why and writes nothing.
TEST_F(CopiasDeUsuarios, UnaListaAjenaSeReemplazaOLaCopiaNoComienza) {
    const QString lista = RutaPrograma(ArchivoCopiasEnCurso);
    const QString vieja = QFileInfo(RutaPrograma(QStringLiteral("vieja.plv.tmp"))).absoluteFilePath();
    const QString destino = Ruta(QStringLiteral("destino.plv"));
    for (const mode_t mascara : {mode_t(022), mode_t(002)}) {
        for (const mode_t modo : {mode_t(0644), mode_t(0600)}) {
            SCOPED_TRACE(testing::Message() << "umask " << std::oct << mascara << ", list " << modo);
            const Umask umask(mascara);
            {
                QFile f(lista);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(vieja.toUtf8() + '\n');
            }
            Dar(lista, modo, 0, 0);
            const QStringList lineas = CorrerOtroUsuario({QStringLiteral("matar"), destino});
            if (modo == 0644) {
                const QString temporal = Temporal(lineas);
                ASSERT_FALSE(temporal.isEmpty()) << lineas.join(QLatin1Char('\n')).toStdString();
                EXPECT_EQ(CopiasEnCurso(), (QStringList{vieja, temporal}));
                const Permisos p = Leer(lista);
                EXPECT_EQ(p.modo, 0660u);
                EXPECT_EQ(p.grupo, kGrupo);
            } else {
                ASSERT_EQ(lineas.size(), 1) << lineas.join(QLatin1Char('\n')).toStdString();
                EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("rechazada No se comenzó la copia: no se pudo leer el archivo ") +
                                                 ArchivoCopiasEnCurso + QStringLiteral(" de la carpeta del programa")))
                    << lineas[0].toStdString();
                EXPECT_TRUE(RestosCopiasA(destino).isEmpty());
                EXPECT_EQ(Leer(lista).modo, 0600u);
                EXPECT_EQ(CopiasEnCurso(), QStringList{vieja});
            }
            EXPECT_FALSE(QFileInfo::exists(destino));
            QFile::remove(lista);
            EliminarRestosCopias(RestosCopiasA(destino));
        }
    }
}

// The Seguridad folder, where the program makes it, serves both users whoever makes it under
// whatever umask: the program folder's group and set-group bit, and for the group and the
// others the database's read and write bits, with search where they may read. The other
// user's backups then write their safety copies there; where the group may only read, the
// backup says why in plain words and writes nothing.
TEST_F(CopiasDeUsuarios, LaCarpetaSeguridadSirveALosDosUsuarios) {
    const QString seguridad = RutaPrograma(QStringLiteral("Seguridad"));
    struct Caso {
        mode_t mascara;
        mode_t carpetaPrograma;
        mode_t modoBase;
        bool otroLaHace;
        mode_t esperado;
    };
    const Caso casos[] = {
        {022, 02770, 0660, false, 02770}, {002, 0770, 0660, false, 0770}, {022, 0770, 0664, false, 0775},
        {002, 02770, 0640, false, 02750}, {022, 02770, 0660, true, 02770}, {002, 0770, 0660, true, 0770},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << c.mascara << ", program folder " << c.carpetaPrograma
                                        << ", database " << c.modoBase << (c.otroLaHace ? ", made by the other user" : ""));
        const Umask umask(c.mascara);
        Dar(carpeta.path(), c.carpetaPrograma, 0, kGrupo);
        Dar(base, c.modoBase, 0, kGrupo);
        QFile::remove(RutaPrograma(ArchivoCopiasAbiertas));
        ASSERT_TRUE(QDir(seguridad).removeRecursively());
        if (c.otroLaHace) {
            EXPECT_EQ(CorrerOtroUsuario({QStringLiteral("respaldo"), Ruta(QStringLiteral("antes.plv")),
                                         seguridad + QStringLiteral("/antes.plv")}),
                      QStringList{QStringLiteral("respaldado")});
        } else {
            const ResultadoCopia r = GuardarRespaldo(Ruta(QStringLiteral("antes.plv")), seguridad + QStringLiteral("/antes.plv"));
            EXPECT_TRUE(r.correcto) << r.error.toStdString();
        }
        EXPECT_TRUE(QFileInfo::exists(seguridad + QStringLiteral("/antes.plv")));
        EXPECT_EQ(ModoCompleto(seguridad), c.esperado);
        const Permisos p = Leer(seguridad);
        EXPECT_EQ(p.grupo, kGrupo);
        EXPECT_EQ(p.dueno, c.otroLaHace ? kOtroUsuario : 0u);
        const QStringList lineas = CorrerOtroUsuario(
            {QStringLiteral("respaldo"), Ruta(QStringLiteral("otro.plv")), seguridad + QStringLiteral("/otro.plv")});
        if (c.modoBase & S_IWGRP) {
            EXPECT_EQ(lineas, QStringList{QStringLiteral("respaldado")});
            EXPECT_TRUE(QFileInfo::exists(seguridad + QStringLiteral("/otro.plv")));
        } else {
            EXPECT_EQ(lineas, QStringList{QStringLiteral("fallo No se pudo escribir la copia de seguridad en la carpeta "
                                                         "Seguridad de la carpeta del programa: no tiene permiso para "
                                                         "escribir en ella.")});
            EXPECT_FALSE(QFileInfo::exists(Ruta(QStringLiteral("otro.plv"))));
        }
        QFile::remove(Ruta(QStringLiteral("antes.plv")));
        QFile::remove(Ruta(QStringLiteral("otro.plv")));
    }
}

// A Seguridad folder the installation left that the other user may not write: the backup says
// so in plain words, naming the folder, and writes nothing.
TEST_F(CopiasDeUsuarios, UnaCarpetaSeguridadSinPermisoSeNombra) {
    const QString seguridad = RutaPrograma(QStringLiteral("Seguridad"));
    ASSERT_TRUE(QDir().mkpath(seguridad));
    Dar(seguridad, 0755, 0, 0);
    EXPECT_EQ(CorrerOtroUsuario({QStringLiteral("respaldo"), Ruta(QStringLiteral("otro.plv")),
                                 seguridad + QStringLiteral("/otro.plv")}),
              QStringList{QStringLiteral("fallo No se pudo escribir la copia de seguridad en la carpeta Seguridad de la "
                                         "carpeta del programa: no tiene permiso para escribir en ella.")});
    EXPECT_FALSE(QFileInfo::exists(Ruta(QStringLiteral("otro.plv"))));
    EXPECT_TRUE(QDir(seguridad).isEmpty());
}

// The hidden temporary folders of Seguridad beside it, in the program folder.
QStringList TemporalesSeguridad(const QString& seguridad) {
    return QFileInfo(seguridad).dir().entryList({QStringLiteral(".Seguridad.*.tmp")},
                                                QDir::AllEntries | QDir::Hidden | QDir::System);
}

// Dates the entry at `ruta` (not what a link names) `segundos` back.
void Envejecer(const QString& ruta, int segundos) {
    timespec tiempos[2] {};
    tiempos[0].tv_sec = tiempos[1].tv_sec = ::time(nullptr) - segundos;
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(ruta).constData(), tiempos, AT_SYMLINK_NOFOLLOW), 0);
}

// A copy killed while it makes the Seguridad folder leaves no Seguridad that only its user may
// use: the folder takes its name once it has its group and bits. The next backup, of this copy
// or of the other user's copy a while later, makes it whole and sweeps what the killed one
// left; the other user's backups write there.
TEST_F(CopiasDeUsuarios, UnaCarpetaSeguridadInterrumpidaNoQuedaAMedias) {
    const QString seguridad = RutaPrograma(QStringLiteral("Seguridad"));
    const QString otra = seguridad + QStringLiteral("/otro.plv");
    const Umask umask(022);
    for (const bool otroLaHace : {false, true}) {
        SCOPED_TRACE(otroLaHace ? "made next by the other user's copy" : "made next by this copy");
        ASSERT_TRUE(QDir(seguridad).removeRecursively());
        QFile::remove(RutaPrograma(ArchivoCopiasAbiertas));
        QString temporal;
        FijarGanchoCarpetaCompartida([&temporal](const QString& t) {
            temporal = t;
            return false;
        });
        const ResultadoCopia interrumpida =
            GuardarRespaldo(Ruta(QStringLiteral("antes.plv")), seguridad + QStringLiteral("/antes.plv"));
        FijarGanchoCarpetaCompartida({});
        EXPECT_FALSE(interrumpida.correcto);
        EXPECT_FALSE(QFileInfo::exists(seguridad));
        ASSERT_EQ(TemporalesSeguridad(seguridad), QStringList{QFileInfo(temporal).fileName()});
        EXPECT_EQ(ModoCompleto(temporal), 02770u);
        EXPECT_EQ(Leer(temporal).grupo, kGrupo);
        if (otroLaHace) {
            Envejecer(temporal, 3600);  // left by a copy killed an hour ago
        } else {
            const ResultadoCopia r = GuardarRespaldo(Ruta(QStringLiteral("antes.plv")), seguridad + QStringLiteral("/antes.plv"));
            EXPECT_TRUE(r.correcto) << r.error.toStdString();
        }
        EXPECT_EQ(CorrerOtroUsuario({QStringLiteral("respaldo"), Ruta(QStringLiteral("otro.plv")), otra}),
                  QStringList{QStringLiteral("respaldado")});
        EXPECT_EQ(ModoCompleto(seguridad), 02770u);
        const Permisos p = Leer(seguridad);
        EXPECT_EQ(p.grupo, kGrupo);
        EXPECT_EQ(p.dueno, otroLaHace ? kOtroUsuario : 0u);
        EXPECT_TRUE(QFileInfo::exists(otra));
        EXPECT_TRUE(TemporalesSeguridad(seguridad).isEmpty());
        QFile::remove(Ruta(QStringLiteral("antes.plv")));
        QFile::remove(Ruta(QStringLiteral("otro.plv")));
    }
}

// Two copies make the Seguridad folder at once: the other user's copy gives it its name while
// this copy's is ready under its temporary name. Both backups are written, into the folder the
// other copy made, and nothing is left beside it.
TEST_F(CopiasDeUsuarios, DosCopiasQueHacenLaCarpetaSeguridadALaVezTerminan) {
    const QString seguridad = RutaPrograma(QStringLiteral("Seguridad"));
    ASSERT_TRUE(QDir(seguridad).removeRecursively());
    QString temporal;
    QStringList otra;
    FijarGanchoCarpetaCompartida([&](const QString& t) {
        temporal = t;
        otra = CorrerOtroUsuario(
            {QStringLiteral("respaldo"), Ruta(QStringLiteral("otro.plv")), seguridad + QStringLiteral("/otro.plv")});
        return true;
    });
    const ResultadoCopia r = GuardarRespaldo(Ruta(QStringLiteral("antes.plv")), seguridad + QStringLiteral("/antes.plv"));
    FijarGanchoCarpetaCompartida({});
    EXPECT_TRUE(r.correcto) << r.error.toStdString();
    EXPECT_EQ(otra, QStringList{QStringLiteral("respaldado")});
    EXPECT_FALSE(temporal.isEmpty());
    EXPECT_EQ(Leer(seguridad).dueno, kOtroUsuario);
    EXPECT_EQ(Leer(seguridad).grupo, kGrupo);
    EXPECT_EQ(ModoCompleto(seguridad), 02770u);
    EXPECT_TRUE(QFileInfo::exists(seguridad + QStringLiteral("/antes.plv")));
    EXPECT_TRUE(QFileInfo::exists(seguridad + QStringLiteral("/otro.plv")));
    EXPECT_TRUE(TemporalesSeguridad(seguridad).isEmpty());
}

// The exit copy takes the database's mode and group whoever writes it, under either umask,
// new or over an earlier one left with other ones.
TEST_F(CopiasDeUsuarios, LaCopiaDeSalidaTieneElModoYElGrupoDeLaBase) {
    const QString respaldo = RutaPrograma(ArchivoRespaldo);
    struct Caso {
        mode_t mascara;
        mode_t modoBase;
        mode_t modoAnterior;  // 0: none there before
        uid_t duenoAnterior;
        bool otroUsuario;  // the other user's copy writes it
    };
    const Caso casos[] = {
        {022, 0660, 0, 0, false},        {002, 0640, 0, 0, false},    {022, 0660, 0644, 0, false},
        {002, 0660, 0600, kOtroUsuario, false}, {022, 0660, 0, 0, true}, {002, 0660, 0644, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << c.mascara << ", database " << c.modoBase << ", earlier copy "
                                        << c.modoAnterior << (c.otroUsuario ? ", written by the other user" : ""));
        const Umask umask(c.mascara);
        Dar(base, c.modoBase, 0, kGrupo);
        QFile::remove(RutaPrograma(ArchivoCopiasAbiertas));
        QFile::remove(respaldo);
        if (c.modoAnterior != 0) {
            ASSERT_TRUE(QFile::copy(base, respaldo));
            Dar(respaldo, c.modoAnterior, c.duenoAnterior, c.duenoAnterior);
        }
        if (c.otroUsuario) {
            EXPECT_EQ(CorrerOtroUsuario({QStringLiteral("salida")}), QStringList{QStringLiteral("copiado")});
        } else {
            const ResultadoCopia r = CopiarBaseDatos(base, respaldo);
            EXPECT_TRUE(r.correcto) << r.error.toStdString();
        }
        const Permisos p = Leer(respaldo);
        EXPECT_EQ(p.modo, c.modoBase);
        EXPECT_EQ(p.grupo, kGrupo);
        EXPECT_EQ(p.dueno, c.otroUsuario ? kOtroUsuario : 0u);
    }
}

using CarpetaCompartida = BasePrueba;

// What a copy killed while it made a folder left beside it goes when the folder is next asked
// for there, made then or there already (another copy made it since): the empty temporary
// folders of this process, and those of other copies old enough not to be on their way to their
// name. Nothing else is touched: a young folder of another copy, a folder with something in it,
// a file or a link of that pattern (nor what the link names), a name of another pattern or of
// another folder.
TEST_F(CarpetaCompartida, SoloSeBarrenLasCarpetasVaciasQueDejoUnaCopiaInterrumpida) {
    LiberarConexion();
    const QString seguridad = RutaPrograma(QStringLiteral("Seguridad"));
    for (const bool yaEstaba : {false, true}) {
        SCOPED_TRACE(yaEstaba ? "Seguridad there already, a safety copy written" : "Seguridad made");
        ASSERT_TRUE(QDir(seguridad).removeRecursively());
        if (yaEstaba) {
            ASSERT_TRUE(QDir().mkpath(seguridad));
        }
        const QString propio = QString::number(QCoreApplication::applicationPid());
        const QString ajeno = QString::number(QCoreApplication::applicationPid() + 1);
        const QString nombrada = Ruta(QStringLiteral("nombrada"));  // an empty folder a link names
        ASSERT_TRUE(QDir().mkpath(nombrada));
        const auto carpeta = [](const QString& ruta) { ASSERT_TRUE(QDir().mkpath(ruta)); };
        const auto archivo = [](const QString& ruta) {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        };
        struct Caso {
            const char* nombre;
            QString entrada;
            std::function<void(const QString&)> hacer;
            bool queda;
        };
        const Caso casos[] = {
            {"empty, of this process", QStringLiteral(".Seguridad.") + propio + QStringLiteral("-1a2b.tmp"), carpeta, false},
            {"empty, of another copy, an hour old", QStringLiteral(".Seguridad.") + ajeno + QStringLiteral("-3c4d.tmp"),
             [&](const QString& ruta) {
                 carpeta(ruta);
                 Envejecer(ruta, 3600);
             },
             false},
            {"empty, of another copy, just made", QStringLiteral(".Seguridad.") + ajeno + QStringLiteral("-5e6f.tmp"), carpeta, true},
            {"with a file in it", QStringLiteral(".Seguridad.") + propio + QStringLiteral("-7a8b.tmp"),
             [&](const QString& ruta) {
                 carpeta(ruta);
                 archivo(ruta + QStringLiteral("/copia.plv"));
             },
             true},
            {"a file", QStringLiteral(".Seguridad.") + propio + QStringLiteral("-9c0d.tmp"), archivo, true},
            {"a link to an empty folder", QStringLiteral(".Seguridad.") + propio + QStringLiteral("-1e2f.tmp"),
             [&](const QString& ruta) { ASSERT_EQ(::symlink(QFile::encodeName(nombrada).constData(), QFile::encodeName(ruta).constData()), 0); },
             true},
            {"another pattern", QStringLiteral(".Seguridad.x") + propio + QStringLiteral("-3a4b.tmp"), carpeta, true},
            {"another folder's", QStringLiteral(".Otros.") + propio + QStringLiteral("-5c6d.tmp"), carpeta, true},
        };
        for (const Caso& c : casos) c.hacer(Ruta(c.entrada));
        if (yaEstaba) {
            const ResultadoCopia r = GuardarRespaldo(Ruta(QStringLiteral("antes.plv")), seguridad + QStringLiteral("/antes.plv"));
            EXPECT_TRUE(r.correcto) << r.error.toStdString();
        } else {
            ASSERT_EQ(CrearCarpetaCompartida(seguridad, RutaPrograma(ArchivoBaseDatos)), 0);
        }
        EXPECT_TRUE(QFileInfo(seguridad).isDir());
        for (const Caso& c : casos) {
            struct stat datos {};
            EXPECT_EQ(::lstat(QFile::encodeName(Ruta(c.entrada)).constData(), &datos) == 0, c.queda) << c.nombre;
        }
        EXPECT_TRUE(QFileInfo(nombrada).isDir());
        for (const Caso& c : casos) {
            const QString ruta = Ruta(c.entrada);
            if (QFileInfo(ruta).isSymLink() || QFileInfo(ruta).isFile()) QFile::remove(ruta);
            else QDir(ruta).removeRecursively();
        }
        QFile::remove(Ruta(QStringLiteral("antes.plv")));
    }
}

using ListaCopias = BasePrueba;

// Every copy whose scratch file cannot be named in the list of copies in progress does not
// begin: it says why and writes nothing (here a folder stands where the list goes).
TEST_F(ListaCopias, UnaCopiaQueNoSeAnotaNoComienza) {
    LiberarConexion();
    const QString base = RutaPrograma(ArchivoBaseDatos);
    ASSERT_TRUE(QDir().mkpath(RutaPrograma(ArchivoCopiasEnCurso)));
    QFile f(base);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    struct Camino {
        const char* nombre;
        QString destino;
        std::function<ResultadoCopia()> correr;
    };
    const QString seguridad = RutaPrograma(QStringLiteral("Seguridad/antes.plv"));
    const Camino caminos[] = {
        {"copy", Ruta(QStringLiteral("copia.plv")), [&] { return CopiarBaseDatos(base, Ruta(QStringLiteral("copia.plv"))); }},
        {"checked copy", Ruta(QStringLiteral("comprobada.plv")),
         [&] { return CopiarBaseDatosComprobada(base, Ruta(QStringLiteral("comprobada.plv"))); }},
        {"copy of a file", Ruta(QStringLiteral("archivo.bin")), [&] { return CopiarArchivo(base, Ruta(QStringLiteral("archivo.bin"))); }},
        {"compaction", RutaPrograma(ArchivoTemporal), [&] { return CompactarBaseDatos(base, RutaPrograma(ArchivoTemporal)); }},
        {"backup", Ruta(QStringLiteral("respaldo.plv")), [&] { return GuardarRespaldo(Ruta(QStringLiteral("respaldo.plv")), seguridad); }},
    };
    for (const Camino& c : caminos) {
        SCOPED_TRACE(c.nombre);
        const ResultadoCopia r = c.correr();
        EXPECT_FALSE(r.correcto);
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("No se comenzó la copia: "))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(ArchivoCopiasEnCurso)) << r.error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(c.destino));
        EXPECT_TRUE(RestosCopiasA(c.destino).isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(seguridad));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}

} // namespace
} // namespace pluva::prueba
