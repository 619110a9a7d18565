// A long check of a whole database runs off the window's thread under the progress window:
// the windows are painted every few milliseconds, the bar follows the check, only the
// progress window takes input, and its "&Cancelar" stops the check at once, leaving every
// file as it was. A file chosen from outside is read without writing anything beside it.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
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
