// The party, patient and diagnosis pickers and the auxiliary list, driven from a calling
// window: the hand-back of each, registering and modifying through the register dialog,
// inactivation, the re-entrant road and the copies from the external list and catalogue.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/ayudas.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/rutas.h"
#include "platform/grilla.h"
#include "schema/archivos_intercambio.h"
#include "support/catalogo_prueba.h"
#include "support/selectores_prueba.h"

namespace pluva::prueba {
namespace {

// Fixture over SelectoresPrueba: pickers are opened through Mostrar, driven by Guion scripts keyed
// on the dialog's object name, and checked through llamador->recibidos and the dialogos log.
class PartesVentana : public SelectoresPrueba {
protected:
    void SetUp() override {
        SelectoresPrueba::SetUp();
        Conexion& db = Db();
        // Each of the three person roles gets the same two people, ANA ROJAS PAZ (id 1) and LUIS
        // ARCE VERA (id 2); only person 1 takes the further arguments that make it the single row
        // kept by the AdmHerSal dispenser picker.
        for (const QString& p : {QStringLiteral("Psr"), QStringLiteral("Dsr"), QStringLiteral("Rep")}) {
            InsertarPersona(db, p, 1, QStringLiteral("ANA"), QStringLiteral("ROJAS"), QStringLiteral("PAZ"),
                            QStringLiteral("123"), QStringLiteral("1"), 1, 1, 0);
            InsertarPersona(db, p, 2, QStringLiteral("LUIS"), QStringLiteral("ARCE"), QStringLiteral("VERA"),
                            QStringLiteral("456"), QStringLiteral("2"), 2);
        }
        // One receptor and two providers; provider 2, OFICIAL, is the one that the modify and
        // inactivate tests see refused as necessary to the system.
        InsertarEntidad(db, QStringLiteral("Rec"), 1, QStringLiteral("HOSPITAL"), QStringLiteral("AV. 1"),
                        QStringLiteral("222"), QStringLiteral("h@x"));
        InsertarEntidad(db, QStringLiteral("Pro"), 1, QStringLiteral("LOCAL"), QStringLiteral("C. 3"),
                        QStringLiteral("444"), QStringLiteral("l@x"), 1, 1);
        InsertarEntidad(db, QStringLiteral("Pro"), 2, QStringLiteral("OFICIAL"), QStringLiteral("C. 4"),
                        QStringLiteral("555"), QStringLiteral("o@x"), 1, 2);
        // Patient 1 is passed no sex and comes back as F; patient 2's trailing "M" is the sex its
        // hand-back shows.
        InsertarPaciente(db, 1, QStringLiteral("EVA"), QStringLiteral("MOLINA"), QStringLiteral("SOSA"),
                         QStringLiteral("789"), QStringLiteral("1"), QStringLiteral("1990-05-01"), 1,
                         QStringLiteral("AF1"), QStringLiteral("OT1"));
        // Its AF2 and OT2 reach the caller under UsoPreTra, while under UsoRrs patient 1's AF1 and
        // OT1 do not.
        InsertarPaciente(db, 2, QStringLiteral("JUAN"), QStringLiteral("PEREZ"), QStringLiteral("LUNA"),
                         QStringLiteral("321"), QStringLiteral("2"), QStringLiteral("2015-02-10"), 1,
                         QStringLiteral("AF2"), QStringLiteral("OT2"), QStringLiteral("M"));
        InsertarReferenciasPrestaciones(db);
        // Diagnosis 1's "15" is the last field of its hand-back under UsoPreSer; under UsoRrv that
        // field stays empty.
        InsertarDiagnostico(db, 1, QStringLiteral("A09"), QStringLiteral("DIARREA"), QStringLiteral("15"), 3, 0);
        InsertarDiagnostico(db, 2, QStringLiteral("J00"), QStringLiteral("RESFRIO"), QStringLiteral("0"), 3, 0);
        // The seeding connection is closed before any dialog is shown; each later direct write in
        // these tests is likewise followed by CerrarConexion.
        CerrarConexion();
    }
    // Opens `clave` for `ventana`, chooses data row `fila` and accepts; returns what the caller got.
    QStringList Elegido(const char* clave, const char* ventana, int fila) {
        // Cleared first so the returned list holds only what this one showing handed back.
        llamador->recibidos.clear();
        const QString objeto = QStringLiteral("Frm") + QString::fromLatin1(clave);
        // Guion is keyed on the dialog's object name, which is the key with Frm in front.
        Guion(objeto, [&](QDialog& d) {
            Elegir(d, fila);
            Click(d, "CmdAceptar");
        });
        Mostrar(QString::fromLatin1(clave), QString::fromLatin1(ventana));
        return llamador->recibidos;
    }
    // Reads one scalar through the test connection and is used for the COUNT(*) checks after a
    // picker has written.
    int Contar(const QString& sql) { return Db().Escalar(sql).toInt(); }
};

// Data rows follow the picker's order, not ids: row 2 of the prescriber list hands back id 1.
// Fields vary by window: AlmEnt adds the document and another text after a representative's name,
// AdmMod* keys leave the name empty, and a diagnosis's last field is filled only under UsoPreSer.
TEST_F(PartesVentana, CadaSelectorEntregaLaFilaElegida) {
    // The diagnosis picker filters by the request's source and programme, and these values let it
    // list diagnosis 1.
    peticion.fuente = 3;
    peticion.programa = 0;
    const struct {
        const char* clave;
        const char* ventana;
        int fila;
        QString esperado;
    } casos[] = {
        {"OtrLisPsr", "UsoRrs", 2, "Prescriptor|UsoRrs|1|ANA ROJAS PAZ|0"},
        {"OtrLisPsr", "AdmModPsr", 1, "Prescriptor|AdmModPsr|2||0"},
        {"OtrLisDsr", "UsoRrv", 1, "Dispensador|UsoRrv|2|LUIS ARCE VERA|1"},
        {"OtrLisRep", "AlmEnt", 1, "Representante|AlmEnt|2|LUIS ARCE VERA, 456 CB|1"},
        {"OtrLisRep", "UsoPreTra", 1, "Representante|UsoPreTra|2|LUIS ARCE VERA|1"},
        {"OtrLisRec", "AlmNeg", 1, "Receptor|AlmNeg|1|HOSPITAL|1"},
        {"OtrLisPro", "AlmEnt", 1, "Proveedor|AlmEnt|2|OFICIAL|1"},
        {"OtrLisPac", "UsoRrs", 1, "Paciente|UsoRrs|1|EVA MOLINA SOSA|F|01/05/1990|||1"},
        {"OtrLisPac", "UsoPreTra", 2, "Paciente|UsoPreTra|2|JUAN PEREZ LUNA|M|10/02/2015|AF2|OT2|1"},
        {"OtrLisDia", "UsoRrv", 1, "Prestacion|UsoRrv|1|A09|DIARREA|"},
        {"OtrLisDia", "UsoPreSer", 1, "Prestacion|UsoPreSer|1|A09|DIARREA|15"},
        {"OtrLisDia", "AdmModDia", 1, "Diagnostico|AdmModDia|1|||"},
        {"OtrLisPsr", "AlmEnt", 1, ""},  // a key the picker does not serve: nothing
    };
    // An empty expected string stands for no hand-back at all rather than one empty entry.
    for (const auto& c : casos)
        EXPECT_EQ(Elegido(c.clave, c.ventana, c.fila), c.esperado.isEmpty() ? QStringList() : QStringList{c.esperado})
            << c.clave << " " << c.ventana;
}

TEST_F(PartesVentana, ElResponsableDeLaFimSeEligeEntreLosUsuariosYSePreguntaOtraVez) {
    // The balance control asks whether the person is the responsible one; on No it shows the
    // picker again from inside the hand-back, as it was.
    int rondas = 0;
    // The hand-back hook reopens the same picker modally from inside the first hand-back, but only
    // on the first call, so the second acceptance ends the chain.
    llamador->alRecibir = [&] {
        if (++rondas == 1) MostrarVentanaModal(QStringLiteral("OtrLisDsr"), llamador);
    };
    // vistas counts the showings, so the script types the search on the first and checks on the
    // second that the text survived.
    int vistas = 0;
    Guion(QStringLiteral("FrmOtrLisDsr"), [&](QDialog& d) {
        ++vistas;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Lista de Responsables (FIM)"));
        EXPECT_EQ(En<QComboBox>(d, "CboCol")->currentText(), QStringLiteral("Responsable"));
        EXPECT_FALSE(En(d, "CmdRegistrar")->isEnabled());
        EXPECT_EQ(ColumnaLista(d, 0), QStringList{"1"});  // the users' dispensers only
        if (vistas == 1) En<QLineEdit>(d, "TxtBu2")->setText(QStringLiteral("RO"));
        else EXPECT_EQ(En<QLineEdit>(d, "TxtBu2")->text(), QStringLiteral("RO"));
        Elegir(d, 1);
        Click(d, "CmdAceptar");
    });
    // The outer Mostrar returns Accepted only after both showings; recibidos then holds the same
    // hand-back twice, once per acceptance.
    EXPECT_EQ(Mostrar(QStringLiteral("OtrLisDsr"), QStringLiteral("AdmHerSal")), QDialog::Accepted);
    EXPECT_EQ(vistas, 2);
    EXPECT_EQ(llamador->recibidos,
              QStringList(2, QStringLiteral("Dispensador|AdmHerSal|1|ANA ROJAS PAZ, 123 LP, MEDICO|0")));
}

TEST_F(PartesVentana, UnRegistroNuevoVuelveSoloYElegido) {
    // The callback registered for OtrRegPsr writes prescriber 7 and returns its id, to which the
    // picker then narrows its list.
    RegistrarSustituto(QStringLiteral("OtrRegPsr"), [](Conexion& db) {
        InsertarPersona(db, QStringLiteral("Psr"), 7, QStringLiteral("RAUL"), QStringLiteral("SALAS"), QStringLiteral("VEGA"),
                        QStringLiteral("999"), QStringLiteral("1"), 1);
        return 7;
    });
    QString accion;
    // Records the action that the picker passed to the register dialog, then saves, which runs the
    // callback above.
    Guion(QStringLiteral("RegistroSustituto"), [&](QDialog& d) {
        accion = static_cast<RegistroSustituto&>(d).accion;
        static_cast<RegistroSustituto&>(d).Guardar();
    });
    Guion(QStringLiteral("FrmOtrLisPsr"), [&](QDialog& d) {
        ElegirMenu(QStringLiteral("MnuRegNue"));
        Click(d, "CmdRegistrar");
        EXPECT_EQ(ColumnaLista(d, 0), QStringList{"7"});
        // The new row comes back already chosen, drawn in the 0xCCCCCC selection colour, with
        // Accept as the default button so that Return hands it back.
        EXPECT_EQ(Lista(d).BackColorSel(), ColorVB(0xCCCCCC));
        EXPECT_TRUE(En(d, "CmdAceptar")->isDefault());
        QTest::keyClick(&Lista(d), Qt::Key_Return);
    });
    Mostrar(QStringLiteral("OtrLisPsr"), QStringLiteral("UsoRrp"));
    EXPECT_EQ(accion, QStringLiteral("Nuevo"));
    EXPECT_EQ(llamador->recibidos, QStringList{QStringLiteral("Prescriptor|UsoRrp|7|RAUL SALAS VEGA|1")});
}

TEST_F(PartesVentana, ModificarPideUnaFilaElegidaYRechazaElRegistroFijo) {
    int abiertos = 0, id = -1;
    // The callback returns 1 without writing, so a modify cancelled in the register dialog must
    // leave the list as it was.
    RegistrarSustituto(QStringLiteral("OtrRegPro"), [](Conexion&) { return 1; });
    // abiertos and id show that only one attempt reaches the register dialog, and that it does so
    // with provider 1 selected.
    Guion(QStringLiteral("RegistroSustituto"), [&](QDialog& d) {
        ++abiertos;
        id = static_cast<RegistroSustituto&>(d).idSeleccionado;
        d.reject();  // cancelled: the picker stays as it was
    });
    Guion(QStringLiteral("FrmOtrLisPro"), [&](QDialog& d) {
        EXPECT_EQ(ColumnaLista(d, 0), (QStringList{"2", "1", "0"}));
        // With text typed in the first search box and no row chosen, Modify only asks for a row.
        Teclear(d, "TxtBu1", QStringLiteral("L"));
        ElegirMenu(QStringLiteral("MnuRegMod"));
        Click(d, "CmdRegistrar");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Seleccionar el registro que desea modificar."));
        // Rows 1 and 3 are providers 2 and 0 in list order; each is refused with its own message
        // and no register dialog opens.
        for (int fila : {1, 3}) {  // the official provider, the fixed row
            Elegir(d, fila);
            ElegirMenu(QStringLiteral("MnuRegMod"));
            Click(d, "CmdRegistrar");
        }
        // Row 2 is provider 1, LOCAL, the only row here that may be modified.
        Elegir(d, 2);
        ElegirMenu(QStringLiteral("MnuRegMod"));
        Click(d, "CmdRegistrar");
        EXPECT_EQ(ColumnaLista(d, 0), (QStringList{"2", "1", "0"}));
        // With no menu item chosen, Register opens nothing and only turns the button yellow.
        ElegirMenu(QString());
        Click(d, "CmdRegistrar");
        EXPECT_EQ(ColorFondo(En(d, "CmdRegistrar")), ColorAmarillo);
        Click(d, "CmdCancelar");
    });
    Mostrar(QStringLiteral("OtrLisPro"), QStringLiteral("AlmPos"));
    EXPECT_EQ(dialogos->Textos(),
              (QStringList{QStringLiteral("Seleccionar el registro que desea modificar."),
                           QStringLiteral("No se puede modificar el proveedor: (OFICIAL) por que es un registro necesario "
                                          "para el Sistema PLUVA."),
                           QStringLiteral("No se puede modificar el proveedor: (Sin Proveedor) por que es un registro "
                                          "necesario para el Sistema PLUVA.")}));
    EXPECT_EQ(abiertos, 1);
    EXPECT_EQ(id, 1);
}

TEST_F(PartesVentana, InactivarConDosPreguntasYLaListaVaciaSeBloquea) {
    RegistrarSustituto(QStringLiteral("OtrRegRep"), [](Conexion& db) {
        InsertarPersona(db, QStringLiteral("Rep"), 9, QStringLiteral("NUEVA"), QStringLiteral("RAMOS"), QStringLiteral("GIL"),
                        QStringLiteral("1"), QStringLiteral("1"), 1);
        return 9;
    });
    Guion(QStringLiteral("RegistroSustituto"), [&](QDialog& d) { static_cast<RegistroSustituto&>(d).Guardar(); });
    Guion(QStringLiteral("FrmOtrLisRep"), [&](QDialog& d) {
        // Each call chooses data row 1, queues the answers for the confirmations, then presses
        // Delete on the list.
        const auto suprimir = [&](std::initializer_list<const char*> respuestas) {
            Elegir(d, 1);
            for (const char* r : respuestas) dialogos->Responder(QString::fromLatin1(r));
            QTest::keyClick(&Lista(d), Qt::Key_Delete);
        };
        suprimir({"Yes", "No"});  // the second question answered No: nothing written
        EXPECT_EQ(Lista(d).Rows(), 3);
        // Two confirmed inactivations empty the list; Rows counts the header, so 1 means no data
        // rows remain.
        suprimir({"Yes", "Yes"});
        suprimir({"Yes", "Yes"});
        EXPECT_EQ(Lista(d).Rows(), 1);
        // Once the list is empty, every control but Cancel is disabled, and both the focus and the
        // yellow highlight move to Cancel.
        for (const char* c : {"CboCol", "TxtBu1", "VfxLis", "ChkBus", "CmdAceptar"})
            EXPECT_FALSE(En<QWidget>(d, c)->isEnabled()) << c;
        EXPECT_EQ(d.focusWidget(), En<QWidget>(d, "CmdCancelar"));
        EXPECT_EQ(ColorFondo(En(d, "CmdCancelar")), ColorAmarillo);
        // Registering from the locked list unlocks it with the new record.
        ElegirMenu(QStringLiteral("MnuRegNue"));
        Click(d, "CmdRegistrar");
        EXPECT_TRUE(Lista(d).isEnabled());
        EXPECT_TRUE(En<QWidget>(d, "TxtBu1")->isEnabled());
        EXPECT_EQ(ColumnaLista(d, 0), QStringList{"9"});
        Click(d, "CmdAceptar");
    });
    Mostrar(QStringLiteral("OtrLisRep"), QStringLiteral("AlmEnt"));
    // The first row inactivated is LUIS ARCE VERA, so both questions quote him; the two RepAct = 0
    // rows then match the two confirmed inactivations.
    const QStringList t = dialogos->Textos();
    EXPECT_EQ(t[0], QStringLiteral("¿Desea inactivar el representante: (LUIS ARCE VERA)?\n\nAVISO:\nSi más adelante desea "
                                   "activar el representante ir a:\nAdministración > Modificaciones > Representantes."));
    EXPECT_EQ(t[1], QStringLiteral("¿Esta totalmente seguro que desea inactivar el representante: (LUIS ARCE VERA)?"));
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("El representante se inactivó correctamente.")));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblRepresentantes WHERE RepAct = 0")), 2);
    EXPECT_EQ(llamador->recibidos, QStringList{QStringLiteral("Representante|AlmEnt|9|NUEVA RAMOS GIL, 1 LP|1")});
}

TEST_F(PartesVentana, ElRegistroFijoYElProveedorOficialNoSeInactivan) {
    Guion(QStringLiteral("FrmOtrLisPsr"), [&](QDialog& d) {
        // Row 2 of this prescriber list is the fixed id 0 record.
        EXPECT_EQ(ColumnaLista(d, 0), (QStringList{"2", "0", "1"}));
        Elegir(d, 2);
        QTest::keyClick(&Lista(d), Qt::Key_Delete);
        Click(d, "CmdCancelar");
    });
    Mostrar(QStringLiteral("OtrLisPsr"), QStringLiteral("UsoRrv"));
    Guion(QStringLiteral("FrmOtrLisPro"), [&](QDialog& d) {
        // Row 1 of the provider list is provider 2, OFICIAL.
        Elegir(d, 1);
        QTest::keyClick(&Lista(d), Qt::Key_Delete);
        Click(d, "CmdCancelar");
    });
    Mostrar(QStringLiteral("OtrLisPro"), QStringLiteral("AlmEnt"));
    // Only the two refusals were shown, with no question before either, and no provider was
    // written inactive.
    EXPECT_EQ(dialogos->Textos(),
              (QStringList{QStringLiteral("No se puede inactivar el prescriptor: (Sin Prescriptor Definido) por que es un "
                                          "registro necesario para el Sistema PLUVA."),
                           QStringLiteral("No se puede inactivar el proveedor: (OFICIAL) por que es un registro necesario "
                                          "para el Sistema PLUVA.")}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblProveedores WHERE ProAct = 0")), 0);
}

TEST_F(PartesVentana, BajoLaClaveDeModificacionSeVenLosInactivosConCasillas) {
    // Receptor 1 is made inactive directly; under AdmModRec it is still listed, with Register
    // disabled and a visible checkbox column 6 left unchecked for it.
    Db().Ejecutar(QStringLiteral("UPDATE TblReceptores SET RecAct = 0 WHERE RecId = 1"));
    CerrarConexion();
    Guion(QStringLiteral("FrmOtrLisRec"), [&](QDialog& d) {
        EXPECT_FALSE(En(d, "CmdRegistrar")->isEnabled());
        EXPECT_EQ(ColumnaLista(d, 0), QStringList{"1"});
        EXPECT_FALSE(CasillaMarcadaEn(Lista(d), 1, 6));
        EXPECT_GT(Lista(d).ColWidth(6), 0);
        Elegir(d, 1);
        Click(d, "CmdAceptar");
    });
    Mostrar(QStringLiteral("OtrLisRec"), QStringLiteral("AdmModRec"));
    // The modification key hands back the id with an empty name and a 0 flag, as AdmModPsr did.
    EXPECT_EQ(llamador->recibidos, QStringList{QStringLiteral("Receptor|AdmModRec|1||0")});
}

TEST_F(PartesVentana, InactivarUnDiagnosticoConservaSuFuente) {
    peticion.fuente = 3;
    Guion(QStringLiteral("FrmOtrLisDia"), [&](QDialog& d) {
        EXPECT_EQ(En<QComboBox>(d, "CboCol")->currentText(), QStringLiteral("Diagnóstico"));
        Elegir(d, 1);
        // Two Yes answers are queued: one for the first question and one for the "totalmente
        // seguro" question checked below.
        dialogos->Si().Si();
        QTest::keyClick(&Lista(d), Qt::Key_Delete);
        Click(d, "CmdCancelar");
    });
    Mostrar(QStringLiteral("OtrLisDia"), QStringLiteral("UsoRrv"));
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Esta totalmente seguro que desea inactivar el diagnóstico: (A09, DIARREA)?")));
    // The concatenation '300' reads FinId 3, PrgId 0, DiaAct 0: the row is inactive while its
    // source and programme are untouched.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT FinId || PrgId || DiaAct FROM TblDiagnosticos WHERE DiaId = 1")).toString(),
              QStringLiteral("300"));
}

// ---- the auxiliary list

class ListaAuxiliarVentana : public PartesVentana {
protected:
    // Writes an exchange file of patient-list type at the program path for ArchivoExterna and
    // fills it through a separate Conexion on that file.
    void CrearListaExterna() {
        CrearArchivoIntercambio(RutaPrograma(ArchivoExterna), TipoArchivo::ListaPacientes);
        Conexion ext(RutaPrograma(ArchivoExterna));
        // E1 sets only these columns and has a quote doubled inside the SQL literal; E2's
        // department 'XX' is the one the copy refuses; E3 repeats patient 1's document and
        // department, with blanks around its names.
        ext.EjecutarScript(QStringLiteral(
            "INSERT INTO TblPacientes (PacCod, PacNom, PacApe, PacApm, PacIde, PacExp) VALUES "
            "('E1', 'ROSA', 'D''ANGELO', 'NULA', '0', '1');"  // every other cell Null
            "INSERT INTO TblPacientes (PacCod, PacNom, PacApe, PacApm, PacIde, PacExp, PacFch) VALUES "
            "('E2', 'PEDRO', 'QUISPE', 'MAMANI', '55', 'XX', '1970-03-03'), "
            "('E3', ' EVA ', 'MOLINA ', 'SOSA', '789', '1', '1990-05-01');"));
    }
};

TEST_F(ListaAuxiliarVentana, LaListaExternaCopiaPacientesYAvisaLaFilaMala) {
    CrearListaExterna();
    Guion(QStringLiteral("FrmOtrLisOtr"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Lista Externa de Pacientes"));
        // Sorted by surname: D'ANGELO, MOLINA, QUISPE.
        EXPECT_EQ(ColumnaLista(d, 0), (QStringList{"E1", "E3", "E2"}));
        // The doubled quote is stored as one, and E1's unset column 9 reads back empty.
        EXPECT_EQ(Lista(d).TextMatrix(1, 2), QStringLiteral("D'ANGELO"));
        EXPECT_EQ(Lista(d).TextMatrix(1, 9), QString());
        // The bad department: refused, the row named, nothing written, the list still open.
        Elegir(d, 3);
        dialogos->Si();
        Click(d, "CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No se puede registrar el paciente (PEDRO QUISPE MAMANI): el "
                                                     "departamento de su documento (XX) no es un departamento "
                                                     "registrado en el Sistema PLUVA."));
        EXPECT_TRUE(d.isVisible());
        // Already a facility patient (same document and department, blanks trimmed).
        Elegir(d, 2);
        dialogos->Si();
        Click(d, "CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Este paciente ya fue registrado."));
        Elegir(d, 1);
        dialogos->Si();
        Click(d, "CmdAceptar");
    });
    // Choosing MnuPacExt and then Register opens the external list scripted above; on return the
    // picker shows only the copied patient, already chosen.
    Guion(QStringLiteral("FrmOtrLisPac"), [&](QDialog& d) {
        ElegirMenu(QStringLiteral("MnuPacExt"));
        Click(d, "CmdRegistrar");
        EXPECT_EQ(ColumnaLista(d, 1), QStringList{"ROSA"});  // the copied patient alone, chosen
        QTest::keyClick(&Lista(d), Qt::Key_Return);
    });
    Mostrar(QStringLiteral("OtrLisPac"), QStringLiteral("UsoRrv"));
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Desea guardar los registros del panciente (ROSA D'ANGELO NULA)?")));
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("Los registros se guardaron correctamente.")));
    // ROSA is handed back as the new patient 3; PEDRO and EVA were refused, so she is the only row
    // copied.
    EXPECT_EQ(llamador->recibidos, QStringList{QStringLiteral("Paciente|UsoRrv|3|ROSA D'ANGELO NULA|||||1")});
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblPacientes")), 4);
}

TEST_F(ListaAuxiliarVentana, SinListaExternaSeAvisaYSoloSePuedeCancelar) {
    Guion(QStringLiteral("FrmOtrLisOtr"), [&](QDialog& d) {
        // Without the exchange file, the external list opens disabled, and the missing-database
        // message is the only dialog text in the whole run.
        EXPECT_FALSE(Lista(d).isEnabled());
        EXPECT_FALSE(En(d, "CmdAceptar")->isEnabled());
        Click(d, "CmdCancelar");
    });
    Guion(QStringLiteral("FrmOtrLisPac"), [&](QDialog& d) {
        ElegirMenu(QStringLiteral("MnuPacExt"));
        Click(d, "CmdRegistrar");
        Click(d, "CmdCancelar");
    });
    Mostrar(QStringLiteral("OtrLisPac"), QStringLiteral("UsoRrs"));
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("No se encuentra la Base de Datos (bdExterna).")});
}

TEST_F(ListaAuxiliarVentana, TrasImportarElPacienteVaAlPapelQueElLlamadorPidio) {
    CrearListaExterna();
    // The request mode takes the place of the calling window in the hand-back, which then starts
    // "Paciente|Duplicado" rather than naming AdmHerCon.
    peticion.modo = QStringLiteral("Duplicado");
    Guion(QStringLiteral("FrmOtrLisOtr"), [&](QDialog& d) {
        Elegir(d, 1);
        dialogos->Si();
        Click(d, "CmdAceptar");
    });
    Guion(QStringLiteral("FrmOtrLisPac"), [&](QDialog& d) {
        ElegirMenu(QStringLiteral("MnuPacExt"));
        Click(d, "CmdRegistrar");
        Click(d, "CmdAceptar");
    });
    Mostrar(QStringLiteral("OtrLisPac"), QStringLiteral("AdmHerCon"));
    // Exactly one hand-back; its checked prefix carries the document '0' and an empty field after
    // the department text.
    ASSERT_EQ(llamador->recibidos.size(), 1);
    EXPECT_TRUE(llamador->recibidos[0].startsWith(QStringLiteral("Paciente|Duplicado|3|ROSA D'ANGELO NULA, 0 LP, , ")));
}

TEST_F(ListaAuxiliarVentana, DiagnosticosDelCatalogoYSinFuente) {
    Conexion& db = Db();
    // Fills the catalogue table TblDiagnostico, which is separate from TblDiagnosticos, where the
    // facility's diagnosis rows live.
    db.EjecutarScript(QStringLiteral("INSERT INTO TblDiagnostico (DiaCod, DiaNom) VALUES ('A09', 'DIARREA'), "
                                     "('B01', 'VARICELA'), ('J00', 'RESFRIO');"));
    // Diagnosis 3 (B01) is inactive for source 2 and programme 7; 4 and 5 are rows without source,
    // and 4 repeats the code A09.
    InsertarDiagnostico(db, 3, QStringLiteral("B01"), QStringLiteral("VARICELA"), QStringLiteral("0"), 2, 7, 0, 2);
    InsertarDiagnostico(db, 4, QStringLiteral("A09"), QStringLiteral("DIARREA VIEJA"), QStringLiteral("8"), 0, 0, 1);
    InsertarDiagnostico(db, 5, QStringLiteral("Z00"), QStringLiteral("CONTROL"), QStringLiteral("8"), 0, 0, 1);
    CerrarConexion();
    // The request names source 2 and programme 7; NombreFuente2 and siglaPrograma build the "SUS
    // PAI" that the questions quote.
    peticion.fuente = 2;
    peticion.programa = 7;
    NombreFuente2 = QStringLiteral("SUS");
    peticion.siglaPrograma = QStringLiteral("PAI");

    // "Diagnósticos (CIE)": B01 is inactive here and is offered for re-activation.
    Guion(QStringLiteral("FrmOtrLisOtr"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Lista de Diagnósticos (CIE)"));
        Elegir(d, 3);  // by name: DIARREA, RESFRIO, VARICELA
        // The first Yes answers the save question, the second answers the activation question that
        // follows because B01 is inactive.
        dialogos->Si().Si();
        Click(d, "CmdAceptar");
    });
    Guion(QStringLiteral("FrmOtrLisDia"), [&](QDialog& d) {
        EXPECT_EQ(Lista(d).Rows(), 1);  // nothing active in source 2, programme 7 yet
        // MnuDiaDia opens the CIE list above; afterwards the picker shows only diagnosis 3, whose
        // column 3 reads "P PAI".
        ElegirMenu(QStringLiteral("MnuDiaDia"));
        Click(d, "CmdRegistrar");
        EXPECT_EQ(ColumnaLista(d, 0), QStringList{"3"});
        EXPECT_EQ(Lista(d).TextMatrix(1, 3), QStringLiteral("P PAI"));
        Click(d, "CmdAceptar");
    });
    Mostrar(QStringLiteral("OtrLisDia"), QStringLiteral("UsoRrp"));
    // mid(1, 3) skips the first dialog text and checks the next three in order.
    EXPECT_EQ(dialogos->Textos().mid(1, 3),
              (QStringList{QStringLiteral("¿Desea guardar el diagnóstico (B01, VARICELA) para SUS PAI?"),
                           QStringLiteral("Este diagnóstico se encuentra INACTIVO.\n\n¿Desea ACTIVAR el diagnóstico "
                                          "(B01, VARICELA) para SUS PAI?"),
                           QStringLiteral("El diagnóstico se activó correctamente.")}));
    EXPECT_EQ(llamador->recibidos, QStringList{QStringLiteral("Prestacion|UsoRrp|3|B01|VARICELA|")});

    // "Registros": a row without source whose code is already registered here is refused
    // like a catalogue copy; another one is attached.
    dialogos->Limpiar();
    llamador->recibidos.clear();
    // Moving diagnosis 1 (A09) to source 2 and programme 7 makes diagnosis 4's A09 a code already
    // registered there.
    Db().Ejecutar(QStringLiteral("UPDATE TblDiagnosticos SET FinId = 2, PrgId = 7 WHERE DiaId = 1"));
    CerrarConexion();
    Guion(QStringLiteral("FrmOtrLisOtr"), [&](QDialog& d) {
        // Sorted by name: CONTROL (5) before DIARREA VIEJA (4).
        EXPECT_EQ(ColumnaLista(d, 0), (QStringList{"5", "4"}));
        Elegir(d, 2);
        dialogos->Si();
        Click(d, "CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Este diagnóstico ya fue registrado para (SUS PAI)."));
        Elegir(d, 1);
        dialogos->Si();
        Click(d, "CmdAceptar");
    });
    Guion(QStringLiteral("FrmOtrLisDia"), [&](QDialog& d) {
        // MnuDiaReg opens the Registros list; afterwards the picker shows only diagnosis 5.
        ElegirMenu(QStringLiteral("MnuDiaReg"));
        Click(d, "CmdRegistrar");
        EXPECT_EQ(ColumnaLista(d, 0), QStringList{"5"});
        Click(d, "CmdAceptar");
    });
    Mostrar(QStringLiteral("OtrLisDia"), QStringLiteral("UsoPreTra"));
    // Z00 CONTROL is handed back with its 8 under UsoPreTra.
    EXPECT_EQ(llamador->recibidos, QStringList{QStringLiteral("Prestacion|UsoPreTra|5|Z00|CONTROL|8")});
    // The refused diagnosis 4 still has FinId and PrgId 0.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT FinId || PrgId FROM TblDiagnosticos WHERE DiaId = 4")).toString(),
              QStringLiteral("00"));
}

} // namespace
} // namespace pluva::prueba
