// Start-up: the database of a first start and the restore offer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "core/archivos.h"
#include "core/conexion.h"
#include "core/rutas.h"
#include "schema/esquema.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/inicio.h"
#include "support/base_prueba.h"

using namespace pluva;
using namespace pluva::prueba;

using Inicio = CarpetaPrueba;

TEST_F(Inicio, PrimerInicioCreaUnaBaseDeDatosNueva) {
    EXPECT_TRUE(PrepararBaseDatos());
    ASSERT_TRUE(VerificarBaseDatos(Ruta(ArchivoBaseDatos)));
    auto db = AbrirConexionArchivo(Ruta(ArchivoBaseDatos));
    EXPECT_EQ(db->Escalar(QStringLiteral("SELECT AdmVer FROM TblAdministrativos")).toInt(), 19);
    EXPECT_TRUE(dialogos->registro.empty());
    EXPECT_TRUE(PrepararBaseDatos());  // an existing database is left alone
}

TEST_F(Inicio, SinBaseDeDatosPeroConRespaldoSeOfreceRestaurar) {
    CrearBaseDatosNueva(Ruta(ArchivoRespaldo));
    dialogos->No();
    EXPECT_FALSE(PrepararBaseDatos());
    EXPECT_FALSE(QFile::exists(Ruta(ArchivoBaseDatos)));

    dialogos->Si().Si();
    EXPECT_FALSE(PrepararBaseDatos());  // the program ends after the restore as well
    EXPECT_TRUE(VerificarBaseDatos(Ruta(ArchivoBaseDatos)));
}

// A copy or compaction killed half-way leaves its scratch files: the next start removes
// them and leaves the database and the exit copy alone.
TEST_F(Inicio, LosRestosDeCopiasInterrumpidasSeEliminanAlIniciar) {
    CrearBaseDatosNueva(Ruta(ArchivoBaseDatos));
    CrearBaseDatosNueva(Ruta(ArchivoRespaldo));
    const QStringList restos{Ruta(ArchivoRespaldo) + ".tmp", Ruta(ArchivoRespaldo) + ".tmp-journal",
                             Ruta(ArchivoBaseDatos) + ".tmp", Ruta(ArchivoTemporal), Ruta(ArchivoTemporal) + "-journal"};
    for (const QString& r : restos) {
        QFile f(r);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("copia a medias");
    }
    EXPECT_TRUE(PrepararBaseDatos());
    for (const QString& r : restos) EXPECT_FALSE(QFile::exists(r)) << r.toStdString();
    EXPECT_TRUE(VerificarBaseDatos(Ruta(ArchivoBaseDatos)));
    EXPECT_TRUE(VerificarBaseDatos(Ruta(ArchivoRespaldo)));
}

// A period closing killed half-way leaves the scratch file of its safety copy (as large as
// the database): it goes at the next start; the safety copies themselves stay.
TEST_F(Inicio, ElRestoDeLaCopiaDeSeguridadDelCierreSeEliminaAlIniciar) {
    CrearBaseDatosNueva(Ruta(ArchivoBaseDatos));
    ASSERT_TRUE(QDir().mkpath(Ruta("Seguridad")));
    const QString copia = Ruta("Seguridad/bdPluvaAntesCerrar2025_ES-200101.plv");
    CrearBaseDatosNueva(copia);
    const QStringList restos{Ruta("Seguridad/bdPluvaAntesCerrar2026_ES-200101.plv.tmp"),
                             Ruta("Seguridad/bdPluvaAntesCerrar2026_ES-200101.plv.tmp-journal")};
    const QString otro = Ruta("Seguridad/notas.tmp");
    for (const QString& r : restos + QStringList{otro}) {
        QFile f(r);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("copia a medias");
    }
    EXPECT_TRUE(PrepararBaseDatos());
    for (const QString& r : restos) EXPECT_FALSE(QFile::exists(r)) << r.toStdString();
    EXPECT_TRUE(VerificarBaseDatos(copia));
    EXPECT_TRUE(QFile::exists(otro));  // only the closing's own scratch files
}

TEST_F(Inicio, EnterEnLaContrasenaAcepta) {
    ASSERT_TRUE(PrepararBaseDatos());
    dialogos->Si().Si();
    {
        FrmLog log;
        QTest::keyClicks(log.findChild<QLineEdit*>(QStringLiteral("TxtUsu")), QStringLiteral("pluva"));
        QTest::keyClick(log.findChild<QLineEdit*>(QStringLiteral("TxtUsu")), Qt::Key_Return);
        QTest::keyClicks(log.findChild<QLineEdit*>(QStringLiteral("TxtCon")), QStringLiteral("gruto'"));
        EXPECT_EQ(log.findChild<QLineEdit*>(QStringLiteral("TxtCon"))->text(), QStringLiteral("GRUTO"));
        QTest::keyClick(log.findChild<QLineEdit*>(QStringLiteral("TxtCon")), Qt::Key_Return);
    }
    EXPECT_TRUE(FrmMdi::Instancia());
    delete FrmMdi::Instancia();
}
