// Whole roads through the real windows, from a calling window: a picker's "&Registrar"
// opens the real register dialog, the record saved there comes back to the picker alone
// and chosen, and accepting it hands it to the caller; a patient taken with F2; an
// external patient brought in through the auxiliary list; the supply and service pickers'
// "&Seleccionar" leading to the real selection editors.
#include <QComboBox>
#include <QLineEdit>

#include "catalog/registro_registros.h"
#include "catalog/registro_seleccion.h"
#include "core/basedatos.h"
#include "core/combos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/rutas.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "schema/archivos_intercambio.h"
#include "support/catalogo_prueba.h"
#include "support/selectores_prueba.h"

namespace pluva::prueba {
namespace {

// Lines compared as one text, so that a failure shows them.
std::string Lineas(const QStringList& lineas) { return lineas.join(QLatin1Char('\n')).toStdString(); }
// Single-text overload, so that case tables holding one QString line compare through the same
// std::string form as the QStringList lines returned by Registrar.
std::string Lineas(const QString& linea) { return linea.toStdString(); }

// What a user does in a register dialog: a box emptied and typed into, a list's item chosen.
void Teclado(QDialog& d, const char* caja, const QString& texto) {
    // On a missing box the ASSERT ends only this helper. The failure is recorded, and the calling
    // lambda carries on.
    auto* t = d.findChild<QLineEdit*>(QString::fromLatin1(caja));
    ASSERT_NE(t, nullptr) << caja;
    // Focus first, then clear, then key clicks: the text arrives key by key as a user types it,
    // and it replaces the old value rather than being appended to it.
    t->setFocus();
    t->clear();
    QTest::keyClicks(t, texto);
}

void Optar(QDialog& d, const char* combo, const QString& texto) {
    auto* c = d.findChild<QComboBox*>(QString::fromLatin1(combo));
    ASSERT_NE(c, nullptr) << combo;
    // Reading back currentText catches a text the combo does not list, because the selection
    // helper then leaves another item current.
    SeleccionarComboTexto(c, texto);
    EXPECT_EQ(c->currentText(), texto) << combo;
}

// The identity fields of the person and patient dialogs: someone no one resembles.
void LlenarIdentidad(QDialog& d) {
    // Typed in lower case; the hand-back lines expect "NORA QUIROGA BLANCO", so the dialogs store
    // names upper-cased.
    Teclado(d, "TxtNom", QStringLiteral("nora"));
    Teclado(d, "TxtApe", QStringLiteral("quiroga"));
    Teclado(d, "TxtApm", QStringLiteral("blanco"));
    // The representative's hand-back carries identity and expedition as "9876 CB", from this box
    // and the CboExp choice below.
    Teclado(d, "TxtIde", QStringLiteral("9876"));
    Optar(d, "CboExp", QStringLiteral("CB"));
}

void LlenarPersona(QDialog& d) {
    LlenarIdentidad(d);
    Teclado(d, "TxtCel", QStringLiteral("70011122"));
    Teclado(d, "TxtCor", QStringLiteral("nora@salud.bo"));
    // CboCar's "JEFE" is one of the two cargos inserted into TblCargos in SetUp.
    Optar(d, "CboPro", QStringLiteral("ENFERMERA"));
    Optar(d, "CboCar", QStringLiteral("JEFE"));
    Optar(d, "CboDat", QStringLiteral("COMPLETOS"));
}

void LlenarOrganizacion(QDialog& d) {
    Teclado(d, "TxtNom", QStringLiteral("farmacia central"));
    Teclado(d, "TxtDir", QStringLiteral("av. bolivar 12"));
    Teclado(d, "TxtTel", QStringLiteral("2223344"));
    // "0" gives the fax box a value, since the organization dialogs refuse an empty fax.
    Teclado(d, "TxtFax", QStringLiteral("0"));
    // Typed address and mail are stored as shown in the organizations test: the address
    // upper-cased, the mail lower-cased.
    Teclado(d, "TxtCor", QStringLiteral("ventas@central.bo"));
    Optar(d, "CboDat", QStringLiteral("INCOMPLETOS"));
}

void LlenarPaciente(QDialog& d) {
    LlenarIdentidad(d);
    Optar(d, "CboSex", QStringLiteral("FEMENINO"));
    // The date is set directly on the SelectorFecha, not typed. 5 March 1990 comes back as
    // "05/03/1990", and the patient code "050390NQB" in the expected line follows day, month,
    // two-digit year and the initials of nora quiroga blanco.
    d.findChild<SelectorFecha*>(QStringLiteral("DtpFch"))->FijarFecha(QDate(1990, 3, 5));
    Teclado(d, "TxtDom", QStringLiteral("calle 1"));
}

void LlenarDiagnostico(QDialog& d) {
    Teclado(d, "TxtCod", QStringLiteral("k29"));
    // "12.5" passes the cost check: a leading 0 is refused only when no decimal point follows it.
    // The code "k29" comes back as "K29".
    Teclado(d, "TxtCos", QStringLiteral("12.5"));
    Teclado(d, "TxtNom", QStringLiteral("gastritis"));
}

// Pickers shown from a test calling window, whose `recibidos` collects one line per hand-back and
// whose `alRecibir` runs on each one.
class Recorridos : public SelectoresPrueba {
protected:
    void SetUp() override {
        SelectoresPrueba::SetUp();
        // Both window families are registered, so a picker's buttons open the real register and
        // selection dialogs.
        RegistrarVentanasRegistros();
        RegistrarVentanasSeleccion();
        Conexion& db = Db();
        // Ids 1 and 2 in each person table, so a person registered through any of the three
        // pickers gets id 3, as the first test expects.
        for (const QString& p : {QStringLiteral("Psr"), QStringLiteral("Dsr"), QStringLiteral("Rep")}) {
            InsertarPersona(db, p, 1, QStringLiteral("ANA"), QStringLiteral("ROJAS"), QStringLiteral("PAZ"),
                            QStringLiteral("123"), QStringLiteral("1"), 1);
            InsertarPersona(db, p, 2, QStringLiteral("LUIS"), QStringLiteral("ARCE"), QStringLiteral("VERA"),
                            QStringLiteral("456"), QStringLiteral("2"), 2, 1, 0);
        }
        db.EjecutarScript(QStringLiteral("INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'JEFE'), (2, 'AUXILIAR');"));
        // A single receiver, so a new receiver gets id 2.
        InsertarEntidad(db, QStringLiteral("Rec"), 1, QStringLiteral("HOSPITAL"), QStringLiteral("AV. 1"),
                        QStringLiteral("222"), QStringLiteral("h@x"));
        // Providers 1 and 2. The case table notes that 2 is official, and a new local provider
        // still gets 3.
        InsertarEntidad(db, QStringLiteral("Pro"), 1, QStringLiteral("LOCAL"), QStringLiteral("C. 3"),
                        QStringLiteral("444"), QStringLiteral("l@x"), 1, 1);
        InsertarEntidad(db, QStringLiteral("Pro"), 2, QStringLiteral("OFICIAL"), QStringLiteral("C. 4"),
                        QStringLiteral("555"), QStringLiteral("o@x"), 1, 2);
        InsertarPaciente(db, 1, QStringLiteral("EVA"), QStringLiteral("MOLINA"), QStringLiteral("SOSA"),
                         QStringLiteral("789"), QStringLiteral("1"), QStringLiteral("1990-05-01"), 1,
                         QStringLiteral("AF1"), QStringLiteral("OT1"));
        // EVELIN ends in 0 and the F2 test treats her as inactive. Both patients share the surname
        // MOLINA for that test.
        InsertarPaciente(db, 2, QStringLiteral("EVELIN"), QStringLiteral("MOLINA"), QStringLiteral("ARCE"),
                         QStringLiteral("790"), QStringLiteral("1"), QStringLiteral("1992-01-01"), 0);
        // Diagnosis id 1 (A09 DIARREA), so a new diagnosis gets id 2.
        InsertarDiagnostico(db, 1, QStringLiteral("A09"), QStringLiteral("DIARREA"), QStringLiteral("15"), 3, 0);
        // The fixture's connection is closed before any window runs, as every test here does after
        // touching Db().
        CerrarConexion();
        // The request context for the pickers; the services test changes fuente to 1 before
        // showing its picker.
        peticion.fuente = 3;
        peticion.programa = 0;
    }

    // The picker `clave` for the window key `ventana`: "&Registrar" with the menu item
    // `menu` (on data row `fila` first, when given), the dialog `registro` driven by
    // `guion`; the picker must then list `id` alone, and Enter hands it back. Returns
    // what the caller got, one line per hand-back.
    std::string Registrar(const char* clave, const char* ventana, const char* menu, const char* registro,
                          const std::function<void(QDialog&)>& guion, int id, int fila = 0) {
        // Cleared so that the returned text covers only this call's hand-backs.
        llamador->recibidos.clear();
        // A null guion leaves `registro` without a script of its own; the external-list test
        // scripts that window itself beforehand.
        if (guion) Guion(QString::fromLatin1(registro), guion);
        // A picker's dialog object name is "Frm" plus its key, e.g. "OtrLisPac" gives
        // "FrmOtrLisPac".
        Guion(QStringLiteral("Frm") + QString::fromLatin1(clave), [&](QDialog& d) {
            // The row is chosen before the menu item, so a modify item acts on that record.
            if (fila > 0) Elegir(d, fila);
            ElegirMenu(QString::fromLatin1(menu));
            Click(d, "CmdRegistrar");
            // After the register dialog closes, column 0 must hold only the new or changed id: the
            // picker is reduced to that record.
            EXPECT_EQ(Lineas(ColumnaLista(d, 0)), std::to_string(id)) << registro;
            // Aceptar is the default button, so the Return sent next accepts the chosen record.
            EXPECT_TRUE(En(d, "CmdAceptar")->isDefault());
            QTest::keyClick(&Lista(d), Qt::Key_Return);
        });
        // `ventana` is the calling window's key that appears second in every hand-back line.
        EXPECT_EQ(Mostrar(QString::fromLatin1(clave), QString::fromLatin1(ventana)), QDialog::Accepted) << clave;
        return Lineas(llamador->recibidos);
    }

    // Reads the first cell of the query as an int; used for COUNT(*) before and after a save.
    int Contar(const QString& sql) { return Db().Escalar(sql).toInt(); }
};

// Fills the dialog with `llenar`, answers Yes to its `preguntas` questions and accepts.
std::function<void(QDialog&)> Guardar(void (*llenar)(QDialog&), int preguntas, DialogosGuion& dialogos) {
    // `dialogos` is captured by reference, so the returned function is valid only while the
    // fixture's message queue lives.
    return [llenar, preguntas, &dialogos](QDialog& d) {
        llenar(d);
        // The Yes answers are queued before the click because the questions come up while Aceptar
        // is handled. The patient dialog needs three, the others one.
        for (int i = 0; i < preguntas; ++i) dialogos.Si();
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
        // A dialog still visible means the save was refused.
        EXPECT_FALSE(d.isVisible()) << d.objectName().toStdString();
    };
}

TEST_F(Recorridos, UnRegistroNuevoDeCadaSelectorLlegaAlLlamador) {
    const struct {
        const char* selector;
        const char* ventana;
        const char* menu;
        const char* registro;
        void (*llenar)(QDialog&);
        int preguntas;
        int id;
        const char* tabla;  // the new row's table, counted before and after
        // The caller's hand-back line, fields joined by "|": kind, calling window, id, then
        // kind-specific data.
        QString recibido;
    } casos[] = {
        {"OtrLisPsr", "UsoRrs", "MnuRegNue", "FrmOtrRegPsr", LlenarPersona, 1, 3, "TblPrescriptores",
         "Prescriptor|UsoRrs|3|NORA QUIROGA BLANCO|1"},
        {"OtrLisDsr", "UsoRrv", "MnuRegNue", "FrmOtrRegDsr", LlenarPersona, 1, 3, "TblDispensadores",
         "Dispensador|UsoRrv|3|NORA QUIROGA BLANCO|1"},
        {"OtrLisRep", "AlmEnt", "MnuRegNue", "FrmOtrRegRep", LlenarPersona, 1, 3, "TblRepresentantes",
         "Representante|AlmEnt|3|NORA QUIROGA BLANCO, 9876 CB|1"},
        {"OtrLisRec", "AlmNeg", "MnuRegNue", "FrmOtrRegRec", LlenarOrganizacion, 1, 2, "TblReceptores",
         "Receptor|AlmNeg|2|FARMACIA CENTRAL|0"},
        // A local provider's id is free among the official ones too (2 is official).
        {"OtrLisPro", "AlmEnt", "MnuRegNue", "FrmOtrRegPro", LlenarOrganizacion, 1, 3, "TblProveedores",
         "Proveedor|AlmEnt|3|FARMACIA CENTRAL|0"},
        {"OtrLisPac", "UsoPreTra", "MnuPacNue", "FrmOtrRegPac", LlenarPaciente, 3, 3, "TblPacientes",
         "Paciente|UsoPreTra|3|NORA QUIROGA BLANCO|F|05/03/1990|050390NQB|0|1"},
        {"OtrLisDia", "UsoPreSer", "MnuDiaNue", "FrmOtrRegDia", LlenarDiagnostico, 1, 2, "TblDiagnosticos",
         "Prestacion|UsoPreSer|2|K29|GASTRITIS|12.5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.selector);
        // Cleared per case, so Ultimo() below is this case's last message.
        dialogos->Limpiar();
        const QString contar = QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(c.tabla);
        // Counted before showing the windows, then the connection is closed so they start without
        // it.
        const int antes = Contar(contar);
        CerrarConexion();
        EXPECT_EQ(Registrar(c.selector, c.ventana, c.menu, c.registro, Guardar(c.llenar, c.preguntas, *dialogos), c.id),
                  Lineas(c.recibido));
        // The last message must be the save confirmation, after the Yes-answered questions.
        EXPECT_EQ(Lineas(dialogos->Ultimo()), "Los registros se guardaron correctamente.");
        // One new row per case, in the table named by the case.
        EXPECT_EQ(Contar(contar), antes + 1);
        CerrarConexion();
    }
}

TEST_F(Recorridos, UnRegistroModificadoVuelveConSusDatosNuevos) {
    const struct {
        const char* selector;
        const char* ventana;
        const char* menu;
        const char* registro;
        int fila;  // the data row modified
        std::function<void(QDialog&)> cambio;
        int preguntas;
        int id;
        QString recibido;
    } casos[] = {
        // LUIS ARCE VERA (listed first), his data now complete.
        {"OtrLisRep", "UsoPreTra", "MnuRegMod", "FrmOtrRegRep", 1,
         [](QDialog& d) {
             // The second surname becomes "vargas", hence "LUIS ARCE VARGAS" in the expected line.
             Teclado(d, "TxtApm", QStringLiteral("vargas"));
             Optar(d, "CboCar", QStringLiteral("AUXILIAR"));  // none was chosen
             Optar(d, "CboDat", QStringLiteral("COMPLETOS"));
         },
         1, 2, "Representante|UsoPreTra|2|LUIS ARCE VARGAS|1"},
        // The local provider, listed after the official one.
        {"OtrLisPro", "AlmPos", "MnuRegMod", "FrmOtrRegPro", 2,
         [](QDialog& d) { Teclado(d, "TxtNom", QStringLiteral("local norte")); }, 1, 1, "Proveedor|AlmPos|1|LOCAL NORTE|1"},
        {"OtrLisPac", "UsoRrs", "MnuPacMod", "FrmOtrRegPac", 1,
         [](QDialog& d) { Teclado(d, "TxtApm", QStringLiteral("soliz")); }, 3, 1,
         "Paciente|UsoRrs|1|EVA MOLINA SOLIZ|F|01/05/1990|||1"},
        {"OtrLisDia", "UsoPreSer", "MnuDiaMod", "FrmOtrRegDia", 1,
         [](QDialog& d) { Teclado(d, "TxtCos", QStringLiteral("20")); }, 1, 1, "Prestacion|UsoPreSer|1|A09|DIARREA|20"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.selector);
        dialogos->Limpiar();
        // `c` is captured by reference; that is valid because Registrar runs the script before
        // this iteration ends.
        const auto guion = [&](QDialog& d) {
            c.cambio(d);
            for (int i = 0; i < c.preguntas; ++i) dialogos->Si();
            QTest::mouseClick(En(d, "CmdAceptar"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        };
        // `fila` makes Registrar choose that data row before the modify item.
        EXPECT_EQ(Registrar(c.selector, c.ventana, c.menu, c.registro, guion, c.id, c.fila), Lineas(c.recibido));
        EXPECT_EQ(Lineas(dialogos->Ultimo()), "Los registros se modificaron correctamente.");
    }
}

TEST_F(Recorridos, ElPrimerRegistroLlenaLaListaVaciaYElLlamadorVuelveAVerla) {
    // Every receiver inactive, so the picker opens with an empty list and says so.
    Db().Ejecutar(QStringLiteral("UPDATE TblReceptores SET RecAct = 0"));
    CerrarConexion();
    // The caller refuses the first hand-back and shows the picker again from inside it:
    // the picker comes back as it was, the new record alone.
    int entregas = 0;
    // On the first hand-back only, the caller shows the same picker again modally from inside its
    // handler; the second hand-back ends the chain.
    llamador->alRecibir = [&] {
        if (++entregas == 1) MostrarVentanaModal(QStringLiteral("OtrLisRec"), llamador);
    };
    int registros = 0, vistas = 0;
    // The first register dialog is cancelled, the second saves, so the picker's empty state is
    // checked once after a cancel.
    Guion(QStringLiteral("FrmOtrRegRec"), [&](QDialog& d) {
        if (++registros == 1)
            Click(d, "CmdCancelar");  // nothing comes back, the list stays empty
        else
            Guardar(LlenarOrganizacion, 1, *dialogos)(d);
    });
    Guion(QStringLiteral("FrmOtrLisRec"), [&](QDialog& d) {
        if (++vistas == 1) {
            // Both passes see the list and the search box disabled: the first before any register,
            // the second after the cancelled one.
            for (int vez = 1; vez <= 2; ++vez) {
                EXPECT_FALSE(Lista(d).isEnabled());
                EXPECT_FALSE(En<QWidget>(d, "TxtBu1")->isEnabled());
                ElegirMenu(QStringLiteral("MnuRegNue"));
                Click(d, "CmdRegistrar");
            }
            // Only after the saved register do the search box and Aceptar become usable.
            EXPECT_TRUE(En<QWidget>(d, "TxtBu1")->isEnabled());
            EXPECT_TRUE(En(d, "CmdAceptar")->isEnabled());
        }
        // Both times the grid has the focus with the record chosen: Enter hands it back.
        EXPECT_EQ(d.focusWidget(), &Lista(d));
        // Column 1 holds the name; the picker shown again lists only the new receiver, because
        // HOSPITAL is inactive.
        EXPECT_EQ(Lineas(ColumnaLista(d, 1)), "FARMACIA CENTRAL");
        QTest::keyClick(&Lista(d), Qt::Key_Return);
    });
    EXPECT_EQ(Mostrar(QStringLiteral("OtrLisRec"), QStringLiteral("AlmNeg")), QDialog::Accepted);
    // Two views: the outer call and the one opened from alRecibir.
    EXPECT_EQ(vistas, 2);
    EXPECT_EQ(Lineas(llamador->recibidos), "Receptor|AlmNeg|2|FARMACIA CENTRAL|0\nReceptor|AlmNeg|2|FARMACIA CENTRAL|0");
    // The empty-list message appears once, because the second view already had the new receiver.
    EXPECT_EQ(Lineas(dialogos->Textos()), "No hay receptores registrados.\n"
                                          "¿Desea guardar los registros del receptor. (FARMACIA CENTRAL)?\n"
                                          "Los registros se guardaron correctamente.");
}

TEST_F(Recorridos, ElDialogoDePacientesTomaConF2UnPacienteActivoYaRegistrado) {
    // "molina" lists EVELIN (inactive) and EVA: F2 takes EVA, nothing is written.
    const auto guion = [&](QDialog& d) {
        // Typing a surname fills the similar-patients grid with both MOLINA rows.
        Teclado(d, "TxtApe", QStringLiteral("molina"));
        Grilla& similares = *En<Grilla>(d, "VfxSim");
        EXPECT_EQ(similares.Rows(), 2);
        // F2 takes the active match, EVA (id 1), and closes the dialog without a save.
        QTest::keyClick(En<QWidget>(d, "TxtApe"), Qt::Key_F2);
        EXPECT_FALSE(d.isVisible());
    };
    EXPECT_EQ(Registrar("OtrLisPac", "UsoRrv", "MnuPacNue", "FrmOtrRegPac", guion, 1), "Paciente|UsoRrv|1|EVA MOLINA SOSA|F|01/05/1990|||1");
    // No question and no confirmation were shown, so nothing was saved.
    EXPECT_TRUE(dialogos->Textos().isEmpty());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblPacientes")), 3);
}

TEST_F(Recorridos, UnPacienteDeLaListaExternaVuelveAlSelectorYSeModificaConElDialogo) {
    // The exchange file is created as a patient list before any window reads it.
    CrearArchivoIntercambio(RutaPrograma(ArchivoExterna), TipoArchivo::ListaPacientes);
    {
        // Scoped so this connection is destroyed, closing the external file, before the windows
        // open it.
        Conexion ext(RutaPrograma(ArchivoExterna));
        ext.EjecutarScript(QStringLiteral(
            "INSERT INTO TblPacientes (PacCod, PacNom, PacApe, PacApm, PacIde, PacExp) VALUES "
            "('E1', 'ROSA', 'D''ANGELO', 'NUNEZ', '0', '1');"));  // every other cell Null
    }
    // The auxiliary list: row 1 chosen, one Yes queued for its question, then accepted.
    Guion(QStringLiteral("FrmOtrLisOtr"), [&](QDialog& d) {
        Elegir(d, 1);
        dialogos->Si();
        Click(d, "CmdAceptar");
    });
    // The external patient is copied in as id 3. Its Null cells leave sex, date and code empty in
    // the hand-back.
    EXPECT_EQ(Registrar("OtrLisPac", "UsoRrs", "MnuPacExt", "FrmOtrLisOtr", nullptr, 3), "Paciente|UsoRrs|3|ROSA D'ANGELO NUNEZ|||||1");
    // Only the picker and the auxiliary list were shown; no register dialog opened on this road.
    EXPECT_EQ(mostrados, (std::vector<QString>{QStringLiteral("FrmOtrLisPac"), QStringLiteral("FrmOtrLisOtr")}));

    // The copied patient, with its Null cells, is completed in the register dialog.
    dialogos->Limpiar();
    const auto completar = [&](QDialog& d) {
        EXPECT_EQ(En<QLineEdit>(d, "TxtApe")->text(), QStringLiteral("D'ANGELO"));
        Optar(d, "CboSex", QStringLiteral("FEMENINO"));
        d.findChild<SelectorFecha*>(QStringLiteral("DtpFch"))->FijarFecha(QDate(1985, 6, 1));
        Teclado(d, "TxtDom", QStringLiteral("calle 2"));
        // Three Yes answers, as for any patient save.
        dialogos->Si().Si().Si();
        QTest::mouseClick(En(d, "CmdAceptar"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    };
    // Row 3 is the copied patient; the hand-back now carries the completed sex and date.
    EXPECT_EQ(Registrar("OtrLisPac", "UsoRrs", "MnuPacMod", "FrmOtrRegPac", completar, 3, 3),
              "Paciente|UsoRrs|3|ROSA D'ANGELO NUNEZ|F|01/06/1985|||1");
    EXPECT_EQ(Lineas(dialogos->Ultimo()), "Los registros se modificaron correctamente.");
}

TEST_F(Recorridos, SeleccionarLlevaAlEditorDeSuministrosYElNuevoSeEligeDespues) {
    Conexion& db = Db();
    InsertarSuministro(db, 1, QStringLiteral("M1"), QStringLiteral("AMOXICILINA"), QStringLiteral("CAPSULA"),
                       QStringLiteral("500 MG"), 1, QStringLiteral("1.5"));
    db.EjecutarScript(QStringLiteral("INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) VALUES "
                                     "('M1', 'AMOXICILINA', 'CAPSULA', '500 MG'), ('M2', 'PARACETAMOL', 'TABLETA', '500 MG');"));
    CerrarConexion();
    Guion(QStringLiteral("FrmOtrLisSel"), [&](QDialog& d) {
        EXPECT_EQ(Lineas(ColumnaLista(d, 1)), "M1");
        // The menu item picks the essential-medicines family that the editor's title confirms.
        ElegirMenu(QStringLiteral("MnuSumMedEse"));
        Click(d, "CmdSeleccionar");
    });
    Guion(QStringLiteral("FrmOtrSelSum"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Seleccionar > Medicamentos Esenciales"));
        Grilla& catalogo = *En<Grilla>(d, "VfxSum");
        // Two catalog medicines give 3 rows and one selected supply gives 2, so each grid counts
        // one row beyond its entries.
        ASSERT_EQ(catalogo.Rows(), 3);
        EXPECT_EQ(En<Grilla>(d, "VfxSel")->Rows(), 2);  // AMOXICILINA is selected already
        catalogo.setFocus();
        catalogo.SetRow(2);
        EXPECT_EQ(catalogo.TextMatrix(2, 1).trimmed(), QStringLiteral("PARACETAMOL"));
        // Return on catalog row 2 adds PARACETAMOL to the selection, which then counts 3 rows.
        QTest::keyClick(&catalogo, Qt::Key_Return);
        EXPECT_EQ(En<Grilla>(d, "VfxSel")->Rows(), 3);
        Click(d, "CmdAceptar");
    });
    // Going to the editor ends the picker as Rejected, so the caller receives nothing.
    EXPECT_EQ(Mostrar(QStringLiteral("OtrLisSel"), QStringLiteral("AlmEnt")), QDialog::Rejected);
    EXPECT_EQ(mostrados, (std::vector<QString>{QStringLiteral("FrmOtrLisSel"), QStringLiteral("FrmOtrSelSum")}));
    EXPECT_EQ(Lineas(dialogos->Textos()), "La selección se guardó correctamente.");
    EXPECT_TRUE(llamador->recibidos.isEmpty());  // back in the calling window, nothing chosen

    // The picker opened again lists the new supply, which is handed back.
    Guion(QStringLiteral("FrmOtrLisSel"), [&](QDialog& d) {
        // Shown again, the picker lists the supply saved by the editor.
        EXPECT_EQ(Lineas(ColumnaLista(d, 1)), "M1\nM2");
        Elegir(d, 2);
        Click(d, "CmdAceptar");
    });
    Mostrar(QStringLiteral("OtrLisSel"), QStringLiteral("AlmEnt"));
    EXPECT_EQ(Lineas(llamador->recibidos), "Suministro|AlmEnt|2|M2|PARACETAMOL, TABLETA, 500 MG||||0.00");
}

TEST_F(Recorridos, SeleccionarLlevaAlEditorDeServiciosYElNuevoSeEligeDespues) {
    Conexion& db = Db();
    InsertarReferenciasPrestaciones(db);
    db.EjecutarScript(QStringLiteral(
        "INSERT INTO TblNiveles (NivCod, NivNom, NivSgs) VALUES ('1', 'PRIMER NIVEL', 'I');"
        "INSERT INTO TblPrestaciones (PreCod, PreTip, FinId, PrgId, PreNom, PreCos, PreSts, PreSbs, GruCod, TipCod, NivCod) "
        "VALUES ('L1', 1, 1, 0, 'HEMOGRAMA', '12.50', 2, 0, 1, 1, '1');"));
    CerrarConexion();
    // Set to 1, the FinId given to L1 above.
    peticion.fuente = 1;
    Guion(QStringLiteral("FrmOtrLisPre"), [&](QDialog& d) {
        // One row with no service selected, the grid's extra row.
        EXPECT_EQ(Lista(d).Rows(), 1);  // nothing selected yet
        Click(d, "CmdSeleccionar");
    });
    Guion(QStringLiteral("FrmOtrSelPre"), [&](QDialog& d) {
        Grilla& catalogo = *En<Grilla>(d, "VfxPre");
        ASSERT_EQ(catalogo.Rows(), 2);
        catalogo.setFocus();
        QTest::keyClick(&catalogo, Qt::Key_Return);
        Click(d, "CmdAceptar");
    });
    EXPECT_EQ(Mostrar(QStringLiteral("OtrLisPre"), QStringLiteral("UsoPreLab")), QDialog::Rejected);
    EXPECT_EQ(mostrados, (std::vector<QString>{QStringLiteral("FrmOtrLisPre"), QStringLiteral("FrmOtrSelPre")}));
    // The empty-selection notice comes first, then the editor's save confirmation.
    EXPECT_EQ(Lineas(dialogos->Textos()), "No hay servicios seleccionados.\nLa selección se guardó correctamente.");

    Guion(QStringLiteral("FrmOtrLisPre"), [&](QDialog& d) {
        EXPECT_EQ(Lineas(ColumnaLista(d, 1)), "L1");
        Elegir(d, 1);
        Click(d, "CmdAceptar");
    });
    Mostrar(QStringLiteral("OtrLisPre"), QStringLiteral("UsoPreLab"));
    ASSERT_EQ(llamador->recibidos.size(), 1);
    // Only the start and end of the line are pinned; the id between them is not checked.
    EXPECT_TRUE(llamador->recibidos[0].startsWith(QStringLiteral("Prestacion|UsoPreLab|"))) << llamador->recibidos[0].toStdString();
    EXPECT_TRUE(llamador->recibidos[0].endsWith(QStringLiteral("|L1|HEMOGRAMA|12.50"))) << llamador->recibidos[0].toStdString();
}

} // namespace
} // namespace pluva::prueba
