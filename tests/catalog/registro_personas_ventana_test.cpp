// Person register dialogs (prescribers, representatives, dispensers) driven as a user
// does, opened by a test picker that gets the saved record back.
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

namespace pluva::prueba {
namespace {

// One entry per person family. Each gives the dialog key for Mostrar, the table, the column prefix
// substituted as %2 in the queries, the noun used in messages, the title suffix and the dialog's
// object name.
struct Familia {
    const char* clave;
    const char* tabla;
    const char* prefijo;
    const char* sustantivo;
    const char* titulo;
    const char* ventana;
};
// All tests loop over these three, or pick one by index. Each family has its own table, so a
// person registered for one never collides with another.
const Familia Familias[] = {
    {"OtrRegPsr", "TblPrescriptores", "Psr", "prescriptor", "Prescriptor", "FrmOtrRegPsr"},
    {"OtrRegRep", "TblRepresentantes", "Rep", "representante", "Representante", "FrmOtrRegRep"},
    {"OtrRegDsr", "TblDispensadores", "Dsr", "dispensador", "Dispensador", "FrmOtrRegDsr"},
};

class PersonasVentana : public RegistrosVentanaPrueba {
protected:
    // One registered person of the family: BETO ROCA SOSA, number 123 issued in LP.
    int Registrada(const Familia& f) {
        const QString t = QString::fromLatin1(f.tabla), p = QString::fromLatin1(f.prefijo);
        // arg(t, p) fills %1 with the table and every %2 with the prefix, so one statement serves
        // all three tables. The row is inactive (Act 0) with Sts 0, PrfId 2 and CarId 1, which the
        // modification test loads as INCOMPLETOS, ENFERMERA and JEFE; DepCod '1' loads as LP.
        Db().Ejecutar(QStringLiteral("INSERT INTO %1 (%2Id, %2Nom, %2Ape, %2Apm, %2Ide, DepCod, %2Cel, %2Cor, PrfId, CarId, "
                                     "%2Sts, %2Act) VALUES (5, 'BETO', 'ROCA', 'SOSA', '123', '1', '7', 'b@x.bo', 2, 1, 0, 0)")
                          .arg(t, p));
        CerrarConexion();
        // The id is fixed at 5, so a person saved after it gets 6.
        return 5;
    }
    // A new person no one resembles, typed in screen order.
    static void Llenar(QDialog& d) {
        // Typed in lower case: the dialog turns names to upper case and the mail to lower case, as
        // the save test checks.
        Teclear(d, "TxtNom", QStringLiteral("ana"));
        Teclear(d, "TxtApe", QStringLiteral("perez"));
        Teclear(d, "TxtApm", QStringLiteral("lopez"));
        // 777 is not BETO's 123 and does not begin it, so neither the duplicate test nor the
        // similar list stops the save.
        Teclear(d, "TxtIde", QStringLiteral("777"));
        Elegir(d, "CboExp", QStringLiteral("LP"));
        Teclear(d, "TxtCel", QStringLiteral("70012345"));
        Teclear(d, "TxtCor", QStringLiteral("Ana@Salud.bo"));
        Elegir(d, "CboPro", QStringLiteral("MEDICO"));
        Elegir(d, "CboCar", QStringLiteral("JEFE"));
        // COMPLETOS is chosen by hand here; the save stores it as Sts 1.
        Elegir(d, "CboDat", QStringLiteral("COMPLETOS"));
    }
};

// Every case runs for every family: fill valid data, spoil one field and press Aceptar. It then
// expects one message, the focus and its colour, the other painted control, the dialog kept, no
// hand-back, no new row and an unchanged AdmUlt.
TEST_F(PersonasVentana, CadaCampoMaloSeRefusaConSuMensajeYNadaSeEscribe) {
    struct Caso {
        const char* nombre;
        std::function<void(QDialog&)> cambio;
        QString mensaje;        // "%1" the family's noun
        const char* foco;
        ColorVB colorFoco;
        const char* otroPintado;  // another control painted by the refusal ("" none)
        ColorVB colorOtro;
        // When set, the save question is answered No, so the case reaches that question and stops
        // there.
        bool responderNo = false;
    };
    const std::vector<Caso> casos = {
        {"nombres", [](QDialog& d) { Teclear(d, "TxtNom", QString()); }, "Registrar el o los nombres.", "TxtNom", ColorAmarillo, "", 0},
        {"nombres en blanco", [](QDialog& d) { Teclear(d, "TxtNom", QStringLiteral("   ")); }, "Registrar el o los nombres.",
         "TxtNom", ColorAmarillo, "", 0},
        {"paterno", [](QDialog& d) { Teclear(d, "TxtApe", QString()); }, "Registrar el apellido paterno.", "TxtApe", ColorAmarillo, "", 0},
        {"materno", [](QDialog& d) { Teclear(d, "TxtApm", QStringLiteral(" ")); }, "Registrar el apellido materno.", "TxtApm",
         ColorAmarillo, "", 0},
        {"documento", [](QDialog& d) { Teclear(d, "TxtIde", QString()); }, "Registrar el número de documento de identidad.",
         "TxtIde", ColorAmarillo, "", 0},
        {"expedido", [](QDialog& d) { Elegir(d, "CboExp", QString()); }, "Seleccionar el lugar de expedición.", "CboExp",
         ColorAmarillo, "", 0},
        {"documento registrado", [](QDialog& d) { Teclear(d, "TxtIde", QStringLiteral("123")); },
         "Este documento de identidad ya fue registrado.", "TxtIde", ColorAmarillo, "CboExp", ColorAmarillo},
        {"celular", [](QDialog& d) { Teclear(d, "TxtCel", QString()); }, "Registrar el número de celular.", "TxtCel", ColorAmarillo, "", 0},
        {"correo", [](QDialog& d) { Teclear(d, "TxtCor", QString()); }, "Registrar la dirección de correo electrónico.", "TxtCor",
         ColorAmarillo, "", 0},
        {"profesión", [](QDialog& d) { Elegir(d, "CboPro", QString()); }, "Seleccionar la profesión.", "CboPro", ColorAmarillo, "", 0},
        {"cargo", [](QDialog& d) { Elegir(d, "CboCar", QString()); }, "Seleccionar el cargo.", "CboCar", ColorAmarillo, "", 0},
        // The number is the beginning of a registered one (another place of issue): listed as
        // similar, and a listed person blocks the save.
        {"similar", [](QDialog& d) { Elegir(d, "CboExp", QStringLiteral("CB")); Teclear(d, "TxtIde", QStringLiteral("12")); },
         "Este %1 ya fué registrado.", "CmdAceptar", ColorAmarillo, "TxtNom", ColorRojo},
        {"estado", [](QDialog& d) { Elegir(d, "CboDat", QString()); }, "Seleccionar de que manera se registraron los datos.",
         "CboDat", ColorAmarillo, "", 0},
        {"no", [](QDialog&) {}, "¿Desea guardar los registros del %1. (ANA PEREZ LOPEZ)?", "CmdAceptar", ColorAmarillo, "", 0, true},
    };
    for (const Familia& f : Familias) {
        // Registers BETO in this family's table before its cases, giving the duplicate and similar
        // cases something to hit.
        Registrada(f);
        const QString tabla = QString::fromLatin1(f.tabla);
        // AdmUlt is read once per family. A refused save must leave it as it was, while a real
        // save stamps it with the save day, as the data tests check.
        const QString uso = Valor(QStringLiteral("SELECT AdmUlt FROM TblAdministrativos")).toString();
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(f.clave) + ": " + c.nombre);
            dialogos->Limpiar();
            if (c.responderNo) dialogos->No();
            const int r = Mostrar(f.clave, [&](QDialog& d) {
                Llenar(d);
                c.cambio(d);
                Aceptar(d);
                // arg is applied only when the text carries %1, so plain messages compare
                // unchanged. For the first family, "Este %1 ya fué registrado." becomes "Este
                // prescriptor ya fué registrado.".
                const QString mensaje = c.mensaje.contains(QLatin1String("%1")) ? c.mensaje.arg(QLatin1String(f.sustantivo)) : c.mensaje;
                EXPECT_EQ(dialogos->Textos(), QStringList{mensaje});
                EXPECT_EQ(Foco(d), QString::fromLatin1(c.foco));
                // The focused control must carry colorFoco, which is yellow in every case here.
                EXPECT_EQ(ColorFondo(d.focusWidget()), c.colorFoco);
                if (*c.otroPintado) {
                    EXPECT_EQ(ColorFondo(En(d, c.otroPintado)), c.colorOtro);
                }
                EXPECT_TRUE(d.isVisible());
            });
            // No refused attempt accepts the dialog, so it ends Rejected.
            EXPECT_EQ(r, QDialog::Rejected);
            EXPECT_TRUE(selector->recibidos.empty());
            EXPECT_EQ(Filas(tabla), 2);  // the fixed row 0 and BETO
            EXPECT_EQ(Valor(QStringLiteral("SELECT AdmUlt FROM TblAdministrativos")).toString(), uso);
        }
    }
}

// One Yes answers the single save question, since persons get no age question. The new person
// takes id 6, after BETO at 5.
TEST_F(PersonasVentana, UnaPersonaNuevaSeGuardaYVuelveAlSelector) {
    for (const Familia& f : Familias) {
        SCOPED_TRACE(f.clave);
        Registrada(f);
        // The picker's ids and the recorded messages are cleared per family, so each check sees
        // only this dialog.
        selector->recibidos.clear();
        dialogos->Limpiar();
        dialogos->Si();
        const int r = Mostrar(f.clave, [&](QDialog& d) {
            EXPECT_EQ(d.objectName(), QString::fromLatin1(f.ventana));
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Registrar ") + QLatin1String(f.titulo));
            EXPECT_EQ(Foco(d), QStringLiteral("TxtNom"));
            // The similar grid is white while registering; the modification test expects it
            // shaded.
            EXPECT_EQ(En<Grilla>(d, "VfxSim")->BackColor(), ColorBlanco);
            Llenar(d);
            EXPECT_EQ(En<QLineEdit>(d, "TxtNom")->text(), QStringLiteral("ANA"));          // upper case
            EXPECT_EQ(En<QLineEdit>(d, "TxtCor")->text(), QStringLiteral("ana@salud.bo"));  // lower case
            Aceptar(d);
        });
        EXPECT_EQ(r, QDialog::Accepted);
        // Exactly two messages: the save question naming the family and the person in upper case,
        // then the success notice.
        EXPECT_EQ(dialogos->Textos(), (QStringList{QStringLiteral("¿Desea guardar los registros del ") + QLatin1String(f.sustantivo) +
                                                       QStringLiteral(". (ANA PEREZ LOPEZ)?"),
                                                   QStringLiteral("Los registros se guardaron correctamente.")}));
        ASSERT_EQ(selector->recibidos, std::vector<int>{6});
        EXPECT_TRUE(selector->dialogoCerrado);  // the dialog closes before it hands back
        const QString t = QString::fromLatin1(f.tabla), p = QString::fromLatin1(f.prefijo);
        // As the picker reads the record back: with its department (and profession).
        Consulta q = Db().Consultar(QStringLiteral("SELECT a.%2Nom, a.%2Ide, b.DepSgs, c.PrfNom, a.%2Cel, a.%2Cor, a.CarId, "
                                                   "a.%2Sts, a.%2Act FROM %1 AS a, TblDepartamentos AS b, TblProfesiones AS c "
                                                   "WHERE a.%2Id = 6 AND a.DepCod = b.DepCod AND a.PrfId = c.PrfId")
                                        .arg(t, p));
        ASSERT_TRUE(q.Siguiente());
        // CarId 1 is JEFE, as chosen. Sts 1 matches COMPLETOS, and Act 1 shows a new person is
        // saved active.
        const QStringList esperado{"ANA", "777", "LP", "MEDICO", "70012345", "ana@salud.bo", "1", "1", "1"};
        for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(q.Texto(i), esperado[i]) << i;
    }
}

TEST_F(PersonasVentana, LaGrillaDeSimilaresSigueAlCampoCambiadoYElCeroLaVacia) {
    // Only the prescriptor family is used.
    const Familia& f = Familias[0];
    Registrada(f);
    Mostrar(f.clave, [&](QDialog& d) {
        Grilla& g = *En<Grilla>(d, "VfxSim");
        Teclear(d, "TxtNom", QStringLiteral("be"));
        // The row text is names, both surnames, then the document.
        EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("BETO, ROCA SOSA, 123"));  // inactive, listed too
        Teclear(d, "TxtIde", QStringLiteral("0"));
        // Typing "0" in the document box leaves one blank row.
        EXPECT_EQ(g.Rows(), 1);
        EXPECT_EQ(g.TextMatrix(0, 0), QString());
        // "0" typed last: the similar name no longer blocks; D3 changes nothing here.
        Teclear(d, "TxtApe", QStringLiteral("zz"));
        EXPECT_EQ(g.TextMatrix(0, 0), QString());
        // Changing the paternal surname searches again by that field: "ro" begins ROCA, so BETO is
        // listed again.
        Teclear(d, "TxtApe", QStringLiteral("ro"));
        EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("BETO, ROCA SOSA, 123"));
        En<QPushButton>(d, "CmdCancelar")->click();
    });
    EXPECT_TRUE(selector->recibidos.empty());
}

TEST_F(PersonasVentana, ModificarCargaLaPersonaYLaReactiva) {
    const Familia& f = Familias[0];
    // BETO is inactive as registered, so the save must turn PsrAct back to 1.
    const int id = Registrada(f);
    // Modifying asks only the save-modifications question, so one Yes suffices.
    dialogos->Si();
    const int r = Mostrar(
        f.clave,
        [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Modificar Prescriptor"));
            // While modifying, the similar grid is shaded rather than white.
            EXPECT_EQ(En<Grilla>(d, "VfxSim")->BackColor(), ColorSombraBoton);
            EXPECT_EQ(En<QLineEdit>(d, "TxtNom")->text(), QStringLiteral("BETO"));
            EXPECT_EQ(En<QComboBox>(d, "CboExp")->currentText(), QStringLiteral("LP"));
            EXPECT_EQ(En<QComboBox>(d, "CboPro")->currentText(), QStringLiteral("ENFERMERA"));
            EXPECT_EQ(En<QComboBox>(d, "CboCar")->currentText(), QStringLiteral("JEFE"));
            EXPECT_EQ(En<QComboBox>(d, "CboDat")->currentText(), QStringLiteral("INCOMPLETOS"));
            Teclear(d, "TxtNom", QStringLiteral("roberto"));
            EXPECT_EQ(En<Grilla>(d, "VfxSim")->TextMatrix(0, 0), QString());  // no search while modifying
            Elegir(d, "CboExp", QStringLiteral("SC"));  // the kept number is not tested again
            Aceptar(d);
        },
        QStringLiteral("Modificar"), id);
    EXPECT_EQ(r, QDialog::Accepted);
    // The modification question uses its own wording and names the person with the new name.
    EXPECT_EQ(dialogos->Textos(), (QStringList{QStringLiteral("¿Desea guardar las modificaciones del prescriptor. (ROBERTO ROCA SOSA)?"),
                                               QStringLiteral("Los registros se modificaron correctamente.")}));
    EXPECT_EQ(selector->recibidos, std::vector<int>{id});
    Consulta q = Db().Consultar(QStringLiteral("SELECT PsrNom, DepCod, PsrAct FROM TblPrescriptores WHERE PsrId = ?1"), {id});
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Texto(0), QStringLiteral("ROBERTO"));
    // SC is stored as department 3, and PsrAct 1 shows the inactive row was reactivated.
    EXPECT_EQ(q.Texto(1), QStringLiteral("3"));
    EXPECT_EQ(q.Entero(2), 1);
}

TEST_F(PersonasVentana, UnDocumentoTomadoMientrasSePreguntaSeRefusaAlGuardar) {
    const Familia& f = Familias[2];
    // Per the test's name, this insert happens while the save question is open. It gives dispenser
    // 9 number 777 under department '1', the same pair Llenar types, so only a retest inside the
    // save can refuse it.
    EscrituraEnPregunta otraCopia(*dialogos, [this] {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblDispensadores (DsrId, DsrNom, DsrIde, DepCod, DsrAct) "
                                     "VALUES (9, 'OTRA', '777', '1', 1)"));
    });
    dialogos->Si();
    Mostrar(f.clave, [&](QDialog& d) {
        Llenar(d);
        Aceptar(d);
        // The last message is the refusal, not a success notice, and focus returns to the document
        // box.
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Este documento de identidad ya fue registrado."));
        EXPECT_EQ(Foco(d), QStringLiteral("TxtIde"));
        // After the refused save the dialog stays enabled and shown, so the number can be
        // corrected.
        EXPECT_TRUE(d.isEnabled());
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_TRUE(selector->recibidos.empty());
    EXPECT_EQ(Filas(QStringLiteral("TblDispensadores")), 2);  // row 0 and the other copy's
}

TEST_F(PersonasVentana, CancelarNoEscribeNiLlamaAlSelector) {
    // Cancel after filling every field. Since no person was registered for this family, the
    // representatives table holds only its fixed row 0, which must stay its only row.
    Mostrar(Familias[1].clave, [&](QDialog& d) {
        Llenar(d);
        En<QPushButton>(d, "CmdCancelar")->click();
    });
    EXPECT_TRUE(selector->recibidos.empty());
    EXPECT_TRUE(dialogos->Textos().isEmpty());
    EXPECT_EQ(Filas(QStringLiteral("TblRepresentantes")), 1);
}

TEST_F(PersonasVentana, EnterPasaAlCampoSiguienteHastaAceptar) {
    Mostrar(Familias[0].clave, [&](QDialog& d) {
        // Expected order of focus as Return is pressed, ending on the accept button.
        const char* orden[] = {"TxtNom", "TxtApe", "TxtApm", "TxtIde", "CboExp", "TxtCel",
                               "TxtCor", "CboPro", "CboCar", "CboDat", "CmdAceptar"};
        // i + 1 < size stops one short, so Return is pressed on each of the ten fields but never
        // on CmdAceptar.
        for (size_t i = 0; i + 1 < std::size(orden); ++i) {
            EXPECT_EQ(Foco(d), QString::fromLatin1(orden[i]));
            // Each field is painted yellow while it holds focus.
            EXPECT_EQ(ColorFondo(d.focusWidget()), ColorAmarillo);
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        }
        EXPECT_EQ(Foco(d), QStringLiteral("CmdAceptar"));
        // Once focus has left it, CboDat is white again.
        EXPECT_EQ(ColorFondo(En(d, "CboDat")), ColorBlanco);
        En<QPushButton>(d, "CmdCancelar")->click();
    });
}

} // namespace
} // namespace pluva::prueba
