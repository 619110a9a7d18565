// Patient register dialog driven as a user does.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "catalog/apoyo_registros.h"
#include "core/ayudas.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"

namespace pluva::prueba {
namespace {

// Fixture for the patient dialog opened under the key "OtrRegPac". Each test starts with the
// active patient 5, so a new patient saved through the dialog gets id 6.
class PacientesVentana : public RegistrosVentanaPrueba {
protected:
    void SetUp() override {
        RegistrosVentanaPrueba::SetUp();
        // BETO ROCA SOSA with document 123 and other-register code HC-1. The "documento
        // registrado" and "otro registro" cases collide with these values, and "similar" types 12,
        // a prefix of 123.
        Paciente(5, QStringLiteral("BETO"), QStringLiteral("123"), QStringLiteral("HC-1"), 1);
    }
    void Paciente(int id, const QString& nombres, const QString& documento, const QString& otro, int activo) {
        // The placeholders are numbered, so the bind list {id, otro, nombres, documento, activo}
        // fills ?1 to ?5 in that order: PacOtr takes otro, PacNom nombres, PacIde documento and
        // PacAct activo. Every other column is fixed, including PacSts 0, PacCla 1, PacReg
        // 2020-01-02 and birth 1980-07-01, which the modification test reads back.
        Db().Ejecutar(QStringLiteral("INSERT INTO TblPacientes (PacId, PacAfi, PacOtr, PacNom, PacApe, PacApm, PacSex, PacIde, "
                                     "DepCod, PacDom, PacFch, PacReg, PacCom, Nidex, CodMuOr, CodEsOr, CodEnt, PacNac, PacSts, "
                                     "PacAct, PacCla) VALUES (?1, 'AF9', ?2, ?3, 'ROCA', 'SOSA', 'M', ?4, '1', 'CALLE', "
                                     "'1980-07-01', '2020-01-02', 'COM', 3, 'MU', 'ES', 2, 1, 0, ?5, 1)"),
                      {id, otro, nombres, documento, activo});
        CerrarConexion();
    }
    // Used by Llenar and by two of the date cases. 2026-12-15 is one day after the test day and is
    // refused as wrong; 2026-12-14 is the test day itself and raises the "born today" question
    // instead.
    static void Fecha(QDialog& d, const QDate& fecha) { En<SelectorFecha>(d, "DtpFch")->FijarFecha(fecha); }
    // A new patient no one resembles, typed in screen order (the number last of the searched boxes).
    static void Llenar(QDialog& d) {
        Teclear(d, "TxtNom", QStringLiteral("nora"));
        Teclear(d, "TxtApe", QStringLiteral("arce"));
        Teclear(d, "TxtApm", QStringLiteral("balda"));
        Teclear(d, "TxtIde", QStringLiteral("777"));
        Elegir(d, "CboExp", QStringLiteral("LP"));
        Elegir(d, "CboSex", QStringLiteral("FEMENINO"));
        // With the names NORA ARCE BALDA, this date yields the affiliation code 050390NAB that the
        // save test checks: day, month and two-digit year, then the three initials.
        Fecha(d, QDate(1990, 3, 5));
        Teclear(d, "TxtDom", QStringLiteral("calle 1"));
    }
    // Traced: 36 years reach 2026-03-05, 9 more months reach 2026-12-05, and 9 days reach
    // 2026-12-14, the registration day the save test stores.
    static QString Edad() { return QStringLiteral("36a. 9m. 9d."); }  // 05/03/1990 to 14/12/2026
};

// Each case starts from the valid Llenar data, spoils one thing and presses Aceptar. It then
// expects exactly the listed messages, the dialog still shown, nothing handed to the picker and no
// row added.
TEST_F(PacientesVentana, CadaCampoMaloYCadaDuplicadoSeRefusan) {
    struct Caso {
        const char* nombre;
        std::function<void(QDialog&)> cambio;
        QStringList mensajes;
        const char* foco;  // "" not checked
        // Control whose background must be the case's colour after the refusal. It follows the
        // same empty-string rule as foco, and the date cases leave it empty because they check no
        // colour.
        const char* pintado;
        ColorVB color;
        // Answers queued in order for the questions the case reaches. The list is empty when the
        // refusal is a plain message.
        QStringList respuestas;
    };
    // The confirmations come in this order: the age, the age again, then the save question naming
    // the patient in upper case. The last three cases answer No at each step in turn, so each
    // message list is one longer than the one before.
    const QString q1 = QStringLiteral("¿Esta seguro que la edad del nuevo paciente es de: (") + Edad() + QStringLiteral(")?");
    const QString q2 = QStringLiteral("¿Esta totalmente seguro que la edad es de: (") + Edad() + QStringLiteral(")?");
    const QString q3 = QStringLiteral("¿Desea guardar los registros del paciente. (NORA ARCE BALDA)?");
    const std::vector<Caso> casos = {
        {"nombres", [](QDialog& d) { Teclear(d, "TxtNom", QStringLiteral(" ")); }, {"Registrar el o los nombres."}, "TxtNom", "TxtNom",
         ColorAmarillo, {}},
        {"paterno", [](QDialog& d) { Teclear(d, "TxtApe", QString()); }, {"Registrar el apellido paterno."}, "TxtApe", "TxtApe",
         ColorAmarillo, {}},
        {"materno", [](QDialog& d) { Teclear(d, "TxtApm", QString()); }, {"Registrar el apellido materno."}, "TxtApm", "TxtApm",
         ColorAmarillo, {}},
        {"documento", [](QDialog& d) { Teclear(d, "TxtIde", QString()); }, {"Registrar el número de documento de identidad."},
         "TxtIde", "TxtIde", ColorAmarillo, {}},
        {"expedido", [](QDialog& d) { Elegir(d, "CboExp", QString()); }, {"Seleccionar el lugar de expedición."}, "CboExp", "CboExp",
         ColorAmarillo, {}},
        {"documento registrado", [](QDialog& d) { Teclear(d, "TxtIde", QStringLiteral("123")); },
         {"Este documento de identidad ya fue registrado."}, "TxtIde", "CboExp", ColorAmarillo, {}},
        {"sexo", [](QDialog& d) { Elegir(d, "CboSex", QString()); }, {"Seleccionar el sexo."}, "CboSex", "CboSex", ColorAmarillo, {}},
        {"fecha vacía", [](QDialog& d) { En<SelectorFecha>(d, "DtpFch")->FijarValor(FechaVaciaSelector); },
         {"Seleccionar la fecha de nacimiento."}, "DtpFch", "", 0, {}},
        {"fecha futura", [](QDialog& d) { Fecha(d, QDate(2026, 12, 15)); }, {"La fecha de nacimiento es incorrecta."}, "DtpFch", "",
         0, {}},
        {"nació hoy, no", [](QDialog& d) { Fecha(d, QDate(2026, 12, 14)); }, {"¿El paciente nació el dia de hoy?"}, "", "", 0,
         {"No"}},
        {"otro registro", [](QDialog& d) { Teclear(d, "TxtOtr", QStringLiteral("hc-1")); },
         {"Este código (Otro Registro) ya fue registrado."}, "TxtOtr", "TxtOtr", ColorAmarillo, {}},
        // A number that begins a registered one (another place of issue) lists that patient.
        {"similar", [](QDialog& d) { Elegir(d, "CboExp", QStringLiteral("CB")); Teclear(d, "TxtIde", QStringLiteral("12")); },
         {"Este paciente ya fué registrado."}, "CmdAceptar", "TxtApm", ColorRojo, {}},
        {"estado", [](QDialog& d) { Elegir(d, "CboDat", QString()); }, {"Seleccionar de que manera se registraron los datos."},
         "CboDat", "CboDat", ColorAmarillo, {}},
        {"primera pregunta", [](QDialog&) {}, {q1}, "CmdAceptar", "CmdAceptar", ColorAmarillo, {"No"}},
        {"segunda pregunta", [](QDialog&) {}, {q1, q2}, "CmdAceptar", "CmdAceptar", ColorAmarillo, {"Yes", "No"}},
        {"tercera pregunta", [](QDialog&) {}, {q1, q2, q3}, "CmdAceptar", "CmdAceptar", ColorAmarillo, {"Yes", "Yes", "No"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Clears what the previous case recorded, so Textos() holds only this case's messages and
        // its queued answers start fresh.
        dialogos->Limpiar();
        for (const QString& r : c.respuestas) dialogos->Responder(r);
        Mostrar("OtrRegPac", [&](QDialog& d) {
            Llenar(d);
            c.cambio(d);
            Aceptar(d);
            EXPECT_EQ(dialogos->Textos(), c.mensajes);
            if (*c.foco) {
                EXPECT_EQ(Foco(d), QString::fromLatin1(c.foco));
            }
            if (*c.pintado) {
                EXPECT_EQ(ColorFondo(En(d, c.pintado)), c.color);
            }
            // No refusal or No answer closes the dialog.
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_TRUE(selector->recibidos.empty());
        // The count is the same before every case, so no refused attempt wrote a row.
        EXPECT_EQ(Filas(QStringLiteral("TblPacientes")), 2);
    }
}

TEST_F(PacientesVentana, UnPacienteNuevoSeGuardaConSuCodigoDeAfiliacion) {
    // Three Yes answers pass the age question, its repeat and the save question.
    dialogos->Si().Si().Si();
    const int r = Mostrar("OtrRegPac", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Registrar Paciente"));
        Llenar(d);
        // The affiliation code is built while the fields are typed, before any save.
        EXPECT_EQ(En<QLineEdit>(d, "TxtAfi")->text(), QStringLiteral("050390NAB"));
        EXPECT_EQ(En<QComboBox>(d, "CboDat")->currentText(), QStringLiteral("COMPLETOS"));  // follows the number
        Aceptar(d);
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se guardaron correctamente."));
    // The new id 6 is one above the fixture's patient 5, and it is the only id handed to the
    // picker.
    ASSERT_EQ(selector->recibidos, std::vector<int>{6});
    // The join with the departments table reads the stored department back as its sign, LP as
    // chosen in CboExp.
    Consulta q = Db().Consultar(QStringLiteral("SELECT a.PacAfi, a.PacOtr, a.PacNom, a.PacSex, a.PacIde, b.DepSgs, a.PacDom, a.PacFch, "
                                               "a.PacReg, a.PacSts, a.PacAct, a.PacCla, a.PacCom FROM TblPacientes AS a, "
                                               "TblDepartamentos AS b WHERE a.PacId = 6 AND a.DepCod = b.DepCod"));
    ASSERT_TRUE(q.Siguiente());
    // PacOtr is "0" because no other-register code was typed. Names and address are stored in
    // upper case, and PacReg is the test day. PacSts 1 matches COMPLETOS, with PacAct 1, PacCla 0
    // and PacCom "0".
    const QStringList esperado{"050390NAB", "0", "NORA", "F", "777", "LP", "CALLE 1", "1990-03-05", "2026-12-14", "1", "1", "0", "0"};
    for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(q.Texto(i), esperado[i]) << i;
}

TEST_F(PacientesVentana, ModificarConservaLaFechaDeRegistroYLoQueOtrosEscribieron) {
    // Makes patient 5 inactive first, so the reactivation done by the save shows in PacAct.
    Db().Ejecutar(QStringLiteral("UPDATE TblPacientes SET PacAct = 0 WHERE PacId = 5"));
    CerrarConexion();
    // The modification also asks the age twice and then the save question, so three Yes answers
    // are needed.
    dialogos->Si().Si().Si();
    // Opens in Modificar mode on patient 5, whose stored fields the dialog loads.
    Mostrar(
        "OtrRegPac",
        [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Modificar Paciente"));
            EXPECT_EQ(En<QLineEdit>(d, "TxtAfi")->text(), QStringLiteral("AF9"));  // the stored code is shown
            EXPECT_EQ(En<QComboBox>(d, "CboSex")->currentText(), QStringLiteral("MASCULINO"));
            EXPECT_EQ(En<SelectorFecha>(d, "DtpFch")->Fecha(), QDate(1980, 7, 1));
            // The similar grid is shaded while modifying; the register path leaves it white.
            EXPECT_EQ(En<Grilla>(d, "VfxSim")->BackColor(), ColorSombraBoton);
            Teclear(d, "TxtNom", QStringLiteral("roberto"));
            EXPECT_EQ(En<Grilla>(d, "VfxSim")->TextMatrix(0, 0), QString());  // no search while modifying
            // 1980-07-01 gives 010780, and ROBERTO ROCA SOSA adds R, R and S.
            EXPECT_EQ(En<QLineEdit>(d, "TxtAfi")->text(), QStringLiteral("010780RRS"));  // rebuilt by a name change
            Aceptar(d);
        },
        QStringLiteral("Modificar"), 5);
    // Age from 1980-07-01 to 2026-12-14: 46 years reach 2026-07-01, 5 months reach 2026-12-01,
    // then 13 days. The wording drops "nuevo" when modifying.
    EXPECT_EQ(dialogos->Textos().first(), QStringLiteral("¿Esta seguro que la edad del paciente es de: (46a. 5m. 13d.)?"));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se modificaron correctamente."));
    EXPECT_EQ(selector->recibidos, std::vector<int>{5});
    Consulta q = Db().Consultar(QStringLiteral("SELECT PacNom, PacAfi, PacReg, PacAct, PacCla, PacCom, Nidex FROM TblPacientes WHERE PacId = 5"));
    ASSERT_TRUE(q.Siguiente());
    // PacReg keeps 2020-01-02 rather than the test day, and PacCom and Nidex keep what the fixture
    // wrote. PacAct is back to 1, and PacCla goes from the fixture's 1 to 0.
    const QStringList esperado{"ROBERTO", "010780RRS", "2020-01-02", "1", "0", "COM", "3"};
    for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(q.Texto(i), esperado[i]) << i;
}

TEST_F(PacientesVentana, F2TomaSoloUnPacienteActivo) {
    // Inactive NOEMI (6) and active NORMA (7) both begin with "NO", which BETO does not.
    Paciente(6, QStringLiteral("NOEMI"), QStringLiteral("0"), QStringLiteral("0"), 0);
    Paciente(7, QStringLiteral("NORMA"), QStringLiteral("0"), QStringLiteral("0"), 1);
    // The first listed is inactive: F2 takes the next one, which is active.
    const int r = Mostrar("OtrRegPac", [&](QDialog& d) {
        Teclear(d, "TxtNom", QStringLiteral("no"));
        Grilla& g = *En<Grilla>(d, "VfxSim");
        // Only the two "NO" patients are listed, NOEMI first.
        ASSERT_EQ(g.Rows(), 2);
        EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("NOEMI"));
        EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("ROCA SOSA"));
        // The inactive patient's name cell is shown bold.
        EXPECT_TRUE(g.CellFontBold(0, 1));
        // F2 pressed in the name box skips the inactive first row.
        QTest::keyClick(En(d, "TxtNom"), Qt::Key_F2);
    });
    EXPECT_EQ(r, QDialog::Accepted);
    // Only 7 is handed back, after the dialog closed. The 4 rows are the fixture's two plus 6 and
    // 7, so nothing was written, and no message was shown.
    EXPECT_EQ(selector->recibidos, std::vector<int>{7});
    EXPECT_TRUE(selector->dialogoCerrado);
    EXPECT_EQ(Filas(QStringLiteral("TblPacientes")), 4);
    EXPECT_TRUE(dialogos->Textos().isEmpty());

    // Only an inactive patient listed: F2 does nothing; nor from the place-of-issue list,
    // where Esc does nothing either; Esc elsewhere closes without handing anything back.
    selector->recibidos.clear();
    const int r2 = Mostrar("OtrRegPac", [&](QDialog& d) {
        // "noe" lists only NOEMI, who is inactive, so F2 leaves the dialog open.
        Teclear(d, "TxtNom", QStringLiteral("noe"));
        QTest::keyClick(En(d, "TxtApe"), Qt::Key_F2);
        EXPECT_TRUE(d.isVisible());
        // "nor" lists the active NORMA, yet F2 pressed while the place-of-issue list has focus
        // takes nothing.
        Teclear(d, "TxtNom", QStringLiteral("nor"));
        En(d, "CboExp")->setFocus();
        QTest::keyClick(En(d, "CboExp"), Qt::Key_F2);
        QTest::keyClick(En(d, "CboExp"), Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        En(d, "TxtDom")->setFocus();
        // Esc from the address box closes the dialog as Rejected.
        QTest::keyClick(En(d, "TxtDom"), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(r2, QDialog::Rejected);
    EXPECT_TRUE(selector->recibidos.empty());
}

// CboDat starts unchosen, and its choice is recomputed from TxtIde on each change. "0" (no
// document) and a number with a leading zero give INCOMPLETOS; "45" gives COMPLETOS.
TEST_F(PacientesVentana, ElEstadoDeLosDatosSigueAlDocumentoMientrasSeEscribe) {
    Mostrar("OtrRegPac", [&](QDialog& d) {
        auto* dat = En<QComboBox>(d, "CboDat");
        EXPECT_EQ(dat->currentIndex(), -1);
        Teclear(d, "TxtIde", QStringLiteral("0"));
        EXPECT_EQ(dat->currentText(), QStringLiteral("INCOMPLETOS"));
        Teclear(d, "TxtIde", QStringLiteral("45"));
        EXPECT_EQ(dat->currentText(), QStringLiteral("COMPLETOS"));
        Teclear(d, "TxtIde", QStringLiteral("012"));
        EXPECT_EQ(dat->currentText(), QStringLiteral("INCOMPLETOS"));
        // The leading-zero number also lists no similar patient.
        EXPECT_EQ(En<Grilla>(d, "VfxSim")->TextMatrix(0, 0), QString());
        En<QPushButton>(d, "CmdCancelar")->click();
    });
}

} // namespace
} // namespace pluva::prueba
