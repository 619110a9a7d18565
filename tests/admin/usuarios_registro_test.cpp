// The users register: the first user of an installation, refusals, inactivation.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/registro.h"
#include "admin/usuarios.h"
#include "core/FrmOtrLog.h"
#include "core/ayudas.h"
#include "core/claves.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/mensajes.h"
#include "domain/establecimiento.h"
#include "platform/grilla.h"
#include "support/ventana_prueba.h"

namespace pluva::prueba {
namespace {

// Fixture for the users window. It seeds two departments, two professions, two charges and one
// restriction row with RstCod 1, then opens "AdmRegUsu" as the installation account: user 0, name
// "PLUVA", stage 1.
class UsuariosPrueba : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentanasAdministracion();
        UsarCostoMinimoClaves(true);
        Conexion& db = Db();
        // Two departments, so CboExp ends up with exactly two entries, as the first test checks.
        db.Ejecutar(QStringLiteral("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('1', 'LA PAZ', 'LP'), "
                                   "('2', 'ORURO', 'OR')"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'MEDICO'), (2, 'FARMACEUTICO')"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'RESPONSABLE'), (2, 'AUXILIAR')"));
        // A single restriction row. Tests count TblRestriccion to see whether a save added a stage
        // row, and the first test expects a new last row with RstCod 2.
        db.Ejecutar(QStringLiteral("INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (1, 1, '2026-12-01')"));
        // The seed is written and the connection closed before the window opens. The
        // database-error test expects the handlers to leave the connection closed as well.
        CerrarConexion();
        // Stage 1 together with user 0 is the case where the first save records stage 2 and hands
        // the session to the new user. The later tests change these globals to avoid that.
        RestriccionActual = 1;
        UsuarioActual = 0;  // the installation account
        NombreUsuario = QStringLiteral("PLUVA");
        Abrir(QStringLiteral("AdmRegUsu"));
    }
    QLineEdit* Caja(const char* nombre) { return Control<QLineEdit>(nombre); }
    QComboBox* Lista(const char* nombre) { return Control<QComboBox>(nombre); }

    void Llenar(const QString& usuario = QStringLiteral("ANA1"), const QString& clave = QStringLiteral("CLAVE9"),
                const QString& confirmacion = QStringLiteral("CLAVE9")) {
        Escribir("TxtNom", QStringLiteral("ana maria"));
        Escribir("TxtApe", QStringLiteral("PEREZ"));
        Escribir("TxtApm", QStringLiteral("ROJAS"));
        Escribir("TxtIde", QStringLiteral("12345x"));
        Lista("CboExp")->setCurrentIndex(0);
        Lista("CboPro")->setCurrentIndex(1);
        // With the charges listed by name, index 0 is AUXILIAR, CarId 2, which the first test
        // reads back from DsrId's row.
        Lista("CboCar")->setCurrentIndex(0);
        Escribir("TxtCel", QStringLiteral("7123 4567"));
        Escribir("TxtCor", QStringLiteral("Ana@Correo.bo"));
        Escribir("TxtUsu", usuario);
        Escribir("TxtCo1", clave);
        Escribir("TxtCo2", confirmacion);
    }

    // Counts the rows of a whole table through the test's own connection, not the window's.
    qint64 Contar(const QString& tabla) {
        return Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toLongLong();
    }

};

TEST_F(UsuariosPrueba, ElPrimerUsuarioAvanzaLaEtapaYPasaASerElUsuarioActual) {
    // Before "Nuevo" the fields and Aceptar are disabled.
    EXPECT_FALSE(Caja("TxtNom")->isEnabled());
    EXPECT_FALSE(Control("CmdAceptar")->isEnabled());
    Pulsar("CmdNuevo");
    ASSERT_TRUE(Caja("TxtNom")->isEnabled());
    EXPECT_EQ(Lista("CboExp")->count(), 2);
    // The combos are loaded with nothing chosen, so Llenar must pick each one.
    EXPECT_EQ(Lista("CboExp")->currentIndex(), -1);
    Llenar();
    // The yes answer is queued before the click because the confirmation is asked inside the click
    // handler.
    dialogos->Si();
    Pulsar("CmdAceptar");

    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Desea guardar los registros del usuario (ANA1)?")));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se guardaron correctamente."));

    Conexion& db = Db();
    Consulta d = db.Consultar(QStringLiteral("SELECT DsrId, DsrNom, DsrIde, DepCod, PrfId, CarId, DsrCel, DsrCor, DsrSts, DsrAct "
                                             "FROM TblDispensadores WHERE DsrId > 0"));
    // WHERE DsrId > 0 skips the dispenser row the base already holds; the refusal test counts one
    // dispenser before any save.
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
    // Reset to 0 so that RecargarUsuario must read UsuBus (1) back from TblUsuarios for the next
    // check to pass.
    PreferenciaBusqueda = 0;
    RecargarUsuario(db);
    EXPECT_EQ(UsuarioActual, 1);
    EXPECT_EQ(PreferenciaBusqueda, 1);
    EXPECT_EQ(DispensadorUsuario, 1);
    EXPECT_EQ(db.Escalar(QStringLiteral("SELECT AdmUlt FROM TblAdministrativos")).toString(), QStringLiteral("2026-12-14"));

    // The list shows the user without anything of the password; the window is locked again.
    ASSERT_EQ(Vfx("VfxUsu").Rows(), 2);
    EXPECT_EQ(Vfx("VfxUsu").TextMatrix(1, 4), QStringLiteral("ANA1"));
    EXPECT_EQ(Vfx("VfxUsu").TextMatrix(1, 5), MascaraClave);
    EXPECT_FALSE(Caja("TxtNom")->isEnabled());
    EXPECT_TRUE(Control("CmdNuevo")->isEnabled());
}

// At stage 4 a save adds the user but no restriction row, and RestriccionActual stays 4.
TEST_F(UsuariosPrueba, UnUsuarioEnOtraEtapaNoRegistraEtapa) {
    RestriccionActual = 4;
    Pulsar("CmdNuevo");
    Llenar();
    dialogos->Si();
    Pulsar("CmdAceptar");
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
    Pulsar("CmdNuevo");
    Llenar(QStringLiteral("NUEVO"));
    dialogos->Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se guardaron correctamente."));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT count(*) FROM TblUsuarios WHERE UsuNom = 'NUEVO'")).toInt(), 1);
    EXPECT_EQ(UsuarioActual, 7);
    EXPECT_EQ(NombreUsuario, QStringLiteral("JEFE"));
    EXPECT_EQ(DispensadorUsuario, 3);
    EXPECT_EQ(RestriccionActual, 2);
}

// Name checks trim blanks and ignore case, yet keep Ñ distinct from N. The inactive row (UsuAct 0)
// still holds its name, and "PLUVA" and "KWENT" count as taken with no row at all.
TEST_F(UsuariosPrueba, NombresSinDistinguirMayusculas) {
    Conexion& db = Db();
    db.Ejecutar(QStringLiteral("INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, DsrId, UsuAct) VALUES (1, 'PEÑA', 'x', 0, 0)"));
    for (const char* nombre : {"PEÑA", "peña", " Peña ", "pluva", "KWENT"})
        EXPECT_TRUE(ExisteNombreUsuario(db, QString::fromUtf8(nombre))) << nombre;
    for (const char* nombre : {"PENA", "PEÑAS", "PLUVA2"}) EXPECT_FALSE(ExisteNombreUsuario(db, QString::fromUtf8(nombre))) << nombre;
}

// One refused field: which control gets the bad value, what that value is, and the single message
// expected.
struct CasoRechazo {
    const char* nombre;
    const char* control;  // the field spoilt, and marked
    const char* valor;    // what it is given ("" empties it; a combo: nothing chosen)
    const char* mensaje;
};

TEST_F(UsuariosPrueba, CadaCampoRechazadoDaSuMensajeSinEscribirNada) {
    // An inactive user already holds the name "ANTES".
    Conexion& db = Db();
    // UsuAct 0, so the "repetido" cases show that an inactive user still blocks its name.
    db.Ejecutar(QStringLiteral("INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, DsrId, UsuAct) VALUES (1, 'ANTES', 'x', 0, 0)"));
    CerrarConexion();
    const std::vector<CasoRechazo> casos = {
        {"nombres", "TxtNom", "   ", "Registrar el o los nombres."},
        {"paterno", "TxtApe", "", "Registrar el apellido paterno."},
        {"materno", "TxtApm", "", "Registrar el apellido materno."},
        {"documento", "TxtIde", "", "Registrar el número de documento de identidad."},
        {"expedicion", "CboExp", "", "Seleccionar el lugar de expedición."},
        {"profesion", "CboPro", "", "Seleccionar la profesión."},
        {"cargo", "CboCar", "", "Seleccionar el cargo."},
        {"celular", "TxtCel", " ", "Registrar el número de teléfono o celular."},
        {"correo", "TxtCor", "", "Registrar la dirección de correo electrónico."},
        {"usuario", "TxtUsu", "", "Registrar el nombre de usuario."},
        {"repetido", "TxtUsu", "ANTES", "EL nombre de usuario (ANTES) ya fue registrado."},
        // Pasted text skips the key filter: names compare without regard to case.
        {"repetido en minusculas", "TxtUsu", "antes", "EL nombre de usuario (antes) ya fue registrado."},
        // The names of the installation account and of the reports-only login are taken.
        {"repetido instalacion", "TxtUsu", "PLUVA", "EL nombre de usuario (PLUVA) ya fue registrado."},
        {"repetido reportes", "TxtUsu", "kwent", "EL nombre de usuario (kwent) ya fue registrado."},
        {"clave", "TxtCo1", "", "Registrar la contraseña."},
        {"confirmacion vacia", "TxtCo2", "", "Registrar la confirmación de la contraseña."},
        {"confirmacion distinta", "TxtCo2", "CLAVE8", "La contraseña de confirmación es incorrecta."},
    };
    // Entering edit mode first matters. Cancelar while not editing closes the window (see the
    // error test), so each loop's Cancelar must find the window editing.
    Pulsar("CmdNuevo");
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Cancel then New resets the form, so no value or mark from the previous case carries
        // over.
        Pulsar("CmdCancelar");
        Pulsar("CmdNuevo");
        Llenar();
        // A combo is cleared with index -1. A box gets its text through setText, which bypasses
        // the key filter the way a paste would; the lower-case "antes" case depends on that.
        if (auto* combo = Control<QWidget>(caso.control)->inherits("QComboBox") ? Lista(caso.control) : nullptr)
            combo->setCurrentIndex(-1);
        else
            Caja(caso.control)->setText(QString::fromLatin1(caso.valor));
        // Cleared so only this case's messages are compared. Exactly one is expected, because
        // Llenar leaves every other field valid.
        dialogos->Limpiar();
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Textos(), QStringList{QString::fromUtf8(caso.mensaje)});
        // The refused control is marked: red for the duplicate name, yellow otherwise.
        EXPECT_EQ(ColorFondo(Control<QWidget>(caso.control)),
                  QLatin1String(caso.nombre).startsWith(QLatin1String("repetido")) ? ColorRojo : ColorAmarillo);
        EXPECT_TRUE(Control("CmdAceptar")->isEnabled());  // still editing
    }
    // After all the refusals the tables are as seeded: the ANTES user, one dispenser, one
    // restriction row, and the stage is unchanged.
    EXPECT_EQ(Contar(QStringLiteral("TblUsuarios")), 1);
    EXPECT_EQ(Contar(QStringLiteral("TblDispensadores")), 1);
    EXPECT_EQ(Contar(QStringLiteral("TblRestriccion")), 1);
    EXPECT_EQ(RestriccionActual, 1);
}

// Enter moves along the twelve fields to "&Aceptar" (letters, digits, e-mail and password
// boxes alike), and presses it there.
TEST_F(UsuariosPrueba, EnterRecorreLosCamposHastaAceptar) {
    Pulsar("CmdNuevo");
    Caja("TxtNom")->setFocus();
    const char* orden[] = {"TxtNom", "TxtApe", "TxtApm", "TxtIde", "CboExp", "CboPro", "CboCar",
                           "TxtCel", "TxtCor", "TxtUsu", "TxtCo1", "TxtCo2", "CmdAceptar"};
    // Stops before the last entry, whose Enter is pressed separately. Only the Txt boxes get "a1",
    // so each filter shows its effect: letters-only boxes keep "A", the document keeps "1", and
    // the user name keeps "A1".
    for (size_t i = 0; i + 1 < std::size(orden); ++i) {
        SCOPED_TRACE(orden[i]);
        ASSERT_EQ(Foco(), Control<QWidget>(orden[i]));
        if (QString::fromLatin1(orden[i]).startsWith(QLatin1String("Txt"))) EscribirEnFoco(QStringLiteral("a1"));
        TeclaEnFoco(Qt::Key_Return);
    }
    EXPECT_EQ(Foco(), Control<QWidget>("CmdAceptar"));
    EXPECT_EQ(Caja("TxtNom")->text(), QStringLiteral("A"));
    EXPECT_EQ(Caja("TxtApe")->text(), QStringLiteral("A"));
    EXPECT_EQ(Caja("TxtIde")->text(), QStringLiteral("1"));
    EXPECT_EQ(Caja("TxtUsu")->text(), QStringLiteral("A1"));
    // Enter on Aceptar presses it. The combos were passed over without a choice, so the first
    // refusal is the place of issue.
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("Seleccionar el lugar de expedición.")});
}

// What is pasted into a box is filtered as typing would filter it.
TEST_F(UsuariosPrueba, LoPegadoSeFiltraComoLoTecleado) {
    Pulsar("CmdNuevo");
    struct Caso {
        const char* caja;
        const char* pegado;
        const char* queda;
    };
    const Caso casos[] = {
        {"TxtNom", "ab1'%", "AB"},               // letters only, upper case
        {"TxtIde", "12.345-6", "123456"},        // digits only
        {"TxtCor", "Ana.Perez@Mail.bo", "ana.perez@mail.bo"},
        {"TxtUsu", "jo se'1", "JOSE1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caja);
        // The clipboard is set, then Ctrl+V is sent to the focused box, so the paste takes the
        // box's own paste path.
        QApplication::clipboard()->setText(QString::fromLatin1(c.pegado));
        Caja(c.caja)->setFocus();
        TeclaEnFoco(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Caja(c.caja)->text(), QString::fromLatin1(c.queda));
    }
}

// A database error inside a handler: the message, the window as it was and usable.
TEST_F(UsuariosPrueba, UnErrorDeBaseDeDatosAvisaYLaVentanaSigueUsable) {
    // Without TblCargos the handler behind New meets a database error.
    Db().Ejecutar(QStringLiteral("DROP TABLE TblCargos"));
    CerrarConexion();
    Pulsar("CmdNuevo");
    EXPECT_EQ(dialogos->Textos(), QStringList{TextoMensaje(QStringLiteral("ACError"))});
    EXPECT_FALSE(Caja("TxtNom")->isEnabled());
    EXPECT_TRUE(Ventana().isEnabled());
    EXPECT_TRUE(Control("CmdNuevo")->isEnabled());
    // The failed handler leaves the connection closed.
    EXPECT_FALSE(ConexionAbierta());
    // Cancel while not editing closes the window.
    Pulsar("CmdCancelar");
    EXPECT_FALSE(Ventana().isVisible());
}

TEST_F(UsuariosPrueba, DecirNoALaPreguntaNoEscribeNada) {
    Pulsar("CmdNuevo");
    Llenar();
    // Answering No to the confirmation leaves the form editing and writes nothing.
    dialogos->No();
    Pulsar("CmdAceptar");
    EXPECT_EQ(Contar(QStringLiteral("TblUsuarios")), 0);
    // 1 is the dispenser row the base already held.
    EXPECT_EQ(Contar(QStringLiteral("TblDispensadores")), 1);
    EXPECT_TRUE(Control("CmdAceptar")->isEnabled());
}

// Calls GuardarUsuario directly, past the window's checks. It stands for a name taken by someone
// else after the check and before the save.
TEST_F(UsuariosPrueba, UnNombreTomadoEntreLaRevisionYElGuardadoNoDejaNadaEscrito) {
    DatosUsuario d;
    d.nombres = QStringLiteral("ANA");
    d.usuario = QStringLiteral("ANA1");
    d.clave = QStringLiteral("X1");
    d.departamento = QStringLiteral("1");
    Conexion& db = Db();
    GuardarUsuario(db, d);
    // The repeated save throws ErrorUsuarioRepetido and leaves neither a user nor a dispenser row:
    // the counts are 1 user and 2 dispensers, the seeded one plus the first save's.
    EXPECT_THROW(GuardarUsuario(db, d), ErrorUsuarioRepetido);
    EXPECT_EQ(Contar(QStringLiteral("TblUsuarios")), 1);
    EXPECT_EQ(Contar(QStringLiteral("TblDispensadores")), 2);
    // The first save moved the stage from 1 to 2; the failed one changed nothing.
    EXPECT_EQ(RestriccionActual, 2);  // from the first save only
}

// Inactivation fixture at stage 2, so saves leave the session alone. It saves ANA1 (UsuId 1) and
// BETO (UsuId 2), each with password "CLAVE" plus its name, opens edit mode and selects BETO's
// row.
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
        Pulsar("CmdNuevo");
        Vfx("VfxUsu").setFocus();
        Vfx("VfxUsu").SetRow(2);  // BETO
    }

    // The password window answers with `clave`.
    ModalGuion ClaveTecleada(const QString& clave) {
        return ModalGuion([clave](QDialog& d) {
            auto& log = dynamic_cast<FrmOtrLog&>(d);
            EXPECT_EQ(log.LblUsu->text(), QStringLiteral("BETO"));  // that user's password is asked for
            log.TxtCon->setText(clave);
            log.CmdAceptar_Click();
            return log.result();
        });
    }

    // UsuAct of one user, read through the test's own connection.
    int Activo(int usuId) {
        return Db().Escalar(QStringLiteral("SELECT UsuAct FROM TblUsuarios WHERE UsuId = ?1"), {usuId}).toInt();
    }
};

TEST_F(InactivacionPrueba, DosSiYLaContrasenaDelUsuarioLoInactivan) {
    // Two yes answers, one for each of the two inactivation questions.
    dialogos->Si().Si();
    auto guion = ClaveTecleada(QStringLiteral("CLAVEBETO"));
    Tecla("VfxUsu", Qt::Key_Delete);
    const QString quien = QStringLiteral("(BETO - ") + MascaraClave + QStringLiteral(")");
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Desea inactivar el usuario: ") + quien +
                               QStringLiteral("?\n\nAVISO:\nSi desactiva el usuario, este quedará inactivo DEFINITIVAMENTE.")));
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Esta totalmente seguro que desea inactivar el usuario: ") + quien +
                               QStringLiteral("?")));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El usuario se inactivó correctamente."));
    EXPECT_EQ(Activo(2), 0);
    EXPECT_EQ(Activo(1), 1);
    // Only the user row changes; its dispenser stays active.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT DsrAct FROM TblDispensadores WHERE DsrId = 2")).toInt(), 1);
    // Inactivation does not leave edit mode.
    EXPECT_TRUE(Control("CmdAceptar")->isEnabled());  // still editing

    // Delete again on the inactive user only tells.
    CerrarConexion();
    dialogos->Limpiar();
    Vfx("VfxUsu").SetRow(2);
    Tecla("VfxUsu", Qt::Key_Delete);
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("Este usuario ya fué desactivado.")});
}

TEST_F(InactivacionPrueba, UnaContrasenaAjenaOUnNoDejanAlUsuarioActivo) {
    {
        dialogos->Si().Si();
        auto guion = ClaveTecleada(QStringLiteral("CLAVEANA1"));  // the other user's password
        Tecla("VfxUsu", Qt::Key_Delete);
        EXPECT_TRUE(dialogos->Dijo(QStringLiteral("La contraseña no es correcta.")));
    }
    // Yes then No declines at the second question, and a plain No declines at the first. Neither
    // case asks for the password.
    dialogos->Si().No();
    Tecla("VfxUsu", Qt::Key_Delete);
    dialogos->No();
    Tecla("VfxUsu", Qt::Key_Delete);
    // After the wrong password and both refusals, BETO is still active.
    EXPECT_EQ(Activo(2), 1);
}

} // namespace
} // namespace pluva::prueba
