// The configuration window: locked until the password, refused where the stage's profile
// disables it, the system flags stored together and in force at once, and the age-coverage
// rules added and removed.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "admin/FrmAdmHerCon.h"
#include "admin/configuraciones.h"
#include "admin/registro.h"
#include "core/FrmOtrLog.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "domain/catalogo_dominio.h"
#include "platform/grilla.h"
#include "support/reportes_prueba.h"

namespace pluva::prueba {
namespace {

// The refusal `f` throws; none when it goes through.
template <class F>
std::optional<Rechazo> Rechazado(F&& f) {
    // Runs f once and returns a copy of the Rechazo it throws; an exception of any other type is
    // not caught here and reaches the test, and a normal return gives std::nullopt.
    try {
        f();
    } catch (const Rechazo& r) {
        return r;
    }
    return std::nullopt;
}

class Configuracion : public ReportesPrueba {
protected:
    // Programmes 7 and 9 are registered active and 11 with 0 as its second argument, which the
    // tests treat as inactive: only two programmes reach CboPro and a rule for programme 11 is
    // refused. The in-memory flags start as {0, 0, 1, 0, 0, 0}, index k matching column AdmCtk, so
    // an unlock here shows CboAle as SI and the other flag lists from zeros.
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasAdministracion();
        Responsable(QStringLiteral("CLAVE"));
        Programa(7);
        Programa(9);
        Programa(11, 0);
        ConfiguracionEstablecimiento = {0, 0, 1, 0, 0, 0};
        CerrarConexion();
    }

    FrmAdmHerCon& Ventana() { return Abrir<FrmAdmHerCon>(QStringLiteral("AdmHerCon")); }
    // "&Nuevo" with the password typed as `clave` ("" cancels the password window).
    void Nuevo(const QString& clave = QStringLiteral("CLAVE")) {
        // The handler is queued before the press so it runs when CmdNuevo shows the password
        // dialog; that dialog must be a FrmOtrLog, since dynamic_cast on a reference throws
        // std::bad_cast otherwise, and the dialog's result code is handed back as the modal's
        // outcome.
        AlMostrarModal([clave](QDialog& d) {
            auto& log = dynamic_cast<FrmOtrLog&>(d);
            if (clave.isEmpty()) {
                log.CmdCancelar_Click();
            } else {
                log.TxtCon->setText(clave);
                log.CmdAceptar_Click();
            }
            return log.result();
        });
        Pulsar("CmdNuevo");
    }
    // A user's choice in a list (the Click of the list).
    void Elegir(const char* combo, int posicion) {
        // An ASSERT in this helper only returns from Elegir, so the calling test carries on after
        // a disabled list fails. setCurrentIndex does not emit QComboBox::activated, which Qt
        // sends only on user interaction, so the signal is emitted by hand to reach the window's
        // click handler.
        auto* c = Control<QComboBox>(combo);
        ASSERT_TRUE(c->isEnabled()) << combo;
        c->setCurrentIndex(posicion);
        Q_EMIT c->activated(posicion);
    }
    void Elegir(const char* combo, const QString& texto) {
        auto* c = Control<QComboBox>(combo);
        // findText matches the whole item text and gives -1 when nothing matches; the assertion
        // keeps that -1 from reaching the other overload, where it would clear the selection.
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << combo << " " << texto.toStdString();
        Elegir(combo, i);
    }
    QString Flags() {
        // The five columns are joined by SQL || into one string, AdmCt1 first; the table's
        // starting row reads "01000", and a save of SI, NO, NO and direct consumption reads
        // "10010".
        return Db().Escalar(QStringLiteral("SELECT AdmCt1 || AdmCt2 || AdmCt3 || AdmCt4 || AdmCt5 FROM TblAdministrativos")).toString();
    }
    QStringList Reglas() {
        QStringList r;
        // Each row becomes its nine columns joined by spaces, ordered by source and programme so
        // lists compare regardless of insertion order; the columns alternate start and end per
        // range, so Regla(2, 7, 3, {1, 5, 0}, {10, 15, 2}) reads "2 7 3 1 10 5 15 0 2".
        Consulta q = Db().Consultar(QStringLiteral("SELECT FinId, PrgId, CobNro, Cobd1, Coba1, Cobd2, Coba2, Cobd3, Coba3 "
                                                   "FROM TblCobertura ORDER BY FinId, PrgId"));
        while (q.Siguiente()) {
            QStringList f;
            for (int i = 0; i < 9; ++i) f << q.Texto(i);
            r << f.join(QLatin1Char(' '));
        }
        return r;
    }
    bool Habilitado(const char* nombre) { return Control<QWidget>(nombre)->isEnabled(); }
    // The controls of every tool and list.
    static std::vector<const char*> Herramientas() {
        // Twenty-four controls, every one disabled while the window is locked; CmdNuevo and
        // CmdCancelar are left out because they stay enabled then.
        return {"CmdSumOri", "CmdSumNue", "CmdTransferir", "CmdPacOri", "CmdPacDup", "CmdAgrupar", "CboPro", "CboPrd",
                "CmdMover",  "CboFue",    "CboPrg",        "CboNro",    "CboRd1",    "CboRa1",     "CboRd2", "CboRa2",
                "CboRd3",    "CboRa3",    "CmdAgregar",    "CboNum",    "CboAle",    "CboAct",     "CboReg", "CmdConfigurar"};
    }
};

// A locked window has empty lists and a grid with no columns; Cancel then closes it and
// VentanaActual returns to "Mdi".
TEST_F(Configuracion, AbreBloqueadaYCancelarLaCierra) {
    Ventana();
    for (const char* c : Herramientas()) EXPECT_FALSE(Habilitado(c)) << c;
    EXPECT_TRUE(Habilitado("CmdNuevo"));
    EXPECT_TRUE(Habilitado("CmdCancelar"));
    EXPECT_EQ(Control<QComboBox>("CboNum")->count(), 0);
    EXPECT_EQ(Vfx("VfxCob").Cols(), 0);
    Pulsar("CmdCancelar");
    EXPECT_FALSE(Control<QWidget>("CmdCancelar")->window()->isVisible());
    EXPECT_EQ(VentanaActual, QStringLiteral("Mdi"));
}

TEST_F(Configuracion, ContrasenaCanceladaOErradaLaDejaBloqueada) {
    auto& v = Ventana();
    // QString() makes Nuevo press Cancel in the password dialog and "OTRA" is a wrong password;
    // after either one CerrarAlCancelar stays true, so Cancel would still close the window.
    for (const QString& clave : {QString(), QStringLiteral("OTRA")}) {
        Nuevo(clave);
        EXPECT_TRUE(Habilitado("CmdNuevo"));
        EXPECT_FALSE(Habilitado("CboNum"));
        EXPECT_FALSE(Habilitado("CmdSumOri"));
        EXPECT_TRUE(v.CerrarAlCancelar());
    }
}

TEST_F(Configuracion, DesbloqueoLlenaLasListasYMuestraLosFlagsEnMemoria) {
    // One rule for source 2 and programme 7 is stored beforehand so the grid has a row to show
    // after unlocking.
    Db().Ejecutar(QStringLiteral("INSERT INTO TblCobertura VALUES (2, 7, 1, 0, 5, 0, 0, 0, 0)"));
    CerrarConexion();
    auto& v = Ventana();
    ConfiguracionEstablecimiento = {0, 1, 0, 1, 1, 0};  // what the login loaded, not what the table holds
    Nuevo();
    // After unlocking CerrarAlCancelar is false, so Cancel locks the window again instead of
    // closing it, as the next test shows.
    EXPECT_FALSE(v.CerrarAlCancelar());
    // With {0, 1, 0, 1, 1, 0}, index 1 gives CboNum SI, index 2 CboAle NO, index 3 CboAct SI and
    // index 4 the direct consumption entry of CboReg.
    EXPECT_EQ(Control<QComboBox>("CboNum")->currentText(), QStringLiteral("SI"));
    EXPECT_EQ(Control<QComboBox>("CboAle")->currentText(), QStringLiteral("NO"));
    EXPECT_EQ(Control<QComboBox>("CboAct")->currentText(), QStringLiteral("SI"));
    EXPECT_EQ(Control<QComboBox>("CboReg")->currentText(), QStringLiteral("Consumo Directo"));
    EXPECT_FALSE(Habilitado("CmdConfigurar"));
    EXPECT_FALSE(Habilitado("CmdNuevo"));
    for (const char* c : {"CmdSumOri", "CmdPacOri", "CboPro", "CboFue", "CboNum", "CboAle", "CboAct", "CboReg", "VfxCob"})
        EXPECT_TRUE(Habilitado(c)) << c;
    for (const char* c : {"CmdSumNue", "CmdTransferir", "CmdPacDup", "CmdAgrupar", "CboPrd", "CmdMover", "CboPrg", "CboNro",
                          "CmdAgregar"})
        EXPECT_FALSE(Habilitado(c)) << c;
    for (const char* c : {"CboRd1", "CboRa1", "CboRd2", "CboRa2", "CboRd3", "CboRa3"}) {
        auto* cbo = Control<QComboBox>(c);
        // Each age list holds the 121 ages 0 to 120, item text equal to its index, with nothing
        // chosen, so Elegir("CboRa1", 10) picks age 10.
        EXPECT_EQ(cbo->count(), 121) << c;
        EXPECT_EQ(cbo->itemText(0), QStringLiteral("0"));
        EXPECT_EQ(cbo->itemText(120), QStringLiteral("120"));
        EXPECT_EQ(cbo->currentIndex(), -1) << c;
    }
    EXPECT_EQ(Control<QComboBox>("CboNro")->count(), 3);
    EXPECT_EQ(Control<QComboBox>("CboPro")->count(), 2);  // the active programmes 7 and 9
    EXPECT_EQ(Control<QComboBox>("CboFue")->count(), 3);
    // Two rows: the header row plus the stored rule, whose column 3 shows programme 7 as "P7".
    EXPECT_EQ(Vfx("VfxCob").Rows(), 2);
    EXPECT_EQ(Vfx("VfxCob").TextMatrix(1, 3), QStringLiteral("P7"));
    // Clicking a list, even on the value it shows, enables "Configurar".
    Elegir("CboAle", 0);
    EXPECT_TRUE(Habilitado("CmdConfigurar"));
}

TEST_F(Configuracion, CancelarDesbloqueadaVuelveABloquearYNuevoLlenaOtraVez) {
    // Cancel on an unlocked window keeps it open, locks it and empties the age lists and the grid;
    // a second unlock fills them again to 121 ages and 11 grid columns.
    auto& v = Ventana();
    Nuevo();
    Pulsar("CmdCancelar");
    EXPECT_TRUE(Control<QWidget>("CmdCancelar")->window()->isVisible());
    EXPECT_TRUE(v.CerrarAlCancelar());
    for (const char* c : Herramientas()) EXPECT_FALSE(Habilitado(c)) << c;
    EXPECT_EQ(Control<QComboBox>("CboRd1")->count(), 0);
    EXPECT_EQ(Vfx("VfxCob").Cols(), 0);
    EXPECT_TRUE(Habilitado("CmdNuevo"));
    Nuevo();
    EXPECT_EQ(Control<QComboBox>("CboRd1")->count(), 121);
    EXPECT_EQ(Vfx("VfxCob").Cols(), 11);
}

// Stages whose menu profile disables "Configuraciones", the update phase and a closed
// period: no password is asked and the window stays locked, whoever calls it.
TEST_F(Configuracion, DondeElPerfilLaDeshabilitaNoSeDesbloquea) {
    // Stages 1, 2, 3, 8 and 12 are refused by profile; the case with no TblRestriccion rows uses
    // stage 0, which the profile alone allows, as the last checks show, so its refusal comes from
    // the empty table; stage 5 is refused only under ModoGestionCerrada. The deleted rows are not
    // put back for the case that follows.
    struct Caso {
        int etapa;
        bool sinEtapas;
        bool gestionCerrada;
    } casos[] = {{1, false, false}, {2, false, false}, {3, false, false}, {8, false, false},
                 {12, false, false}, {0, true, false}, {5, false, true}};
    for (const Caso& c : casos) {
        if (c.sinEtapas) {
            Db().Ejecutar(QStringLiteral("DELETE FROM TblRestriccion"));
            CerrarConexion();
        }
        RestriccionActual = c.etapa;
        ModoGestionCerrada = c.gestionCerrada;
        auto& v = Ventana();
        // The log is cleared so Ultimo can only be this press's message.
        dialogos->Limpiar();
        Pulsar("CmdNuevo");  // no password window: an unscripted modal would fail the test
        EXPECT_EQ(dialogos->Ultimo(), MensajeConfiguracionesNoDisponibles()) << c.etapa;
        EXPECT_FALSE(v.CargarConfiguraciones()) << c.etapa;
        EXPECT_FALSE(Habilitado("CboNum")) << c.etapa;
        EXPECT_TRUE(Habilitado("CmdNuevo")) << c.etapa;
        // ModoGestionCerrada is reset before the window closes so the next case starts from an
        // open period.
        ModoGestionCerrada = false;
        CerrarVentana();
    }
    EXPECT_TRUE(PerfilPermiteConfiguraciones(0));
    for (int e : {4, 5, 6, 7, 9, 10, 11}) EXPECT_TRUE(PerfilPermiteConfiguraciones(e)) << e;
}

TEST_F(Configuracion, ConfigurarGuardaLosCincoFlagsYRigenEnSeguida) {
    // AdmCt5 is set to 1 beforehand and ends as 0 in Flags, so the save rewrites all five columns,
    // not only the four lists.
    Db().Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmCt5 = 1"));
    CerrarConexion();
    auto& v = Ventana();
    Nuevo();
    Elegir("CboNum", QStringLiteral("SI"));
    Elegir("CboAle", QStringLiteral("NO"));
    Elegir("CboReg", QStringLiteral("Consumo Directo"));
    Pulsar("CmdConfigurar");  // stage 5: no question
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La configuración se realizó correctamente."));
    // "10010": CboNum SI gives AdmCt1 1, CboAle NO gives 0, CboAct keeps the fixture's 0, the
    // direct consumption of CboReg gives AdmCt4 1, and AdmCt5 is 0.
    EXPECT_EQ(Flags(), QStringLiteral("10010"));
    EXPECT_EQ(ConfiguracionEstablecimiento[1], 1);
    EXPECT_EQ(ConfiguracionEstablecimiento[2], 0);
    EXPECT_EQ(ConfiguracionEstablecimiento[4], 1);
    EXPECT_EQ(ConfiguracionEstablecimiento[5], 0);
    // Variant A: the lists keep their values and the consumption list stays usable.
    EXPECT_TRUE(Habilitado("CboReg"));
    EXPECT_FALSE(Habilitado("CmdConfigurar"));
    // After a save Cancel closes the window again, as the next two checks confirm.
    EXPECT_TRUE(v.CerrarAlCancelar());
    Pulsar("CmdCancelar");
    EXPECT_FALSE(Control<QWidget>("CmdCancelar")->window()->isVisible());
}

TEST_F(Configuracion, EnLaEtapaCeroPreguntaYUnNoNoGuardaNada) {
    // Stage 0 adds a confirmation before saving; each queued answer is taken by that question.
    RestriccionActual = 0;
    Ventana();
    Nuevo();
    Elegir("CboNum", QStringLiteral("SI"));
    dialogos->No();
    Pulsar("CmdConfigurar");
    // After the No the table still holds its starting "01000".
    EXPECT_EQ(Flags(), QStringLiteral("01000"));
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Esta seguro que desea administrar el sistema PLUVA solo para el registro de "
                                              "(R/R) sin suministros?")));
    dialogos->Si();
    Pulsar("CmdConfigurar");
    // After the Yes, CboNum SI plus CboAle SI from the fixture's index 2 gives "11000".
    EXPECT_EQ(Flags(), QStringLiteral("11000"));
}

// After a tool (variant B reset) the flag lists show the stored values again, the
// consumption list stays off, and "Configurar" stores what they show: 0 or 1, never a gap.
TEST_F(Configuracion, TrasUnaHerramientaLosFlagsMuestranLoGuardado) {
    // The table flags and the in-memory flags agree here: both give SI, NO, SI and direct
    // consumption.
    Db().Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmCt1 = 1, AdmCt2 = 0, AdmCt3 = 1, AdmCt4 = 1"));
    CerrarConexion();
    ConfiguracionEstablecimiento = {0, 1, 0, 1, 1, 0};
    auto& v = Ventana();
    Nuevo();
    // The tool is an added coverage rule for the first source with one range of ages 0 to 10; the
    // Yes to its question is queued before CmdAgregar.
    Elegir("CboFue", 0);
    Elegir("CboNro", QStringLiteral("Uno"));
    Elegir("CboRd1", 0);
    Elegir("CboRa1", 10);
    dialogos->Si();
    Pulsar("CmdAgregar");
    ASSERT_EQ(dialogos->Ultimo(), QStringLiteral("La cobertura se agregó correctamente."));
    EXPECT_TRUE(v.CerrarAlCancelar());
    EXPECT_EQ(Control<QComboBox>("CboNum")->currentText(), QStringLiteral("SI"));
    EXPECT_EQ(Control<QComboBox>("CboAle")->currentText(), QStringLiteral("NO"));
    EXPECT_EQ(Control<QComboBox>("CboAct")->currentText(), QStringLiteral("SI"));
    EXPECT_EQ(Control<QComboBox>("CboReg")->currentText(), QStringLiteral("Consumo Directo"));
    EXPECT_FALSE(Habilitado("CboReg"));
    EXPECT_EQ(Control<QComboBox>("CboFue")->currentIndex(), -1);
    Elegir("CboAle", QStringLiteral("SI"));
    Pulsar("CmdConfigurar");
    // "11110": the shown SI, SI and SI plus the direct consumption still shown by the disabled
    // CboReg are stored, and AdmCt5 is 0.
    EXPECT_EQ(Flags(), QStringLiteral("11110"));
}

TEST_F(Configuracion, GuardarRechazaUnaListaSinEleccion) {
    // Each case has one list at -1, meaning no choice, or a value of 2 outside 0 and 1; every one
    // throws and leaves the table at "01000".
    const FlagsConfiguracion casos[] = {{-1, 1, 0, 0}, {1, -1, 0, 0}, {1, 1, -1, 0}, {1, 1, 0, -1}, {2, 1, 0, 0}};
    for (const FlagsConfiguracion& f : casos) {
        EXPECT_THROW(GuardarConfiguracion(Db(), f), Rechazo);
        EXPECT_EQ(Flags(), QStringLiteral("01000"));
    }
    GuardarConfiguracion(Db(), {1, 0, 1, 0});
    EXPECT_EQ(Flags(), QStringLiteral("10100"));
    // LeerConfiguracion indexes from 1 like ConfiguracionEstablecimiento: {1, 0, 1, 0} stores
    // "10100" and index 3 reads the third flag as 1.
    EXPECT_EQ(LeerConfiguracion(Db())[3], 1);
}

// Enter in the flag lists never lands on a disabled list: after a tool "Consumo" is off, so
// Enter in CboAct goes to "Configurar" once a list was clicked, otherwise to "&Cancelar".
TEST_F(Configuracion, EnterEnLasListasDeFlagsSaltaLoDeshabilitado) {
    Ventana();
    Nuevo();
    Control<QWidget>("CboAct")->setFocus();
    TeclaEnFoco(Qt::Key_Return);
    // While CboReg is enabled, Enter in CboAct moves to it.
    EXPECT_EQ(Foco(), Control<QWidget>("CboReg"));
    Elegir("CboFue", 0);
    Elegir("CboNro", QStringLiteral("Uno"));
    Elegir("CboRd1", 0);
    // Adding a rule runs the tool reset that turns CboReg off; the assertion guards the rest of
    // the test.
    Elegir("CboRa1", 1);
    dialogos->Si();
    Pulsar("CmdAgregar");
    ASSERT_FALSE(Habilitado("CboReg"));
    Control<QWidget>("CboAct")->setFocus();
    TeclaEnFoco(Qt::Key_Return);
    // CmdConfigurar is still off because no flag list was clicked since the reset, so Enter lands
    // on CmdCancelar.
    EXPECT_EQ(Foco(), Control<QWidget>("CmdCancelar"));
    Elegir("CboNum", 1);
    Control<QWidget>("CboAct")->setFocus();
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_EQ(Foco(), Control<QWidget>("CmdConfigurar"));
}

// ---------------------------------------------------------------- age coverage

ReglaCobertura Regla(int fin, int prg, int n, std::array<int, 3> d, std::array<int, 3> h) {
    // n is how many of the three ranges are in use; d and h give each range's start and end age,
    // matched by position.
    ReglaCobertura r;
    r.finId = fin;
    r.prgId = prg;
    r.rangos = n;
    r.desde = d;
    r.hasta = h;
    return r;
}

// The cases run in order against one table, so later ones see what earlier ones stored: the second
// FinId 1 rule is refused because the first case saved one. Accepted are equal ends, overlapping
// or unordered ranges, and a single range with unused ones left inconsistent; refused are an end
// below its start, an inactive programme, programme 7 under FinId 3, which is accepted only with
// programme 0, and age 121.
TEST_F(Configuracion, ReglasDeCobertura) {
    struct Caso {
        const char* nombre;
        ReglaCobertura regla;
        const char* rechazo;  // "" accepted
        const char* campo;
    } casos[] = {
        {"equal ends", Regla(1, 0, 1, {5, 0, 0}, {5, 0, 0}), "", ""},
        {"second rule of source 1", Regla(1, 0, 2, {0, 10, 0}, {3, 20, 0}), "Esta fuente de reposición ya fue registrada.",
         "CmdAgregar"},
        {"end below start, range 2", Regla(3, 0, 2, {1, 10, 0}, {5, 9, 0}),
         "La edad final no puede ser menor a la edad de inicio.", "CboRa2"},
        {"overlapping and out of order", Regla(2, 7, 3, {1, 5, 0}, {10, 15, 2}), "", ""},
        {"another programme of source 2", Regla(2, 9, 1, {0, 0, 0}, {120, 0, 0}), "", ""},
        {"inactive programme", Regla(2, 11, 1, {0, 0, 0}, {1, 0, 0}), "Seleccionar el programa de salud.", "CboPrg"},
        {"source 1 with a programme", Regla(3, 7, 1, {0, 0, 0}, {1, 0, 0}), "Seleccionar el programa de salud.", "CboPrg"},
        {"age above 120", Regla(3, 0, 1, {0, 0, 0}, {121, 0, 0}), "Seleccione la edad final para el rango 1.", "CboRa1"},
        {"one range, others ignored", Regla(3, 0, 1, {0, 50, 60}, {120, 40, 30}), "", ""},
    };
    for (const Caso& c : casos) {
        const QStringList antes = Reglas();
        const std::optional<Rechazo> r = Rechazado([&] { GuardarCobertura(Db(), c.regla); });
        // A non-empty rechazo marks a case that must be refused with that message on that field
        // and leave the stored rules as they were.
        if (*c.rechazo) {
            ASSERT_TRUE(r.has_value()) << c.nombre;
            EXPECT_EQ(r->Mensaje(), QString::fromUtf8(c.rechazo)) << c.nombre;
            EXPECT_EQ(r->Campo(), QString::fromLatin1(c.campo)) << c.nombre;
            EXPECT_EQ(Reglas(), antes) << c.nombre;
        } else {
            EXPECT_FALSE(r.has_value()) << c.nombre << " " << (r ? r->Mensaje().toStdString() : "");
        }
    }
    // The unused ranges of the last accepted rule are stored as zeros, not as the 50, 60, 40 and
    // 30 passed in.
    EXPECT_EQ(Reglas(), (QStringList{"1 0 1 5 5 0 0 0 0", "2 7 3 1 10 5 15 0 2", "2 9 1 0 120 0 0 0 0", "3 0 1 0 120 0 0 0 0"}));
    // The rules as the dispensing windows apply them: ends included, only the ranges in use.
    struct Edad {
        int fin, prg, edad;
        bool cubre;
    } edades[] = {{1, 0, 5, true}, {1, 0, 4, false}, {1, 0, 6, false}, {2, 7, 0, true}, {2, 7, 1, true},
                  {2, 7, 15, true}, {2, 7, 2, true},  {2, 7, 16, false}, {3, 0, 120, true}, {2, 8, 99, true}};
    // Coverage includes both ends: the FinId 1 rule covers 5 but not 4 or 6; for programme 7, age
    // 0 falls in range 3, 15 in range 2 and 16 in none; programme 8 has no rule and is covered.
    for (const Edad& e : edades) EXPECT_EQ(VerificarCobertura(Db(), e.fin, e.prg, e.edad), e.cubre) << e.fin << e.prg << e.edad;
    // The grid lists sources 1 and 3 through the programme without id.
    const auto filas = ListarCoberturas(Db());
    ASSERT_EQ(filas.size(), 4u);
    // The first row, FinId 1, shows "S" in column 2 and programme "0"; the second row, programme
    // 7, shows "P7".
    EXPECT_EQ(filas[0].value(2), QStringLiteral("S"));
    EXPECT_EQ(filas[0].value(3), QStringLiteral("0"));
    EXPECT_EQ(filas[1].value(3), QStringLiteral("P7"));
    // EliminarCobertura returns 1 for the one rule removed, leaving three.
    EXPECT_EQ(EliminarCobertura(Db(), 2, 7), 1);
    EXPECT_EQ(Reglas().size(), 3);
}

TEST_F(Configuracion, CoberturaDesdeLaVentana) {
    auto& v = Ventana();
    Nuevo();
    // Source 1: no programme; "Tres" then "Uno" empties and turns off ranges 2 and 3.
    Elegir("CboFue", 0);
    EXPECT_FALSE(Habilitado("CboPrg"));
    EXPECT_TRUE(Habilitado("CboNro"));
    Elegir("CboNro", QStringLiteral("Tres"));
    for (const char* c : {"CboRd1", "CboRa1", "CboRd2", "CboRa2", "CboRd3", "CboRa3", "CmdAgregar"}) EXPECT_TRUE(Habilitado(c)) << c;
    Elegir("CboRd2", 3);
    Elegir("CboRa3", 4);
    Elegir("CboNro", QStringLiteral("Uno"));
    // Going back to one range clears the choices made in ranges 2 and 3 and disables those lists.
    for (const char* c : {"CboRd2", "CboRa2", "CboRd3", "CboRa3"}) {
        EXPECT_FALSE(Habilitado(c)) << c;
        EXPECT_EQ(Control<QComboBox>(c)->currentIndex(), -1) << c;
    }
    // The checks in their order, one at a time.
    Pulsar("CmdAgregar");
    // The first check is the start age of range 1, which no Elegir has set yet.
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Seleccione la edad de inicio para el rango 1."));
    Elegir("CboRd1", 30);
    Elegir("CboRa1", 20);
    Pulsar("CmdAgregar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La edad final no puede ser menor a la edad de inicio."));
    // The end-below-start refusal moves the focus to the end list so it can be changed.
    EXPECT_EQ(Foco(), Control<QWidget>("CboRa1"));
    Elegir("CboRa1", 120);
    dialogos->No();
    Pulsar("CmdAgregar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("¿Esta seguro que desea agregar estos ragos de edad para (S ) ?"));
    // The No to the confirmation leaves the table empty.
    EXPECT_TRUE(Reglas().isEmpty());
    dialogos->Si();
    Pulsar("CmdAgregar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La cobertura se agregó correctamente."));
    EXPECT_EQ(Reglas(), QStringList{"1 0 1 30 120 0 0 0 0"});
    // The grid now holds the header plus the new rule of ages 30 to 120.
    EXPECT_EQ(Vfx("VfxCob").Rows(), 2);
    EXPECT_TRUE(v.CerrarAlCancelar());
    // The add resets the tools: Cancel would close the window, and CmdAgregar stays off until a
    // new source is chosen.
    EXPECT_FALSE(Habilitado("CmdAgregar"));
    // Source 2 asks for a programme; the same source again is refused.
    Elegir("CboFue", 1);
    EXPECT_TRUE(Habilitado("CboPrg"));
    Elegir("CboNro", QStringLiteral("Uno"));
    Elegir("CboRd1", 0);
    Elegir("CboRa1", 5);
    Pulsar("CmdAgregar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Seleccionar el programa de salud."));
    Elegir("CboFue", 0);
    Elegir("CboNro", QStringLiteral("Uno"));
    Elegir("CboRd1", 0);
    Elegir("CboRa1", 5);
    Pulsar("CmdAgregar");
    // The first source again is refused and its one rule kept.
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Esta fuente de reposición ya fue registrada."));
    EXPECT_EQ(Reglas().size(), 1);
    // Removal: No keeps it, Yes removes it; Delete on an empty grid does nothing.
    Vfx("VfxCob").setFocus();
    // Row 1 is the only rule, under the header row; its question names the source text and
    // programme 0.
    Vfx("VfxCob").SetRow(1);
    dialogos->No();
    Tecla("VfxCob", Qt::Key_Delete);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("¿Esta seguro que desea quitar estos rangos de edad para (S 0) ?"));
    EXPECT_EQ(Reglas().size(), 1);
    dialogos->Si();
    Tecla("VfxCob", Qt::Key_Delete);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La cobertura se quitó correctamente."));
    EXPECT_TRUE(Reglas().isEmpty());
    EXPECT_EQ(Vfx("VfxCob").Rows(), 1);
    dialogos->Limpiar();
    Tecla("VfxCob", Qt::Key_Delete);
    // With only the header left, Delete shows no dialog at all.
    EXPECT_TRUE(dialogos->registro.empty());
}

} // namespace
} // namespace pluva::prueba
