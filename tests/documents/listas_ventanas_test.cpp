// The document lists as a user drives them from a calling window: what each key shows and
// hands back, the chosen-row rule, searching, the empty-list lock, the two deletions, and
// the electronic-prescription list's three ways out.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "listas_prueba.h"
#include "platform/grilla.h"

namespace pluva::prueba {
namespace {

using namespace lista;

// Only "&Cancelar" (and Esc) can be used.
void EsperarBloqueada(QDialog& d) {
    // The streamed object name tells a failure which of the six widgets was still enabled.
    for (const char* c : {"CboCol", "TxtBus", "CmdBuscar", "VfxLis", "ChkBus", "CmdAceptar"})
        EXPECT_FALSE(En<QWidget>(d, c)->isEnabled()) << c;
    EXPECT_TRUE(En<QWidget>(d, "CmdCancelar")->isEnabled());
}

// ---- distribution documents

TEST_F(ListasVentanas, LaListaDeDistribucionesSirveLasTresVistasYEntregaLoQueCadaUnaNecesita) {
    // Three saved documents, one for each view: a variable-balance kit with supplies 1 and 2 and
    // ObsId 4, a fixed-balance distribution by representative 2 under FinId 2 and PrgId 3, and a
    // consumption with typed number C-100 and ObsId 9.
    Variable(1, 1, 1, QDate(2026, 11, 3), {1, 2}, 4);
    Fija(5, 2, 2, QDate(2027, 1, 10), QDate(2026, 12, 2), QStringLiteral("REVISAR"), 2, 3);
    Consumo(7, 1, QStringLiteral("C-100"), 1, 1, QDate(2026, 12, 4), 9);
    struct Caso {
        const char* clave;
        const char* titulo;
        int columnas;
        QString recibido;
    };
    // The handed strings show how the fields map: FinId 1 gives "S|0", while FinId 2 with PrgId 3
    // gives "P|SAFCI". Representative 2 was stored with no second surname, so "MARIA LUNA " keeps
    // a trailing space. Only the fixed kind fills the review date.
    const Caso casos[] = {
        {"DisRepDsv", "Lista de Reportes (Distribución Interna (Saldo Variable))", 8,
         "Distribucion|DisRepDsv|1|1|S|0|EMERGENCIAS|JUAN CRUZ PAZ|03/11/2026||4|"},
        {"DisRepDsf", "Lista de Reportes (Distribución Interna (Saldo Fijo))", 9,
         "Distribucion|DisRepDsf|5|5|P|SAFCI|PEDIATRIA|MARIA LUNA |02/12/2026|10/01/2027|0|REVISAR"},
        // The typed document number, not the running one.
        {"DisRepFra", "Lista de Reportes (Consumo Interno)", 9,
         "Distribucion|DisRepFra|7|C-100|S|0|EMERGENCIAS|JUAN CRUZ|04/12/2026||9|"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        // Cleared on each pass, so every case checks exactly the one string its own acceptance
        // handed back.
        Llamador().recibidos.clear();
        const int r = Mostrar(QStringLiteral("OtrLisDis"), QString::fromLatin1(c.clave), [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.titulo));
            EXPECT_EQ(Grid(d).Cols(), c.columnas);
            auto* col = En<QComboBox>(d, "CboCol");
            EXPECT_EQ(col->currentText(), QStringLiteral("Nº Documento"));
            EXPECT_FALSE(En<QLineEdit>(d, "TxtBus")->isHidden());
            // Switching the search column to "Representante" swaps the single box TxtBus for the
            // TxtBu1 box, so the search boxes depend on the column.
            col->setCurrentText(QStringLiteral("Representante"));
            EXPECT_TRUE(En<QLineEdit>(d, "TxtBus")->isHidden());
            EXPECT_FALSE(En<QLineEdit>(d, "TxtBu1")->isHidden());
            // Each list holds one document, so row 1 is that document; Enter on the grid accepts
            // it without "&Aceptar".
            Elegir(d, 1);
            QTest::keyClick(&Grid(d), Qt::Key_Return);
        });
        EXPECT_EQ(r, QDialog::Accepted);
        EXPECT_EQ(Llamador().recibidos, QStringList{c.recibido});
    }
    // The consumption kind offers no review date.
    Mostrar(QStringLiteral("OtrLisDis"), QStringLiteral("DisRepFra"), [](QDialog& d) {
        EXPECT_EQ(En<QComboBox>(d, "CboCol")->findText(QStringLiteral("Fecha Revisión")), -1);
        Click(d, "CmdCancelar");
    });
}

// An empty list and an unknown window key both lock, but only the empty list says why.
TEST_F(ListasVentanas, SinDocumentosSoloQuedaCancelarYOtraClaveNoMuestraNada) {
    Mostrar(QStringLiteral("OtrLisDis"), QStringLiteral("DisRepDsf"), [&](QDialog& d) {
        EXPECT_EQ(dialogos->Textos(), QStringList{"No hay distribuciones registradas."});
        EsperarBloqueada(d);
        Click(d, "CmdCancelar");
    });
    // A consumption now exists, yet key AlmEnt still shows only the generic title and a locked
    // grid, so the key picks the rows and not the data.
    Consumo(7, 1, QStringLiteral("C-100"), 1, 1, QDate(2026, 12, 4));
    Mostrar(QStringLiteral("OtrLisDis"), QStringLiteral("AlmEnt"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Lista de Reportes"));
        EsperarBloqueada(d);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    // Still the single message from the first list, so the unknown key raised none.
    EXPECT_EQ(dialogos->Textos().size(), 1);
    EXPECT_TRUE(Llamador().recibidos.isEmpty());
}

// ---- the shared behaviour, on the services list

TEST_F(ListasVentanas, SoloUnaFilaElegidaEnLaGrillaSeAcepta) {
    // Three laboratory services whose id, number and day are all i, so the grid's reverse order 3,
    // 2, 1 can be read straight off column 0.
    for (int i = 1; i <= 3; ++i) Servicios(i, i, 4, QStringLiteral("L-%1").arg(i), QDate(2026, 12, i));
    Mostrar(QStringLiteral("OtrLisPrc"), QStringLiteral("UsoRepPreLab"), [&](QDialog& d) {
        EXPECT_EQ(Columna(d, 0), (QStringList{"3", "2", "1"}));
        Elegir(d, 2);
        // A search typed and run with Enter: the box had the focus, so no row is chosen.
        Teclear(d, "TxtBus", QStringLiteral("l-"));
        QTest::keyClick(En<QLineEdit>(d, "TxtBus"), Qt::Key_Return);
        EXPECT_EQ(Columna(d, 2), (QStringList{"L-3", "L-2", "L-1"}));
        // A row chosen before the search no longer counts, so "&Aceptar" only warns and the dialog
        // stays open.
        Click(d, "CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Seleccionar el registro de la lista."));
        EXPECT_TRUE(d.isVisible());
        // Down arrow into the grid chooses the first row; Enter there accepts it.
        QTest::keyClick(En<QLineEdit>(d, "TxtBus"), Qt::Key_Down);
        EXPECT_TRUE(FilaSeleccionada(Grid(d)));
        QTest::keyClick(&Grid(d), Qt::Key_Return);
    });
    ASSERT_EQ(Llamador().recibidos.size(), 1);
    // The tail 1|0|1|0 is FinId, ObsId, RepId and PrgId of SalId 3. The traslados test below tells
    // them apart with 2|6|2|3.
    EXPECT_EQ(Llamador().recibidos[0],
              "Servicio|UsoRepPreLab|3|3|L-3|Laboratorio|S|0|diciembre|JUAN CRUZ PAZ|03/12/2026|1|0|1|0");
}

// A search run with the mouse while a row is chosen reloads the grid and leaves no row
// chosen: "&Aceptar" asks for one, then hands back a row of the new list, never the title row.
TEST_F(ListasVentanas, TrasBuscarConElRatonSeEntregaUnaFilaDeLaListaNueva) {
    // Ids 1 to 3 share representative and kit, so the search text "1" can match one document
    // number alone.
    for (int i = 1; i <= 3; ++i) Fija(i, 1, 1, QDate(2027, 1, 1), QDate(2026, 12, i));
    Mostrar(QStringLiteral("OtrLisDis"), QStringLiteral("DisRepDsf"), [&](QDialog& d) {
        // setText sends no key events, so nothing is searched until "?" is clicked.
        En<QLineEdit>(d, "TxtBus")->setText(QStringLiteral("1"));
        Elegir(d, 3);
        Click(d, "CmdBuscar");
        EXPECT_EQ(Columna(d, 0), QStringList{"1"});
        EXPECT_FALSE(FilaSeleccionada(Grid(d)));
        Click(d, "CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Seleccionar el registro de la lista."));
        Elegir(d, 1);
        Click(d, "CmdAceptar");
    });
    ASSERT_EQ(Llamador().recibidos.size(), 1);
    EXPECT_TRUE(Llamador().recibidos[0].startsWith(QStringLiteral("Distribucion|DisRepDsf|1|1|")));
}

// The user row starts with UsuBus 0, so the box starts unticked and the first F2 turns it on.
TEST_F(ListasVentanas, BuscarAlTeclearSeGuardaParaElUsuarioYCadaTeclaBusca) {
    Servicios(1, 1, 4, QStringLiteral("L-1"), QDate(2026, 12, 1));
    Mostrar(QStringLiteral("OtrLisPrc"), QStringLiteral("AdmModPreLab"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Servicios Complementarios de Laboratorio"));
        auto* chk = En<QCheckBox>(d, "ChkBus");
        EXPECT_FALSE(chk->isChecked());
        // F2 in the box ticks it, stores it and disables "?".
        TeclaEn(d, "TxtBus", Qt::Key_F2);
        EXPECT_TRUE(chk->isChecked());
        EXPECT_FALSE(En<QPushButton>(d, "CmdBuscar")->isEnabled());
        EXPECT_EQ(Valor("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 7"), "1");
        // Quotes and the acute accent never get in; letters turn upper case; each key searches.
        Teclear(d, "TxtBus", QStringLiteral("a'\"`\u00B4b"));
        EXPECT_EQ(En<QLineEdit>(d, "TxtBus")->text(), QStringLiteral("AB"));
        EXPECT_EQ(dialogos->Textos().count(QStringLiteral("No hay servicios complementarios con esa búsqueda.")), 2);
        QTest::keyClick(En<QLineEdit>(d, "TxtBus"), Qt::Key_Escape);
    });
    // The fixture keeps this in-memory preference next to the stored UsuBus.
    EXPECT_EQ(PreferenciaBusqueda, 1);
    // A new show reads the stored preference back, so the box comes up ticked.
    Mostrar(QStringLiteral("OtrLisPrc"), QStringLiteral("AdmModPreLab"), [&](QDialog& d) {
        EXPECT_TRUE(En<QCheckBox>(d, "ChkBus")->isChecked());
        // "Fecha": day, month and year boxes; the choice of column does not search.
        En<QComboBox>(d, "CboCol")->setCurrentText(QStringLiteral("Fecha"));
        EXPECT_EQ(Columna(d, 0), QStringList{"1"});
        // The only document is dated 01/12/2026, so 11 matches none of its parts and the grid
        // empties at once.
        Teclear(d, "TxtBu2", QStringLiteral("11"));
        EXPECT_TRUE(Columna(d, 0).isEmpty());
        TeclaEn(d, "TxtBu2", Qt::Key_F2);
        EXPECT_FALSE(En<QCheckBox>(d, "ChkBus")->isChecked());
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    // F2 in any search box toggles the preference, and the row goes back to 0.
    EXPECT_EQ(Valor("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 7"), "0");
}

// ---- complementary services

TEST_F(ListasVentanas, UnaModificacionSeRechazaSiElReporteDelMesEstaGuardado) {
    // SalId 1 is March's document Nº 4, with FinId 2, PrgId 3, representative 2 and ObsId 6. SalId
    // 2 is April's Nº 5 with the defaults. Only March has a REPES.
    Servicios(1, 4, 7, QStringLiteral("T-4"), QDate(2026, 3, 5), 2, 3, 2, 6);
    Servicios(2, 5, 7, QStringLiteral("T-5"), QDate(2026, 4, 5));
    Repes(3);
    InsertarImm(Db(), 9, 4, 2);  // the monthly movement report does not stand in the way
    const auto elegir = [](int fila) {
        return [fila](QDialog& d) {
            Elegir(d, fila);
            Click(d, "CmdAceptar");
        };
    };
    // Row 2 is SalId 1, the March document. The refusal comes after the dialog was accepted, so
    // the show still returns Accepted but nothing is handed back.
    EXPECT_EQ(Mostrar(QStringLiteral("OtrLisPrc"), QStringLiteral("AdmModPreTra"), elegir(2)), QDialog::Accepted);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No puede modificar servicios complementarios de traslados de emergencia "
                                                 "sin antes eliminar el (REPES) del mes de marzo."));
    EXPECT_TRUE(Llamador().recibidos.isEmpty());
    // Row 1 is the April document, whose month has no report, so this modification goes through.
    Mostrar(QStringLiteral("OtrLisPrc"), QStringLiteral("AdmModPreTra"), elegir(1));
    // The print view takes any document.
    Mostrar(QStringLiteral("OtrLisPrc"), QStringLiteral("UsoRepPreTra"), elegir(2));
    EXPECT_EQ(Llamador().recibidos,
              (QStringList{"Servicio|AdmModPreTra|2|5|T-5|Traslados de Emergencia|S|0|abril|JUAN CRUZ PAZ|05/04/2026|1|0|1|0",
                           "Servicio|UsoRepPreTra|1|4|T-4|Traslados de Emergencia|P|SAFCI|marzo|MARIA LUNA |05/03/2026|2|6|2|3"}));
}

TEST_F(ListasVentanas, SuprimirEnLaListaDeLaVistaPreguntaDosVecesYRegistraLaEliminacion) {
    // SalId 1 is Nº 7 of December and SalId 2 is Nº 8 of March. Rows run from the highest id down,
    // so row 1 is the March one the REPES blocks and row 2 is Nº 7.
    Servicios(1, 7, 8, QStringLiteral("P-7"), QDate(2026, 12, 3));
    Servicios(2, 8, 8, QStringLiteral("P-8"), QDate(2026, 3, 4));
    Db().Insertar("TblRelSalPre", {{"SalId", 1}, {"PreId", 11}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}, {"RelCos", "5"}});
    Repes(3);
    const auto suprimir = [](QDialog& d, int fila) {
        Elegir(d, fila);
        QTest::keyClick(&Grid(d), Qt::Key_Delete);
    };
    // A modification key: Delete does nothing.
    Mostrar(QStringLiteral("OtrLisPrc"), QStringLiteral("AdmModPrePro"), [&](QDialog& d) {
        suprimir(d, 1);
        // The row count includes the title row: two documents plus the title make 3.
        EXPECT_EQ(Grid(d).Rows(), 3);
        Click(d, "CmdCancelar");
    });
    EXPECT_TRUE(dialogos->Textos().isEmpty());
    Mostrar(QStringLiteral("OtrLisPrc"), QStringLiteral("UsoRepPrePro"), [&](QDialog& d) {
        // March's services report is saved.
        suprimir(d, 1);
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Antes de eliminar los servicios complementarios de Promoción de la Salud "
                                                     "debe eliminar el (REPES) de marzo."));
        // Declined at the first question, then at the second: the row stays, grey again.
        dialogos->No();
        suprimir(d, 2);
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("¿Desea eliminar los servicios complementarios de Promoción de la Salud Nº: 7?"));
        EXPECT_TRUE(FilaSeleccionada(Grid(d)));
        dialogos->Si().No();
        suprimir(d, 2);
        EXPECT_EQ(dialogos->Ultimo(),
                  QStringLiteral("¿Esta totalmente seguro que desea eliminar los servicios complementarios de Promoción de la Salud Nº: 7?"));
        EXPECT_EQ(Grid(d).Rows(), 3);
        // Even after both questions, declining the second leaves both documents stored.
        EXPECT_EQ(Valor("SELECT count(*) FROM TblSalidas"), "2");
        dialogos->Si().Si();
        suprimir(d, 2);
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los servicios complementarios se eliminaron correctamente."));
        // After the deletion the list reloads with the other document chosen and the grid still
        // enabled, since one document remains.
        EXPECT_EQ(Columna(d, 0), QStringList{"2"});
        EXPECT_TRUE(FilaSeleccionada(Grid(d)));
        EXPECT_TRUE(Grid(d).isEnabled());
        Click(d, "CmdCancelar");
    });
    // The deletion also removes the document's TblRelSalPre lines and logs the kind, "Eliminación"
    // and the document number 7.
    EXPECT_EQ(Filas("SELECT SalId FROM TblSalidas"), QStringList{"2"});
    EXPECT_EQ(Valor("SELECT count(*) FROM TblRelSalPre"), "0");
    EXPECT_EQ(Filas("SELECT ModNom, ModTip, ModNro FROM TblModificaciones"),
              QStringList{"Salidas (PC-Promoción de la Salud)|Eliminación|7"});
    // The only document left goes: the list locks, "&Cancelar" yellow with the focus.
    Db().Ejecutar("DELETE FROM TblFOPOs");
    Mostrar(QStringLiteral("OtrLisPrc"), QStringLiteral("UsoRepPrePro"), [&](QDialog& d) {
        dialogos->Si().Si();
        suprimir(d, 1);
        // Only the title row is left.
        EXPECT_EQ(Grid(d).Rows(), 1);
        EsperarBloqueada(d);
        EXPECT_TRUE(En<QWidget>(d, "CmdCancelar")->hasFocus());
        EXPECT_EQ(ColorFondo(En<QWidget>(d, "CmdCancelar")), ColorAmarillo);
        QTest::keyClick(En<QWidget>(d, "CmdCancelar"), Qt::Key_Return);
    });
    EXPECT_EQ(Valor("SELECT count(*) FROM TblSalidas"), "0");
    EXPECT_TRUE(Llamador().recibidos.isEmpty());
}

// ---- pending electronic prescriptions

TEST_F(ListasVentanas, LaListaDePrescripcionesTieneTresSalidas) {
    // Two prescriptions, closed before any list reads them.
    Prescribir(5, 1, 1, "0", "RX5");
    Prescribir(6, 9, 1, "TB", "RX6");
    CerrarPrescripciones();
    struct Caso {
        std::function<void(QDialog&)> salida;
        QStringList recibidos;
    };
    // Only "&Aceptar" and "&Cancelar" hand anything back, and Cancel hands 0 for no prescription.
    // Esc in the box, Esc in the grid with a row chosen, and closing the window hand nothing.
    const Caso casos[] = {
        {[](QDialog& d) { Elegir(d, 2); Click(d, "CmdAceptar"); }, {"Prescripcion|6"}},
        {[](QDialog& d) { Click(d, "CmdCancelar"); }, {"Prescripcion|0"}},  // a blank R/R
        {[](QDialog& d) { QTest::keyClick(En<QWidget>(d, "TxtBus"), Qt::Key_Escape); }, {}},
        {[](QDialog& d) { Elegir(d, 1); QTest::keyClick(&Grid(d), Qt::Key_Escape); }, {}},
        {[](QDialog& d) { d.close(); }, {}},
    };
    for (const Caso& c : casos) {
        Llamador().recibidos.clear();
        Mostrar(QStringLiteral("OtrLisVot"), QStringLiteral("UsoRrs"), [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Lista de Prescripciones (VOTRA)"));
            EXPECT_EQ(En<QComboBox>(d, "CboCol")->currentText(), QStringLiteral("Nº Doc."));
            // This list has no second search box.
            EXPECT_EQ(En<QLineEdit>(d, "TxtBu1"), nullptr);
            EXPECT_EQ(Columna(d, 2), (QStringList{"AMB", "9"}));
            c.salida(d);
        });
        EXPECT_EQ(Llamador().recibidos, c.recibidos);
    }
    // Another window key gets nothing on "&Aceptar".
    Llamador().recibidos.clear();
    // Key DisDesRrs lists the same prescriptions, but accepting a row hands nothing back; only
    // UsoRrs does.
    Mostrar(QStringLiteral("OtrLisVot"), QStringLiteral("DisDesRrs"), [](QDialog& d) {
        Elegir(d, 1);
        Click(d, "CmdAceptar");
    });
    EXPECT_TRUE(Llamador().recibidos.isEmpty());
}

TEST_F(ListasVentanas, LasPrescripcionesDelProgramaElegidoSeBuscanYSeEliminan) {
    Prescribir(1, 1, 2, "SAFCI", "12");
    Prescribir(2, 1, 2, "SAFCI", "120");
    Prescribir(3, 1, 2, "TB", "12");
    PrescribirServicio(2, "C01");
    CerrarPrescripciones();
    PeticionSelector safci;
    safci.siglaPrograma = QStringLiteral("SAFCI");
    // The request's program sigla limits the list: prescription 3 of TB is left out, leaving
    // numbers 12 and 120.
    Mostrar(QStringLiteral("OtrLisVot"), QStringLiteral("UsoRrp"), safci, [&](QDialog& d) {
        EXPECT_EQ(Columna(d, 1), (QStringList{"12", "120"}));
        // An explicit search takes the whole number.
        Teclear(d, "TxtBus", QStringLiteral("12"));
        // Explicit "12" matches prescription 1 but not 120, so the whole number must be equal.
        Click(d, "CmdBuscar");
        EXPECT_EQ(Columna(d, 0), QStringList{"1"});
        Click(d, "CmdBuscar");  // the same text again
        En<QLineEdit>(d, "TxtBus")->clear();
        // "1" equals no number, so the grid empties, but it stays usable for another search.
        Teclear(d, "TxtBus", QStringLiteral("1"));
        QTest::keyClick(En<QLineEdit>(d, "TxtBus"), Qt::Key_Return);
        EXPECT_TRUE(Columna(d, 0).isEmpty());
        EXPECT_TRUE(Grid(d).isEnabled());  // a search that finds nothing does not lock
        // With search-as-you-type on, each key of "120" searches, and the last leaves only
        // prescription 2.
        En<QCheckBox>(d, "ChkBus")->click();
        En<QLineEdit>(d, "TxtBus")->clear();
        Teclear(d, "TxtBus", QStringLiteral("120"));
        EXPECT_EQ(Columna(d, 0), QStringList{"2"});
        // Deleted after two questions from the file: services, header; the patient stays.
        dialogos->Si().Si();
        Elegir(d, 1);
        QTest::keyClick(&Grid(d), Qt::Key_Delete);
        EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Desea eliminar la prescripción (VOTRA) Nº 120?")));
        EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Esta totalmente seguro que desea eliminar la prescripción (VOTRA) Nº 120?")));
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La prescripción (VOTRA) se eliminó correctamente."));
        // The search for 120 now finds nothing, so the list locks even though SAFCI's prescription
        // 12 remains.
        EsperarBloqueada(d);
        Click(d, "CmdCancelar");
    });
    // Cancel hands 0 after the deletion as it does without one.
    EXPECT_EQ(Llamador().recibidos, QStringList{"Prescripcion|0"});
    // Only prescription 2 and its service are gone. The TblPacientes count of 3 shows the deletion
    // removed no patient.
    EXPECT_EQ(Prescripciones().Escalar("SELECT group_concat(RecId) FROM TblReceta").toString(), "1,3");
    EXPECT_EQ(Prescripciones().Escalar("SELECT count(*) FROM TblPrestaciones").toInt(), 0);
    EXPECT_EQ(Prescripciones().Escalar("SELECT count(*) FROM TblPacientes").toInt(), 3);
}

TEST_F(ListasVentanas, UnaPrescripcionSinPacienteNoSeListaYLaListaSeBloquea) {
    // A header with no patient row behind it, so the list finds nothing to show.
    Prescripciones().Insertar("TblReceta", {{"RecId", 1}, {"RecTip", 1}, {"FinId", 3}, {"PrgSgs", "0"}, {"RecNro", "8"},
                                            {"RecAte", QDate(2026, 12, 14)}, {"RecAlt", QDate(2026, 12, 14)}, {"PsrIde", "1"}});
    CerrarPrescripciones();
    Mostrar(QStringLiteral("OtrLisVot"), QStringLiteral("UsoRrv"), [&](QDialog& d) {
        EXPECT_EQ(dialogos->Textos(), QStringList{"No hay prescripciones (VOTRA) registradas."});
        EsperarBloqueada(d);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_TRUE(Llamador().recibidos.isEmpty());
}

} // namespace
} // namespace pluva::prueba
