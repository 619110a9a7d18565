// The program's notes (NotasPluva.lst): written to a scratch file renamed over theirs, never
// through what lies at its name; read without waiting and without following a link. A note that
// cannot be written is dropped with a line in the error output. pluva.ini is never touched.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "core/ajustes.h"
#include "core/notas.h"
#include "core/otras_copias.h"
#include "core/rutas.h"
#include "support/archivos_prueba.h"
#include "support/base_prueba.h"

namespace pluva::prueba {
namespace {

// What was sent to the error output while a test ran.
QStringList registro;
void Registrar(QtMsgType, const QMessageLogContext&, const QString& texto) { registro << texto; }

class Notas : public CarpetaPrueba {
protected:
    void SetUp() override {
        CarpetaPrueba::SetUp();
        registro.clear();
        anterior_ = qInstallMessageHandler(Registrar);
    }
    void TearDown() override {
        qInstallMessageHandler(anterior_);
        CarpetaPrueba::TearDown();
    }
    QString Archivo() const { return Ruta(ArchivoNotas); }
    QStringList Temporales() const {
        return QDir(carpeta.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    }
    static mode_t Clase(const QString& ruta) {
        struct stat datos {};
        return ::lstat(QFile::encodeName(ruta).constData(), &datos) == 0 ? (datos.st_mode & S_IFMT) : 0;
    }
    void EscribirArchivo(const QString& ruta, const QByteArray& texto) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    }

private:
    QtMessageHandler anterior_ = nullptr;
};

// Each note reads as it was written, the others kept; a note written again takes its new value.
TEST_F(Notas, CadaNotaSeLeeComoSeEscribioYLasDemasQuedan) {
    EXPECT_EQ(LeerNota(QStringLiteral("GestionesComprobadas/2024")), QString());
    ASSERT_TRUE(GuardarNota(QStringLiteral("GestionesComprobadas/2024"), QStringLiteral("4096;1;2")));
    ASSERT_TRUE(GuardarNota(QStringLiteral("GestionesComprobadas/2025"), QStringLiteral("8192;3;4")));
    ASSERT_TRUE(GuardarNota(QStringLiteral("GestionesComprobadas/2024"), QStringLiteral("4096;5;6")));
    EXPECT_EQ(LeerNota(QStringLiteral("GestionesComprobadas/2024")), QStringLiteral("4096;5;6"));
    EXPECT_EQ(LeerNota(QStringLiteral("GestionesComprobadas/2025")), QStringLiteral("8192;3;4"));
    EXPECT_EQ(LeerNota(QStringLiteral("GestionesComprobadas/202")), QString());
    EXPECT_EQ(Temporales(), QStringList());
    EXPECT_EQ(registro, QStringList());
    // A file edited on Windows reads the same.
    EscribirArchivo(Archivo(), "GestionesComprobadas/2024=1;2;3\r\nbasura sin igual\r\n");
    EXPECT_EQ(LeerNota(QStringLiteral("GestionesComprobadas/2024")), QStringLiteral("1;2;3"));
}

// What lies at the notes' name is never written through: what is no plain file reads as no
// notes, at once; a note replaces it (the file a link leads to stays as it was), but for a
// folder, which stays: the note is then dropped, and the error output says why.
TEST_F(Notas, LoQueHayEnSuLugarSeReemplazaONoSeSigue) {
    const QString fuera = Ruta("fuera.lst");
    struct Caso {
        const char* nombre;
        std::function<void()> poner;
        const char* antes;  // the note read before it is written
        bool guardada;
        mode_t queda;  // what lies at the name afterwards
    };
    int s = -1;
    std::unique_ptr<FifoVigilada> fifo;
    const auto enlace = [&] {
        EscribirArchivo(fuera, "GestionesComprobadas/2025=de fuera\n");
        ASSERT_EQ(::symlink(QFile::encodeName(fuera).constData(), QFile::encodeName(Archivo()).constData()), 0);
    };
    const Caso casos[] = {
        {"una tubería (FIFO)", [&] { fifo = std::make_unique<FifoVigilada>(Archivo()); }, "", true, S_IFREG},
        {"un socket", [&] { s = EnchufeEn(Archivo()); }, "", true, S_IFREG},
        {"un enlace a un archivo de notas", enlace, "", true, S_IFREG},
        {"otro nombre de un archivo (enlace duro)",
         [&] {
             EscribirArchivo(fuera, "GestionesComprobadas/2025=de fuera\n");
             ASSERT_EQ(::link(QFile::encodeName(fuera).constData(), QFile::encodeName(Archivo()).constData()), 0);
         },
         "de fuera", true, S_IFREG},
        {"una carpeta", [&] { ASSERT_TRUE(QDir().mkdir(Archivo())); }, "", false, S_IFDIR},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        registro.clear();
        c.poner();
        const QByteArray huellaFuera = HuellaArchivo(fuera);
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_EQ(LeerNota(QStringLiteral("GestionesComprobadas/2025")), QString::fromUtf8(c.antes));
        EXPECT_EQ(GuardarNota(QStringLiteral("GestionesComprobadas/2025"), QStringLiteral("1;2;3")), c.guardada);
        EXPECT_LT(reloj.elapsed(), 5000);
        if (fifo) {
            EXPECT_FALSE(fifo->Esperada());
        }
        EXPECT_EQ(Clase(Archivo()), c.queda);
        EXPECT_EQ(LeerNota(QStringLiteral("GestionesComprobadas/2025")), c.guardada ? QStringLiteral("1;2;3") : QString());
        EXPECT_EQ(HuellaArchivo(fuera), huellaFuera);
        EXPECT_EQ(Temporales(), QStringList());
        if (c.guardada) {
            EXPECT_EQ(registro, QStringList());
        } else {
            ASSERT_EQ(registro.size(), 1);
            EXPECT_TRUE(registro.first().startsWith(QStringLiteral("No se guardó la nota GestionesComprobadas/2025 en ") +
                                                    ArchivoNotas))
                << registro.first().toStdString();
        }
        fifo.reset();
        if (s >= 0) ::close(s);
        s = -1;
        if (Clase(Archivo()) == S_IFDIR) QDir().rmdir(Archivo());
        else ::unlink(QFile::encodeName(Archivo()).constData());
        QFile::remove(fuera);
    }
}

// A link at the notes' name is not followed when they are read, whatever it leads to.
TEST_F(Notas, UnEnlaceNoSeSigueAlLeer) {
    EscribirArchivo(Ruta("otras.lst"), "GestionesComprobadas/2025=1;2;3\n");
    ASSERT_EQ(::symlink(QFile::encodeName(Ruta("otras.lst")).constData(), QFile::encodeName(Archivo()).constData()), 0);
    EXPECT_EQ(LeerNota(QStringLiteral("GestionesComprobadas/2025")), QString());
}

// The administrator's pluva.ini is never written: while another copy notes again and again, what
// he saves (with an editor that writes the file in place) is what stays, and a link there stays
// a link to a file left as it was.
TEST_F(Notas, LosAjustesDelAdministradorNoSeTocan) {
    const QString ini = Ruta("pluva.ini");
    std::atomic<bool> fin{false};
    std::thread otraCopia([&] {
        for (int i = 0; !fin; ++i) GuardarNota(QStringLiteral("GestionesComprobadas/%1").arg(2000 + i % 20), QString::number(i));
    });
    auto terminar = qScopeGuard([&] {
        fin = true;
        otraCopia.join();
    });
    for (int i = 0; i < 200; ++i) {
        const QString clave = QStringLiteral("PROPIA%1").arg(i);
        EscribirArchivo(ini, "; del administrador\n[PLUVA]\nCuentaInstalacion\\Clave=" + clave.toUtf8() + "\n");
        ASSERT_EQ(ClaveInstalacion(), clave);
    }
    fin = true;
    terminar.dismiss();
    otraCopia.join();
    EXPECT_EQ(registro, QStringList());
    // Through a link.
    QFile::remove(ini);
    const QString fuera = Ruta("admin.ini");
    EscribirArchivo(fuera, "[PLUVA]\nCuentaInstalacion\\Clave=PROPIA\n");
    ::chmod(QFile::encodeName(fuera).constData(), 0400);
    ASSERT_EQ(::symlink(QFile::encodeName(fuera).constData(), QFile::encodeName(ini).constData()), 0);
    const QByteArray huella = HuellaArchivo(fuera);
    ASSERT_TRUE(GuardarNota(QStringLiteral("GestionesComprobadas/2025"), QStringLiteral("1;2;3")));
    EXPECT_TRUE(QFileInfo(ini).isSymLink());
    EXPECT_EQ(HuellaArchivo(fuera), huella);
    EXPECT_EQ(ClaveInstalacion(), QStringLiteral("PROPIA"));
    EXPECT_EQ(Temporales(), QStringList());
}

// The start sweeps what a copy killed while noting left (and what earlier versions left while
// rewriting pluva.ini, the password in it), and nothing else.
TEST_F(Notas, ElInicioBarreLosTemporalesDeLasNotas) {
    const QStringList restos = {QStringLiteral(".NotasPluva.lst.0123456789abcdef.tmp"),
                                QStringLiteral(".pluva.ini.fedcba9876543210.tmp")};
    const QStringList quedan = {QStringLiteral(".NotasPluva.lst.otro.tmp"), QStringLiteral(".pluva.ini.tmp"),
                                QStringLiteral("pluva.ini"), ArchivoNotas};
    for (const QString& nombre : restos + quedan) EscribirArchivo(Ruta(nombre), "[PLUVA]\nCuentaInstalacion\\Clave=SECRETA\n");
    BarrerCopiasInterrumpidas();
    for (const QString& nombre : restos) EXPECT_FALSE(QFileInfo::exists(Ruta(nombre))) << nombre.toStdString();
    for (const QString& nombre : quedan) EXPECT_TRUE(QFileInfo::exists(Ruta(nombre))) << nombre.toStdString();
}

} // namespace
} // namespace pluva::prueba
