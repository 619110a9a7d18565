// Start-up: the database of a first start and the restore offer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "core/archivos.h"
#include "core/conexion.h"
#include "core/menus_emergentes.h"
#include "core/otras_copias.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "core/ventanas.h"
#include "schema/esquema.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/inicio.h"
#include "support/archivos_prueba.h"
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

// A copy that cannot open its lock file for writing (here a folder stands in its place)
// starts, says why it only reads, and writes nothing at start: no period completed, no
// database made where none is.
TEST_F(Inicio, UnaCopiaSinSuCerrojoLoDiceYNoEscribeAlIniciar) {
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(ArchivoCopiasAbiertas));
    EXPECT_FALSE(PrepararBaseDatos());
    EXPECT_FALSE(QFile::exists(Ruta(ArchivoBaseDatos)));
    ASSERT_TRUE(CopiaSoloConsulta());
    EXPECT_EQ(dialogos->Textos(), QStringList{MotivoCopiaSoloConsulta()});

    CrearBaseDatosNueva(Ruta(ArchivoBaseDatos));
    {
        auto db = AbrirConexionArchivo(Ruta(ArchivoBaseDatos), false);
        db->Ejecutar(QStringLiteral("INSERT INTO TblGestion (GesId, GesNro, GesDir, GesFch) VALUES (1, 2026, '0', '2026-01-02')"));
    }
    const QByteArray antes = HuellaArchivo(Ruta(ArchivoBaseDatos));
    dialogos->Limpiar();
    EXPECT_TRUE(PrepararBaseDatos());
    EXPECT_EQ(dialogos->Textos(), QStringList{MotivoCopiaSoloConsulta()});
    CompletarGestionAlIniciar();
    EXPECT_EQ(HuellaArchivo(Ruta(ArchivoBaseDatos)), antes);
    RetirarCopia();
}

// A copy or compaction killed half-way leaves its scratch files: the next start removes
// them and leaves the database and the exit copy alone.
TEST_F(Inicio, LosRestosDeCopiasInterrumpidasSeEliminanAlIniciar) {
    CrearBaseDatosNueva(Ruta(ArchivoBaseDatos));
    CrearBaseDatosNueva(Ruta(ArchivoRespaldo));
    // Those of this copy's name, of other copies' (one left only its journal) and of earlier versions.
    const QStringList restos{RutaTemporalCopia(Ruta(ArchivoRespaldo)), RutaTemporalCopia(Ruta(ArchivoRespaldo)) + "-journal",
                             Ruta(ArchivoRespaldo) + ".4242-9f3a.tmp", Ruta(ArchivoBaseDatos) + ".4243-0c1d.tmp-journal",
                             Ruta(ArchivoRespaldo) + ".tmp", Ruta(ArchivoRespaldo) + ".tmp-journal",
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
                             Ruta("Seguridad/bdPluvaAntesCerrar2026_ES-200101.plv.tmp-journal"),
                             RutaTemporalCopia(Ruta("Seguridad/bdPluvaAntesCerrar2027_ES-200101.plv"))};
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

// A copy to a folder the user chose (the December closing's copy, a backup) killed
// half-way leaves its scratch file there, named in the program folder's list of copies in
// progress: the next start removes it and its journal, and clears the list.
TEST_F(Inicio, UnaCopiaAUnaCarpetaElegidaInterrumpidaNoDejaRestos) {
    CrearBaseDatosNueva(Ruta(ArchivoBaseDatos));
    ASSERT_TRUE(QDir().mkpath(Ruta("elegida")));
    const QString destino = Ruta(QStringLiteral("elegida/AntesCerrarGestión-2026_ES-200101.plv"));
    // What the disk holds at the moment the copy is killed: the scratch file and the list.
    QStringList enCurso;
    QByteArray temporalAMedias;
    QString temporal;
    FijarGanchoAntesDeComprobar([&](const QString& escrito) {
        temporal = QFileInfo(escrito).absoluteFilePath();
        enCurso = CopiasEnCurso();
        QFile f(escrito);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        temporalAMedias = f.read(4096);
    });
    const ResultadoCopia r = CopiarBaseDatos(Ruta(ArchivoBaseDatos), destino);
    FijarGanchoAntesDeComprobar({});
    ASSERT_TRUE(r.correcto) << r.error.toStdString();
    EXPECT_TRUE(QFileInfo(temporal).fileName().startsWith(QFileInfo(destino).fileName() + QLatin1Char('.')));
    EXPECT_EQ(enCurso, QStringList{temporal});
    EXPECT_TRUE(CopiasEnCurso().isEmpty());  // a finished copy takes its name off
    EXPECT_FALSE(QFile::exists(Ruta(ArchivoCopiasEnCurso)));

    // The kill: the scratch file with its journal, and the list naming it.
    for (const QString& resto : {temporal, temporal + "-journal"}) {
        QFile f(resto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(temporalAMedias);
    }
    const QString ajeno = Ruta("elegida/informe.xlsx");  // a list changed by hand removes no other file
    {
        QFile f(ajeno);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        QFile lista(Ruta(ArchivoCopiasEnCurso));
        ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
        lista.write((enCurso.join('\n') + '\n' + QFileInfo(ajeno).absoluteFilePath() + '\n').toUtf8());
    }
    EXPECT_TRUE(PrepararBaseDatos());
    EXPECT_FALSE(QFile::exists(temporal));
    EXPECT_FALSE(QFile::exists(temporal + "-journal"));
    EXPECT_TRUE(QFile::exists(destino));
    EXPECT_TRUE(QFile::exists(ajeno));
    EXPECT_FALSE(QFile::exists(Ruta(ArchivoCopiasEnCurso)));
}

// The scratch databases of the consolidation export ("<target>.con.tmp") and of a closed
// period's upgrade (bdPluvaGes.mdb) are named in the list while they live: killed half-way,
// the next start removes them; finished, they leave no name behind.
TEST_F(Inicio, LosBorradoresDeExportacionYDeGestionInterrumpidosSeEliminanAlIniciar) {
    CrearBaseDatosNueva(Ruta(ArchivoBaseDatos));
    ASSERT_TRUE(QDir().mkpath(Ruta("elegida")));
    const QStringList borradores{QFileInfo(Ruta("elegida/consolidado.plv.con.tmp")).absoluteFilePath(),
                                 QFileInfo(Ruta(ArchivoTemporalGestion)).absoluteFilePath()};
    {
        const CopiaAnotada exportacion(borradores[0]);
        const CopiaAnotada gestion(borradores[1]);
        EXPECT_EQ(CopiasEnCurso(), borradores);
    }
    EXPECT_TRUE(CopiasEnCurso().isEmpty());
    // The kill: both files with a journal, and the list still naming them.
    auto* exportacion = new CopiaAnotada(borradores[0]);
    auto* gestion = new CopiaAnotada(borradores[1]);
    (void)exportacion;
    (void)gestion;
    for (const QString& b : borradores)
        for (const QString& resto : {b, b + "-journal"}) {
            QFile f(resto);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("a medias");
        }
    EXPECT_TRUE(PrepararBaseDatos());
    for (const QString& b : borradores) {
        EXPECT_FALSE(QFile::exists(b)) << b.toStdString();
        EXPECT_FALSE(QFile::exists(b + "-journal")) << b.toStdString();
    }
    EXPECT_FALSE(QFile::exists(Ruta(ArchivoCopiasEnCurso)));
    EXPECT_TRUE(VerificarBaseDatos(Ruta(ArchivoBaseDatos)));
}

// Earlier versions wrote the first period without GesAct and counters: the start makes it
// the open period, once; a file that is no database is left for the login to report.
TEST_F(Inicio, LaPrimeraGestionDeUnaVersionAnteriorSeCompletaAlIniciar) {
    CrearBaseDatosNueva(Ruta(ArchivoBaseDatos));
    {
        auto db = AbrirConexionArchivo(Ruta(ArchivoBaseDatos), false);
        db->Ejecutar(QStringLiteral("INSERT INTO TblGestion (GesId, GesNro, GesDir, GesFch) VALUES (1, 2026, '0', '2026-01-02')"));
    }
    ASSERT_TRUE(PrepararBaseDatos());
    CompletarGestionAlIniciar();
    const QString fila = QStringLiteral(
        "SELECT GesNro || ':' || GesDir || ':' || GesFch || ':' || GesAct || ':' || (GesMee + GesMen + GesIne + GesInn + "
        "GesRee + GesRen + GesPre + GesDia + GesRes + GesRep + GesRev + GesEnt + GesPos + GesNeg + GesDis + GesPac + "
        "GesAte) FROM TblGestion");
    {
        auto db = AbrirConexionArchivo(Ruta(ArchivoBaseDatos));
        EXPECT_EQ(db->Escalar(fila).toString(), QStringLiteral("2026:0:2026-01-02:1:0"));
        EXPECT_EQ(db->Escalar(QStringLiteral("SELECT COUNT(*) FROM TblGestion")).toInt(), 1);
    }
    CompletarGestionAlIniciar();  // the next start finds nothing to do
    EXPECT_TRUE(dialogos->registro.empty());

    QFile::remove(Ruta(ArchivoBaseDatos));
    {
        QFile f(Ruta(ArchivoBaseDatos));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("esto no es una base de datos");
    }
    CompletarGestionAlIniciar();
    EXPECT_TRUE(dialogos->registro.empty());
}

// A stand-in that a caller left in the window registry gives way to the program's own
// window on the next preparation (a second one in the same process too).
TEST_F(Inicio, PrepararElProgramaVuelveARegistrarSusVentanas) {
    PrepararPrograma();
    RegistrarVentana(QStringLiteral("AlmEnt"), [](const QString& clave, QWidget* padre) {
        auto* w = new QWidget(padre);
        w->setObjectName(clave);
        return w;
    });
    PrepararPrograma();
    std::unique_ptr<QWidget> ventana(CrearVentana(QStringLiteral("AlmEnt"), nullptr));
    ASSERT_NE(ventana, nullptr);
    EXPECT_NE(ventana->findChild<QPushButton*>(QStringLiteral("CmdAceptar")), nullptr);
    FijarRevisionCopiaSalida({});
    FijarMenusEmergentes(nullptr);
}
