// The start's way back to the facility's data where bdPluva.mdb cannot be used: the Back Up
// chosen there is restored as it was checked; the folder never stays without a database
// unasked (a kill at any step of the restore leaves the next start a road to the data); a
// folder that has been used does not get an empty database without a question; a file that
// is no facility database (empty, foreign tables, a link that leads nowhere) takes the road of
// a damaged one; the Back Up's facility is named, and another facility's is asked about.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/otras_copias.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "files/ventana_abrir_respaldo.h"
#include "schema/esquema.h"
#include "shell/inicio.h"
#include "support/archivos_prueba.h"
#include "support/base_prueba.h"

namespace pluva::prueba {
namespace {

const QString kOfrecer =
    QStringLiteral("¿Desea restaurar el Sistema PLUVA con un Back Up del establecimiento (archivo .plv)?");
const QString kFin = QStringLiteral("No se restauró la base de datos y el Sistema PLUVA se cerrará.");
const QString kExito = QStringLiteral("La información contenida en el Back Up se abrió correctamente.");
const QString kNueva = QStringLiteral("¿Desea crear una base de datos nueva, sin la información del establecimiento");

// A sound facility database of `codigo` named `nombre` with `filas` ledger rows.
void Base(const QString& ruta, const QString& codigo, int filas, const QString& nombre = QStringLiteral("CENTRO DE SALUD")) {
    QFile::remove(ruta);
    CrearBaseDatosNueva(ruta);
    // Readable by every user, as a Back Up brought on a removable drive is (a new database takes
    // the bits of its folder, here the test's private one).
    ::chmod(QFile::encodeName(ruta).constData(), 0644);
    Conexion c(ruta);
    c.Ejecutar("UPDATE TblAdministrativos SET AdmCod = ?1, AdmEst = ?2", {codigo, nombre});
    for (int i = 1; i <= filas; ++i)
        c.Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovFch, MovCos) VALUES (?1, 1, 1, 10, "
                   "'2026-12-01', '1.5')",
                   {i});
}

int Filas(const QString& ruta) {
    Conexion c(ruta, Conexion::Modo::SoloLectura);
    return c.Escalar("SELECT count(*) FROM TblMovimiento").toInt();
}

void Escribir(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
}

class RecuperacionInicio : public CarpetaPrueba {
protected:
    void SetUp() override {
        CarpetaPrueba::SetUp();
        PrepararPrograma();
        CodigoEstablecimiento.clear();
    }
    void TearDown() override {
        FijarRevisionCopiaSalida({});
        FijarGanchoPasoRecuperacion({});
        FijarSinSegundosNombres(false);
        FijarSeguridadEnOtroDisco(false);
        dialogos->alMostrar = {};
        LiberarConexion();
        CarpetaPrueba::TearDown();
    }
    // The start as a user meets it: the database prepared, then the login's opening of it.
    // True when the login could open a database.
    bool Iniciar() {
        LiberarConexion();
        if (!PrepararBaseDatos()) return false;
        try {
            AbrirConexion();
            CerrarConexion();
            LiberarConexion();
            return true;
        } catch (const ErrorConexion&) {
            return false;
        }
    }
    QString Texto() const { return dialogos->Textos().join(QStringLiteral("\n--\n")); }
    QStringList EnSeguridad() const { return QDir(Ruta("Seguridad")).entryList(QDir::Files); }
    // A damaged database in the folder.
    void Danada() { Escribir(Ruta(ArchivoBaseDatos), QByteArray(8192, 'x')); }
};

// ---- what was checked is what is restored

struct CambioInicio {
    int momento;  // after the check: 0 the summary, 1 and 2 the two questions
    bool renombrar;
};

class RespaldoCambiadoAlIniciar : public RecuperacionInicio, public ::testing::WithParamInterface<CambioInicio> {};

TEST_P(RespaldoCambiadoAlIniciar, SeRestauraLoQueSeReviso) {
    const CambioInicio caso = GetParam();
    Danada();
    const QString ruta = Ruta("respaldo.plv");
    Base(ruta, "200101", 3);
    const QString hostil = Ruta("hostil.plv");
    Base(hostil, "200101", 3);
    {
        Conexion c(hostil);
        c.Ejecutar("CREATE TRIGGER TrgSal AFTER INSERT ON TblMovimiento BEGIN DELETE FROM TblMovimiento; END");
        c.Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovFch, MovCos) VALUES (9, 1, 1, 1, '2026-12-02', '1')");
    }
    int vistos = -1;
    dialogos->alMostrar = [&](const MensajeRegistrado& m) {
        if (m.texto.startsWith(QStringLiteral("Últimos registros y movimientos:"))) vistos = 0;
        else if (vistos >= 0) ++vistos;
        if (vistos != caso.momento) return;
        if (caso.renombrar) {
            ASSERT_TRUE(QFile::copy(hostil, ruta + ".nuevo"));
            ASSERT_EQ(std::rename(QFile::encodeName(ruta + ".nuevo").constData(), QFile::encodeName(ruta).constData()), 0);
        } else {
            QFile h(hostil);
            ASSERT_TRUE(h.open(QIODevice::ReadOnly));
            Escribir(ruta, h.readAll());
        }
    };
    dialogos->Si().Responder(ruta).Si().Si();
    EXPECT_FALSE(Iniciar());
    dialogos->alMostrar = {};
    EXPECT_TRUE(dialogos->Ultimo().startsWith(kExito)) << Texto().toStdString();
    EXPECT_EQ(Filas(Ruta(ArchivoBaseDatos)), 3);
    Conexion viva(Ruta(ArchivoBaseDatos), Conexion::Modo::SoloLectura);
    EXPECT_EQ(viva.Escalar("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'").toInt(), 0);
    EXPECT_TRUE(CopiasEnCurso().isEmpty());
    EXPECT_TRUE(RestosCopiasA(Ruta(ArchivoBaseDatos)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Momentos, RespaldoCambiadoAlIniciar,
                         ::testing::Values(CambioInicio{0, false}, CambioInicio{1, false}, CambioInicio{2, false},
                                           CambioInicio{0, true}, CambioInicio{1, true}, CambioInicio{2, true}));

// The checked Back Up took the damaged database's place and its probe then failed (a folder put at
// the journal's name right after the rename): the user reads that the Back Up was placed and could
// not be opened, and where the damaged database was kept.
TEST_F(RecuperacionInicio, UnBackUpColocadoQueNoSeAbreLoDiceYNombraLaBaseGuardada) {
    Danada();
    const QByteArray danada = HuellaArchivo(Ruta(ArchivoBaseDatos));
    const QString ruta = Ruta("respaldo.plv");
    Base(ruta, "200101", 3);
    const QString diario = Ruta(ArchivoBaseDatos) + QStringLiteral("-journal");
    FijarGanchoDespuesDeReemplazar([&](const QString& destino) {
        if (destino == Ruta(ArchivoBaseDatos)) {
            EXPECT_TRUE(QDir().mkdir(diario));
        }
    });
    dialogos->Si().Responder(ruta).Si().Si().No();
    EXPECT_FALSE(Iniciar());
    FijarGanchoDespuesDeReemplazar({});
    QDir().rmdir(diario);
    ASSERT_EQ(EnSeguridad().size(), 1) << Texto().toStdString();
    const QString guardada = EnSeguridad().first();
    EXPECT_EQ(HuellaArchivo(Ruta("Seguridad/" + guardada)), danada);
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("El Back Up se colocó en lugar de la base de datos del Sistema PLUVA, pero no "
                                              "se pudo abrir.\n(respaldo.plv).\nLa base de datos anterior quedó en la "
                                              "carpeta Seguridad como ") +
                               guardada +
                               QStringLiteral(".\n\nLa copia puesta en bdPluva.mdb (carpeta del programa) no se pudo abrir "
                                              "para comprobarla.")))
        << Texto().toStdString();
    // What it says is so: the Back Up is the database now.
    EXPECT_EQ(Filas(Ruta(ArchivoBaseDatos)), 3);
}

// ---- the folder is never left without a database unasked

// The other system user of the facility's group: he may read the damaged database (0640) but
// does not own it, so with fs.protected_hardlinks the folder takes no second name of it.
constexpr uid_t kOtroUsuario = 4242;
constexpr gid_t kGrupo = 4243;

bool Administrador() { return ::geteuid() == 0; }

// Readies the folder for the other user: the damaged database his group's to read, the folder
// his to write. Without the administrator, the folder is told to take no second names.
void PrepararOtroUsuario(const QString& carpeta, const QString& base) {
    if (!Administrador()) return;
    // The program folder shared through the group, as the administrator sets it up.
    for (const QString& compartida : QStringList{carpeta} + QStringList{QDir(carpeta).filePath(QStringLiteral("Seguridad"))}) {
        if (!QFileInfo(compartida).isDir()) continue;
        ASSERT_EQ(::chown(QFile::encodeName(compartida).constData(), 0, kGrupo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(compartida).constData(), 02770), 0);
    }
    if (!base.isEmpty()) {
        ASSERT_EQ(::chown(QFile::encodeName(base).constData(), 0, kGrupo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(base).constData(), 0640), 0);
    }
    // The lock file the copies of both users share, as the program leaves it for the group.
    for (const QString& compartido : {ArchivoCopiasAbiertas, ArchivoCopiasEnCurso}) {
        const QByteArray ruta = QFile::encodeName(QDir(carpeta).filePath(compartido));
        if (!QFileInfo::exists(QString::fromLocal8Bit(ruta))) continue;
        ASSERT_EQ(::chown(ruta.constData(), 0, kGrupo), 0);
        ASSERT_EQ(::chmod(ruta.constData(), 0660), 0);
    }
}

// In a child process: becomes the other user (or takes no second names without the
// administrator).
void ComoOtroUsuario() {
    if (!Administrador()) {
        FijarSinSegundosNombres(true);
        return;
    }
    const gid_t grupos[] = {kGrupo};
    if (::setgroups(1, grupos) != 0 || ::setgid(kGrupo) != 0 || ::setuid(kOtroUsuario) != 0) ::_exit(127);
}

// Runs the start as the other user in a child process that ends at the restore's step `paso`
// (none: it runs to its end), as a kill does there. The exit code: 0 ended at the step (or at
// the end), anything else it never came there.
int IniciarHastaPaso(const QString& paso, const std::function<void()>& iniciar) {
    std::fflush(nullptr);
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ComoOtroUsuario();
        FijarGanchoPasoRecuperacion([paso](const QString& p) {
            if (p == paso) ::_exit(0);
        });
        iniciar();
        ::_exit(paso.isEmpty() ? 0 : 3);
    }
    int estado = 0;
    if (hijo < 0 || ::waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado)) return -1;
    return WEXITSTATUS(estado);
}

class MuerteEnRecuperacion : public RecuperacionInicio, public ::testing::WithParamInterface<const char*> {};

// A kill at each step of the restore over a damaged database by the other system user, for whom
// the folder takes no second name of it: the next start offers a road to the facility's data
// (the damaged file, or its safety copy, or the restored database), never an empty database
// without a question.
TEST_P(MuerteEnRecuperacion, ElSiguienteInicioOfreceUnCamino) {
    const QString paso = QString::fromLatin1(GetParam());
    Danada();
    const QByteArray danada = HuellaArchivo(Ruta(ArchivoBaseDatos));
    const QString ruta = Ruta("respaldo.plv");
    Base(ruta, "200101", 3);
    PrepararOtroUsuario(carpeta.path(), Ruta(ArchivoBaseDatos));
    dialogos->Si().Responder(ruta).Si().Si();
    ASSERT_EQ(IniciarHastaPaso(paso, [this] { Iniciar(); }), 0) << "the step was not reached";

    // The next start: every offer declined.
    dialogos->registro.clear();
    dialogos->respuestas.clear();
    escritorio->terminado = false;
    const bool restaurada = paso == QLatin1String("colocada");
    // Declined: the Back Up, and where the database is missing, a new empty one.
    if (!restaurada) dialogos->No();
    if (!restaurada && !QFileInfo::exists(Ruta(ArchivoBaseDatos))) dialogos->No();
    const bool abierta = Iniciar();
    EXPECT_EQ(abierta, restaurada) << Texto().toStdString();
    if (restaurada) {
        EXPECT_EQ(Filas(Ruta(ArchivoBaseDatos)), 3);
        EXPECT_TRUE(dialogos->registro.empty()) << Texto().toStdString();
    } else {
        ASSERT_FALSE(dialogos->registro.empty());
        EXPECT_TRUE(dialogos->registro.front().texto.endsWith(kOfrecer)) << Texto().toStdString();
        EXPECT_TRUE(dialogos->Ultimo().startsWith(kFin)) << Texto().toStdString();
        // The damaged file is where it was, or kept in Seguridad, and no empty database was made.
        const QStringList seguridad = EnSeguridad();
        if (QFileInfo::exists(Ruta(ArchivoBaseDatos))) {
            EXPECT_EQ(HuellaArchivo(Ruta(ArchivoBaseDatos)), danada);
        } else {
            ASSERT_EQ(seguridad.size(), 1);
            EXPECT_EQ(HuellaArchivo(Ruta("Seguridad/" + seguridad.front())), danada);
            EXPECT_TRUE(dialogos->registro.front().texto.contains(seguridad.front())) << Texto().toStdString();
            // It is named as what it is: the damaged database, no copy to restore.
            EXPECT_TRUE(dialogos->registro.front().texto.contains(
                QStringLiteral("No hay una copia de seguridad que se pueda restaurar: ") + seguridad.front()))
                << Texto().toStdString();
        }
    }
    EXPECT_TRUE(dialogos->respuestas.empty());
}

INSTANTIATE_TEST_SUITE_P(Pasos, MuerteEnRecuperacion, ::testing::Values("revisada", "apartar", "apartada", "colocada"));

// The other system user restores over a damaged database he does not own: it is renamed aside
// (no second name of it can be made), and the restored file still takes its mode and group.
TEST_F(RecuperacionInicio, LaBaseRestauradaTomaElModoYGrupoDeLaAnterior) {
    Danada();
    const QByteArray base = QFile::encodeName(Ruta(ArchivoBaseDatos));
    const QString ruta = Ruta("respaldo.plv");
    Base(ruta, "200101", 3);
    ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), 0644), 0);
    PrepararOtroUsuario(carpeta.path(), Ruta(ArchivoBaseDatos));
    if (!Administrador()) {
        ASSERT_EQ(::chmod(base.constData(), 0640), 0);
    }
    const QByteArray danada = HuellaArchivo(Ruta(ArchivoBaseDatos));
    struct stat antes {};
    ASSERT_EQ(::stat(base.constData(), &antes), 0);
    dialogos->Si().Responder(ruta).Si().Si();
    ASSERT_EQ(IniciarHastaPaso(QString(), [this] { Iniciar(); }), 0);
    dialogos->respuestas.clear();  // answered in the other user's process
    ASSERT_EQ(Filas(Ruta(ArchivoBaseDatos)), 3);
    struct stat datos {};
    ASSERT_EQ(::stat(base.constData(), &datos), 0);
    EXPECT_EQ(datos.st_mode & 07777, 0640u);
    EXPECT_EQ(datos.st_gid, antes.st_gid);
    const QStringList seguridad = EnSeguridad();
    ASSERT_EQ(seguridad.size(), 1);
    EXPECT_EQ(HuellaArchivo(Ruta("Seguridad/" + seguridad.front())), danada);
}

// A kill between the two renames leaves the folder without bdPluva.mdb: the other user's restore
// on the next start has no file to take the mode and group from, and takes the folder's (its
// group, and its group's write bit), so that a third user of the group can still save.
TEST_F(RecuperacionInicio, LaBaseColocadaDondeNoHabiaTomaElGrupoDeLaCarpeta) {
    if (!Administrador()) GTEST_SKIP() << "needs the system's administrator to act as other users";
    Danada();
    const QString ruta = Ruta("respaldo.plv");
    Base(ruta, "200101", 3);
    ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), 0644), 0);
    PrepararOtroUsuario(carpeta.path(), Ruta(ArchivoBaseDatos));
    dialogos->Si().Responder(ruta).Si().Si();
    ASSERT_EQ(IniciarHastaPaso(QStringLiteral("apartada"), [this] { Iniciar(); }), 0);
    ASSERT_FALSE(NombreOcupado(Ruta(ArchivoBaseDatos)));

    // The next start, the other user again: the Back Up restored into the folder without a database.
    dialogos->respuestas.clear();
    dialogos->Si().Responder(ruta).Si().Si();
    ASSERT_EQ(IniciarHastaPaso(QString(), [this] { Iniciar(); }), 0);
    dialogos->respuestas.clear();
    const QByteArray base = QFile::encodeName(Ruta(ArchivoBaseDatos));
    struct stat datos {};
    ASSERT_EQ(::stat(base.constData(), &datos), 0);
    EXPECT_EQ(datos.st_gid, kGrupo);
    EXPECT_EQ(datos.st_mode & 07777, 0660u);
    ASSERT_EQ(Filas(Ruta(ArchivoBaseDatos)), 3);

    // A third user of the group saves in it.
    std::fflush(nullptr);
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        const gid_t grupos[] = {kGrupo};
        if (::setgroups(1, grupos) != 0 || ::setgid(kGrupo) != 0 || ::setuid(kOtroUsuario + 2) != 0) ::_exit(127);
        try {
            Conexion c(Ruta(ArchivoBaseDatos));
            c.Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovFch, MovCos) VALUES (99, 1, 1, 1, "
                       "'2026-12-02', '1')");
        } catch (const ErrorBaseDatos&) {
            ::_exit(4);
        }
        ::_exit(0);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0) << "the group's other user could not save";
    EXPECT_EQ(Filas(Ruta(ArchivoBaseDatos)), 4);
}

// The first start in a folder the administrator shared with the facility's group: the new
// database is the group's to write, not only its maker's.
TEST_F(RecuperacionInicio, LaBaseNuevaDeUnaCarpetaCompartidaEsDeSuGrupo) {
    if (!Administrador()) GTEST_SKIP() << "needs the system's administrator to act as other users";
    PrepararOtroUsuario(carpeta.path(), QString());
    ASSERT_EQ(IniciarHastaPaso(QString(), [this] { Iniciar(); }), 0);
    struct stat datos {};
    ASSERT_EQ(::stat(QFile::encodeName(Ruta(ArchivoBaseDatos)).constData(), &datos), 0);
    EXPECT_EQ(datos.st_uid, kOtroUsuario);
    EXPECT_EQ(datos.st_gid, kGrupo);
    EXPECT_EQ(datos.st_mode & 07777, 0660u);
}

// ---- a folder that has been used

TEST_F(RecuperacionInicio, SinBaseEnUnaCarpetaUsadaSePreguntaAntesDeCrearUna) {
    QDir().mkpath(Ruta("Seguridad"));
    const QString copia = Ruta("Seguridad/2026-12-01_08-00_ES-200101_bdSeg.plv");
    Base(copia, "200101", 4);
    // Declined twice: nothing is made.
    dialogos->No().No();
    EXPECT_FALSE(Iniciar());
    ASSERT_EQ(dialogos->registro.size(), 3u) << Texto().toStdString();
    const QString primera = dialogos->registro[0].texto;
    EXPECT_TRUE(primera.startsWith(QStringLiteral("No existe la base de datos del Sistema PLUVA (bdPluva.mdb) en la carpeta "
                                                  "del programa, que ya fue usada")))
        << primera.toStdString();
    EXPECT_TRUE(primera.contains(QStringLiteral("2026-12-01_08-00_ES-200101_bdSeg.plv"))) << primera.toStdString();
    EXPECT_TRUE(primera.endsWith(kOfrecer));
    EXPECT_TRUE(dialogos->registro[1].texto.startsWith(kNueva));
    EXPECT_TRUE(dialogos->registro[1].noPorDefecto);
    EXPECT_TRUE(dialogos->Ultimo().startsWith(kFin));
    EXPECT_FALSE(NombreOcupado(Ruta(ArchivoBaseDatos)));

    // On the user's word, a new empty database.
    dialogos->registro.clear();
    dialogos->No().Si();
    EXPECT_TRUE(Iniciar());
    EXPECT_EQ(Filas(Ruta(ArchivoBaseDatos)), 0);
    EXPECT_EQ(Filas(copia), 4);
}

TEST_F(RecuperacionInicio, SinBaseEnUnaCarpetaUsadaSeRestauraSuCopia) {
    for (const bool archivoGestion : {false, true}) {
        SCOPED_TRACE(archivoGestion ? "a closed year's archive" : "a safety copy");
        QDir(Ruta("Seguridad")).removeRecursively();
        QFile::remove(Ruta(ArchivoBaseDatos));
        QFile::remove(Ruta("bdPluva_2025.mdb"));
        dialogos->registro.clear();
        const QString respaldo = Ruta("respaldo.plv");
        Base(respaldo, "200101", 4);
        if (archivoGestion)
            Base(Ruta("bdPluva_2025.mdb"), "200101", 1);
        else {
            QDir().mkpath(Ruta("Seguridad"));
            Base(Ruta("Seguridad/2026-12-01_08-00_ES-200101_AntesActualizar.plv"), "200101", 2);
        }
        dialogos->Si().Responder(respaldo).Si().Si();
        EXPECT_FALSE(Iniciar());
        EXPECT_TRUE(dialogos->Ultimo().startsWith(kExito)) << Texto().toStdString();
        EXPECT_EQ(Filas(Ruta(ArchivoBaseDatos)), 4);
        EXPECT_TRUE(dialogos->respuestas.empty());
    }
}

// Dates the file at `ruta` `segundos` back.
void Envejecer(const QString& ruta, int segundos) {
    timespec tiempos[2] {};
    tiempos[0].tv_sec = tiempos[1].tv_sec = ::time(nullptr) - segundos;
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(ruta).constData(), tiempos, 0), 0);
}

// The newest safety copy named at a start without the database is one that can be restored:
// the newest that passes a quick look. A newer one cut short (at a page's end or within one),
// with a damaged page, or that only begins as a database does is passed over for an older
// sound one; where none passes, none is named as a copy to restore, and the damaged database a
// restore put aside is named as what it is.
TEST_F(RecuperacionInicio, LaCopiaMasRecienteNombradaSePuedeRestaurar) {
    const auto cortar = [](qint64 menos) {
        return [menos](const QString& ruta) {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.resize(f.size() - menos));
        };
    };
    struct Caso {
        const char* nombre;
        std::function<void(const QString&)> danar;
    };
    const Caso casos[] = {
        {"cut at a page's end", cortar(4096)},
        {"cut within a page", cortar(1000)},
        {"a damaged page", [](const QString& ruta) { SobrescribirPagina(ruta); }},
        {"only its first page",
         [](const QString& ruta) {
             QFile f(ruta);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.resize(4096));
         }},
    };
    const QString sana = Ruta("Seguridad/2026-12-01_08-00_ES-200101_AntesActualizar.plv");
    const QString nueva = Ruta("Seguridad/2026-12-10_08-00_ES-200101_bdSeg.plv");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QDir(Ruta("Seguridad")).removeRecursively();
        QDir().mkpath(Ruta("Seguridad"));
        Base(sana, "200101", 2);
        Envejecer(sana, 3600);
        Base(nueva, "200101", 40);
        c.danar(nueva);
        dialogos->registro.clear();
        dialogos->No().No();
        EXPECT_FALSE(Iniciar());
        ASSERT_FALSE(dialogos->registro.empty());
        const QString primera = dialogos->registro[0].texto;
        EXPECT_TRUE(primera.contains(QStringLiteral("\nLa copia de seguridad más reciente es "
                                                    "2026-12-01_08-00_ES-200101_AntesActualizar.plv (carpeta Seguridad, ")))
            << primera.toStdString();
        EXPECT_FALSE(primera.contains(QFileInfo(nueva).fileName())) << primera.toStdString();

        // No sound copy left: the newest is named, as no copy to restore.
        QFile::remove(sana);
        dialogos->registro.clear();
        dialogos->No().No();
        EXPECT_FALSE(Iniciar());
        ASSERT_FALSE(dialogos->registro.empty());
        EXPECT_TRUE(dialogos->registro[0].texto.contains(
            QStringLiteral("\nNo hay una copia de seguridad que se pueda restaurar: la más reciente, ") +
            QFileInfo(nueva).fileName() + QStringLiteral(" (carpeta Seguridad, ")))
            << dialogos->registro[0].texto.toStdString();
        EXPECT_TRUE(dialogos->registro[0].texto.contains(QStringLiteral("), está incompleta o dañada.")))
            << dialogos->registro[0].texto.toStdString();
        EXPECT_FALSE(NombreOcupado(Ruta(ArchivoBaseDatos)));
        EXPECT_TRUE(dialogos->respuestas.empty());
    }

    // The damaged database a restore kept is no safety copy: named as what it is.
    QDir(Ruta("Seguridad")).removeRecursively();
    QDir().mkpath(Ruta("Seguridad"));
    Escribir(Ruta("Seguridad/2026-12-10_08-00_ES-200101_bdDañada.mdb"), QByteArray(8192, 'x'));
    dialogos->registro.clear();
    dialogos->No().No();
    EXPECT_FALSE(Iniciar());
    ASSERT_FALSE(dialogos->registro.empty());
    EXPECT_TRUE(dialogos->registro[0].texto.contains(
        QStringLiteral("\nNo hay una copia de seguridad que se pueda restaurar: 2026-12-10_08-00_ES-200101_bdDañada.mdb "
                       "(carpeta Seguridad, ")))
        << dialogos->registro[0].texto.toStdString();
    EXPECT_TRUE(dialogos->respuestas.empty());
}

// Only the newest ten safety copies are looked at: where none of them passes and older ones lie
// beside them, the start says so, not that there is none, and the chooser opens in Seguridad,
// where the user picks an older sound one and it is restored.
TEST_F(RecuperacionInicio, NingunaDeLasDiezMasRecientesNoEsNingunaCopia) {
    QDir().mkpath(Ruta("Seguridad"));
    const QString sana = Ruta("Seguridad/2026-11-01_08-00_ES-200101_bdSeg.plv");
    Base(sana, "200101", 5);
    Envejecer(sana, 100 * 3600);
    for (int antiguas = 1; antiguas <= 2; ++antiguas) {
        SCOPED_TRACE(antiguas);
        QString nueva;
        for (int i = 1; i <= CopiasSeguridadVistas; ++i) {
            nueva = Ruta(QStringLiteral("Seguridad/2026-12-%1_08-00_ES-200101_bdSeg.plv").arg(i, 2, 10, QLatin1Char('0')));
            Escribir(nueva, QByteArray(8192, 'x'));
            Envejecer(nueva, (CopiasSeguridadVistas - i + 1) * 3600);
        }
        if (antiguas == 2) {
            const QString otra = Ruta("Seguridad/2026-10-01_08-00_ES-200101_bdSeg.plv");
            Escribir(otra, QByteArray(8192, 'x'));
            Envejecer(otra, 200 * 3600);
        }
        dialogos->registro.clear();
        dialogos->Si().Responder(sana).Si().Si();
        EXPECT_FALSE(Iniciar());
        ASSERT_FALSE(dialogos->registro.empty());
        const QString primera = dialogos->registro[0].texto;
        EXPECT_TRUE(primera.contains(QStringLiteral("\nNinguna de las 10 copias de seguridad más recientes se puede restaurar: "
                                                    "la más reciente, ") +
                                     QFileInfo(nueva).fileName() + QStringLiteral(" (carpeta Seguridad, ")))
            << primera.toStdString();
        EXPECT_TRUE(primera.contains(antiguas == 1
                                         ? QStringLiteral("), está incompleta o dañada. En la carpeta Seguridad hay 1 copia más "
                                                          "antigua, que no se revisó.\n")
                                         : QStringLiteral("), está incompleta o dañada. En la carpeta Seguridad hay 2 copias más "
                                                          "antiguas, que no se revisaron.\n")))
            << primera.toStdString();
        EXPECT_FALSE(primera.contains(QStringLiteral("No hay una copia"))) << primera.toStdString();
        EXPECT_EQ(QFileInfo(dialogos->carpetaAbrir).absoluteFilePath(), QFileInfo(Ruta("Seguridad")).absoluteFilePath());
        EXPECT_TRUE(dialogos->Ultimo().startsWith(kExito)) << Texto().toStdString();
        EXPECT_EQ(Filas(Ruta(ArchivoBaseDatos)), 5);
        EXPECT_TRUE(dialogos->respuestas.empty());
        QFile::remove(Ruta(ArchivoBaseDatos));
    }
}

// Seguridad on a disk of its own, mounted there: the damaged database cannot be renamed into
// it. The Back Up chosen at start is restored all the same, the damaged database kept under its
// name in the program folder, and the user reads where.
TEST_F(RecuperacionInicio, ConSeguridadEnOtroDiscoSeRestauraYSeDiceDondeQuedoLaDanada) {
    for (const bool sinSegundos : {false, true}) {
        SCOPED_TRACE(sinSegundos ? "the folder takes no second names" : "second names");
        QDir(Ruta("Seguridad")).removeRecursively();
        dialogos->registro.clear();
        escritorio->terminado = false;
        Danada();
        const QByteArray danada = HuellaArchivo(Ruta(ArchivoBaseDatos));
        const QString ruta = Ruta("respaldo.plv");
        Base(ruta, "200101", 3);
        FijarSeguridadEnOtroDisco(true);
        FijarSinSegundosNombres(sinSegundos);
        dialogos->Si().Responder(ruta).Si().Si();
        EXPECT_FALSE(Iniciar());
        FijarSeguridadEnOtroDisco(false);
        FijarSinSegundosNombres(false);
        const QString nombre = QStringLiteral("2026-12-14_10-00_ES-200101_bdDañada.mdb");
        EXPECT_TRUE(dialogos->Ultimo().startsWith(kExito)) << Texto().toStdString();
        EXPECT_TRUE(dialogos->Ultimo().contains(QStringLiteral("\nLa base de datos anterior quedó en la carpeta del programa como ") +
                                                nombre + QLatin1Char('.')))
            << dialogos->Ultimo().toStdString();
        EXPECT_EQ(Filas(Ruta(ArchivoBaseDatos)), 3);
        EXPECT_EQ(HuellaArchivo(Ruta(nombre)), danada);
        EXPECT_TRUE(EnSeguridad().isEmpty()) << EnSeguridad().join(", ").toStdString();
        EXPECT_TRUE(dialogos->respuestas.empty());
        QFile::remove(Ruta(nombre));
    }
}

// A link at the database's journal name is named as a link, as a FIFO there is, and nothing is
// written where it leads; a folder at its shared memory's name, which SQLite never opens for a
// database in rollback mode, stops nothing.
TEST_F(RecuperacionInicio, LoQueHayJuntoALaBaseSeNombraComoEs) {
    Base(Ruta(ArchivoBaseDatos), "200101", 1);
    const QString diario = Ruta(ArchivoBaseDatos) + "-journal";
    ASSERT_TRUE(QFile::link(Ruta("fuera"), diario));
    EXPECT_FALSE(Iniciar());
    EXPECT_TRUE(Texto().contains(QStringLiteral("a su lado, bdPluva.mdb-journal, el nombre de su diario de cambios, es un "
                                                "enlace simbólico y no un archivo. Quítelo de esa carpeta e intente nuevamente.")))
        << Texto().toStdString();
    EXPECT_FALSE(Texto().contains(QStringLiteral("no existe, es una carpeta o no hay permiso"))) << Texto().toStdString();
    EXPECT_FALSE(NombreOcupado(Ruta("fuera")));
    EXPECT_TRUE(dialogos->respuestas.empty());
    ASSERT_TRUE(QFile::remove(diario));

    ASSERT_TRUE(QDir().mkpath(Ruta(ArchivoBaseDatos) + "-shm"));
    dialogos->registro.clear();
    escritorio->terminado = false;
    EXPECT_TRUE(Iniciar()) << Texto().toStdString();
    EXPECT_TRUE(dialogos->registro.empty()) << Texto().toStdString();
    EXPECT_EQ(Filas(Ruta(ArchivoBaseDatos)), 1);
}

// A first start in a new folder makes the new database without a question.
TEST_F(RecuperacionInicio, LaPrimeraVezSeCreaSinPreguntar) {
    EXPECT_TRUE(Iniciar());
    EXPECT_TRUE(dialogos->registro.empty()) << Texto().toStdString();
    EXPECT_EQ(Filas(Ruta(ArchivoBaseDatos)), 0);
}

// ---- no facility database

// An empty file and a database of foreign tables in bdPluva.mdb are taken as a damaged
// database: the exit copy is offered (and restored), or, without one, a Back Up.
TEST_F(RecuperacionInicio, UnArchivoQueNoEsDelEstablecimientoSeTomaComoDanado) {
    struct Caso {
        const char* nombre;
        std::function<void(const QString&)> hacer;
    };
    const std::vector<Caso> casos = {
        {"vacío", [](const QString& r) { Escribir(r, {}); }},
        {"tablas ajenas",
         [](const QString& r) {
             Conexion c(r, Conexion::Modo::Crear);
             c.Ejecutar("CREATE TABLE Ajena (a)");
         }},
    };
    for (const Caso& caso : casos) {
        for (const bool conCopia : {true, false}) {
            SCOPED_TRACE(std::string(caso.nombre) + (conCopia ? " with an exit copy" : " without one"));
            QFile::remove(Ruta(ArchivoBaseDatos));
            QFile::remove(Ruta(ArchivoRespaldo));
            QDir(Ruta("Seguridad")).removeRecursively();
            dialogos->registro.clear();
            escritorio->terminado = false;
            caso.hacer(Ruta(ArchivoBaseDatos));
            const QByteArray huella = HuellaArchivo(Ruta(ArchivoBaseDatos));
            if (conCopia) {
                Base(Ruta(ArchivoRespaldo), "200101", 6);
                dialogos->Si().Si();
            } else {
                dialogos->No();
            }
            EXPECT_FALSE(Iniciar());
            EXPECT_TRUE(escritorio->terminado);
            if (conCopia) {
                EXPECT_EQ(Filas(Ruta(ArchivoBaseDatos)), 6) << Texto().toStdString();
                ASSERT_EQ(EnSeguridad().size(), 1);
                EXPECT_EQ(HuellaArchivo(Ruta("Seguridad/" + EnSeguridad().front())), huella);
            } else {
                ASSERT_FALSE(dialogos->registro.empty());
                EXPECT_TRUE(dialogos->registro.front().texto.endsWith(kOfrecer)) << Texto().toStdString();
                EXPECT_EQ(HuellaArchivo(Ruta(ArchivoBaseDatos)), huella);
            }
            EXPECT_FALSE(Texto().contains(QStringLiteral("ACError")));
            EXPECT_TRUE(dialogos->respuestas.empty());
        }
    }
}

// A link that leads nowhere in bdPluva.mdb: no database is made through it (outside the
// folder); the start offers the way back, and a restored Back Up takes the name as a file.
TEST_F(RecuperacionInicio, UnEnlaceSinDestinoNoCreaLaBaseFuera) {
    QTemporaryDir fuera;
    ASSERT_TRUE(fuera.isValid());
    const QString destino = QDir(fuera.path()).filePath("pluva.mdb");
    ASSERT_TRUE(QFile::link(destino, Ruta(ArchivoBaseDatos)));
    dialogos->No();
    EXPECT_FALSE(Iniciar());
    ASSERT_FALSE(dialogos->registro.empty());
    EXPECT_TRUE(dialogos->registro.front().texto.endsWith(kOfrecer)) << Texto().toStdString();
    EXPECT_FALSE(QFileInfo::exists(destino));
    EXPECT_TRUE(QFileInfo(Ruta(ArchivoBaseDatos)).isSymLink());
    EXPECT_THROW(CrearBaseDatosNueva(Ruta(ArchivoBaseDatos)), ErrorBaseDatos);
    EXPECT_FALSE(QFileInfo::exists(destino));

    const QString respaldo = Ruta("respaldo.plv");
    Base(respaldo, "200101", 2);
    dialogos->registro.clear();
    dialogos->Si().Responder(respaldo).Si().Si();
    EXPECT_FALSE(Iniciar());
    EXPECT_TRUE(dialogos->Ultimo().startsWith(kExito)) << Texto().toStdString();
    EXPECT_FALSE(QFileInfo(Ruta(ArchivoBaseDatos)).isSymLink());
    EXPECT_EQ(Filas(Ruta(ArchivoBaseDatos)), 2);
    EXPECT_FALSE(QFileInfo::exists(destino));
    EXPECT_TRUE(QDir(fuera.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// ---- whose Back Up

// The summary names the Back Up's facility. Where this facility's code can still be read (a
// safety copy), another facility's Back Up is asked about (No by default), and the damaged
// database kept carries this facility's code.
TEST_F(RecuperacionInicio, ElBackUpDeOtroEstablecimientoSePregunta) {
    QDir().mkpath(Ruta("Seguridad"));
    Base(Ruta("Seguridad/2026-12-01_08-00_ES-200101_AntesActualizar.plv"), "200101", 1);
    const QString otro = Ruta("otro.plv");
    Base(otro, "50200", 5, QStringLiteral("HOSPITAL DEL NORTE"));
    Danada();
    const QByteArray danada = HuellaArchivo(Ruta(ArchivoBaseDatos));
    const QString pregunta =
        QStringLiteral("El Back Up que intenta abrir pertenece a otro establecimiento de salud (código 50200); el código de "
                       "este establecimiento es 200101.");
    // No to the other facility's data, then no other Back Up.
    dialogos->Si().Responder(otro).No().No();
    EXPECT_FALSE(Iniciar());
    EXPECT_TRUE(Texto().contains(QStringLiteral("Establecimiento de salud: 50200 - HOSPITAL DEL NORTE\n"))) << Texto().toStdString();
    bool preguntado = false;
    for (const MensajeRegistrado& m : dialogos->registro)
        if (m.texto.startsWith(pregunta)) preguntado = m.noPorDefecto;
    EXPECT_TRUE(preguntado) << Texto().toStdString();
    EXPECT_EQ(HuellaArchivo(Ruta(ArchivoBaseDatos)), danada);
    EXPECT_TRUE(CopiasEnCurso().isEmpty());

    // Yes: restored, the damaged database kept under this facility's code.
    dialogos->registro.clear();
    escritorio->terminado = false;
    dialogos->Si().Responder(otro).Si().Si().Si();
    EXPECT_FALSE(Iniciar());
    EXPECT_TRUE(dialogos->Ultimo().startsWith(kExito)) << Texto().toStdString();
    EXPECT_EQ(Filas(Ruta(ArchivoBaseDatos)), 5);
    EXPECT_EQ(HuellaArchivo(Ruta("Seguridad/2026-12-14_10-00_ES-200101_bdDañada.mdb")), danada);
}

// ---- nothing read at start waits

// A FIFO at each name the start reads, a file's or a journal's beside it: the start never waits
// on it (the FIFO is let go from the other end after its watch, and the case fails), and where the
// file was to be used the user reads what lies there.
TEST_F(RecuperacionInicio, NadaDeLoQueSeLeeAlIniciarEsperaEnUnaFifo) {
    struct Caso {
        const char* nombre;
        std::function<QString()> preparar;  // where the FIFO goes
        std::function<void(DialogosGuion&)> responder;
        bool motivo;  // the user reads that a FIFO lies there
    };
    const QString respaldo = Ruta("respaldo.plv");
    const std::vector<Caso> casos = {
        {"el diario de la copia de salida",
         [this] {
             Danada();
             Base(Ruta(ArchivoRespaldo), "200101", 2);
             return Ruta(ArchivoRespaldo) + "-journal";
         },
         [](DialogosGuion& d) { d.Si().Si().No(); }, true},
        {"la copia de salida",
         [this] {
             Danada();
             return Ruta(ArchivoRespaldo);
         },
         [](DialogosGuion& d) { d.Si().Si().No(); }, true},
        {"el diario de la base de datos",
         [this] {
             Base(Ruta(ArchivoBaseDatos), "200101", 1);
             return Ruta(ArchivoBaseDatos) + "-journal";
         },
         [](DialogosGuion&) {}, true},
        {"el diario de la copia de seguridad más reciente",
         [this] {
             QDir().mkpath(Ruta("Seguridad"));
             Base(Ruta("Seguridad/2026-12-01_08-00_ES-200101_bdSeg.plv"), "200101", 1);
             return Ruta("Seguridad/2026-12-01_08-00_ES-200101_bdSeg.plv-journal");
         },
         [](DialogosGuion& d) { d.No().No(); }, false},
        {"el diario de una copia de salida rechazada",
         [this] {
             Danada();
             Base(Ruta("bdRespaldo_Rechazado_2026-12-01_08-00-00.mdb"), "200101", 1);
             return Ruta("bdRespaldo_Rechazado_2026-12-01_08-00-00.mdb-wal");
         },
         [](DialogosGuion& d) { d.No(); }, false},
        {"el diario del Back Up elegido",
         [this, respaldo] {
             Danada();
             Base(respaldo, "200101", 2);
             return respaldo + "-wal";
         },
         [respaldo](DialogosGuion& d) { d.Si().Responder(respaldo).No(); }, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        for (const QString& nombre : QDir(carpeta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            QFileInfo f(QDir(carpeta.path()).filePath(nombre));
            if (f.isDir() && !f.isSymLink()) {
                QDir(f.filePath()).removeRecursively();
            } else {
                QFile::remove(f.filePath());
            }
        }
        dialogos->registro.clear();
        dialogos->respuestas.clear();
        escritorio->terminado = false;
        const QString lugar = caso.preparar();
        FifoVigilada fifo(lugar);
        ASSERT_TRUE(fifo.Creada());
        caso.responder(*dialogos);
        EXPECT_FALSE(Iniciar());
        EXPECT_FALSE(fifo.Esperada()) << "the start waited on the FIFO";
        if (caso.motivo) {
            EXPECT_TRUE(Texto().contains(QStringLiteral("tubería (FIFO)"))) << Texto().toStdString();
        }
        EXPECT_FALSE(Texto().contains(QStringLiteral("ACError"))) << Texto().toStdString();
        EXPECT_TRUE(dialogos->respuestas.empty()) << Texto().toStdString();
        LiberarConexion();
    }
}

// A file with the facility's first table alone, with that table as a virtual table, or the
// facility's file without one of its tables: none is a facility database, and each takes the
// damaged road (the exit copy offered and restored) instead of a login that can only say "ACError".
TEST_F(RecuperacionInicio, UnaBaseSinLasTablasDelEstablecimientoSeTomaComoDanada) {
    struct Caso {
        const char* nombre;
        std::function<void(const QString&)> hacer;
    };
    const std::vector<Caso> casos = {
        {"solo TblAdministrativos",
         [](const QString& r) {
             Conexion c(r, Conexion::Modo::Crear);
             c.Ejecutar("CREATE TABLE TblAdministrativos (AdmCod TEXT)");
         }},
        {"TblAdministrativos virtual",
         [](const QString& r) {
             Base(r, "200101", 0);
             Conexion c(r);
             c.Ejecutar("DROP TABLE TblAdministrativos");
             c.Ejecutar("CREATE VIRTUAL TABLE TblAdministrativos USING fts5(AdmCod)");
         }},
        {"sin TblMovimiento",
         [](const QString& r) {
             Base(r, "200101", 0);
             Conexion c(r);
             c.Ejecutar("DROP TABLE TblMovimiento");
         }},
        {"sin TblUsuarios",
         [](const QString& r) {
             Base(r, "200101", 0);
             Conexion c(r);
             c.Ejecutar("DROP TABLE TblUsuarios");
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QFile::remove(Ruta(ArchivoBaseDatos));
        QDir(Ruta("Seguridad")).removeRecursively();
        dialogos->registro.clear();
        escritorio->terminado = false;
        caso.hacer(Ruta(ArchivoBaseDatos));
        Base(Ruta(ArchivoRespaldo), "200101", 5);
        dialogos->Si().Si();
        EXPECT_FALSE(Iniciar());
        EXPECT_TRUE(escritorio->terminado);
        EXPECT_EQ(Filas(Ruta(ArchivoBaseDatos)), 5) << Texto().toStdString();
        EXPECT_FALSE(Texto().contains(QStringLiteral("ACError")));
        EXPECT_TRUE(dialogos->respuestas.empty()) << Texto().toStdString();
    }
}
// ---- a Back Up that cannot be brought in

// The Back Up chosen at start cannot be copied into the program folder (a full disk, a file
// changed while it was copied, one too large, a disk that fails): the user reads why and that
// it was not looked at, never that it is damaged, and may choose another; nothing is left, the
// database stays as it was.
class RespaldoSinTraerAlIniciar : public RecuperacionInicio, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        QuitarFallaTraida();
        RecuperacionInicio::TearDown();
    }
};

TEST_P(RespaldoSinTraerAlIniciar, SeDiceElMotivoYNoQueEsteDanado) {
    const FallaTraida& falla = FallasTraida()[GetParam()];
    Danada();
    const QByteArray danada = HuellaArchivo(Ruta(ArchivoBaseDatos));
    const QString ruta = Ruta("respaldo.plv");
    Base(ruta, "200101", 3);
    const QString elegido = falla.preparar(ruta);
    const QStringList antes = ArchivosCarpeta(CarpetaPrograma());
    // The Back Up offered and chosen; another one declined.
    dialogos->Si().Responder(elegido).No();
    EXPECT_FALSE(Iniciar());
    ASSERT_EQ(dialogos->registro.size(), 4u) << Texto().toStdString();
    EXPECT_EQ(dialogos->registro[1].tipo, TipoMensaje::Critico);
    EsperarMensajeNoTraido(dialogos->registro[1].texto,
                           QStringLiteral("El Back Up no fue revisado: no se pudo copiar a la carpeta del programa."),
                           QStringLiteral("respaldo.plv"), falla);
    EXPECT_EQ(dialogos->registro[2].texto, QStringLiteral("¿Desea elegir otro Back Up del Sistema PLUVA (archivo .plv)?"));
    EXPECT_TRUE(dialogos->Ultimo().startsWith(kFin));
    EXPECT_TRUE(escritorio->terminado);
    EXPECT_EQ(HuellaArchivo(Ruta(ArchivoBaseDatos)), danada);
    EXPECT_EQ(ArchivosCarpeta(CarpetaPrograma()), antes);
    EXPECT_TRUE(CopiasEnCurso().isEmpty());
    EXPECT_TRUE(dialogos->respuestas.empty());
}

INSTANTIATE_TEST_SUITE_P(Fallas, RespaldoSinTraerAlIniciar, ::testing::Range(0, static_cast<int>(FallasTraida().size())));

}  // namespace
}  // namespace pluva::prueba
