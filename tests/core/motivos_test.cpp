// The reasons a file cannot be used reach the user in Spanish: the system's and SQLite's own
// texts never do, and a file of the program folder is named, not given by its full path.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/ajustes.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/motivos.h"
#include "core/otras_copias.h"
#include "core/rutas.h"
#include "support/ajustes_prueba.h"
#include "support/archivos_prueba.h"
#include "support/base_prueba.h"
#include "support/textos_espanol.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

// CarpetaPrueba supplies a temporary folder, and setting it as the program folder makes files
// inside it read as "(carpeta del programa)".
class Motivos : public CarpetaPrueba {
protected:
    void SetUp() override {
        CarpetaPrueba::SetUp();
        FijarCarpetaPrograma(carpeta.path());
    }
    void TearDown() override {
        // The shared connection and the copy announcement made by a test are released before the
        // base teardown runs.
        LiberarConexion();
        RetirarCopia();
        CarpetaPrueba::TearDown();
    }
    // What the user reads when `ruta` is opened in `modo`; "" when it opened.
    static QString AlAbrir(const QString& ruta, Conexion::Modo modo) {
        // The connection is opened and closed within the try scope. The user-facing message of the
        // thrown ErrorBaseDatos is returned, and an empty string is returned when the open
        // succeeded.
        try {
            Conexion c(ruta, modo);
        } catch (const ErrorBaseDatos& e) {
            return e.Mensaje();
        }
        return QString();
    }
};

// Extended SQLite codes such as SQLITE_CANTOPEN_ISDIR, SQLITE_BUSY_SNAPSHOT and
// SQLITE_CONSTRAINT_UNIQUE get texts of their own or of their base code. An errno with no text of
// its own (EXDEV), or a plain SQLITE_ERROR, falls back to a general sentence that carries the
// number.
TEST(MotivosTabla, CadaMotivoDelSistemaYDeSqliteSeDiceEnEspanol) {
    struct Caso {
        const char* nombre;
        QString motivo;
        const char* dice;
    };
    const Caso casos[] = {
        {"EACCES", MotivoSistema(EACCES), "no tiene permiso"},
        {"EPERM", MotivoSistema(EPERM), "no tiene permiso"},
        {"EISDIR", MotivoSistema(EISDIR), "hay una carpeta"},
        {"ENOENT", MotivoSistema(ENOENT), "no existe"},
        {"ENOTDIR", MotivoSistema(ENOTDIR), "no una carpeta"},
        {"ENOSPC", MotivoSistema(ENOSPC), "disco está lleno"},
        {"EROFS", MotivoSistema(EROFS), "solo lectura"},
        {"EBUSY", MotivoSistema(EBUSY), "otro programa lo tiene en uso"},
        {"EAGAIN", MotivoSistema(EAGAIN), "otro programa lo tiene en uso"},
        {"EIO", MotivoSistema(EIO), "no se pudo leer o escribir"},
        {"EMFILE", MotivoSistema(EMFILE), "demasiados archivos abiertos"},
        {"otro errno", MotivoSistema(EXDEV), "el sistema no permitió usar el archivo (código"},
        {"SQLITE_CANTOPEN", MotivoSqlite(SQLITE_CANTOPEN), "no se pudo abrir el archivo"},
        {"SQLITE_CANTOPEN_ISDIR", MotivoSqlite(SQLITE_CANTOPEN_ISDIR), "hay una carpeta"},
        {"SQLITE_NOTADB", MotivoSqlite(SQLITE_NOTADB), "no es una base de datos"},
        {"SQLITE_CORRUPT", MotivoSqlite(SQLITE_CORRUPT), "está dañado"},
        {"SQLITE_CORRUPT_INDEX", MotivoSqlite(SQLITE_CORRUPT_INDEX), "está dañado"},
        {"SQLITE_BUSY", MotivoSqlite(SQLITE_BUSY), "lo está usando"},
        {"SQLITE_BUSY_SNAPSHOT", MotivoSqlite(SQLITE_BUSY_SNAPSHOT), "lo está usando"},
        {"SQLITE_LOCKED", MotivoSqlite(SQLITE_LOCKED), "lo está usando"},
        {"SQLITE_FULL", MotivoSqlite(SQLITE_FULL), "disco está lleno"},
        {"SQLITE_READONLY", MotivoSqlite(SQLITE_READONLY), "solo lectura"},
        {"SQLITE_READONLY_DBMOVED", MotivoSqlite(SQLITE_READONLY_DBMOVED), "fue movido o eliminado"},
        {"SQLITE_PERM", MotivoSqlite(SQLITE_PERM), "no tiene permiso"},
        {"SQLITE_IOERR_READ", MotivoSqlite(SQLITE_IOERR_READ), "no se pudo leer o escribir"},
        {"SQLITE_IOERR_SHORT_READ", MotivoSqlite(SQLITE_IOERR_SHORT_READ), "incompleto o dañado"},
        {"SQLITE_NOMEM", MotivoSqlite(SQLITE_NOMEM), "memoria suficiente"},
        {"SQLITE_CONSTRAINT", MotivoSqlite(SQLITE_CONSTRAINT_UNIQUE), "no cumplen una regla"},
        {"SQLITE_ERROR", MotivoSqlite(SQLITE_ERROR), "la base de datos no permitió la operación (código 1)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each reason must contain its Spanish phrase, and PalabraInglesa must find no English
        // word in it, signalled by an empty result.
        EXPECT_TRUE(c.motivo.contains(QString::fromUtf8(c.dice))) << c.motivo.toStdString();
        EXPECT_EQ(PalabraInglesa(c.motivo), QString()) << c.motivo.toStdString();
    }
}

TEST_F(Motivos, UnArchivoSeNombraPorSuNombreYSuCarpeta) {
    QDir().mkpath(Ruta("Seguridad"));
    // A sibling of the program folder; cleanPath resolves the ".." so the expected text shows a
    // plain native path.
    const QString fuera = QDir::cleanPath(Ruta("..") + QStringLiteral("/otra"));
    // A file at the program folder's top level gets only "(carpeta del programa)". A file in a
    // subfolder names that subfolder, with native separators. A file outside the program folder
    // names the full native path of its folder.
    EXPECT_EQ(NombreParaUsuario(Ruta("bdPluva.mdb")), QStringLiteral("bdPluva.mdb (carpeta del programa)"));
    EXPECT_EQ(NombreParaUsuario(Ruta("Seguridad/copia.plv")),
              QStringLiteral("copia.plv (carpeta ") + QDir::toNativeSeparators(QStringLiteral("Seguridad")) +
                  QStringLiteral(" del programa)"));
    EXPECT_EQ(NombreParaUsuario(fuera + QStringLiteral("/x.plv")),
              QStringLiteral("x.plv (carpeta ") + QDir::toNativeSeparators(fuera) + QLatin1Char(')'));
}

// Opening the facility database where it cannot be opened: the user reads why, in Spanish,
// with the file's name and not the program folder's full path.
TEST_F(Motivos, NoAbrirLaBaseDiceElMotivoEnEspanol) {
    const QString base = Ruta("bdPluva.mdb");
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        Conexion::Modo modo;
        const char* dice;
    };
    // Each case prepares the disk, opens bdPluva.mdb in a mode and gives the Spanish phrase the
    // user must read.
    const Caso casos[] = {
        {"a folder in its place", [&] { QDir().mkpath(base); }, Conexion::Modo::LecturaEscritura, "hay una carpeta"},
        {"a folder, read only", [&] { QDir().mkpath(base); }, Conexion::Modo::SoloLectura, "hay una carpeta"},
        {"a folder, to be made", [&] { QDir().mkpath(base); }, Conexion::Modo::Crear, "hay una carpeta"},
        {"missing", [] {}, Conexion::Modo::LecturaEscritura, "no existe"},
        {"missing, read only", [] {}, Conexion::Modo::SoloLectura, "no existe"},
        {"its folder is a file", [&] {
             // A file named Informes stands where a folder is needed, so opening
             // Informes/bdPluva.mdb gets the "not a folder" reason.
             QFile f(Ruta("Informes"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         }, Conexion::Modo::Crear, "no una carpeta"},
        {"not a database", [&] {
             QFile f(base);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // 4096 bytes of 'x' are not a SQLite file, so opening it yields the "not a valid
             // database" reason.
             f.write(QByteArray(4096, 'x'));
         }, Conexion::Modo::LecturaEscritura, "no es una base de datos válida"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A folder or file left at either path by the previous case is removed first, so each case
        // sees only its own preparation.
        QDir(base).removeRecursively();
        QFile::remove(base);
        QFile::remove(Ruta("Informes"));
        c.preparar();
        // Only the Informes case opens the file inside that folder. Its message still contains
        // "bdPluva.mdb (carpeta" because the subfolder form names the folder after it.
        const QString ruta = QString::fromUtf8(c.nombre) == QLatin1String("its folder is a file")
                                 ? Ruta("Informes/bdPluva.mdb")
                                 : base;
        const QString texto = AlAbrir(ruta, c.modo);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.dice))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("bdPluva.mdb (carpeta"))) << texto.toStdString();
        EXPECT_EQ(PalabraInglesa(texto), QString()) << texto.toStdString();
        // The temporary folder's full path must never reach the user.
        EXPECT_FALSE(texto.contains(carpeta.path())) << texto.toStdString();
    }
}

// A write SQLite refuses reads in Spanish too (its own text stays out of the message).
TEST_F(Motivos, UnaFallaAlEscribirSeDiceEnEspanol) {
    Conexion c(Ruta("bdPluva.mdb"), Conexion::Modo::Crear);
    c.Ejecutar(QStringLiteral("CREATE TABLE T (a INTEGER PRIMARY KEY)"));
    c.Ejecutar(QStringLiteral("INSERT INTO T VALUES (1)"));
    try {
        // The second insert repeats the primary key 1, so it must throw. Masking the code with
        // 0xff reduces the extended code to SQLITE_CONSTRAINT.
        c.Ejecutar(QStringLiteral("INSERT INTO T VALUES (1)"));
        FAIL() << "the duplicate went in";
    } catch (const ErrorBaseDatos& e) {
        EXPECT_EQ((e.Codigo() & 0xff), SQLITE_CONSTRAINT);
        EXPECT_EQ(e.Mensaje(), QStringLiteral("No se pudo completar la operación en la base de datos bdPluva.mdb "
                                              "(carpeta del programa): los datos no cumplen una regla de la base de "
                                              "datos."));
    }
}

// The reports-only warning of a copy that cannot write its lock file (here a folder in its
// place, which no user can open for writing) says why in Spanish and which user to type.
TEST_F(Motivos, ElAvisoDeSoloReportesDiceElMotivoYElUsuario) {
    // The reports-mode user and password are saved as settings. Any lock file is then removed and
    // a folder is made at its path, so announcing this copy cannot write it and the copy becomes
    // consult-only.
    BaseConFilas(Ruta("bdPluva.mdb"), 3, "x");
    EscribirAjuste(QStringLiteral("ModoReportes/Usuario"), QStringLiteral("LECTOR"));
    EscribirAjuste(QStringLiteral("ModoReportes/Clave"), QStringLiteral("SECRETA"));
    RetirarCopia();
    QFile::remove(RutaPrograma(ArchivoCopiasAbiertas));
    ASSERT_TRUE(QDir().mkpath(RutaPrograma(ArchivoCopiasAbiertas)));
    AnunciarCopia(0);
    ASSERT_TRUE(CopiaSoloConsulta());
    // The warning must name the lock file and its reason and give the reports user, but never the
    // saved password.
    const QString aviso = MotivoCopiaSoloConsulta();
    EXPECT_TRUE(aviso.contains(QStringLiteral("bdPluva.lck (carpeta del programa): en su lugar hay una carpeta")))
        << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("modo REPORTES, con el usuario LECTOR"))) << aviso.toStdString();
    EXPECT_FALSE(aviso.contains(QStringLiteral("SECRETA")));
    EXPECT_EQ(PalabraInglesa(aviso), QString()) << aviso.toStdString();
    EXPECT_FALSE(aviso.contains(carpeta.path())) << aviso.toStdString();
}

} // namespace
