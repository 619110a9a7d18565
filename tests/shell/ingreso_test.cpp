// The login window: every refusal, the version roads, the reports-only and installation
// accounts, and the main window it opens.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QDir>

#include "apoyo_shell.h"
#include <QFile>

#include "core/ajustes.h"
#include "core/claves.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/copia_progreso.h"
#include "core/FrmOtrPrg.h"
#include "core/menus_emergentes.h"
#include "core/otras_copias.h"
#include "core/rutas.h"
#include "schema/esquema.h"
#include "schema/tablas.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/arbol_menu.h"
#include "shell/menus_instalados.h"
#include "support/ajustes_prueba.h"
#include "support/base_prueba.h"
#include "support/textos_espanol.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

class Ingreso : public BasePrueba {
protected:
    // UsarCostoMinimoClaves(true) is set before any test body runs, so it is already in force when
    // Usuario calls CifrarClave.
    void SetUp() override {
        BasePrueba::SetUp();
        UsarCostoMinimoClaves(true);
        RegistrarVentanasFicticias();
        InstalarMenusEmergentes();
    }
    // The main window is deleted because Ingresar judges success by FrmMdi::Instancia() being
    // non-null; a window left over would make the next test's refused login look like an entry.
    // The regional and menu hooks are cleared for the same reason.
    void TearDown() override {
        delete FrmMdi::Instancia();
        FrmLog::FijarPruebaRegional({});
        FijarGanchoMenu({});
        BasePrueba::TearDown();
    }
    // The password goes in through CifrarClave, unlike the plain text the data-module test stores.
    // Shortcut 1 is "AlmRepSdo", shortcuts 2 to 6 are "0", and UsuBus and UsuVto are 1:
    // ContextoDelUsuario reads these back as the session's values.
    void Usuario(int id, const QString& nombre, const QString& clave, int activo) {
        Db().Insertar(QStringLiteral("TblUsuarios"),
                      {{QStringLiteral("UsuId"), id},       {QStringLiteral("UsuNom"), nombre},
                       {QStringLiteral("UsuPsw"), CifrarClave(clave)},
                       {QStringLiteral("UsuBus"), 1},       {QStringLiteral("UsuRel"), 0},
                       {QStringLiteral("UsuDsr"), 0},       {QStringLiteral("DsrId"), 0},
                       {QStringLiteral("UsuVe1"), QStringLiteral("AlmRepSdo")},
                       {QStringLiteral("UsuVe2"), QStringLiteral("0")}, {QStringLiteral("UsuVe3"), QStringLiteral("0")},
                       {QStringLiteral("UsuVe4"), QStringLiteral("0")}, {QStringLiteral("UsuVe5"), QStringLiteral("0")},
                       {QStringLiteral("UsuVe6"), QStringLiteral("0")}, {QStringLiteral("UsuVto"), 1},
                       {QStringLiteral("UsuDis"), 0},       {QStringLiteral("UsuSdo"), 0},
                       {QStringLiteral("UsuCos"), 0},       {QStringLiteral("UsuAct"), activo}});
    }
    // RstId is the code plus one, so Etapa(3) writes RstId 4 with RstCod 3, and Etapa(0) would
    // still get id 1.
    void Etapa(int codigo) {
        Db().Insertar(QStringLiteral("TblRestriccion"), {{QStringLiteral("RstId"), codigo + 1},
                                                         {QStringLiteral("RstCod"), codigo},
                                                         {QStringLiteral("RstFch"), QStringLiteral("2026-01-02")}});
    }
    // Always writes GesId 1 with GesDir "0", the shape of the open first period.
    void Gestion(int anio) {
        Db().Insertar(QStringLiteral("TblGestion"), {{QStringLiteral("GesId"), 1},
                                                     {QStringLiteral("GesNro"), anio},
                                                     {QStringLiteral("GesDir"), QStringLiteral("0")},
                                                     {QStringLiteral("GesFch"), QStringLiteral("2026-01-02")}});
    }
    // The update has no WHERE, so it sets AdmVer on every administrative row; the cases use 15,
    // 17, 18 and 21 to take the version roads.
    void Version(int version) {
        Db().Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmVer = ?1"), {version});
    }
    // Types the pair and presses "&Aceptar"; true when the main window opened.
    bool Ingresar(FrmLog& log, const QString& usuario, const QString& clave) {
        // keyClicks types character by character, so the boxes' own input rules apply to what
        // arrives; the click on CmdAceptar runs the whole login synchronously before the instance
        // check.
        QTest::keyClicks(log.findChild<QLineEdit*>(QStringLiteral("TxtUsu")), usuario);
        QTest::keyClicks(log.findChild<QLineEdit*>(QStringLiteral("TxtCon")), clave);
        QTest::mouseClick(log.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
        return FrmMdi::Instancia() != nullptr;
    }
    // A substring search over every recorded dialog text, so a case can name just a fragment such
    // as "versión 21" or a settings key.
    bool Menciono(const QString& parte) const {
        for (const QString& t : dialogos->Textos())
            if (t.contains(parte)) return true;
        return false;
    }
};

struct Caso {
    const char* nombre;
    const char* usuario;
    const char* clave;
    int version;
    // A case with -1 writes no TblRestriccion row at all, which the installation cases rely on.
    int etapa;  // -1: no stage row
    bool usuarios;
    bool gestion;
    // Queued answers for the login's questions, taken in order; a refused login must use them all
    // up.
    std::vector<const char*> respuestas;
    bool entra;
    const char16_t* mensaje;  // a message that must have been shown ("" none)
    int restriccion;          // RestriccionActual after entering
    int perfil;               // profile the main window shows
};

// The update profile, expected only by "instalacion nueva", whose profile field differs from its
// restriction 0.
const int A = PerfilActualizacion;

// Each row is a Caso read field by field. For example, "reportes etapa 4" types KWENT/KWENT on
// stage 4 and is refused with the REPORTES message, while stage 5 or 9 enters with restriction 12
// and profile 12. "inactivo" gets the same message as an unknown name, and "instalacion nueva"
// answers two questions Yes to reach the update profile.
const Caso kCasos[] = {
    {"sin usuario", "", "X", 19, 3, true, true, {}, false, u"Registrar el nombre de usuario.", 0, 0},
    {"sin clave", "ANA", "", 19, 3, true, true, {}, false, u"Registrar la contraseña.", 0, 0},
    {"usuario desconocido", "JUAN", "X", 19, 3, true, true, {}, false,
     u"Este usuario no esta registrado en el Sistema PLUVA.", 0, 0},
    {"clave errada", "ANA", "MALA", 19, 3, true, true, {}, false, u"La contraseña no es correcta.", 0, 0},
    {"inactivo", "PEPE", "CLAVE2", 19, 3, true, true, {}, false,
     u"Este usuario no esta registrado en el Sistema PLUVA.", 0, 0},
    {"inactivo en version 15", "PEPE", "CLAVE2", 15, 3, true, true, {"No"}, false,
     u"¿Desea actualizar la base de datos a la versión 19?", 0, 0},
    {"usuario", "ANA", "CLAVE1", 19, 3, true, true, {}, true, u"", 3, 3},
    {"usuario etapa 11", "ANA", "CLAVE1", 19, 11, true, true, {}, true, u"", 11, 11},
    {"reportes etapa 4", "KWENT", "KWENT", 19, 4, true, true, {}, false,
     u"El Sistema PLUVA no esta disponible aun para el modo REPORTES.", 0, 0},
    {"reportes etapa 5", "KWENT", "KWENT", 19, 5, true, true, {}, true, u"", 12, 12},
    {"reportes etapa 9", "KWENT", "KWENT", 19, 9, true, true, {}, true, u"", 12, 12},
    {"reportes clave errada", "KWENT", "OTRA", 19, 9, true, true, {}, false,
     u"Este usuario no esta registrado en el Sistema PLUVA.", 0, 0},
    {"instalacion nueva", "PLUVA", "GRUTO", 19, -1, false, false, {"Yes", "Yes"}, true,
     u"¡Bienvenido! Estas en el proceso de actualizaciones del Sistema PLUVA.", 0, A},
    {"instalacion sin primera gestion", "PLUVA", "GRUTO", 19, -1, false, false, {"No"}, false, u"", 0, 0},
    {"instalacion sin confirmar", "PLUVA", "GRUTO", 19, -1, false, false, {"Yes", "No"}, false, u"", 0, 0},
    {"instalacion clave errada", "PLUVA", "KWENT", 19, -1, false, true, {}, false, u"La contraseña no es correcta.", 0, 0},
    {"instalacion etapa 1", "PLUVA", "GRUTO", 19, 1, false, true, {}, true, u"", 1, 1},
    // Once users exist the public default password no longer opens the installation account.
    {"instalacion con usuarios", "PLUVA", "GRUTO", 19, 2, true, true, {}, false,
     u"solo se puede usar mientras no haya usuarios registrados", 0, 0},
    {"instalacion con usuarios etapa 7", "PLUVA", "GRUTO", 19, 7, true, true, {}, false, u"CuentaInstalacion\\Clave=", 0, 0},
    {"instalacion version 21", "PLUVA", "GRUTO", 21, -1, false, true, {}, false, u"versión 21", 0, 0},
    {"usuario version 21 si", "ANA", "CLAVE1", 21, 3, true, true, {"Yes"}, true,
     u"¿Desea ingresar al sistema de todas formas?", 3, 3},
    {"usuario version 18 no", "ANA", "CLAVE1", 18, 3, true, true, {"No"}, false, u"versión 18", 0, 0},
    {"reportes version 18", "KWENT", "KWENT", 18, 6, true, true, {"Yes"}, true,
     u"¿Desea ingresar al sistema de todas formas?", 12, 12},
};

} // namespace

TEST_F(Ingreso, CasosDeIngreso) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        // Fresh database and values for each case.
        delete FrmMdi::Instancia();
        // Closing the connection and resetting the context comes before the file is removed, so
        // the fresh database made next is the one the login opens.
        CerrarConexion();
        ReiniciarContexto();
        QFile::remove(Ruta(ArchivoBaseDatos));
        CrearBaseDatosNueva(Ruta(ArchivoBaseDatos));
        dialogos->Limpiar();
        dialogos->respuestas.clear();
        escritorio->terminado = false;
        // The version, stage, users and period are written to the new file in that order, while
        // the test's connection is still open.
        Version(c.version);
        if (c.etapa >= 0) Etapa(c.etapa);
        if (c.usuarios) {
            Usuario(1, QStringLiteral("ANA"), QStringLiteral("CLAVE1"), 1);
            Usuario(2, QStringLiteral("PEPE"), QStringLiteral("CLAVE2"), 0);
        }
        if (c.gestion) Gestion(2026);
        // Closed again so the login opens its own connection; after entering, ConexionAbierta must
        // be false once more.
        CerrarConexion();
        // Answers are queued only after setup, so no setup step can consume them.
        for (const char* r : c.respuestas) dialogos->Responder(QString::fromLatin1(r));

        FrmLog log;
        const bool entro = Ingresar(log, QString::fromLatin1(c.usuario), QString::fromLatin1(c.clave));
        EXPECT_EQ(entro, c.entra);
        const QString mensaje = QString::fromUtf16(c.mensaje);
        // An empty message field means nothing is checked for that case; it does not mean that no
        // dialog was shown.
        if (!mensaje.isEmpty()) {
            EXPECT_TRUE(Menciono(mensaje)) << dialogos->Textos().join(" | ").toStdString();
        }
        // For a refusal every queued answer must have been consumed: a row listing "Yes", "No"
        // thus proves both questions were asked before the refusal.
        if (!entro) {
            EXPECT_EQ(dialogos->respuestas.size(), 0u);
            continue;
        }
        FrmMdi* mdi = FrmMdi::Instancia();
        // Restriction and profile are checked separately: for the installation with a fresh
        // database they differ (0 and the update profile).
        EXPECT_EQ(RestriccionActual, c.restriccion);
        EXPECT_EQ(mdi->UltimoPerfil(), c.perfil);
        EXPECT_EQ(NombreUsuario, QString::fromLatin1(c.usuario));
        EXPECT_FALSE(log.isVisible());
        EXPECT_FALSE(ModoGestionCerrada);
        EXPECT_FALSE(ConexionAbierta());
        // The reports-only session reads the facility database through a read-only connection.
        EXPECT_EQ(SesionSoloLectura, c.restriccion == 12);
        EXPECT_EQ(AbrirConexion().SoloLectura(), c.restriccion == 12);
        CerrarConexion();
    }
}

// A facility database whose users cannot be read (a column of TblUsuarios missing) is no sound
// database: the login takes the damaged road (the installed action offers the exit copy or a Back
// Up, and the program ends) instead of answering "ACError" for ever.
TEST_F(Ingreso, LosUsuariosIlegiblesLlevanAlCaminoDeLaBaseDanada) {
    // A normal database at stage 3 with one active user and one period; only the dropped column
    // below makes it unreadable.
    Etapa(3);
    Usuario(1, QStringLiteral("ANA"), QStringLiteral("CLAVE1"), 1);
    Gestion(2026);
    // Without UsuPsw the account lookup itself fails, which is the road under test.
    Db().Ejecutar(QStringLiteral("ALTER TABLE TblUsuarios DROP COLUMN UsuPsw"));
    CerrarConexion();
    int ofrecida = 0;
    // The counter is captured by reference; the action is cleared again before the counter leaves
    // scope, so it is never called afterwards.
    FijarAccionBaseDanada([&ofrecida] { ++ofrecida; });
    FrmLog log;
    EXPECT_FALSE(Ingresar(log, QStringLiteral("ANA"), QStringLiteral("CLAVE1")));
    FijarAccionBaseDanada({});
    EXPECT_EQ(ofrecida, 1);
    // The damaged road must both run the installed action exactly once and end the program.
    EXPECT_TRUE(escritorio->terminado);
    EXPECT_FALSE(Menciono(QStringLiteral("ACError"))) << dialogos->Textos().join(" | ").toStdString();
}

// A copy that could not open its lock file for writing (here a folder stands in its place)
// enters only through the reports-only road, and says why on every other.
TEST_F(Ingreso, UnaCopiaSinSuCerrojoSoloEntraEnElModoReportes) {
    Etapa(6);
    Usuario(1, QStringLiteral("ANA"), QStringLiteral("CLAVE1"), 1);
    Gestion(2026);
    CerrarConexion();
    // The lock file's place taken by a folder: it cannot be opened for writing.
    RetirarCopia();
    QFile::remove(QDir(Carpeta()).filePath(ArchivoCopiasAbiertas));
    // A directory named like the lock file makes opening it for writing impossible.
    ASSERT_TRUE(QDir(Carpeta()).mkdir(ArchivoCopiasAbiertas));
    // The announcement still succeeds, but leaves the copy in consultation-only mode.
    ASSERT_TRUE(AnunciarCopia(0));
    ASSERT_TRUE(CopiaSoloConsulta());
    // The file by its name and folder, the reason in Spanish, and the user that enters.
    EXPECT_TRUE(MotivoCopiaSoloConsulta().contains(
        QStringLiteral("bdPluva.lck (carpeta del programa): en su lugar hay una carpeta")))
        << MotivoCopiaSoloConsulta().toStdString();
    EXPECT_TRUE(MotivoCopiaSoloConsulta().contains(QStringLiteral("con el usuario KWENT")));
    // An empty result from PalabraInglesa is required, so the reason must carry no English word
    // for the user.
    EXPECT_EQ(PalabraInglesa(MotivoCopiaSoloConsulta()), QString());
    struct Caso {
        const char* usuario;
        const char* clave;
        bool entra;
    };
    // Ordinary user, installation account and reports-only account: only the last one gets in.
    const Caso casos[] = {{"ANA", "CLAVE1", false}, {"PLUVA", "GRUTO", false}, {"KWENT", "KWENT", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        dialogos->Limpiar();
        FrmLog log;
        EXPECT_EQ(Ingresar(log, QString::fromLatin1(c.usuario), QString::fromLatin1(c.clave)), c.entra);
        if (!c.entra) {
            // A refused user must see exactly the reason text as the last dialog, not a login
            // error.
            EXPECT_EQ(dialogos->Ultimo(), MotivoCopiaSoloConsulta());
            continue;
        }
        EXPECT_EQ(RestriccionActual, 12);
        EXPECT_TRUE(SesionSoloLectura);
        EXPECT_TRUE(AbrirConexion().SoloLectura());
        CerrarConexion();
    }
    // Withdrawn again so the lock state does not reach later tests.
    RetirarCopia();
}

// Once users exist, the installation account opens only with a password of its own set in
// pluva.ini, different from the default one; it then gets the blocked profile.
TEST_F(Ingreso, CuentaDeInstalacionConUsuarios) {
    struct CasoClave {
        const char* nombre;
        QString ajuste;  // CuentaInstalacion/Clave in pluva.ini ("" none)
        const char* escrita;
        bool entra;
        const char16_t* mensaje;
    };
    // The rows trace the password rule. "CLAVEPROPIA1" has twelve characters, so the box types
    // only the ten of "CLAVEPROPI" and the setting is refused with the rule. "AÑO2026XYZ" has
    // exactly ten, one of them Ñ, and opens. "gruto" equals the default apart from case and gets a
    // message of its own.
    const CasoClave casos[] = {
        {"sin ajuste", QString(), "GRUTO", false, u"solo se puede usar mientras no haya usuarios registrados"},
        {"ajuste igual al inicial", QStringLiteral("gruto"), "GRUTO", false, u"un administrador de esta computadora"},
        {"ajuste cifrado igual al inicial", CifrarClave(QStringLiteral("GRUTO")), "GRUTO", false,
         u"solo se puede usar mientras no haya usuarios registrados"},
        {"clave propia", QStringLiteral("PROPIA1"), "PROPIA1", true, u""},
        {"clave propia cifrada", CifrarClave(QStringLiteral("PROPIA2")), "PROPIA2", true, u""},
        {"clave propia y la inicial escrita", QStringLiteral("PROPIA1"), "GRUTO", false, u"La contraseña no es correcta."},
        // A password the box cannot produce (it types capitals, Ñ and digits, ten at most)
        // would open nothing: the account stays closed and the message says the rule.
        {"ajuste en minúsculas", QStringLiteral("secreto"), "secreto", false, u"hasta diez letras mayúsculas y dígitos"},
        {"ajuste con signos", QStringLiteral("CLAVE-1"), "CLAVE1", false, u"hasta diez letras mayúsculas y dígitos"},
        {"ajuste de más de diez", QStringLiteral("CLAVEPROPIA1"), "CLAVEPROPI", false,
         u"hasta diez letras mayúsculas y dígitos"},
        {"ajuste con eñe y diez caracteres", QStringLiteral("AÑO2026XYZ"), "AÑO2026XYZ", true, u""},
    };
    // The user, stage and period are written once; only pluva.ini changes between rounds.
    Usuario(1, QStringLiteral("ANA"), QStringLiteral("CLAVE1"), 1);
    Etapa(4);
    Gestion(2026);
    CerrarConexion();
    for (const CasoClave& c : casos) {
        SCOPED_TRACE(c.nombre);
        delete FrmMdi::Instancia();
        dialogos->Limpiar();
        // Removed each round so one case's setting never carries into the next.
        QFile::remove(Ruta(QStringLiteral("pluva.ini")));
        if (!c.ajuste.isEmpty()) EscribirAjuste(QStringLiteral("CuentaInstalacion/Clave"), c.ajuste);
        FrmLog log;
        EXPECT_EQ(Ingresar(log, QStringLiteral("PLUVA"), QString::fromUtf8(c.escrita)), c.entra);
        const QString mensaje = QString::fromUtf16(c.mensaje);
        if (!mensaje.isEmpty()) {
            EXPECT_TRUE(Menciono(mensaje)) << dialogos->Textos().join(" | ").toStdString();
        }
        if (c.entra) {
            // The installation account enters with restriction 0, profile 0 and user id 0, not as
            // a registered user.
            EXPECT_EQ(RestriccionActual, 0);
            EXPECT_EQ(FrmMdi::Instancia()->UltimoPerfil(), 0);
            EXPECT_EQ(UsuarioActual, 0);
        }
    }
    QFile::remove(Ruta(QStringLiteral("pluva.ini")));
}

TEST_F(Ingreso, ContextoDelUsuario) {
    Usuario(1, QStringLiteral("ANA"), QStringLiteral("CLAVE1"), 1);
    Etapa(4);
    Gestion(2026);
    CerrarConexion();
    FrmLog log;
    // The pair is typed in lower case and still enters; the name and password arrive as ANA and
    // CLAVE1.
    ASSERT_TRUE(Ingresar(log, QStringLiteral("ana"), QStringLiteral("clave1")));  // typed in capitals
    EXPECT_EQ(UsuarioActual, 1);
    // Each value traces to Usuario's row: UsuVe1 "AlmRepSdo", UsuVe2 "0", UsuBus 1, UsuVto 1, with
    // the period number coming from Gestion(2026).
    EXPECT_EQ(AccesoDirecto1, QStringLiteral("AlmRepSdo"));
    EXPECT_EQ(AccesoDirecto2, QStringLiteral("0"));
    EXPECT_EQ(PreferenciaBusqueda, 1);
    EXPECT_EQ(PreferenciaVencimiento, 1);
    EXPECT_EQ(GestionActual, 2026);
    EXPECT_EQ(VentanaActual, QStringLiteral("Mdi"));
    // The title carries the name that entered, whereas the installation account's title in
    // PrimeraGestionDeLaInstalacion has none.
    EXPECT_EQ(FrmMdi::Instancia()->windowTitle(), QStringLiteral("PLUVA - [Usuario:ANA]"));
    EXPECT_EQ(ColumnaBusquedaSuministros, 1);
}

TEST_F(Ingreso, PrimeraGestionDeLaInstalacion) {
    // Two Yes answers, for the same two questions "instalacion nueva" answers: first creating the
    // period, then confirming.
    dialogos->Si().Si();
    FrmLog log;
    ASSERT_TRUE(Ingresar(log, QStringLiteral("PLUVA"), QStringLiteral("GRUTO")));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT GesNro FROM TblGestion")).toInt(), 2026);
    EXPECT_EQ(GestionActual, 2026);
    FrmMdi* mdi = FrmMdi::Instancia();
    // The update profile (16 entries), less "Servicios P", hidden while no programme has its own list.
    EXPECT_EQ(ContarHabilitadas(*mdi), 15);
    // The hidden entry is one of the 16 counted, which is why 15 remain enabled.
    EXPECT_FALSE(mdi->Entrada(QStringLiteral("MnuAdmActPrp"))->isVisible());
    EXPECT_TRUE(mdi->Alcanzable(QStringLiteral("MnuAdmActPar")));
    EXPECT_EQ(mdi->windowTitle(), QStringLiteral("PLUVA"));
}

TEST_F(Ingreso, ActualizacionPorLaVentanaAcercaDe) {
    Usuario(1, QStringLiteral("ANA"), QStringLiteral("CLAVE1"), 1);
    Etapa(5);
    Gestion(2026);
    // Version 17 is older than the current one; the single Yes accepts the update, and the login
    // still enters.
    Version(17);
    CerrarConexion();
    dialogos->Si();
    FrmLog log;
    ASSERT_TRUE(Ingresar(log, QStringLiteral("ANA"), QStringLiteral("CLAVE1")));
    EXPECT_TRUE(ActualizacionPendiente);
    EXPECT_EQ(VentanaActual, QStringLiteral("AdmAce"));
    // While the update is pending, the administration menu stays disabled and AdmAce is the
    // current window.
    EXPECT_FALSE(FrmMdi::Instancia()->Entrada(QStringLiteral("MnuAdm"))->isEnabled());
}

TEST_F(Ingreso, ClaveGuardadaEnClaroPorUnaVersionAnteriorSeCifraAlIngresar) {
    Usuario(1, QStringLiteral("ANA"), QStringLiteral("CLAVE1"), 1);
    // Overwrites the hash with the plain text, as an earlier version stored it.
    Db().Ejecutar(QStringLiteral("UPDATE TblUsuarios SET UsuPsw = 'CLAVE1' WHERE UsuId = 1"));
    Etapa(4);
    Gestion(2026);
    CerrarConexion();
    {
        FrmLog log;
        EXPECT_FALSE(Ingresar(log, QStringLiteral("ANA"), QStringLiteral("CLAVE")));  // a prefix is not the password
        EXPECT_TRUE(dialogos->Dijo(QStringLiteral("La contraseña no es correcta.")));
    }
    FrmLog log;
    ASSERT_TRUE(Ingresar(log, QStringLiteral("ANA"), QStringLiteral("CLAVE1")));
    // After a successful entry the stored value is read straight from the table and must now be a
    // hash that verifies.
    const QString guardada = Db().Escalar(QStringLiteral("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = 1")).toString();
    EXPECT_TRUE(EsClaveCifrada(guardada));
    EXPECT_TRUE(VerificarClave(QStringLiteral("CLAVE1"), guardada));
}

TEST_F(Ingreso, UnaBaseDeVersion15LlegaALaActualizacion) {
    // A version-15 database lacks the columns later versions added, and keeps its
    // passwords in clear: the login must still reach the upgrade.
    Usuario(1, QStringLiteral("ANA"), QStringLiteral("CLAVE1"), 1);
    Db().Ejecutar(QStringLiteral("UPDATE TblUsuarios SET UsuPsw = 'CLAVE1'"));
    Etapa(5);
    Gestion(2026);
    // Each of these columns is dropped by its own statement.
    for (const char* columna : {"AdmCt1", "AdmCt2", "AdmCt3", "AdmCt4", "AdmCt5", "AdmUlt", "AdmHra"})
        Db().Ejecutar(QStringLiteral("ALTER TABLE TblAdministrativos DROP COLUMN ") + QLatin1String(columna));
    // The user table loses UsuAct as well, the column that marks users active.
    Db().Ejecutar(QStringLiteral("ALTER TABLE TblUsuarios DROP COLUMN UsuAct"));
    Version(15);
    CerrarConexion();
    dialogos->Si();
    FrmLog log;
    ASSERT_TRUE(Ingresar(log, QStringLiteral("ANA"), QStringLiteral("CLAVE1")));
    EXPECT_TRUE(ActualizacionPendiente);
    EXPECT_EQ(VentanaActual, QStringLiteral("AdmAce"));
    // Reaching the update is not enough: no dialog along the way may start with "Error".
    for (const QString& t : dialogos->Textos()) EXPECT_FALSE(t.startsWith(QStringLiteral("Error"))) << t.toStdString();
}

// What a version-19 database made by an earlier build of the program lacks: indexes added
// since, and a retired one in their place.
void QuitarIndicesNuevos(Conexion& db) {
    // Drops three current indexes and recreates a retired one, so BuscarIndicesPendientes reports
    // work to do.
    db.EjecutarScript(QStringLiteral(
        "DROP INDEX IdxMovimientoSelMov; DROP INDEX IdxMovimientoFuente; DROP INDEX IdxGestionId; "
        "CREATE INDEX IdxMovimientoSelFin ON TblMovimiento (SelId, FinId, PrgId, MovFch);"));
}

TEST_F(Ingreso, LosIndicesQueLeFaltanALaBaseSeHacenAlIngresar) {
    Usuario(1, QStringLiteral("ANA"), QStringLiteral("CLAVE1"), 1);
    Etapa(4);
    Gestion(2026);
    QuitarIndicesNuevos(Db());
    ASSERT_FALSE(BuscarIndicesPendientes(Db()).Vacio());
    CerrarConexion();
    FrmLog log;
    ASSERT_TRUE(Ingresar(log, QStringLiteral("ANA"), QStringLiteral("CLAVE1")));
    EXPECT_TRUE(BuscarIndicesPendientes(Db()).Vacio());
    for (const QString& t : dialogos->Textos()) EXPECT_FALSE(t.startsWith(QStringLiteral("Error"))) << t.toStdString();
    // The progress window must be gone once the login finishes making the indexes.
    EXPECT_EQ(ProgresoActual(), nullptr);
}

// The indexes are made only in the facility's own database of the current version when it
// can be written; when it takes more than a moment the progress window shows meanwhile.
TEST_F(Ingreso, LosIndicesSoloSeHacenEnLaBaseQueSePuedeEscribir) {
    struct CasoIndices {
        const char* nombre;
        bool gestionCerrada;
        bool soloLectura;
        int version;
        bool hechos;
    };
    const CasoIndices casos[] = {
        {"base del establecimiento", false, false, VersionEsquemaActual, true},
        {"gestion cerrada", true, false, VersionEsquemaActual, false},
        {"abierta solo para leer", false, true, VersionEsquemaActual, false},
        {"otra version", false, false, 18, false},
    };
    // A moment of 0 lets the progress window appear for any index work, so the timer below can
    // catch it visible; -1 is set back at the end.
    FijarMomentoProgreso(0);
    for (const CasoIndices& c : casos) {
        SCOPED_TRACE(c.nombre);
        QuitarIndicesNuevos(Db());
        std::unique_ptr<Conexion> soloLectura;
        // A second, read-only connection to the same file stands in for a session that cannot
        // write.
        if (c.soloLectura) soloLectura = std::make_unique<Conexion>(Ruta(ArchivoBaseDatos), Conexion::Modo::SoloLectura);
        Conexion& db = soloLectura ? *soloLectura : Db();
        ModoGestionCerrada = c.gestionCerrada;
        // The global version decides the road: only VersionEsquemaActual with a writable,
        // not-closed database makes the indexes.
        VersionBaseDatos = c.version;
        QString titulo;
        // The zero-delay timer only runs while events are processed. It sees the window when
        // CompletarIndices shows it; otherwise it fires at the processEvents call after the return
        // and finds none.
        QTimer::singleShot(0, [&] {
            if (FrmOtrPrg* v = ProgresoActual(); v && v->isVisible()) titulo = v->windowTitle();
        });
        EXPECT_EQ(FrmLog::CompletarIndices(db), c.hechos);
        QCoreApplication::processEvents();
        EXPECT_EQ(titulo, c.hechos ? QStringLiteral("Preparando la base de datos...") : QString());
        EXPECT_EQ(ProgresoActual(), nullptr);
        // The read-only connection is released and the closed-period flag cleared before the
        // check, which reads through Db().
        soloLectura.reset();
        ModoGestionCerrada = false;
        EXPECT_EQ(BuscarIndicesPendientes(Db()).Vacio(), c.hechos);
        // When no indexes were made they are created here, so every round starts from the same
        // complete schema before QuitarIndicesNuevos.
        if (!c.hechos) CrearIndicesEsquema(Db());
    }
    FijarMomentoProgreso(-1);
}

TEST_F(Ingreso, VersionDesconocidaRechazadaTerminaElPrograma) {
    Usuario(1, QStringLiteral("ANA"), QStringLiteral("CLAVE1"), 1);
    // No stage or period rows are written; the version question alone settles this case.
    Version(21);
    CerrarConexion();
    // Answering No to version 21 must end the program, not just refuse the login.
    dialogos->No();
    FrmLog log;
    EXPECT_FALSE(Ingresar(log, QStringLiteral("ANA"), QStringLiteral("CLAVE1")));
    EXPECT_TRUE(escritorio->terminado);
}

TEST_F(Ingreso, ConfiguracionRegional) {
    // The hook reports the regional configuration as wrong, so the login asks about it before any
    // account check.
    FrmLog::FijarPruebaRegional([] { return false; });
    struct Caso {
        std::vector<const char*> respuestas;
        bool termina;
    } casos[] = {{{"No"}, false}, {{"Yes", "No"}, false}, {{"Yes", "Yes"}, true}};
    for (const Caso& c : casos) {
        escritorio->terminado = false;
        escritorio->abiertos.clear();
        for (const char* r : c.respuestas) dialogos->Responder(QString::fromLatin1(r));
        FrmLog log;
        EXPECT_FALSE(Ingresar(log, QStringLiteral("PLUVA"), QStringLiteral("GRUTO")));
        EXPECT_EQ(escritorio->terminado, c.termina);
        if (c.termina) {
            ASSERT_EQ(escritorio->abiertos.size(), 1);
            EXPECT_TRUE(escritorio->abiertos.first().endsWith(QStringLiteral("Otros/Configuracion.reg")));
            EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La configuración se realizó correctamente, por favor "
                                                         "ingrese al sistema nuevamente."));
        } else {
            EXPECT_TRUE(escritorio->abiertos.isEmpty());
        }
    }
    // With the hook cleared, the real check must pass in the test environment.
    FrmLog::FijarPruebaRegional({});
    EXPECT_TRUE(FrmLog::ConfiguracionRegionalCorrecta());
}

TEST_F(Ingreso, ElMenuDeAyudaDelIngresoNoMuestraContrasenas) {
    // A first start (no user registered): the help tells the installation account's
    // default password, the one way in; once a user exists it shows no password at all.
    for (const bool conUsuarios : {false, true}) {
        SCOPED_TRACE(conUsuarios);
        if (conUsuarios) Usuario(1, QStringLiteral("ANA"), QStringLiteral("CLAVE1"), 1);
        CerrarConexion();
        QStringList textos;
        // The hook records every action's text, then triggers MnuIngPriCon so the menu closes and
        // the click returns.
        FijarGanchoMenu([&](QMenu& menu) {
            for (QAction* a : menu.findChildren<QAction*>()) textos << a->text();
            menu.findChild<QAction*>(QStringLiteral("MnuIngPriCon"))->trigger();
        });
        FrmLog log;
        // A right click on the login window brings up its help menu through the hook.
        QTest::mouseClick(&log, Qt::RightButton);
        EXPECT_TRUE(textos.contains(QStringLiteral("Usuario: PLUVA")));
        EXPECT_TRUE(textos.contains(QStringLiteral("Ingresar en modo reportes")));
        // The default password appears only on a first start; after a user is registered, the loop
        // below forbids "GRUTO" in any text.
        EXPECT_EQ(textos.contains(QStringLiteral("Contraseña: GRUTO (hasta registrar el primer usuario)")), !conUsuarios);
        for (const QString& t : textos) {
            if (conUsuarios) {
                EXPECT_FALSE(t.contains(QStringLiteral("GRUTO"))) << t.toStdString();
            }
            // No password line may name KWENT, whether or not users exist.
            if (t.startsWith(QStringLiteral("Contraseña"))) {
                EXPECT_FALSE(t.contains(QStringLiteral("KWENT")));
            }
        }
    }
}
