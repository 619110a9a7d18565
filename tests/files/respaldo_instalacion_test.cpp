// A new installation takes over a facility's data through the Back Up window while it still
// works with the installation account: the password window asks that account's own password,
// checked as the login checks it at that moment, and after the restore the facility's user of
// the highest id is the session's user.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/FrmOtrLog.h"
#include "core/ajustes.h"
#include "core/archivos.h"
#include "core/claves.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "files/registro_archivos.h"
#include "files/respaldos.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/inicio.h"
#include "shell/menus_instalados.h"
#include "support/ajustes_prueba.h"
#include "support/ventana_prueba.h"

namespace pluva::prueba {
namespace {

const QString kIncorrecta = QStringLiteral("La contraseña no es correcta.");

// The facility's users: LUIS has the highest id.
void UsuariosEstablecimiento(Conexion& db) {
    for (const auto& [id, nombre] : {std::pair{2, "ANA"}, std::pair{7, "LUIS"}, std::pair{4, "PEDRO"}})
        db.Insertar(QStringLiteral("TblUsuarios"), {{QStringLiteral("UsuId"), id},
                                                    {QStringLiteral("UsuNom"), QString::fromLatin1(nombre)},
                                                    {QStringLiteral("UsuPsw"), CifrarClave(QStringLiteral("CLAVE1"))},
                                                    {QStringLiteral("DsrId"), 0},
                                                    {QStringLiteral("UsuAct"), 1}});
}

class RespaldoInstalacion : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        UsarCostoMinimoClaves(true);
        RegistrarVentanasArchivos();
        InstalarMenusEmergentes();
        // The facility's Back Up, saved by its own program: its code, users, stage 5 and period
        // 2026. It is brought on a stick of its own.
        ASSERT_TRUE(memoria.isValid());
        Conexion& db = Db();
        db.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmCod = '200101', AdmEst = 'CENTRO DE SALUD NORTE'"));
        UsuariosEstablecimiento(db);
        db.Insertar(QStringLiteral("TblRestriccion"), {{QStringLiteral("RstId"), 6},
                                                       {QStringLiteral("RstCod"), 5},
                                                       {QStringLiteral("RstFch"), QStringLiteral("2026-10-15")}});
        db.Insertar(QStringLiteral("TblGestion"), {{QStringLiteral("GesId"), 1},
                                                   {QStringLiteral("GesNro"), 2026},
                                                   {QStringLiteral("GesDir"), QStringLiteral("0")},
                                                   {QStringLiteral("GesFch"), QStringLiteral("2026-10-01")}});
        CerrarConexion();
        respaldo = QDir(memoria.path()).filePath(QStringLiteral("2026-12-30_ES-200101.plv"));
        ASSERT_TRUE(GuardarRespaldo(respaldo, QString()).correcto);
        // The new installation: an empty program folder, started in January 2027.
        LiberarConexion();
        ASSERT_TRUE(QFile::remove(RutaPrograma(ArchivoBaseDatos)));
        ReiniciarContexto();
        reloj->Fijar(QDate(2027, 1, 4));
    }
    void TearDown() override {
        delete FrmMdi::Instancia();
        QFile::remove(Ruta(QStringLiteral("pluva.ini")));
        VentanaPrueba::TearDown();
    }

    // The first start and the login of the installation account, which creates the period.
    void PrimerIngreso() {
        ASSERT_TRUE(PrepararBaseDatos());
        CompletarGestionAlIniciar();
        dialogos->Si().Si();
        FrmLog log;
        QTest::keyClicks(log.findChild<QLineEdit*>(QStringLiteral("TxtUsu")), QStringLiteral("PLUVA"));
        QTest::keyClicks(log.findChild<QLineEdit*>(QStringLiteral("TxtCon")), QStringLiteral("GRUTO"));
        QTest::mouseClick(log.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
        ASSERT_NE(FrmMdi::Instancia(), nullptr) << dialogos->Textos().join(" | ").toStdString();
        ASSERT_EQ(UsuarioActual, 0);
        ASSERT_EQ(RestriccionActual, 0);
        ASSERT_EQ(GestionActual, 2027);
    }

    // A value of the live database.
    QVariant Valor(const QString& sql) {
        const QVariant v = Db().Escalar(sql);
        CerrarConexion();
        return v;
    }

    QTemporaryDir memoria;
    QString respaldo;
};

TEST_F(RespaldoInstalacion, LaCuentaDeInstalacionTomaLosDatosDeUnEstablecimiento) {
    PrimerIngreso();
    ASSERT_TRUE(FrmMdi::Instancia()->Alcanzable(QStringLiteral("MnuAdmHerBac")));
    Abrir(QStringLiteral("AdmHerBac"));
    Pulsar("CmdNuevo");
    Control<QRadioButton>("OptAbr")->click();

    // The password window as the user meets it: a wrong password first, then the account's.
    QString usuario;
    int veces = 0;
    AlMostrarModal([&](QDialog& d) {
        auto* frm = dynamic_cast<FrmOtrLog*>(&d);
        EXPECT_NE(frm, nullptr) << d.objectName().toStdString();
        if (!frm) return 0;
        ++veces;
        Activar(*frm);
        usuario = frm->LblUsu->text();
        QTest::keyClicks(frm->TxtCon, QStringLiteral("mala"));
        QTest::mouseClick(frm->CmdAceptar, Qt::LeftButton);
        EXPECT_EQ(frm->result(), 0);
        EXPECT_EQ(dialogos->Ultimo(), kIncorrecta);
        frm->TxtCon->clear();
        QTest::keyClicks(frm->TxtCon, QStringLiteral("gruto"));  // typed in capitals
        QTest::mouseClick(frm->CmdAceptar, Qt::LeftButton);
        return frm->result();
    });
    dialogos->Si().Responder(respaldo).Si().Si();
    Pulsar("CmdAceptar");

    EXPECT_EQ(veces, 1);
    EXPECT_EQ(usuario, QStringLiteral("PLUVA"));
    EXPECT_EQ(dialogos->Textos().count(kIncorrecta), 1);
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("La información contenida en el Back Up se abrió correctamente.")))
        << dialogos->Textos().join(" | ").toStdString();
    // The facility's data is in place, and the session is its user of the highest id, in its
    // stage and period.
    EXPECT_EQ(Valor(QStringLiteral("SELECT AdmCod FROM TblAdministrativos")).toString(), QStringLiteral("200101"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TblUsuarios")).toInt(), 3);
    EXPECT_EQ(UsuarioActual, 7);
    EXPECT_EQ(NombreUsuario, QStringLiteral("LUIS"));
    EXPECT_EQ(RestriccionActual, 5);
    EXPECT_EQ(GestionActual, 2026);
    // The new installation's database is kept as the restore's safety copy.
    EXPECT_EQ(QDir(Ruta(QStringLiteral("Seguridad"))).entryList({QStringLiteral("*_bdSeg.plv")}, QDir::Files).size(), 1);
    EXPECT_TRUE(escritorio->terminado);
}

// The password window asked of the installation account checks what the login would accept
// now: its default password only while no user is registered and pluva.ini gives none; a
// password of its own from pluva.ini (in clear or as a hash) in every case.
TEST_F(RespaldoInstalacion, LaVentanaDeClaveCompruebaLaCuentaComoElIngreso) {
    struct Caso {
        const char* nombre;
        QString ajuste;  // CuentaInstalacion/Clave in pluva.ini ("" none)
        bool usuarios;   // users registered since the login
        const char* escrita;
        bool acepta;
        QString mensaje;  // the refusal
    };
    const Caso casos[] = {
        {"sin usuarios, la inicial", QString(), false, "GRUTO", true, QString()},
        {"sin usuarios, otra", QString(), false, "GRUTA", false, kIncorrecta},
        {"con usuarios, la inicial", QString(), true, "GRUTO", false, MensajeCuentaInstalacionCerrada()},
        {"con usuarios, la propia", QStringLiteral("PROPIA1"), true, "PROPIA1", true, QString()},
        {"con usuarios, la propia cifrada", CifrarClave(QStringLiteral("PROPIA2")), true, "PROPIA2", true, QString()},
        {"con usuarios y propia, la inicial", QStringLiteral("PROPIA1"), true, "GRUTO", false, kIncorrecta},
        {"sin usuarios y propia, la inicial", QStringLiteral("PROPIA1"), false, "GRUTO", false, kIncorrecta},
        // The box takes what the login's takes (ten characters): a password of pluva.ini longer
        // than that opens the window no more than it opens the login; one of ten does.
        {"sin usuarios, la propia de diez", QStringLiteral("PROPIA7890"), false, "PROPIA7890", true, QString()},
        {"con usuarios, la propia cifrada de diez", CifrarClave(QStringLiteral("PROPIA7890")), true, "PROPIA7890", true,
         QString()},
        {"sin usuarios, la propia de once", QStringLiteral("PROPIA78901"), false, "PROPIA78901", false, kIncorrecta},
        {"sin usuarios, la propia de veinte", QStringLiteral("PROPIA78901234567890"), false, "PROPIA78901234567890", false,
         kIncorrecta},
        {"con usuarios, la propia cifrada de once", CifrarClave(QStringLiteral("PROPIA78901")), true, "PROPIA78901", false,
         kIncorrecta},
        {"con usuarios, la propia cifrada de veinte", CifrarClave(QStringLiteral("PROPIA78901234567890")), true,
         "PROPIA78901234567890", false, kIncorrecta},
    };
    PrimerIngreso();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos->Limpiar();
        QFile::remove(Ruta(QStringLiteral("pluva.ini")));
        if (!c.ajuste.isEmpty()) EscribirAjuste(QStringLiteral("CuentaInstalacion/Clave"), c.ajuste);
        Db().Ejecutar(QStringLiteral("DELETE FROM TblUsuarios"));
        if (c.usuarios) UsuariosEstablecimiento(Db());
        CerrarConexion();
        QString usuario;
        AlMostrarModal([&](QDialog& d) {
            auto& frm = dynamic_cast<FrmOtrLog&>(d);
            usuario = frm.LblUsu->text();
            QTest::keyClicks(frm.TxtCon, QString::fromLatin1(c.escrita));
            QTest::mouseClick(frm.CmdAceptar, Qt::LeftButton);
            return frm.result();
        });
        EXPECT_EQ(MostrarFrmOtrLog(), c.acepta);
        EXPECT_EQ(usuario, QStringLiteral("PLUVA"));
        EXPECT_EQ(dialogos->Textos(), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje});
        EXPECT_FALSE(ConexionAbierta());
    }
}

// Who the session is after a restore: the installation account and a name the restored users
// lack take the highest id; a user found there by name takes that row (its first one).
TEST_F(RespaldoInstalacion, ElUsuarioQueSigueTrasRestaurar) {
    struct Caso {
        const char* nombre;
        int id;
        const char* usuario;
        bool usuarios;  // the restored database has users
        int idTras;
        const char* usuarioTras;
    };
    const Caso casos[] = {
        {"cuenta de instalación", 0, "PLUVA", true, 7, "LUIS"},
        {"usuario de otro id", 11, "PEDRO", true, 4, "PEDRO"},
        {"nombre que no está", 3, "JUAN", true, 7, "LUIS"},
        {"sin usuarios", 0, "PLUVA", false, 0, "PLUVA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        LiberarConexion();
        QFile::remove(RutaPrograma(ArchivoBaseDatos));
        ASSERT_TRUE(CopiarBaseDatos(respaldo, RutaPrograma(ArchivoBaseDatos)).correcto);
        Conexion& db = Db();
        if (!c.usuarios) db.Ejecutar(QStringLiteral("DELETE FROM TblUsuarios"));
        UsuarioActual = c.id;
        NombreUsuario = QString::fromLatin1(c.usuario);
        RestriccionActual = 0;
        TomarSesionRestaurada(db);
        CerrarConexion();
        EXPECT_EQ(UsuarioActual, c.idTras);
        EXPECT_EQ(NombreUsuario, QString::fromLatin1(c.usuarioTras));
        EXPECT_EQ(RestriccionActual, 5);
    }
}

} // namespace
} // namespace pluva::prueba
