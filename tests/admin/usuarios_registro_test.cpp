// The users register: the first user of an installation, refusals, inactivation.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/FrmAdmRegUsu.h"
#include "admin/usuarios.h"
#include "core/FrmOtrLog.h"
#include "core/ayudas.h"
#include "core/claves.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "domain/establecimiento.h"
#include "platform/grilla.h"
#include "support/base_prueba.h"

namespace pluva::prueba {
namespace {

class UsuariosPrueba : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        UsarCostoMinimoClaves(true);
        Conexion& db = Db();
        db.Ejecutar(QStringLiteral("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('1', 'LA PAZ', 'LP'), "
                                   "('2', 'ORURO', 'OR')"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'MEDICO'), (2, 'FARMACEUTICO')"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'RESPONSABLE'), (2, 'AUXILIAR')"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (1, 1, '2026-12-01')"));
        CerrarConexion();
        RestriccionActual = 1;
        UsuarioActual = 0;  // the installation account
        NombreUsuario = QStringLiteral("PLUVA");
        VentanaActual = QStringLiteral("AdmRegUsu");
        ventana = std::make_unique<FrmAdmRegUsu>();
        ventana->show();
    }
    void TearDown() override {
        ventana.reset();
        BasePrueba::TearDown();
    }

    void Llenar(const QString& usuario = QStringLiteral("ANA1"), const QString& clave = QStringLiteral("CLAVE9"),
                const QString& confirmacion = QStringLiteral("CLAVE9")) {
        QTest::keyClicks(ventana->TxtNom, QStringLiteral("ana maria"));
        QTest::keyClicks(ventana->TxtApe, QStringLiteral("PEREZ"));
        QTest::keyClicks(ventana->TxtApm, QStringLiteral("ROJAS"));
        QTest::keyClicks(ventana->TxtIde, QStringLiteral("12345x"));
        ventana->CboExp->setCurrentIndex(0);
        ventana->CboPro->setCurrentIndex(1);
        ventana->CboCar->setCurrentIndex(0);
        QTest::keyClicks(ventana->TxtCel, QStringLiteral("7123 4567"));
        QTest::keyClicks(ventana->TxtCor, QStringLiteral("Ana@Correo.bo"));
        QTest::keyClicks(ventana->TxtUsu, usuario);
        QTest::keyClicks(ventana->TxtCo1, clave);
        QTest::keyClicks(ventana->TxtCo2, confirmacion);
    }

    qint64 Contar(const QString& tabla) {
        return Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toLongLong();
    }

    std::unique_ptr<FrmAdmRegUsu> ventana;
};

TEST_F(UsuariosPrueba, ElPrimerUsuarioAvanzaLaEtapaYPasaASerElUsuarioActual) {
    EXPECT_FALSE(ventana->TxtNom->isEnabled());
    EXPECT_FALSE(ventana->CmdAceptar->isEnabled());
    QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    ASSERT_TRUE(ventana->TxtNom->isEnabled());
    EXPECT_EQ(ventana->CboExp->count(), 2);
    EXPECT_EQ(ventana->CboExp->currentIndex(), -1);
    Llenar();
    dialogos->Si();
    QTest::mouseClick(ventana->CmdAceptar, Qt::LeftButton);

    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Desea guardar los registros del usuario (ANA1)?")));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se guardaron correctamente."));

    Conexion& db = Db();
    Consulta d = db.Consultar(QStringLiteral("SELECT DsrId, DsrNom, DsrIde, DepCod, PrfId, CarId, DsrCel, DsrCor, DsrSts, DsrAct "
                                             "FROM TblDispensadores WHERE DsrId > 0"));
    ASSERT_TRUE(d.Siguiente());
    EXPECT_EQ(d.Entero(0), 1);
    EXPECT_EQ(d.Texto(1), QStringLiteral("ANA MARIA"));
    EXPECT_EQ(d.Texto(2), QStringLiteral("12345"));  // the letter was dropped by the filter
    EXPECT_EQ(d.Texto(3), QStringLiteral("1"));
    EXPECT_EQ(d.Entero(4), 1);  // FARMACEUTICO, second by name
    EXPECT_EQ(d.Entero(5), 2);  // AUXILIAR, first by name
    EXPECT_EQ(d.Texto(6), QStringLiteral("7123 4567"));
    EXPECT_EQ(d.Texto(7), QStringLiteral("ana@correo.bo"));
    EXPECT_EQ(d.Entero(8), 1);
    EXPECT_EQ(d.Entero(9), 1);

    Consulta u = db.Consultar(QStringLiteral("SELECT UsuId, UsuNom, UsuPsw, UsuDsr, DsrId, UsuBus, UsuAct, UsuFch FROM TblUsuarios"));
    ASSERT_TRUE(u.Siguiente());
    EXPECT_EQ(u.Entero(0), 1);
    EXPECT_EQ(u.Texto(1), QStringLiteral("ANA1"));
    EXPECT_NE(u.Texto(2), QStringLiteral("CLAVE9"));  // never in clear
    EXPECT_TRUE(VerificarClave(QStringLiteral("CLAVE9"), u.Texto(2)));
    EXPECT_EQ(u.Entero(3), 1);
    EXPECT_EQ(u.Entero(4), 1);
    EXPECT_EQ(u.Entero(5), 1);
    EXPECT_EQ(u.Entero(6), 1);
    EXPECT_EQ(u.Texto(7), QStringLiteral("2026-12-14"));

    // Stage 2 recorded; the new user is the session's user from now on.
    EXPECT_EQ(RestriccionActual, 2);
    EXPECT_EQ(db.Escalar(QStringLiteral("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1")).toInt(), 2);
    EXPECT_EQ(UsuarioActual, 1);
    EXPECT_EQ(NombreUsuario, QStringLiteral("ANA1"));
    EXPECT_EQ(DispensadorUsuario, 1);
    PreferenciaBusqueda = 0;
    RecargarUsuario(db);
    EXPECT_EQ(UsuarioActual, 1);
    EXPECT_EQ(PreferenciaBusqueda, 1);
    EXPECT_EQ(DispensadorUsuario, 1);
    EXPECT_EQ(db.Escalar(QStringLiteral("SELECT AdmUlt FROM TblAdministrativos")).toString(), QStringLiteral("2026-12-14"));

    // The list shows the user without anything of the password; the window is locked again.
    ASSERT_EQ(ventana->VfxUsu->Rows(), 2);
    EXPECT_EQ(ventana->VfxUsu->TextMatrix(1, 4), QStringLiteral("ANA1"));
    EXPECT_EQ(ventana->VfxUsu->TextMatrix(1, 5), MascaraClave);
    EXPECT_FALSE(ventana->TxtNom->isEnabled());
    EXPECT_TRUE(ventana->CmdNuevo->isEnabled());
}

TEST_F(UsuariosPrueba, UnUsuarioEnOtraEtapaNoRegistraEtapa) {
    RestriccionActual = 4;
    QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    Llenar();
    dialogos->Si();
    QTest::mouseClick(ventana->CmdAceptar, Qt::LeftButton);
    EXPECT_EQ(Contar(QStringLiteral("TblUsuarios")), 1);
    EXPECT_EQ(Contar(QStringLiteral("TblRestriccion")), 1);
    EXPECT_EQ(RestriccionActual, 4);
}

// Only the first user of an installation takes over the session; a user registered later
// leaves the session's user as it was.
TEST_F(UsuariosPrueba, UnUsuarioRegistradoDespuesNoCambiaElUsuarioDeLaSesion) {
    RestriccionActual = 2;
    UsuarioActual = 7;
    NombreUsuario = QStringLiteral("JEFE");
    DispensadorUsuario = 3;
    QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    Llenar(QStringLiteral("NUEVO"));
    dialogos->Si();
    QTest::mouseClick(ventana->CmdAceptar, Qt::LeftButton);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se guardaron correctamente."));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT count(*) FROM TblUsuarios WHERE UsuNom = 'NUEVO'")).toInt(), 1);
    EXPECT_EQ(UsuarioActual, 7);
    EXPECT_EQ(NombreUsuario, QStringLiteral("JEFE"));
    EXPECT_EQ(DispensadorUsuario, 3);
    EXPECT_EQ(RestriccionActual, 2);
}

TEST_F(UsuariosPrueba, NombresSinDistinguirMayusculas) {
    Conexion& db = Db();
    db.Ejecutar(QStringLiteral("INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, DsrId, UsuAct) VALUES (1, 'PEÑA', 'x', 0, 0)"));
    for (const char* nombre : {"PEÑA", "peña", " Peña ", "pluva", "KWENT"})
        EXPECT_TRUE(ExisteNombreUsuario(db, QString::fromUtf8(nombre))) << nombre;
    for (const char* nombre : {"PENA", "PEÑAS", "PLUVA2"}) EXPECT_FALSE(ExisteNombreUsuario(db, QString::fromUtf8(nombre))) << nombre;
}

struct CasoRechazo {
    const char* nombre;
    std::function<void(FrmAdmRegUsu&)> estropear;
    const char* mensaje;
    const char* control;
};

TEST_F(UsuariosPrueba, CadaCampoRechazadoDaSuMensajeSinEscribirNada) {
    // An inactive user already holds the name "ANTES".
    Conexion& db = Db();
    db.Ejecutar(QStringLiteral("INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, DsrId, UsuAct) VALUES (1, 'ANTES', 'x', 0, 0)"));
    CerrarConexion();
    const std::vector<CasoRechazo> casos = {
        {"nombres", [](FrmAdmRegUsu& v) { v.TxtNom->setText(QStringLiteral("   ")); }, "Registrar el o los nombres.", "TxtNom"},
        {"paterno", [](FrmAdmRegUsu& v) { v.TxtApe->clear(); }, "Registrar el apellido paterno.", "TxtApe"},
        {"materno", [](FrmAdmRegUsu& v) { v.TxtApm->clear(); }, "Registrar el apellido materno.", "TxtApm"},
        {"documento", [](FrmAdmRegUsu& v) { v.TxtIde->clear(); }, "Registrar el número de documento de identidad.", "TxtIde"},
        {"expedicion", [](FrmAdmRegUsu& v) { v.CboExp->setCurrentIndex(-1); }, "Seleccionar el lugar de expedición.", "CboExp"},
        {"profesion", [](FrmAdmRegUsu& v) { v.CboPro->setCurrentIndex(-1); }, "Seleccionar la profesión.", "CboPro"},
        {"cargo", [](FrmAdmRegUsu& v) { v.CboCar->setCurrentIndex(-1); }, "Seleccionar el cargo.", "CboCar"},
        {"celular", [](FrmAdmRegUsu& v) { v.TxtCel->setText(QStringLiteral(" ")); }, "Registrar el número de teléfono o celular.", "TxtCel"},
        {"correo", [](FrmAdmRegUsu& v) { v.TxtCor->clear(); }, "Registrar la dirección de correo electrónico.", "TxtCor"},
        {"usuario", [](FrmAdmRegUsu& v) { v.TxtUsu->clear(); }, "Registrar el nombre de usuario.", "TxtUsu"},
        {"repetido", [](FrmAdmRegUsu& v) { v.TxtUsu->setText(QStringLiteral("ANTES")); },
         "EL nombre de usuario (ANTES) ya fue registrado.", "TxtUsu"},
        // Pasted text skips the key filter: names compare without regard to case.
        {"repetido en minusculas", [](FrmAdmRegUsu& v) { v.TxtUsu->setText(QStringLiteral("antes")); },
         "EL nombre de usuario (antes) ya fue registrado.", "TxtUsu"},
        // The names of the installation account and of the reports-only login are taken.
        {"repetido instalacion", [](FrmAdmRegUsu& v) { v.TxtUsu->setText(QStringLiteral("PLUVA")); },
         "EL nombre de usuario (PLUVA) ya fue registrado.", "TxtUsu"},
        {"repetido reportes", [](FrmAdmRegUsu& v) { v.TxtUsu->setText(QStringLiteral("kwent")); },
         "EL nombre de usuario (kwent) ya fue registrado.", "TxtUsu"},
        {"clave", [](FrmAdmRegUsu& v) { v.TxtCo1->clear(); }, "Registrar la contraseña.", "TxtCo1"},
        {"confirmacion vacia", [](FrmAdmRegUsu& v) { v.TxtCo2->clear(); }, "Registrar la confirmación de la contraseña.", "TxtCo2"},
        {"confirmacion distinta", [](FrmAdmRegUsu& v) { v.TxtCo2->setText(QStringLiteral("CLAVE8")); },
         "La contraseña de confirmación es incorrecta.", "TxtCo2"},
    };
    QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ventana->CmdCancelar_Click();
        ventana->CmdNuevo_Click();
        Llenar();
        caso.estropear(*ventana);
        dialogos->Limpiar();
        ventana->CmdAceptar_Click();
        EXPECT_EQ(dialogos->Textos(), QStringList{QString::fromUtf8(caso.mensaje)});
        // The refused control is marked: red for the duplicate name, yellow otherwise.
        auto* control = ventana->findChild<QWidget*>(QString::fromLatin1(caso.control));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(ColorFondo(control), QLatin1String(caso.nombre).startsWith(QLatin1String("repetido")) ? ColorRojo : ColorAmarillo);
        EXPECT_TRUE(ventana->CmdAceptar->isEnabled());  // still editing
    }
    EXPECT_EQ(Contar(QStringLiteral("TblUsuarios")), 1);
    EXPECT_EQ(Contar(QStringLiteral("TblDispensadores")), 1);
    EXPECT_EQ(Contar(QStringLiteral("TblRestriccion")), 1);
    EXPECT_EQ(RestriccionActual, 1);
}

TEST_F(UsuariosPrueba, DecirNoALaPreguntaNoEscribeNada) {
    QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
    Llenar();
    dialogos->No();
    QTest::mouseClick(ventana->CmdAceptar, Qt::LeftButton);
    EXPECT_EQ(Contar(QStringLiteral("TblUsuarios")), 0);
    EXPECT_EQ(Contar(QStringLiteral("TblDispensadores")), 1);
    EXPECT_TRUE(ventana->CmdAceptar->isEnabled());
}

TEST_F(UsuariosPrueba, UnNombreTomadoEntreLaRevisionYElGuardadoNoDejaNadaEscrito) {
    DatosUsuario d;
    d.nombres = QStringLiteral("ANA");
    d.usuario = QStringLiteral("ANA1");
    d.clave = QStringLiteral("X1");
    d.departamento = QStringLiteral("1");
    Conexion& db = Db();
    GuardarUsuario(db, d);
    EXPECT_THROW(GuardarUsuario(db, d), ErrorUsuarioRepetido);
    EXPECT_EQ(Contar(QStringLiteral("TblUsuarios")), 1);
    EXPECT_EQ(Contar(QStringLiteral("TblDispensadores")), 2);
    EXPECT_EQ(RestriccionActual, 2);  // from the first save only
}

class InactivacionPrueba : public UsuariosPrueba {
protected:
    void SetUp() override {
        UsuariosPrueba::SetUp();
        RestriccionActual = 2;
        for (const char* nombre : {"ANA1", "BETO"}) {
            DatosUsuario d;
            d.nombres = QString::fromLatin1(nombre);
            d.usuario = QString::fromLatin1(nombre);
            d.clave = QStringLiteral("CLAVE") + QString::fromLatin1(nombre);
            d.departamento = QStringLiteral("1");
            GuardarUsuario(Db(), d);
        }
        CerrarConexion();
        QTest::mouseClick(ventana->CmdNuevo, Qt::LeftButton);
        ventana->VfxUsu->setFocus();
        ventana->VfxUsu->SetRow(2);  // BETO
    }

    // The password window answers with `clave`.
    ModalGuion ClaveTecleada(const QString& clave) {
        return ModalGuion([clave](QDialog& d) {
            auto& log = dynamic_cast<FrmOtrLog&>(d);
            log.TxtCon->setText(clave);
            log.CmdAceptar_Click();
            return 0;
        });
    }

    int Activo(int usuId) {
        return Db().Escalar(QStringLiteral("SELECT UsuAct FROM TblUsuarios WHERE UsuId = ?1"), {usuId}).toInt();
    }
};

TEST_F(InactivacionPrueba, DosSiYLaContrasenaDelUsuarioLoInactivan) {
    dialogos->Si().Si();
    auto guion = ClaveTecleada(QStringLiteral("CLAVEBETO"));
    QTest::keyClick(ventana->VfxUsu, Qt::Key_Delete);
    const QString quien = QStringLiteral("(BETO - ") + MascaraClave + QStringLiteral(")");
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Desea inactivar el usuario: ") + quien +
                               QStringLiteral("?\n\nAVISO:\nSi desactiva el usuario, este quedará inactivo DEFINITIVAMENTE.")));
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Esta totalmente seguro que desea inactivar el usuario: ") + quien +
                               QStringLiteral("?")));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El usuario se inactivó correctamente."));
    EXPECT_EQ(Activo(2), 0);
    EXPECT_EQ(Activo(1), 1);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT DsrAct FROM TblDispensadores WHERE DsrId = 2")).toInt(), 1);
    EXPECT_TRUE(ventana->CmdAceptar->isEnabled());  // still editing

    // Delete again on the inactive user only tells.
    CerrarConexion();
    dialogos->Limpiar();
    ventana->VfxUsu->SetRow(2);
    QTest::keyClick(ventana->VfxUsu, Qt::Key_Delete);
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("Este usuario ya fué desactivado.")});
}

TEST_F(InactivacionPrueba, UnaContrasenaAjenaOUnNoDejanAlUsuarioActivo) {
    {
        dialogos->Si().Si();
        auto guion = ClaveTecleada(QStringLiteral("CLAVEANA1"));  // the other user's password
        QTest::keyClick(ventana->VfxUsu, Qt::Key_Delete);
        EXPECT_TRUE(dialogos->Dijo(QStringLiteral("La contraseña no es correcta.")));
    }
    dialogos->Si().No();
    QTest::keyClick(ventana->VfxUsu, Qt::Key_Delete);
    dialogos->No();
    QTest::keyClick(ventana->VfxUsu, Qt::Key_Delete);
    EXPECT_EQ(Activo(2), 1);
}

} // namespace
} // namespace pluva::prueba
