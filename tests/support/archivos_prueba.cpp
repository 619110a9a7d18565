/*
 * Builds files, databases and failures for tests of file handling. It takes SHA-256 fingerprints
 * and damages a database page or an index entry. It makes small or UTF-16 databases, FIFOs that
 * cannot hang a test, and bound Unix sockets. It also provides the table of ways bringing a file
 * into the program folder fails. Each FallaTraida's preparar installs a TraerArchivo hook, moves
 * or removes the file, or drops this thread's root file-permission capabilities. QuitarFallaTraida
 * must follow to undo it, and EsperarMensajeNoTraido checks the resulting message.
 */
#include "support/archivos_prueba.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>

#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/rutas.h"
#include "schema/esquema.h"

#include <chrono>
#include <fcntl.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <utility>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace pluva::prueba {

FifoVigilada::FifoVigilada(const QString& ruta, int segundos) : ruta_(ruta) {
    creada_ = ::mkfifo(QFile::encodeName(ruta).constData(), 0600) == 0;
    // When mkfifo fails no watcher thread starts, and the destructor does not unlink.
    if (!creada_) return;
    vigia_ = std::thread([this, segundos] {
        std::unique_lock<std::mutex> cierre(mutex_);
        // The predicate is true when the destructor ended it within the time, and then the watcher
        // does nothing.
        if (fin_.wait_for(cierre, std::chrono::seconds(segundos), [this] { return terminada_; })) return;
        // The road is still at it: its open (or read) is let go, again and again until the end.
        const QByteArray nombre = QFile::encodeName(ruta_);
        // wait_for releases the mutex while it sleeps, so the destructor can take it to set
        // terminada_ at any time.
        while (!fin_.wait_for(cierre, std::chrono::milliseconds(50), [this] { return terminada_; })) {
            // With O_NONBLOCK a write-only open fails (ENXIO) while no reader has the FIFO open,
            // so it retries every 50 ms. When a reader waits in open, this open completes it, the
            // written bytes end a blocked read, and closing gives later reads end of file.
            const int escritor = ::open(nombre.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (escritor < 0) continue;  // nobody reads it now
            esperada_ = true;
            const QByteArray basura(4096, 'x');
            [[maybe_unused]] const ssize_t n = ::write(escritor, basura.constData(), basura.size());
            ::close(escritor);
        }
    });
}

FifoVigilada::~FifoVigilada() {
    {
        const std::lock_guard<std::mutex> cierre(mutex_);
        // terminada_ is set under the mutex so the watcher cannot test it and then miss the
        // notification.
        terminada_ = true;
    }
    fin_.notify_all();
    // Joined before the FIFO is unlinked, so the watcher never reopens a removed path.
    if (vigia_.joinable()) vigia_.join();
    if (creada_) ::unlink(QFile::encodeName(ruta_).constData());
}

QByteArray HuellaArchivo(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // The whole file is read into memory before hashing.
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
    // With 10 pages of 4096 bytes the offset is 5 * 4096 = 20480, the sixth page.
    ASSERT_TRUE(f.seek((paginas / 2) * tamano));
    f.write(QByteArray(int(tamano), '\xff'));
}

void QuitarFilaDeIndice(Conexion& c) {
    // The index is made partial while the row goes in, then said to be whole.
    const QString columnas = QStringLiteral("(SelId, LotId, MovFch, MovEnt, MovPos, MovSal, MovNeg)");
    // Order matters: the index is made partial before the insert so the new row never enters it.
    // The stored SQL is then rewritten to the full form without any rebuild.
    c.Ejecutar(QStringLiteral("DROP INDEX IdxMovimientoSelLotFch"));
    c.Ejecutar(QStringLiteral("CREATE INDEX IdxMovimientoSelLotFch ON TblMovimiento ") + columnas +
               QStringLiteral(" WHERE MovId <> 987654"));
    c.Ejecutar(QStringLiteral("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovFch) VALUES (987654, 1, 1, 3, '2026-03-01')"));
    // SQLITE_DBCONFIG_DEFENSIVE is turned off because while it is on SQLite refuses writes to
    // sqlite_master even with writable_schema.
    sqlite3_db_config(c.Nativo(), SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    c.Ejecutar(QStringLiteral("PRAGMA writable_schema = ON"));
    c.Ejecutar(QStringLiteral("UPDATE sqlite_master SET sql = ?1 WHERE name = 'IdxMovimientoSelLotFch'"),
               {QStringLiteral("CREATE INDEX IdxMovimientoSelLotFch ON TblMovimiento ") + columnas});
    c.Ejecutar(QStringLiteral("PRAGMA writable_schema = OFF"));
}

void CrearBaseUtf16(const QString& ruta) {
    Conexion c(ruta, Conexion::Modo::Crear);
    c.Ejecutar(QStringLiteral("PRAGMA encoding = 'UTF-16le'"));
    CrearEsquema(c);
    // Sets AdmCod on every row of TblAdministrativos.
    c.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmCod = '20101'"));
}

void BaseConFilas(const QString& ruta, int filas, const QString& texto) {
    // Removing first makes Crear start from an empty file.
    QFile::remove(ruta);
    Conexion c(ruta, Conexion::Modo::Crear);
    c.EjecutarScript("CREATE TABLE T (Id INTEGER, Texto TEXT); CREATE INDEX IdxT ON T (Texto);");
    Transaccion t(c);
    // All rows go in one transaction. With filas 3 and texto "a" the rows are (1, "a1"), (2, "a2")
    // and (3, "a3").
    for (int i = 1; i <= filas; ++i) c.Ejecutar("INSERT INTO T VALUES (?1, ?2)", {i, texto + QString::number(i)});
    t.Confirmar();
}

int FilasBase(const QString& ruta) { return AbrirConexionArchivo(ruta)->Escalar("SELECT count(*) FROM T").toInt(); }

QStringList ArchivosCarpeta(const QString& carpeta) {
    QStringList r;
    const QDir base(carpeta);
    // Hidden and system entries and folders themselves are listed, so with a folder sub holding
    // a.db the list is "sub", "sub/a.db".
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) r << base.relativeFilePath(it.next());
    // Sorted so two listings of the same content compare equal whatever order the iterator gave.
    r.sort();
    return r;
}

int EnchufeEn(const QString& ruta) {
    const int enchufe = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_GE(enchufe, 0);
    if (enchufe < 0) return -1;
    // Zero-initialized, so copying the name without its terminator still leaves sun_path
    // NUL-terminated.
    sockaddr_un direccion{};
    direccion.sun_family = AF_UNIX;
    const QByteArray nombre = QFile::encodeName(ruta);
    EXPECT_LT(nombre.size(), int(sizeof(direccion.sun_path)));
    // A name that fills sun_path exactly is refused, keeping one byte for that terminator.
    if (nombre.size() >= int(sizeof(direccion.sun_path))) {
        ::close(enchufe);
        return -1;
    }
    std::memcpy(direccion.sun_path, nombre.constData(), static_cast<size_t>(nombre.size()));
    // bind creates the socket entry at `ruta` in the file system.
    const bool atado = ::bind(enchufe, reinterpret_cast<sockaddr*>(&direccion), sizeof(direccion)) == 0;
    EXPECT_TRUE(atado) << nombre.constData();
    if (!atado) {
        ::close(enchufe);
        return -1;
    }
    return enchufe;
}

namespace {

// Folders a FallaTraida closed (opened again by QuitarFallaTraida).
QStringList carpetasCerradas;

// Root passes over the permissions of files and folders; this thread, and the threads it
// starts from now on, stop doing so (`pasar` false) or do again.
void PasarPermisos(bool pasar) {
    // Version 3 takes two data structs, and pid 0 means the calling thread, whose capabilities
    // alone change.
    __user_cap_header_struct cabecera{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct datos[2]{};
    // If capget fails nothing is changed.
    if (::syscall(SYS_capget, &cabecera, datos) != 0) return;
    // Both capabilities are below 32, so only the first data struct holds them.
    const __u32 bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    if (pasar)
        datos[0].effective |= bits & datos[0].permitted;
    else
        datos[0].effective &= ~bits;
    ::syscall(SYS_capset, &cabecera, datos);
}

} // namespace

const std::vector<FallaTraida>& FallasTraida() {
    // Built once on first call; each entry's preparar does its work only when a test calls it.
    static const std::vector<FallaTraida> fallas = {
        {"disco lleno",
         [](const QString& ruta) {
             // As the other entries show, the hook returns an errno value, and 0 lets the copy go
             // on.
             FijarGanchoTraerArchivo([] { return ENOSPC; });
             return ruta;
         },
         "a la carpeta del programa: el disco de la carpeta del programa ({programa}) está lleno."},
        {"archivo que cambia mientras se copia",
         [](const QString& ruta) {
             // Another program adds to the file once its copy has begun.
             FijarGanchoTraerArchivo([ruta, hecho = false]() mutable {
                 // The mutable `hecho` makes the 4096-byte append happen only on the hook's first
                 // call.
                 if (!hecho) {
                     hecho = true;
                     QFile f(ruta);
                     EXPECT_TRUE(f.open(QIODevice::Append));
                     f.write(QByteArray(4096, '\0'));
                 }
                 return 0;
             });
             return ruta;
         },
         "el archivo cambió mientras se copiaba."},
        {"archivo escrito encima mientras se copia, con otro del mismo tamaño",
         [](const QString& ruta) {
             // A Back Up made a while ago, written over in place once its copy has begun: its size
             // stays, the bytes the copy reads are no longer those of the file chosen.
             {
                 QFile f(ruta);
                 EXPECT_TRUE(f.open(QIODevice::ReadWrite));
                 // The modification time is set back to a fixed earlier time before the copy, so
                 // the later overwrite changes it while the size stays.
                 EXPECT_TRUE(f.setFileTime(QDateTime(QDate(2026, 1, 5), QTime(8, 0)), QFileDevice::FileModificationTime));
             }
             FijarGanchoTraerArchivo([ruta, hecho = false]() mutable {
                 if (!hecho) {
                     hecho = true;
                     QFile f(ruta);
                     EXPECT_TRUE(f.open(QIODevice::ReadWrite));
                     // Writes from offset 0 exactly as many bytes as the file holds, so its size
                     // does not change.
                     f.write(QByteArray(int(f.size()), 'x'));
                 }
                 return 0;
             });
             return ruta;
         },
         "el archivo cambió mientras se copiaba."},
        {"archivo demasiado grande",
         [](const QString& ruta) {
             // Past the 64 GiB the program takes, without taking the disk (a sparse file): it is
             // refused before any of it is copied.
             QFile f(ruta);
             // (64 << 30) + 4096 is 68719480832 bytes, one 4096-byte page over 64 GiB. The
             // extension is a hole where the file system supports sparse files.
             EXPECT_TRUE(f.resize((qint64(64) << 30) + 4096));
             FijarGanchoTraerArchivo([] {
                 // Reaching the hook fails the test.
                 ADD_FAILURE() << "a file past the limit is being copied";
                 return EIO;
             });
             return ruta;
         },
         "El archivo es demasiado grande."},
        {"disco que no se puede leer",
         [](const QString& ruta) {
             FijarGanchoTraerArchivo([] { return EIO; });
             return ruta;
         },
         "el disco no se pudo leer o escribir (falla del disco o de la red)."},
        {"archivo quitado antes de copiarlo",
         [](const QString& ruta) {
             // The drive it was on taken out after it was chosen.
             EXPECT_TRUE(QFile::remove(ruta));
             return ruta;
         },
         "el archivo o su carpeta no existe (fue movido, renombrado o eliminado)."},
        {"carpeta a la que el usuario no puede entrar",
         [](const QString& ruta) {
             const QFileInfo info(ruta);
             const QString carpeta = info.absolutePath() + QStringLiteral("/cerrada");
             const QString elegido = carpeta + QLatin1Char('/') + info.fileName();
             EXPECT_TRUE(QDir().mkpath(carpeta));
             EXPECT_TRUE(QFile::rename(ruta, elegido));
             EXPECT_EQ(::chmod(QFile::encodeName(carpeta).constData(), 0), 0);
             // Recorded so QuitarFallaTraida can give the folder mode 0700 again.
             carpetasCerradas << carpeta;
             // Root would enter it all the same: this thread (and those it starts) no longer does.
             PasarPermisos(false);
             struct stat datos {};
             // The failed stat proves the folder is really closed to this thread.
             EXPECT_NE(::stat(QFile::encodeName(elegido).constData(), &datos), 0);
             return elegido;
         },
         "el usuario de esta computadora no tiene permiso para usar ese archivo o su carpeta."},
    };
    return fallas;
}

void QuitarFallaTraida() {
    FijarGanchoTraerArchivo({});
    PasarPermisos(true);
    // std::exchange empties the list, so a second call reopens nothing twice.
    for (const QString& carpeta : std::exchange(carpetasCerradas, {}))
        ::chmod(QFile::encodeName(carpeta).constData(), 0700);
}

void EsperarMensajeNoTraido(const QString& texto, const QString& titular, const QString& nombre, const FallaTraida& falla) {
    const QString motivo =
        QString::fromUtf8(falla.motivo).replace(QStringLiteral("{programa}"), QDir::toNativeSeparators(CarpetaPrograma()));
    // With titular "X" and nombre "a.db" the text must begin "X\n(a.db).\n\n".
    EXPECT_TRUE(texto.startsWith(titular + QStringLiteral("\n(") + nombre + QStringLiteral(").\n\n"))) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(motivo)) << texto.toStdString();
    // Case-insensitive "dañad" catches both dañado and dañada.
    EXPECT_FALSE(texto.contains(QStringLiteral("dañad"), Qt::CaseInsensitive)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("no es valido"), Qt::CaseInsensitive)) << texto.toStdString();
}

} // namespace pluva::prueba
