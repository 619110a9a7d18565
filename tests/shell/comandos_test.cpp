#include <QApplication>
// Menu commands, keys of the main window, users' shortcut codes and the exit.
#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "apoyo_shell.h"
#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/rutas.h"
#include "core/ventanas.h"
#include "shell/FrmMdi.h"
#include "shell/arbol_menu.h"
#include "support/archivos_prueba.h"
#include "support/base_prueba.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

class Comandos : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        RegistrarVentanasFicticias();
        mdi = std::make_unique<FrmMdi>();
        ExisteProgramaServicios = true;
        RestriccionActual = 11;
        AplicarRestriccion();
    }
    void TearDown() override {
        mdi.reset();
        BasePrueba::TearDown();
    }
    // Returns the objectName of the open working window, or "" when there is none.
    QString Abierta() const {
        const auto lista = mdi->Area()->subWindowList();
        return lista.isEmpty() || !lista.first()->widget() ? QString() : lista.first()->widget()->objectName();
    }
    std::unique_ptr<FrmMdi> mdi;
};

} // namespace

TEST_F(Comandos, CadaComandoGuardaSuClaveBloqueaYMuestraLaVentana) {
    int probados = 0;
    for (const EntradaMenu& e : ArbolMenu()) {
        if (e.clave.isEmpty()) continue;
        // Stage 11 is reapplied each round, so every entry is judged by the same profile.
        RestriccionActual = 11;
        AplicarRestriccion();
        if (!mdi->Alcanzable(e.nombre)) continue;  // MnuAlmIni and MnuAdmHerGes in stage 11
        mdi->Entrada(e.nombre)->trigger();
        EXPECT_EQ(VentanaActual, e.clave) << e.nombre.toStdString();
        EXPECT_EQ(Abierta(), e.clave) << e.nombre.toStdString();
        EXPECT_FALSE(mdi->Entrada(QStringLiteral("MnuAdm"))->isEnabled());
        EXPECT_FALSE(mdi->Entrada(QStringLiteral("MnuSal"))->isEnabled());
        CerrarVentanaTrabajo(*mdi);
        EXPECT_EQ(Abierta(), QString());
        EXPECT_EQ(VentanaActual, QStringLiteral("Mdi"));
        EXPECT_TRUE(mdi->Entrada(QStringLiteral("MnuSal"))->isEnabled());
        ++probados;
    }
    EXPECT_EQ(probados, 180);
}

// The indicators and about windows clear ActualizacionPendiente when they open. Another
// administration window, MnuAdmRegAdm, leaves the flag set.
TEST_F(Comandos, IndicadoresYAcercaDeNoReinicianUnaActualizacion) {
    for (const char* n : {"MnuAdmInd", "MnuAdmAce"}) {
        ActualizacionPendiente = true;
        mdi->Entrada(QString::fromLatin1(n))->trigger();
        EXPECT_FALSE(ActualizacionPendiente) << n;
        CerrarVentanaTrabajo(*mdi);
    }
    ActualizacionPendiente = true;
    mdi->Entrada(QStringLiteral("MnuAdmRegAdm"))->trigger();
    EXPECT_TRUE(ActualizacionPendiente);
    CerrarVentanaTrabajo(*mdi);
}

// A factory that returns nullptr makes EjecutarComando return false. The current window key, the
// MnuAdm state and the title all stay as they were.
TEST_F(Comandos, UnaVentanaQueNoSePuedeCrearNoCambiaNada) {
    RegistrarVentana(QStringLiteral("BexCpt"), [](const QString&, QWidget*) -> QWidget* { return nullptr; });
    const QString titulo = mdi->windowTitle();
    EXPECT_FALSE(mdi->EjecutarComando(QStringLiteral("MnuBexCpt")));
    EXPECT_EQ(VentanaActual, QStringLiteral("Mdi"));
    EXPECT_TRUE(mdi->Entrada(QStringLiteral("MnuAdm"))->isEnabled());
    EXPECT_EQ(mdi->windowTitle(), titulo);
    RegistrarVentanasFicticias();
}

// A working window closed directly, without AplicarRestriccion, must still give back Mdi and a
// reachable MnuSal.
TEST_F(Comandos, VentanaCerradaSinPerfilNoDejaLaBarraBloqueada) {
    mdi->EjecutarComando(QStringLiteral("MnuAlmEnt"));
    ASSERT_EQ(Abierta(), QStringLiteral("AlmEnt"));
    mdi->Area()->subWindowList().first()->widget()->close();  // closed without its close road
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(VentanaActual, QStringLiteral("Mdi"));
    EXPECT_TRUE(mdi->Alcanzable(QStringLiteral("MnuSal")));
}

TEST_F(Comandos, TeclasDeLaVentanaPrincipal) {
    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        const char* clave;  // "" = nothing opens
    } casos[] = {
        {Qt::Key_F8, Qt::NoModifier, "AdmInd"},
        {Qt::Key_F8, Qt::ControlModifier, "AdmInd"},
        {Qt::Key_F11, Qt::NoModifier, "AdmAce"},
        {Qt::Key_F12, Qt::NoModifier, "AdmRepAdm"},
        {Qt::Key_F10, Qt::NoModifier, ""},
        {Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier, "ProRepCon"},
        {Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier, "AdqRepCot"},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "DisDesRrs"},
        {Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, "DisDesRrp"},
        {Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, "DisDesRrv"},
        {Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, "DisDesNeg"},
        {Qt::Key_D, Qt::ShiftModifier, "DisRepDsv"},
        {Qt::Key_I, Qt::ShiftModifier, "DisRepDsf"},
        {Qt::Key_L, Qt::ShiftModifier, "DisRepRre"},
        {Qt::Key_F, Qt::ShiftModifier, "DisRepFra"},
        {Qt::Key_N, Qt::ShiftModifier, "DisRepNeg"},
        {Qt::Key_S, Qt::ShiftModifier, "DisRepSdo"},
        {Qt::Key_K, Qt::ShiftModifier, "DisRepKar"},
        {Qt::Key_F, Qt::NoModifier, "DisDesFra"},
        {Qt::Key_F, Qt::ControlModifier, "DisDesFra"},
        {Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier, "DisDesFra"},
        {Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier, "UsoRepRre"},
        {Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier, "BexRepImf"},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "BexRepCpf"},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, ""},
        {Qt::Key_D, Qt::NoModifier, ""},
        {Qt::Key_Delete, Qt::ControlModifier, ""},
        {Qt::Key_Delete, Qt::ShiftModifier, ""},
    };
    for (const Caso& c : casos) {
        // Keys are sent to PicSho, as a user would press them over the main window.
        QTest::keyClick(mdi->PicSho(), c.tecla, c.mod);
        // F8 opens AdmInd with or without Ctrl, and F opens DisDesFra with no modifier, Ctrl or
        // Ctrl+Shift. Ctrl+Shift+S opens DisDesRrs, but adding Alt opens nothing.
        EXPECT_EQ(Abierta(), QString::fromLatin1(c.clave)) << c.tecla << " " << int(c.mod);
        CerrarVentanaTrabajo(*mdi);
    }
    // Ctrl+Delete and Shift+Delete do not end the program; only Ctrl+Shift+Delete does.
    EXPECT_FALSE(escritorio->terminado);
}

// F2 to F7 read AccesoDirecto1 to AccesoDirecto6, and the Shift and Ctrl modifiers still use the
// code. A code that names no entry opens nothing, and so does one whose letter case does not
// match, such as almrepsdo.
TEST_F(Comandos, CodigosDeLosUsuariosEnF2aF7) {
    AccesoDirecto1 = QStringLiteral("SelPrePre");
    AccesoDirecto2 = QStringLiteral("SelPrePrs");  // names no code
    AccesoDirecto3 = QStringLiteral("AdmHerCon");
    AccesoDirecto4 = QStringLiteral("almrepsdo");  // case counts
    AccesoDirecto5 = QStringLiteral("0");
    AccesoDirecto6 = QStringLiteral("UsoRepGcoPac");
    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        const char* clave;
    } casos[] = {{Qt::Key_F2, Qt::NoModifier, "SelPrePrs"}, {Qt::Key_F2, Qt::ShiftModifier, "SelPrePrs"},
                 {Qt::Key_F3, Qt::NoModifier, ""},          {Qt::Key_F4, Qt::NoModifier, "AdmHerCon"},
                 {Qt::Key_F5, Qt::NoModifier, ""},          {Qt::Key_F6, Qt::NoModifier, ""},
                 {Qt::Key_F7, Qt::ShiftModifier, "UsoRepGcoPac"}, {Qt::Key_F7, Qt::ControlModifier, "UsoRepGcoPac"},
                 {Qt::Key_F7, Qt::NoModifier, ""}};
    for (const Caso& c : casos) {
        mdi->ProcesarTecla(c.tecla, c.mod);
        // F7 with no modifier expects "" here, because the error report does not open as a
        // subwindow.
        EXPECT_EQ(Abierta(), QString::fromLatin1(c.clave)) << c.tecla;
        CerrarVentanaTrabajo(*mdi);
    }
    // F7 alone: the error report, a window of its own beside the working one.
    bool reporte = false;
    // The error report is found among the top-level widgets by its key and must be visible.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == ClaveVentanaReporteError && w->isVisible()) reporte = true;
    EXPECT_TRUE(reporte);
}

TEST_F(Comandos, TeclasYCodigosSoloAbrenLoQueElPerfilHabilita) {
    AccesoDirecto1 = QStringLiteral("AlmIni");
    AccesoDirecto2 = QStringLiteral("AlmRepSdo");
    struct Caso {
        int etapa;
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        const char* clave;
    } casos[] = {
        {0, Qt::Key_F8, Qt::NoModifier, ""},            // indicators are disabled while blocked
        {5, Qt::Key_F8, Qt::NoModifier, "AdmInd"},
        {12, Qt::Key_F, Qt::NoModifier, ""},            // reports only: no internal consumption
        {12, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, ""},
        {12, Qt::Key_F, Qt::ShiftModifier, "DisRepFra"},
        {12, Qt::Key_F2, Qt::NoModifier, ""},           // the initial inventory writes
        {12, Qt::Key_F3, Qt::NoModifier, "AlmRepSdo"},
        {8, Qt::Key_F2, Qt::NoModifier, ""},            // closed period
        {3, Qt::Key_F2, Qt::NoModifier, "AlmIni"},
        {0, Qt::Key_F12, Qt::NoModifier, ""},
    };
    // The stage decides what opens. Stage 0 blocks F8 and F12, while stage 5 allows F8. Stage 12
    // refuses windows that write, such as internal consumption and the initial inventory, but
    // allows reports. Stage 8 refuses AlmIni, and stage 3 allows it.
    for (const Caso& c : casos) {
        RestriccionActual = c.etapa;
        AplicarRestriccion();
        mdi->ProcesarTecla(c.tecla, c.mod);
        EXPECT_EQ(Abierta(), QString::fromLatin1(c.clave)) << "etapa " << c.etapa << " tecla " << c.tecla;
        CerrarVentanaTrabajo(*mdi);
    }
    // Nothing opens over a working window either.
    RestriccionActual = 11;
    AplicarRestriccion();
    // With AlmEnt open, F8 must leave VentanaActual as AlmEnt and the subwindow list at one
    // window.
    mdi->EjecutarComando(QStringLiteral("MnuAlmEnt"));
    mdi->ProcesarTecla(Qt::Key_F8, Qt::NoModifier);
    EXPECT_EQ(VentanaActual, QStringLiteral("AlmEnt"));
    EXPECT_EQ(mdi->Area()->subWindowList().size(), 1);
}

// Ctrl+Shift+Delete ends the program at once, without asking and without writing the exit copy.
TEST_F(Comandos, CtrlShiftSuprTerminaSinCopia) {
    mdi->ProcesarTecla(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(escritorio->terminado);
    EXPECT_TRUE(dialogos->registro.empty());
    EXPECT_FALSE(QFile::exists(Ruta(ArchivoRespaldo)));
}

// The exit asks first. A No answer leaves the program running and writes no copy.
TEST_F(Comandos, SalirCopiaLaBaseDeDatosARespaldo) {
    // No: nothing happens.
    dialogos->No();
    mdi->Entrada(QStringLiteral("MnuSal"))->trigger();
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("¿Esta seguro que desea salir?"));
    EXPECT_FALSE(escritorio->terminado);
    EXPECT_FALSE(QFile::exists(Ruta(ArchivoRespaldo)));

    // Yes: a verified copy replaces any earlier one.
    QFile viejo(Ruta(ArchivoRespaldo));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("copia vieja");
    viejo.close();
    // The changed AdmCod proves that the copy holds the current data and not the old file.
    Db().Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmCod = ?1"), {QStringLiteral("1234")});
    dialogos->Si();
    mdi->Entrada(QStringLiteral("MnuSal"))->trigger();
    EXPECT_TRUE(escritorio->terminado);
    // The copy passes VerificarBaseDatos and reads back the value 1234.
    ASSERT_TRUE(VerificarBaseDatos(Ruta(ArchivoRespaldo)));
    auto copia = AbrirConexionArchivo(Ruta(ArchivoRespaldo));
    EXPECT_EQ(copia->Escalar(QStringLiteral("SELECT AdmCod FROM TblAdministrativos")).toString(), QStringLiteral("1234"));
}

// The database file is removed after its connection is closed, so the copy fails. The old content
// stays byte for byte, and the critical message names both files.
TEST_F(Comandos, UnaCopiaFallidaConservaLaAnterior) {
    QFile viejo(Ruta(ArchivoRespaldo));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("copia vieja");
    viejo.close();
    CerrarConexion();
    QFile::remove(Ruta(ArchivoBaseDatos));  // nothing to copy
    dialogos->Si();
    mdi->Salir();
    EXPECT_TRUE(escritorio->terminado);
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    EXPECT_EQ(viejo.readAll(), QByteArray("copia vieja"));
    EXPECT_EQ(dialogos->registro.back().tipo, TipoMensaje::Critico);
    // Why it was refused is said: the database is not there.
    EXPECT_TRUE(dialogos->Ultimo().startsWith(
        QStringLiteral("No se pudo copiar la base de datos a bdRespaldo.mdb; se conserva la copia anterior.\n\n")))
        << dialogos->Ultimo().toStdString();
    EXPECT_TRUE(dialogos->Ultimo().contains(QStringLiteral("bdPluva.mdb"))) << dialogos->Ultimo().toStdString();
}

// The exit copy is checked before it replaces the old one: a copy whose page is damaged
// before the check is refused, and the old exit copy stays as it was.
TEST_F(Comandos, UnaCopiaDanadaNoReemplazaLaAnterior) {
    // The first copy is made with CopiarBaseDatos, and its bytes are kept to compare after the
    // failed exit.
    CerrarConexion();
    ASSERT_TRUE(CopiarBaseDatos(Ruta(ArchivoBaseDatos), Ruta(ArchivoRespaldo)).correcto);
    QFile viejo(Ruta(ArchivoRespaldo));
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    const QByteArray antes = viejo.readAll();
    viejo.close();
    Db().Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmCod = ?1"), {QStringLiteral("1234")});
    // The hook receives the temporary copy's path and damages a page in it before the check runs.
    // It is cleared afterwards so later tests copy normally.
    FijarGanchoAntesDeComprobar([](const QString& temporal) { SobrescribirPagina(temporal); });
    dialogos->Si();
    mdi->Entrada(QStringLiteral("MnuSal"))->trigger();
    FijarGanchoAntesDeComprobar({});
    EXPECT_TRUE(escritorio->terminado);
    // Why it was refused is said.
    EXPECT_EQ(dialogos->Ultimo(),
              QStringLiteral("No se pudo copiar la base de datos a bdRespaldo.mdb; se conserva la copia anterior.\n\n"
                             "La copia de la base de datos no pasó la verificación."));
    EXPECT_EQ(dialogos->registro.back().tipo, TipoMensaje::Critico);
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    EXPECT_EQ(viejo.readAll(), antes);
    // A refused copy leaves no temporary remains beside bdRespaldo.mdb.
    EXPECT_TRUE(RestosCopiasA(Ruta(ArchivoRespaldo)).isEmpty());
}

// A copy that fails its probe after it took the old one's place: the exit message does not
// claim the old copy was kept.
TEST_F(Comandos, UnaCopiaQueNoPasaLaPruebaTrasReemplazarLoDice) {
    CerrarConexion();
    ASSERT_TRUE(CopiarBaseDatos(Ruta(ArchivoBaseDatos), Ruta(ArchivoRespaldo)).correcto);
    // A stray journal appears beside the new copy: the probe refuses it.
    FijarGanchoDespuesDeReemplazar([](const QString& destino) {
        QFile diario(destino + QStringLiteral("-journal"));
        if (diario.open(QIODevice::WriteOnly)) diario.write("diario");
    });
    dialogos->Si();
    mdi->Entrada(QStringLiteral("MnuSal"))->trigger();
    FijarGanchoDespuesDeReemplazar({});
    // The stray journal is removed, so it cannot affect later tests.
    QFile::remove(Ruta(ArchivoRespaldo) + QStringLiteral("-journal"));
    EXPECT_TRUE(escritorio->terminado);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No se pudo comprobar la copia de la base de datos guardada en "
                                                 "bdRespaldo.mdb; la copia anterior ya fue reemplazada."));
    EXPECT_EQ(dialogos->registro.back().tipo, TipoMensaje::Critico);
}

// A close event that does not come through the exit is refused, and it shows no dialog.
TEST_F(Comandos, LaVentanaPrincipalNoSeCierraPorOtroCamino) {
    QCloseEvent e;
    QCoreApplication::sendEvent(mdi.get(), &e);
    EXPECT_FALSE(e.isAccepted());
    EXPECT_TRUE(dialogos->registro.empty());
}
