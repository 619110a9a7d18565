// The login hands the upgrade of an older database to the about window once that window is
// registered: the window takes the checked safety copy, upgrades and reports, over the main
// window.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "admin/registro.h"
#include "apoyo_shell.h"
#include "core/claves.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/copia_progreso.h"
#include "core/menus_emergentes.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/menus_instalados.h"
#include "support/base_prueba.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

class IngresoAcerca : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        UsarCostoMinimoClaves(true);
        RegistrarVentanasFicticias();
        RegistrarVentanasAdministracion();   // the real about window
        InstalarMenusEmergentes();
        FijarMomentoProgreso(0);
    }
    void TearDown() override {
        // The login builds the main window itself, so the test deletes that instance here and puts
        // back the menu hook and the progress moment that SetUp changed.
        delete FrmMdi::Instancia();
        FijarGanchoMenu({});
        FijarMomentoProgreso(-1);
        BasePrueba::TearDown();
    }
};

// The current test database is turned into a version-17 one by dropping exactly the five AdmCt
// columns and the three tables that version lacked, and the version is set to 17. The login must
// then offer the upgrade, and the about window must perform it.
TEST_F(IngresoAcerca, LaVentanaAcercaDeActualizaLaBaseDelIngreso) {
    Conexion& db = Db();
    // This is the user the login types below, ANA with password CLAVE1. The password is stored
    // through the same CifrarClave the login checks against, and the user is marked active.
    db.Insertar(QStringLiteral("TblUsuarios"), {{QStringLiteral("UsuId"), 1},
                                                {QStringLiteral("UsuNom"), QStringLiteral("ANA")},
                                                {QStringLiteral("UsuPsw"), CifrarClave(QStringLiteral("CLAVE1"))},
                                                {QStringLiteral("UsuBus"), 1},       {QStringLiteral("UsuRel"), 0},
                                                {QStringLiteral("UsuDsr"), 0},       {QStringLiteral("DsrId"), 0},
                                                {QStringLiteral("UsuVe1"), QStringLiteral("0")},
                                                {QStringLiteral("UsuVe2"), QStringLiteral("0")},
                                                {QStringLiteral("UsuVe3"), QStringLiteral("0")},
                                                {QStringLiteral("UsuVe4"), QStringLiteral("0")},
                                                {QStringLiteral("UsuVe5"), QStringLiteral("0")},
                                                {QStringLiteral("UsuVe6"), QStringLiteral("0")},
                                                {QStringLiteral("UsuVto"), 1},       {QStringLiteral("UsuDis"), 0},
                                                {QStringLiteral("UsuSdo"), 0},       {QStringLiteral("UsuCos"), 0},
                                                {QStringLiteral("UsuAct"), 1}});
    // Without a stage row and an open period, the login would have no stage or period to load.
    db.Ejecutar(QStringLiteral("INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (6, 5, '2026-01-02')"));
    db.Ejecutar(QStringLiteral("INSERT INTO TblGestion (GesId, GesNro, GesDir, GesFch) VALUES (1, 2026, '0', '2026-01-02')"));
    // What version 17 lacked.
    for (const char* columna : {"AdmCt1", "AdmCt2", "AdmCt3", "AdmCt4", "AdmCt5"})
        db.Ejecutar(QStringLiteral("ALTER TABLE TblAdministrativos DROP COLUMN ") + QLatin1String(columna));
    for (const char* tabla : {"TblSaldos", "TblSaldo", "TblCobertura"})
        db.Ejecutar(QStringLiteral("DROP TABLE ") + QLatin1String(tabla));
    db.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmVer = 17"));
    // The connection is closed and released, so the login opens the file itself and the upgrade
    // can copy it.
    CerrarConexion();
    LiberarConexion();

    // The upgrade question is answered Yes in advance, and it is the first question the dialog
    // stub receives.
    dialogos->Si();   // "¿Desea actualizar la base de datos a la versión 19?"
    FrmLog log;
    QTest::keyClicks(log.findChild<QLineEdit*>(QStringLiteral("TxtUsu")), QStringLiteral("ANA"));
    QTest::keyClicks(log.findChild<QLineEdit*>(QStringLiteral("TxtCon")), QStringLiteral("CLAVE1"));
    QTest::mouseClick(log.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    FrmMdi* mdi = FrmMdi::Instancia();
    ASSERT_NE(mdi, nullptr);
    // Work the login posted runs here, before any check reads the window list.
    QCoreApplication::processEvents();

    EXPECT_EQ(VentanaActual, QStringLiteral("AdmAce"));
    const auto subventanas = mdi->Area()->subWindowList();
    ASSERT_EQ(subventanas.size(), 1);
    EXPECT_EQ(subventanas.first()->widget()->objectName(), QStringLiteral("FrmAdmAce"));
    // The version column reads 19, and a table version 17 lacked now exists, so the upgrade really
    // ran.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT AdmVer FROM TblAdministrativos")).toInt(), 19);
    EXPECT_TRUE(Db().ExisteTabla(QStringLiteral("TblCobertura")));
    CerrarConexion();
    // VersionBaseDatos is checked only after the connection is closed, and it must match the
    // upgraded file.
    EXPECT_EQ(VersionBaseDatos, 19);
    const QStringList copias =
        QDir(Ruta(QStringLiteral("Seguridad"))).entryList({QStringLiteral("*_AntesActualizar.plv")}, QDir::Files);
    // Exactly one safety copy, ending in _AntesActualizar.plv, was written to the Seguridad folder
    // before the upgrade.
    EXPECT_EQ(copias.size(), 1);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La base de datos se actualizó a la versión 19 correctamente."));
    // The main window stays without its menus until the window closes.
    EXPECT_FALSE(mdi->Entrada(QStringLiteral("MnuAdm"))->isEnabled());
}

} // namespace
