// A long check of a whole database runs off the window's thread under the progress window:
// the windows are painted every few milliseconds, the bar follows the check, only the
// progress window takes input, and its "&Cancelar" stops the check at once, leaving every
// file as it was. A file chosen from outside is read without writing anything beside it.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

#include "core/FrmOtrPrg.h"
#include "core/basedatos.h"
#include "core/comprobacion.h"
#include "core/contexto.h"
#include "support/archivos_prueba.h"
#include "support/base_prueba.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

// A database whose full check takes a few seconds: one table of `filas` rows and three
// indexes over it.
void BaseGrande(const QString& ruta, int filas) {
    Conexion c(ruta, Conexion::Modo::Crear);
    c.EjecutarScript("CREATE TABLE M (Id INTEGER PRIMARY KEY, A INTEGER, B INTEGER NOT NULL, C TEXT, D TEXT);");
    c.Ejecutar("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < ?1) "
               "INSERT INTO M SELECT i, i % 1000, i % 777, 'lote' || (i % 5000), date('2020-01-01', '+' || (i % 2000) || ' days') "
               "FROM r",
               {filas});
    c.EjecutarScript("CREATE INDEX MA ON M (A, D); CREATE INDEX MB ON M (B, C); CREATE INDEX MD ON M (D);");
}

class Comprobaciones : public CarpetaPrueba {
protected:
    void TearDown() override {
        FijarGanchoComprobacion({});
        CarpetaPrueba::TearDown();
    }
};

// Every 10 ms on the window's thread: the longest wait between two turns, and the per cent
// the progress window showed at each change.
struct Latido {
    QElapsedTimer reloj;
    QTimer temporizador;
    qint64 ultimo = 0, mayorHueco = 0;
    std::vector<int> porcentajes;
    std::function<void()> ademas;

    Latido() {
        temporizador.setInterval(10);
        QObject::connect(&temporizador, &QTimer::timeout, [this] {
            const qint64 t = reloj.elapsed();
            mayorHueco = std::max(mayorHueco, t - ultimo);
            ultimo = t;
            if (ProgresoActual() && (porcentajes.empty() || porcentajes.back() != ProgresoPorcentaje))
                porcentajes.push_back(ProgresoPorcentaje);
            if (ademas) ademas();
        });
        reloj.start();
        temporizador.start();
    }
};

TEST_F(Comprobaciones, UnCheckLargoPintaLasVentanasYSuBarraLoSigue) {
    const QString ruta = Ruta("grande.db");
    BaseGrande(ruta, 400000);
    bool sana = false;
    Latido latido;
    const bool hecha = ComprobarConProgreso("Verificando...", [&] {
        Conexion c(ruta, Conexion::Modo::SoloLectura);
        sana = ComprobarBaseDatos(c, Comprobacion::Completa);
    }, nullptr, 0);
    latido.temporizador.stop();
    EXPECT_TRUE(hecha);
    EXPECT_TRUE(sana);
    // Long enough to tell: the window was up for a while, and painted all along.
    EXPECT_GT(latido.reloj.elapsed(), 1000);
    EXPECT_LE(latido.mayorHueco, 500);
    // The bar moved forward many times and through both phases of the check.
    EXPECT_GE(latido.porcentajes.size(), 10u);
    EXPECT_TRUE(std::is_sorted(latido.porcentajes.begin(), latido.porcentajes.end()));
    EXPECT_GE(latido.porcentajes.back(), 60);
    EXPECT_EQ(ProgresoActual(), nullptr);
    EXPECT_EQ(ProgresoPorcentaje, 0);
}

// Cancelar stops the check itself within moments; the checked file and its folder are as
// they were, and a click on another window meanwhile is not taken.
TEST_F(Comprobaciones, CancelarDetieneElCheckSinCambiarNada) {
    const QString ruta = Ruta("grande.db");
    BaseGrande(ruta, 400000);
    const QByteArray antes = HuellaArchivo(ruta);
    const QStringList archivos = QDir(Ruta(".")).entryList(QDir::Files);
    QPushButton otra(QStringLiteral("Otra"));
    otra.show();
    int clicsOtra = 0;
    QObject::connect(&otra, &QPushButton::clicked, [&] { ++clicsOtra; });
    bool sana = true;
    qint64 cancelado = -1;
    Latido latido;
    latido.ademas = [&] {
        FrmOtrPrg* v = ProgresoActual();
        if (cancelado >= 0 || !v || !v->isVisible() || latido.reloj.elapsed() < 300) return;
        QTest::mouseClick(&otra, Qt::LeftButton);
        auto* boton = v->findChild<QPushButton*>("CmdCancelar");
        ASSERT_NE(boton, nullptr);
        ASSERT_TRUE(boton->isVisible());
        EXPECT_EQ(boton->text(), QStringLiteral("&Cancelar"));
        cancelado = latido.reloj.elapsed();
        QTest::mouseClick(boton, Qt::LeftButton);
    };
    const bool hecha = ComprobarConProgreso("Verificando...", [&] {
        Conexion c(ruta, Conexion::Modo::SoloLectura);
        sana = ComprobarBaseDatos(c, Comprobacion::Completa);
    }, nullptr, 0);
    const qint64 fin = latido.reloj.elapsed();
    latido.temporizador.stop();
    ASSERT_GE(cancelado, 0);
    EXPECT_FALSE(hecha);
    EXPECT_FALSE(sana);
    EXPECT_LT(fin - cancelado, 1000);
    EXPECT_EQ(clicsOtra, 0);
    EXPECT_EQ(ProgresoActual(), nullptr);
    EXPECT_EQ(HuellaArchivo(ruta), antes);
    EXPECT_EQ(QDir(Ruta(".")).entryList(QDir::Files), archivos);
}

// What the work raises reaches the caller on the window's thread; no window is left up.
TEST_F(Comprobaciones, UnErrorDelTrabajoLlegaAlQueLlama) {
    EXPECT_THROW(ComprobarConProgreso("Verificando...", [] { throw ErrorBaseDatos(QStringLiteral("roto")); }),
                 ErrorBaseDatos);
    EXPECT_EQ(ProgresoActual(), nullptr);
}

// A file in WAL mode read as the program reads a file from outside: no -wal nor -shm is
// made beside it, and a journal with changes beside a file is told.
TEST_F(Comprobaciones, UnArchivoEnModoWalSeLeeSinEscribirNadaASuLado) {
    const QString ruta = Ruta("wal/elegido.db");
    QDir().mkpath(Ruta("wal"));
    BaseConFilas(ruta, 500, "fila");
    {
        Conexion c(ruta);
        EXPECT_EQ(c.Escalar("PRAGMA journal_mode = WAL").toString(), QStringLiteral("wal"));
    }
    ASSERT_EQ(QDir(Ruta("wal")).entryList(QDir::Files), QStringList{"elegido.db"});
    const QByteArray antes = HuellaArchivo(ruta);
    {
        const AperturaInmutable inmutable;
        Conexion c(ruta, Conexion::Modo::SoloLectura);
        EXPECT_TRUE(ComprobarBaseDatos(c, Comprobacion::Completa));
        EXPECT_TRUE(c.SoloLectura());
    }
    EXPECT_EQ(QDir(Ruta("wal")).entryList(QDir::Files), QStringList{"elegido.db"});
    EXPECT_EQ(HuellaArchivo(ruta), antes);
    EXPECT_FALSE(TieneDiarioPendiente(ruta));
    // A journal holds changes only when it begins as SQLite writes one: zeros or another
    // text beside the file are no journal (SQLite itself passes over them).
    const auto escribir = [&ruta](const char* sufijo, const QByteArray& contenido) {
        QFile diario(ruta + QLatin1String(sufijo));
        ASSERT_TRUE(diario.open(QIODevice::WriteOnly | QIODevice::Truncate));
        diario.write(contenido);
    };
    escribir("-wal", "cambios");
    EXPECT_FALSE(TieneDiarioPendiente(ruta));
    escribir("-journal", QByteArray(512, '\0'));
    EXPECT_FALSE(TieneDiarioPendiente(ruta));
    escribir("-journal", QByteArray::fromHex("d9d505f920a163d7") + "cambios");
    EXPECT_TRUE(TieneDiarioPendiente(ruta));
    QFile::remove(ruta + "-journal");
    escribir("-wal", QByteArray::fromHex("377f0682") + "cambios");
    EXPECT_TRUE(TieneDiarioPendiente(ruta));
}

// The page cache a check takes (KiB): none of its own for a quick check; for a full one
// the file's size and 1 MiB, within an eighth of the machine's memory (64 MiB when not
// known), half of what is free and 512 MiB, and never below SQLite's own 2000 KiB.
TEST(CacheComprobacion, LaCompletaTomaLoQueElEquipoPuedeDarYLaRapidaNada) {
    constexpr qint64 K = 1024, M = 1024 * K, G = 1024 * M;
    struct Caso {
        Comprobacion comprobacion;
        qint64 archivo, fisica, disponible, kib;
    };
    const Caso casos[] = {
        {Comprobacion::Rapida, 300 * M, 24 * G, 22 * G, 0},
        {Comprobacion::Rapida, 10 * K, 0, 0, 0},
        {Comprobacion::Completa, 10 * M, 24 * G, 22 * G, 10 * K + K},
        {Comprobacion::Completa, 100 * K, 24 * G, 22 * G, 2000},
        {Comprobacion::Completa, 0, 24 * G, 22 * G, 2000},
        {Comprobacion::Completa, 2 * G, 24 * G, 22 * G, 512 * K},
        {Comprobacion::Completa, 300 * M, 2 * G, 1536 * M, 256 * K},
        {Comprobacion::Completa, 300 * M, 8 * G, 200 * M, 100 * K},
        {Comprobacion::Completa, 300 * M, 8 * G, 0, 300 * K + K},
        {Comprobacion::Completa, 2 * G, 8 * G, 0, 512 * K},
        {Comprobacion::Completa, 300 * M, 0, 0, 64 * K},
        {Comprobacion::Completa, 300 * M, 0, 40 * M, 20 * K},
        {Comprobacion::Completa, 300 * M, 8 * G, 1 * M, 2000},
        {Comprobacion::Completa, 300 * M, 8 * M, 8 * M, 2000},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CachePaginasComprobacion(c.comprobacion, c.archivo, c.fisica, c.disponible), c.kib)
            << (c.comprobacion == Comprobacion::Rapida ? "rápida " : "completa ") << c.archivo << " " << c.fisica << " "
            << c.disponible;
}

// The memory the page cache of a connection held while a check ran on it: a quick check
// stays within SQLite's own cache of 2000 KiB, a full one holds much of the file. The
// cache is the connection's own again afterwards.
TEST_F(Comprobaciones, LaRapidaUsaLaCacheDeSqliteYLaCompletaUnaMayor) {
    const QString ruta = Ruta("mediana.db");
    BaseGrande(ruta, 200000);
    ASSERT_GT(QFileInfo(ruta).size(), 12 << 20);
    struct Caso {
        Comprobacion comprobacion;
        qint64 menos, mas;  // bytes of cache used at the most while it ran
    };
    for (const Caso& caso : {Caso{Comprobacion::Rapida, 0, 3 << 20}, Caso{Comprobacion::Completa, 8 << 20, qint64(1) << 40}}) {
        Conexion c(ruta, Conexion::Modo::SoloLectura);
        const qint64 antes = c.Escalar("PRAGMA cache_size").toLongLong();
        struct Muestra {
            sqlite3* db;
            qint64 mayor = 0;
        } muestra{c.Nativo()};
        // Called between the steps of the check's statement, on its thread.
        sqlite3_progress_handler(
            c.Nativo(), 200,
            [](void* datos) {
                auto* m = static_cast<Muestra*>(datos);
                int usada = 0, pico = 0;
                sqlite3_db_status(m->db, SQLITE_DBSTATUS_CACHE_USED, &usada, &pico, 0);
                m->mayor = std::max<qint64>(m->mayor, usada);
                return 0;
            },
            &muestra);
        EXPECT_TRUE(ComprobarBaseDatos(c, caso.comprobacion));
        sqlite3_progress_handler(c.Nativo(), 0, nullptr, nullptr);
        const char* nombre = caso.comprobacion == Comprobacion::Rapida ? "rápida" : "completa";
        EXPECT_GE(muestra.mayor, caso.menos) << nombre;
        EXPECT_LE(muestra.mayor, caso.mas) << nombre;
        EXPECT_EQ(c.Escalar("PRAGMA cache_size").toLongLong(), antes) << nombre;
    }
}

// A name with the characters of a URI opens that very file.
TEST_F(Comprobaciones, UnNombreConSignosDeUriAbreEseArchivo) {
    const QString ruta = Ruta("a?immutable=0&mode=rwc#%41 b.db");
    BaseConFilas(ruta, 5, "fila");
    const AperturaInmutable inmutable;
    Conexion c(ruta, Conexion::Modo::SoloLectura);
    EXPECT_EQ(c.Escalar("SELECT count(*) FROM sqlite_master").toInt() > 0, true);
    EXPECT_THROW(c.Ejecutar("CREATE TABLE Nueva (A)"), ErrorSoloLectura);
    EXPECT_FALSE(QFile::exists(Ruta("a")));
}

}  // namespace
