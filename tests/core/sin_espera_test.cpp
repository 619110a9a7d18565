// Whatever lies at the name of a file the program did not make (a FIFO, a socket, a device), or
// at the name of a journal beside it, opening it never waits: it is refused at once, and the
// user reads what it is. A FIFO put at a chosen file's name after it was looked at (the swap
// race) is refused on the descriptor the copy opened.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <unistd.h>

#include "core/ajustes.h"
#include "core/archivos.h"
#include "core/archivos_ajenos.h"
#include "core/comprobacion.h"
#include "core/conexion.h"
#include "core/motivos.h"
#include "core/rutas.h"
#include "support/archivos_prueba.h"
#include "support/base_prueba.h"

namespace pluva::prueba {
namespace {

// How long a refusal may take: it is at once, well under the watch of the FIFO.
constexpr qint64 kMsRechazo = 5000;

struct CasoConexion {
    const char* nombre;
    const char* sufijo;  // where the FIFO lies: the file itself or one of its journals' names
    Conexion::Modo modo;
    bool wal = false;  // the database in write-ahead mode: SQLite opens the shared memory file only then
};

class ConexionSinEspera : public CarpetaPrueba, public ::testing::WithParamInterface<CasoConexion> {};

TEST_P(ConexionSinEspera, UnaFifoSeRechazaAlInstanteConSuMotivo) {
    const CasoConexion caso = GetParam();
    SCOPED_TRACE(caso.nombre);
    const QString ruta = Ruta("base.db");
    if (QByteArray(caso.sufijo).size() > 0) BaseConFilas(ruta, 10, "x");
    if (caso.wal) Conexion(ruta).Escalar("PRAGMA journal_mode = WAL");
    FifoVigilada fifo(ruta + QString::fromLatin1(caso.sufijo));
    ASSERT_TRUE(fifo.Creada());
    QElapsedTimer reloj;
    reloj.start();
    QString mensaje;
    try {
        Conexion c(ruta, caso.modo);
        c.Escalar("SELECT count(*) FROM T");
    } catch (const ErrorBaseDatos& e) {
        mensaje = e.Mensaje();
    }
    EXPECT_FALSE(fifo.Esperada());
    EXPECT_LT(reloj.elapsed(), kMsRechazo);
    EXPECT_TRUE(mensaje.contains(QStringLiteral("es una tubería (FIFO)"))) << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(QStringLiteral("base.db"))) << mensaje.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ConexionSinEspera,
    ::testing::Values(CasoConexion{"el archivo, solo lectura", "", Conexion::Modo::SoloLectura},
                      CasoConexion{"el archivo, lectura y escritura", "", Conexion::Modo::LecturaEscritura},
                      CasoConexion{"el diario, solo lectura", "-journal", Conexion::Modo::SoloLectura},
                      CasoConexion{"el diario, lectura y escritura", "-journal", Conexion::Modo::LecturaEscritura},
                      CasoConexion{"el registro WAL", "-wal", Conexion::Modo::LecturaEscritura},
                      CasoConexion{"la memoria compartida", "-shm", Conexion::Modo::LecturaEscritura, true}));

// A FIFO put at a database's (or a journal's) name between the program's look and SQLite's own
// open: SQLite's open fails at once instead of waiting.
TEST_F(CarpetaPrueba, LaAperturaDeSqliteNoEsperaEnUnaFifo) {
    InstalarAperturaSinEspera();
    BaseConFilas(Ruta("viva.db"), 10, "x");
    for (const char* nombre : {"fifo.db", "viva.db-journal"}) {
        SCOPED_TRACE(nombre);
        FifoVigilada fifo(Ruta(nombre));
        ASSERT_TRUE(fifo.Creada());
        sqlite3* db = nullptr;
        const QByteArray ruta = QFile::encodeName(Ruta(QString::fromLatin1(nombre).remove("-journal")));
        int rc = sqlite3_open_v2(ruta.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        EXPECT_FALSE(fifo.Esperada());
        if (QByteArray(nombre) == "fifo.db") {
            EXPECT_NE(rc, SQLITE_OK);
        }
    }
}

// The journal test of a file from outside reads without waiting: a FIFO holds no changes.
TEST_F(CarpetaPrueba, ElDiarioPendienteNoEsperaEnUnaFifo) {
    BaseConFilas(Ruta("elegido.db"), 10, "x");
    for (const char* sufijo : {"-journal", "-wal"}) {
        FifoVigilada fifo(Ruta("elegido.db") + QLatin1String(sufijo));
        ASSERT_TRUE(fifo.Creada());
        EXPECT_FALSE(TieneDiarioPendiente(Ruta("elegido.db")));
        EXPECT_FALSE(fifo.Esperada()) << sufijo;
        EXPECT_TRUE(MotivoArchivoNoComun(Ruta("elegido.db")).contains(QStringLiteral("una tubería (FIFO) y no un archivo")));
    }
}

// What is no plain file, at the file's name or a journal's, is named in what the user reads.
TEST_F(CarpetaPrueba, ElMotivoNombraLoQueHayEnLugarDelArchivo) {
    const QString ruta = Ruta("elegido.plv");
    EXPECT_TRUE(MotivoArchivoNoComun(ruta).isEmpty());  // nothing there yet
    BaseConFilas(ruta, 1, "x");
    EXPECT_TRUE(MotivoArchivoNoComun(ruta).isEmpty());
    ASSERT_TRUE(QDir().mkpath(ruta + "-wal"));
    EXPECT_EQ(MotivoArchivoNoComun(ruta),
              QStringLiteral("El archivo ") + NombreParaUsuario(ruta) +
                  QStringLiteral(" no se puede usar: a su lado, elegido.plv-wal, el nombre de su diario de cambios, es una "
                                 "carpeta y no un archivo. Quítelo de esa carpeta e intente nuevamente."));
    EXPECT_TRUE(MotivoArchivoNoComun(ruta, false).isEmpty());
    // A socket in the file's place.
    const QString socket = Ruta("s.plv");
    const int s = EnchufeEn(socket);
    ASSERT_GE(s, 0);
    EXPECT_TRUE(MotivoArchivoNoComun(socket).contains(QStringLiteral("no se puede usar: es un socket, no un archivo.")));
    QString motivo;
    EXPECT_LT(AbrirArchivoComun(socket, O_RDONLY, &motivo), 0);
    ::close(s);
    // A device.
    EXPECT_LT(AbrirArchivoComun(QStringLiteral("/dev/zero"), O_RDONLY, &motivo), 0);
    EXPECT_EQ(motivo, QStringLiteral("es un dispositivo, no un archivo"));
}

// A link at a journal's name is named as a link (SQLite would write the journal where it
// leads), whether it leads to a file or nowhere, and another name of a file (a hard link) as
// one (SQLite would write into that file); a folder at the shared memory's name stops only a
// database SQLite opens it for: one in write-ahead mode, or with a log beside it. Nothing is
// written where a link leads or into the file a second name is of, that name stays, and the
// database opens where nothing stops it.
TEST_F(CarpetaPrueba, LoQueHayJuntoALaBaseSeNombraSoloDondeSqliteLoUsa) {
    const QString ruta = Ruta("elegido.plv");
    const QString fuera = Ruta("fuera.txt");
    struct Caso {
        const char* nombre;
        bool wal;          // the database in write-ahead mode
        const char* sufijo;
        std::function<void(const QString&)> hacer;
        QString clase;  // "" when it stops nothing
    };
    const auto escribirFuera = [fuera] {
        QFile f(fuera);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("fuera");
    };
    const auto enlace = [fuera](const QString& diario) {
        ASSERT_TRUE(QFile::link(fuera, diario));
    };
    const auto otroNombre = [&](const QString& diario) {
        escribirFuera();
        ASSERT_EQ(::link(QFile::encodeName(fuera).constData(), QFile::encodeName(diario).constData()), 0);
    };
    const auto hacerCarpeta = [](const QString& diario) { ASSERT_TRUE(QDir().mkpath(diario)); };
    const QString simbolico = QStringLiteral("un enlace simbólico y no un archivo");
    const Caso casos[] = {
        {"a link that leads nowhere at -journal", false, "-journal", enlace, simbolico},
        {"a link to a file at -journal", false, "-journal",
         [&](const QString& diario) {
             escribirFuera();
             enlace(diario);
         },
         simbolico},
        {"a link at -wal", false, "-wal", enlace, simbolico},
        {"a link at -shm of a database in write-ahead mode", true, "-shm", enlace, simbolico},
        {"a hard link at -journal", false, "-journal", otroNombre, kOtroNombre},
        {"a hard link at -wal", false, "-wal", otroNombre, kOtroNombre},
        {"a hard link at -shm of a database in write-ahead mode", true, "-shm", otroNombre, kOtroNombre},
        {"a folder at -shm in rollback mode", false, "-shm", hacerCarpeta, ""},
        {"a folder at -shm in write-ahead mode", true, "-shm", hacerCarpeta, QStringLiteral("una carpeta y no un archivo")},
        {"a folder at -shm in rollback mode with a log beside it", false, "-shm",
         [&](const QString& diario) {
             hacerCarpeta(diario);
             QFile f(ruta + "-wal");
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         QStringLiteral("una carpeta y no un archivo")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const QString& nombre : QDir(carpeta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            const QFileInfo f(QDir(carpeta.path()).filePath(nombre));
            if (f.isDir() && !f.isSymLink()) QDir(f.filePath()).removeRecursively();
            else QFile::remove(f.filePath());
        }
        BaseConFilas(ruta, 1, "x");
        if (c.wal) {
            Conexion db(ruta);
            db.Escalar("PRAGMA journal_mode = WAL");
        }
        const QString diario = ruta + QString::fromLatin1(c.sufijo);
        c.hacer(diario);
        const QByteArray huellaFuera = HuellaArchivo(fuera);
        const QString motivo = MotivoArchivoNoComun(ruta);
        if (!c.clase.isEmpty()) {
            EXPECT_EQ(motivo, QStringLiteral("El archivo ") + NombreParaUsuario(ruta) +
                                  QStringLiteral(" no se puede usar: a su lado, elegido.plv") + QString::fromLatin1(c.sufijo) +
                                  QStringLiteral(", el nombre de su diario de cambios, es ") + c.clase +
                                  QStringLiteral(". Quítelo de esa carpeta e intente nuevamente."));
            EXPECT_THROW(Conexion(ruta).Ejecutar("INSERT INTO T VALUES (2, 'y')"), ErrorBaseDatos);
            // Another name of a file is not cleared away as a journal either.
            if (c.clase == kOtroNombre) {
                EXPECT_FALSE(EliminarDiarios(ruta));
                EXPECT_TRUE(EsOtroNombre(diario));
            }
        } else {
            EXPECT_TRUE(motivo.isEmpty()) << motivo.toStdString();
            Conexion db(ruta);
            db.Ejecutar("INSERT INTO T VALUES (2, 'y')");
            EXPECT_EQ(db.Escalar("SELECT count(*) FROM T").toInt(), 2);
        }
        EXPECT_EQ(HuellaArchivo(fuera), huellaFuera);
    }
}

// A hard link put at a journal's name after the program looked (SQLite's own open meets it): the
// save fails, writing nothing into the file it is another name of. The database file itself may
// have other names (a folder restored by a tool that makes hard links): it opens and saves.
TEST_F(CarpetaPrueba, UnOtroNombreEnElDiarioNoSeEscribeNiCuandoSqliteLoEncuentra) {
    InstalarAperturaSinEspera();
    const QString ruta = Ruta("viva.db");
    const QString fuera = Ruta("fuera.bin");
    BaseConFilas(ruta, 10, "x");
    for (const char* sufijo : {"-journal", "-wal"}) {
        SCOPED_TRACE(sufijo);
        {
            QFile f(fuera);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(4096, '\0'));
        }
        const QByteArray huella = HuellaArchivo(fuera);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        if (QByteArray(sufijo) == "-wal") {
            ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
            // The log goes with the last connection: the next write opens it anew.
            sqlite3_close(db);
            ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        }
        const QString diario = ruta + QLatin1String(sufijo);
        ASSERT_FALSE(QFileInfo::exists(diario));
        ASSERT_EQ(::link(QFile::encodeName(fuera).constData(), QFile::encodeName(diario).constData()), 0);
        const int rc = sqlite3_exec(db, "INSERT INTO T VALUES (99, 'y')", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        EXPECT_NE(rc, SQLITE_OK);
        EXPECT_EQ(HuellaArchivo(fuera), huella);
        EXPECT_TRUE(EsOtroNombre(diario));
        ASSERT_EQ(::unlink(QFile::encodeName(diario).constData()), 0);
        EXPECT_EQ(FilasBase(ruta), 10);
    }
    // The database's own second name.
    ASSERT_EQ(::link(QFile::encodeName(ruta).constData(), QFile::encodeName(Ruta("otra.db")).constData()), 0);
    EXPECT_TRUE(MotivoArchivoNoComun(ruta).isEmpty());
    Conexion(ruta).Ejecutar("INSERT INTO T VALUES (100, 'z')");
    EXPECT_EQ(FilasBase(Ruta("otra.db")), 11);
}

// The swap race: the chosen file was a file when it was looked at, a FIFO when the copy opens
// it. The copy's own descriptor tells it; nothing is left in the folder.
TEST_F(CarpetaPrueba, UnaFifoEnLugarDelArchivoElegidoSeRechazaAlCopiarlo) {
    FifoVigilada fifo(Ruta("elegido.plv"));
    ASSERT_TRUE(fifo.Creada());
    CopiaTraida traida;
    QElapsedTimer reloj;
    reloj.start();
    const ResultadoCopia r = TraerArchivo(Ruta("elegido.plv"), Ruta(ArchivoBaseDatos), qint64(1) << 30, traida);
    EXPECT_FALSE(fifo.Esperada());
    EXPECT_LT(reloj.elapsed(), kMsRechazo);
    EXPECT_FALSE(r.correcto);
    EXPECT_EQ(r.error, QStringLiteral("No se pudo leer el archivo ") + NombreParaUsuario(Ruta("elegido.plv")) +
                           QStringLiteral(": es una tubería (FIFO), no un archivo."));
    EXPECT_FALSE(traida.Traida());
    EXPECT_EQ(QDir(Ruta("")).entryList({"*.tmp*"}, QDir::Files | QDir::Hidden), QStringList());
}

// A copy of a database in the write-ahead mode is marked as one with a rollback journal: once
// placed it opens with no log beside it, and none is left in the folder.
TEST_F(CarpetaPrueba, UnaCopiaTraidaEnModoWalQuedaConDiarioDeReversion) {
    const QString elegido = Ruta("elegido/wal.plv");
    ASSERT_TRUE(QDir().mkpath(Ruta("elegido")));
    BaseConFilas(elegido, 50, "x");
    {
        Conexion c(elegido);
        c.Escalar("PRAGMA journal_mode = WAL");
    }
    const auto modo = [](const QString& ruta) {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.read(20).mid(18, 2);
    };
    ASSERT_EQ(modo(elegido), QByteArray("\x02\x02", 2));
    CopiaTraida traida;
    const QString destino = Ruta(ArchivoBaseDatos);
    ASSERT_TRUE(TraerArchivo(elegido, destino, qint64(1) << 30, traida).correcto);
    EXPECT_EQ(modo(traida.Ruta()), QByteArray("\x01\x01", 2));
    const ResultadoCopia r = ColocarCopiaTraida(traida, destino);
    ASSERT_TRUE(r.correcto) << r.error.toStdString();
    EXPECT_EQ(modo(destino), QByteArray("\x01\x01", 2));
    {
        Conexion c(destino);
        EXPECT_EQ(c.Escalar("PRAGMA journal_mode").toString(), QStringLiteral("delete"));
        EXPECT_EQ(c.Escalar("SELECT count(*) FROM T").toInt(), 50);
    }
    EXPECT_EQ(QDir(Ruta("")).entryList({"*-wal", "*-shm", "*.tmp*"}, QDir::Files | QDir::Hidden), QStringList());
}

// A FIFO in the place of pluva.ini does not hold the start: the settings keep their defaults.
TEST_F(CarpetaPrueba, UnaFifoEnLugarDeLosAjustesNoDetieneElInicio) {
    FifoVigilada fifo(Ruta("pluva.ini"));
    ASSERT_TRUE(fifo.Creada());
    EXPECT_EQ(LeerAjuste(QStringLiteral("CuentaInstalacion/Clave"), QStringLiteral("POR")), QStringLiteral("POR"));
    EXPECT_FALSE(fifo.Esperada());
}

// The list of copies in progress is read at every start: a FIFO there holds nothing, and a copy
// that cannot read its list does not begin.
TEST_F(CarpetaPrueba, UnaFifoEnLugarDeLaListaDeCopiasNoDetieneNada) {
    FifoVigilada fifo(Ruta(ArchivoCopiasEnCurso));
    ASSERT_TRUE(fifo.Creada());
    EliminarCopiasInterrumpidas();
    BaseConFilas(Ruta("origen.db"), 10, "x");
    const ResultadoCopia r = CopiarBaseDatos(Ruta("origen.db"), Ruta("destino.db"));
    EXPECT_FALSE(r.correcto);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("No se comenzó la copia: no se pudo leer el archivo"))) << r.error.toStdString();
    EXPECT_FALSE(fifo.Esperada());
    EXPECT_FALSE(QFileInfo::exists(Ruta("destino.db")));
}

}  // namespace
}  // namespace pluva::prueba
