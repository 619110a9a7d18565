// The supply and service pickers and the kit chooser, driven as a user drives them from a
// calling window: choosing a row hands it back, the chosen-row rule, the re-entrant road,
// Delete and "&Seleccionar".
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/ayudas.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "platform/grilla.h"
#include "support/catalogo_prueba.h"
#include "support/selectores_prueba.h"
#include "ui/botiquines.h"

namespace pluva::prueba {
namespace {

// Fixture with three active supplies, ids 1 to 3 and codes M1 to M3. Their price strings 1.5, 0
// and 2 reach the grid's price column as 1.50, 0.00 and 2.00. Each test then opens the picker for
// one calling window.
class SuministrosVentana : public SelectoresPrueba {
protected:
    void SetUp() override {
        SelectoresPrueba::SetUp();
        Conexion& db = Db();
        InsertarSuministro(db, 1, QStringLiteral("M1"), QStringLiteral("AMOXICILINA"), QStringLiteral("CAPSULA"),
                           QStringLiteral("500 MG"), 1, QStringLiteral("1.5"));
        InsertarSuministro(db, 2, QStringLiteral("M2"), QStringLiteral("IBUPROFENO"), QStringLiteral("TABLETA"),
                           QStringLiteral("400 MG"), 1, QStringLiteral("0"));
        InsertarSuministro(db, 3, QStringLiteral("M3"), QStringLiteral("PARACETAMOL"), QStringLiteral("JARABE"),
                           QStringLiteral("120 MG"), 1, QStringLiteral("2"));
        CerrarConexion();
    }
};

// The picker opens on the "Suministro" column. That column uses TxtBu1 and hides TxtBus. Enter on
// the grid accepts the chosen row, hands it to the caller and closes the picker, and no other
// window opens.
TEST_F(SuministrosVentana, ElegirUnaFilaLaEntregaAlLlamadorYCierra) {
    Guion(QStringLiteral("FrmOtrLisSel"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Lista de Selección de Suministros"));
        EXPECT_EQ(En<QComboBox>(d, "CboCol")->currentText(), QStringLiteral("Suministro"));
        EXPECT_TRUE(En<QLineEdit>(d, "TxtBus")->isHidden());
        EXPECT_FALSE(En<QLineEdit>(d, "TxtBu1")->isHidden());
        // Column 5 holds the prices, always written with two decimals.
        EXPECT_EQ(ColumnaLista(d, 5), (QStringList{"1.50", "0.00", "2.00"}));
        Elegir(d, 3);
        // Enter counts as accepting only because the grid has the focus here. The next test shows
        // Enter in a search box only searches.
        QTest::keyClick(&Lista(d), Qt::Key_Return);
    });
    EXPECT_EQ(Mostrar(QStringLiteral("OtrLisSel"), QStringLiteral("AlmEnt")), QDialog::Accepted);
    // The hand-back joins kind, calling window, id and code, then the description built as name,
    // form and strength. Three empty fields and the formatted price follow it.
    EXPECT_EQ(llamador->recibidos,
              QStringList{QStringLiteral("Suministro|AlmEnt|3|M3|PARACETAMOL, JARABE, 120 MG||||2.00")});
    EXPECT_EQ(mostrados, std::vector<QString>{QStringLiteral("FrmOtrLisSel")});
}

// The chosen-row rule: after typing in a search box, an earlier choice does not count. Aceptar
// then warns and leaves the picker open until a row is chosen again on the grid.
TEST_F(SuministrosVentana, AceptarTrasEscribirEnUnaCajaSeRechaza) {
    Guion(QStringLiteral("FrmOtrLisSel"), [&](QDialog& d) {
        Elegir(d, 1);  // a row was chosen …
        Teclear(d, "TxtBu1", QStringLiteral("ibu"));  // … but the search box had the focus since
        QTest::keyClick(En<QLineEdit>(d, "TxtBu1"), Qt::Key_Return);  // Enter searches, never accepts
        // Searching "ibu" in the supply column leaves only IBUPROFENO, id 2.
        EXPECT_EQ(ColumnaLista(d, 0), QStringList{"2"});
        EXPECT_TRUE(llamador->recibidos.isEmpty());
        Click(d, "CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Seleccionar el registro de la lista."));
        EXPECT_TRUE(d.isVisible());
        // Once the grid has the focus the row can be accepted.
        Elegir(d, 1);
        Click(d, "CmdAceptar");
    });
    Mostrar(QStringLiteral("OtrLisSel"), QStringLiteral("UsoRrs"));
    EXPECT_EQ(llamador->recibidos,
              QStringList{QStringLiteral("Suministro|UsoRrs|2|M2|IBUPROFENO, TABLETA, 400 MG||||0.00")});
}

// The search column lives in ColumnaBusquedaSuministros, not in the window. Choosing index 0
// ("Código") shows TxtBus instead of TxtBu1, and a cancelled showing still keeps the choice for
// the next one.
TEST_F(SuministrosVentana, LaColumnaElegidaSeRecuerdaHastaElProximoIngreso) {
    Guion(QStringLiteral("FrmOtrLisSel"), [&](QDialog& d) {
        En<QComboBox>(d, "CboCol")->setCurrentIndex(0);
        EXPECT_FALSE(En<QLineEdit>(d, "TxtBus")->isHidden());
        Click(d, "CmdCancelar");
    });
    EXPECT_EQ(Mostrar(QStringLiteral("OtrLisSel"), QStringLiteral("AlmEnt")), QDialog::Rejected);
    // The cancelled showing has already stored index 0.
    EXPECT_EQ(ColumnaBusquedaSuministros, 0);
    Guion(QStringLiteral("FrmOtrLisSel"), [&](QDialog& d) {
        EXPECT_EQ(En<QComboBox>(d, "CboCol")->currentText(), QStringLiteral("Código"));
        // Escape rejects this second showing, so nothing is handed back.
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    Mostrar(QStringLiteral("OtrLisSel"), QStringLiteral("AlmEnt"));
    EXPECT_TRUE(llamador->recibidos.isEmpty());
}

// The caller refuses the first supply and shows the picker again from inside the hand-back;
// the picker is hidden meanwhile and comes back as it was.
TEST_F(SuministrosVentana, ElLlamadorMuestraElSelectorOtraVezDesdeLaEntrega) {
    // vueltas counts hand-backs. The caller's alRecibir refuses the first two with a warning and
    // shows the picker again from inside the hand-back, then takes the third.
    int vueltas = 0;
    bool ocultoDuranteLaEntrega = false;
    QDialog* primero = nullptr;
    llamador->alRecibir = [&] {
        // primero is set only during the first showing. This line checks that the first picker is
        // hidden while its own hand-back runs.
        if (primero) ocultoDuranteLaEntrega = !primero->isVisible();
        // Traced: vueltas 1 warns and reopens, 2 warns and reopens, 3 stops. That gives three
        // showings and two warnings.
        if (++vueltas < 3) {
            MostrarMensajeAdvertencia(QStringLiteral("Este suministro ya fue registrado."));
            MostrarVentanaModal(QStringLiteral("OtrLisSel"), llamador);
        }
    };
    int showing = 0;
    Guion(QStringLiteral("FrmOtrLisSel"), [&](QDialog& d) {
        ++showing;
        // Only the first showing searches the code column. The later showings must find that state
        // restored rather than search again.
        if (showing == 1) {
            primero = &d;
            En<QComboBox>(d, "CboCol")->setCurrentIndex(0);
            Teclear(d, "TxtBus", QStringLiteral("m"));
            Click(d, "CmdBuscar");
            Elegir(d, 1);
        } else {
            // As it was: the column, the typed text and the list found by it.
            EXPECT_EQ(En<QComboBox>(d, "CboCol")->currentText(), QStringLiteral("Código"));
            // The typed "m" comes back as "M", and the list it found still holds M1 to M3.
            EXPECT_EQ(En<QLineEdit>(d, "TxtBus")->text(), QStringLiteral("M"));
            EXPECT_EQ(ColumnaLista(d, 1), (QStringList{"M1", "M2", "M3"}));
            // No "No hay" message means the later showings reused the list instead of loading it
            // anew.
            EXPECT_TRUE(dialogos->Textos().filter(QStringLiteral("No hay")).isEmpty());  // not loaded again
            // showing is 2, then 3, so the three hand-backs carry ids 1, 2 and 3 in order.
            Elegir(d, showing);
        }
        Click(d, "CmdAceptar");
    });
    // The outermost showing ends Accepted even though its first choice was refused.
    EXPECT_EQ(Mostrar(QStringLiteral("OtrLisSel"), QStringLiteral("AlmPos")), QDialog::Accepted);
    EXPECT_EQ(showing, 3);
    EXPECT_TRUE(ocultoDuranteLaEntrega);
    ASSERT_EQ(llamador->recibidos.size(), 3);
    EXPECT_TRUE(llamador->recibidos[0].startsWith(QStringLiteral("Suministro|AlmPos|1|")));
    EXPECT_TRUE(llamador->recibidos[1].startsWith(QStringLiteral("Suministro|AlmPos|2|")));
    EXPECT_TRUE(llamador->recibidos[2].startsWith(QStringLiteral("Suministro|AlmPos|3|")));
    EXPECT_EQ(dialogos->Textos().count(QStringLiteral("Este suministro ya fue registrado.")), 2);
    // No QDialog is left as a child of the caller after the nested showings.
    EXPECT_TRUE(llamador->findChildren<QDialog*>().isEmpty());  // every showing closed and gone
}

// Delete takes a supply off the selection only when it has no balance in the kits and none in
// Kárdex Valorado. The store balance is summed over the movement rows, not read from the newest
// row.
TEST_F(SuministrosVentana, SuprimirQuitaDeLaSeleccionSoloSinSaldoEnNingunLibro) {
    Conexion& db = Db();
    InsertarMovimientoBotiquin(db, 1, 1, 1, 5, 2);  // supply 1: 3 in a kit, nothing in the store
    InsertarMovimiento(db, 1, 3, 10, 0, 10);
    InsertarMovimiento(db, 2, 3, 0, 4, 0);  // supply 3: 6 in the store though its newest row says 0
    CerrarConexion();
    Guion(QStringLiteral("FrmOtrLisSel"), [&](QDialog& d) {
        // dialogos->Si() or No() sets the answer to the confirmation before Delete asks it.
        const auto suprimir = [&](int fila, bool si) {
            Elegir(d, fila);
            si ? dialogos->Si() : dialogos->No();
            QTest::keyClick(&Lista(d), Qt::Key_Delete);
        };
        suprimir(1, true);
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No puede quitar este suministro por tener saldo en botiquines."));
        suprimir(3, true);
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No puede quitar este suministro por tener saldo en Kárdex Valorado."));
        // Both refused deletions leave the list as it was.
        EXPECT_EQ(ColumnaLista(d, 0), (QStringList{"1", "2", "3"}));
        suprimir(2, false);
        EXPECT_EQ(ColumnaLista(d, 0), (QStringList{"1", "2", "3"}));
        // Answering No puts the selection colour back to grey 0xCCCCCC.
        EXPECT_EQ(Lista(d).BackColorSel(), ColorVB(0xCCCCCC));  // grey again after No
        suprimir(2, true);
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El suministro se quitó correctamente."));
        EXPECT_EQ(ColumnaLista(d, 0), (QStringList{"1", "3"}));
        Click(d, "CmdCancelar");
    });
    Mostrar(QStringLiteral("OtrLisSel"), QStringLiteral("AlmEnt"));
    // The question was asked four times, once per Delete. So it comes before the balance checks,
    // and the two refusals were asked too.
    EXPECT_EQ(dialogos->Textos().count(QStringLiteral("¿Desea quitar este suministro de la lista de selección?")), 4);
    // SelAct for ids 1, 2 and 3 in order: "101" means only supply 2 was deactivated in
    // TblSeleccion.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT GROUP_CONCAT(SelAct, '') FROM (SELECT SelAct FROM TblSeleccion "
                                          "WHERE SelId > 0 ORDER BY SelId)"))
                  .toString(),
              QStringLiteral("101"));
}

// Seleccionar opens a menu. A dismissed menu leaves the picker open with the button marked yellow.
// Picking an entry rejects the picker and opens the supply editor with that entry's type.
TEST_F(SuministrosVentana, SeleccionarCierraElSelectorYAbreElEditorDelTipo) {
    int opcion = -1;
    // OtrSelSum is registered so the editor shows as RegistroSustituto, whose tipo records the
    // option it was opened with.
    RegistrarSustituto(QStringLiteral("OtrSelSum"), [](Conexion&) { return 0; });
    Guion(QStringLiteral("RegistroSustituto"), [&](QDialog& d) {
        opcion = static_cast<RegistroSustituto&>(d).tipo;
        d.reject();
    });
    QPointer<QDialog> selector;
    Guion(QStringLiteral("FrmOtrLisSel"), [&](QDialog& d) {
        selector = &d;
        // An empty menu choice is how a dismissed menu is scripted.
        ElegirMenu(QString());  // dismissed: nothing opens
        Click(d, "CmdSeleccionar");
        EXPECT_EQ(ColorFondo(En(d, "CmdSeleccionar")), ColorAmarillo);
        EXPECT_TRUE(d.isVisible());
        ElegirMenu(QStringLiteral("MnuSumReaNoe"));
        Click(d, "CmdSeleccionar");
    });
    EXPECT_EQ(Mostrar(QStringLiteral("OtrLisSel"), QStringLiteral("AlmEnt")), QDialog::Rejected);
    EXPECT_EQ(mostrados, (std::vector<QString>{QStringLiteral("FrmOtrLisSel"), QStringLiteral("RegistroSustituto")}));
    // MnuSumReaNoe reaches the editor as type 6.
    EXPECT_EQ(opcion, 6);
    EXPECT_TRUE(llamador->recibidos.isEmpty());
}

// With restriction 12 the picker is reached from the kardex report. Seleccionar is disabled, and
// Delete neither asks nor writes.
TEST_F(SuministrosVentana, SinPermisoDeSeleccionNiSeleccionarNiQuitar) {
    RestriccionActual = 12;  // reports-only: the kardex reaches the picker
    Guion(QStringLiteral("FrmOtrLisSel"), [&](QDialog& d) {
        EXPECT_FALSE(En(d, "CmdSeleccionar")->isEnabled());
        Elegir(d, 2);
        QTest::keyClick(&Lista(d), Qt::Key_Delete);  // no question, nothing written
        Click(d, "CmdCancelar");
    });
    Mostrar(QStringLiteral("OtrLisSel"), QStringLiteral("BexRepKar"));
    // No message at all was shown, not even the Delete question.
    EXPECT_TRUE(dialogos->Textos().isEmpty());
    // All three supplies are still active in TblSeleccion.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion WHERE SelAct = 1")).toInt(), 3);
}

// With no rows, the search controls, the grid and Aceptar are disabled. Cancelar and Seleccionar
// stay usable, and a single notice is shown.
TEST_F(SuministrosVentana, UnaListaVaciaDejaSoloCancelarYSeleccionar) {
    Guion(QStringLiteral("FrmOtrLisSel"), [&](QDialog& d) {
        for (const char* c : {"CboCol", "TxtBu1", "CmdBuscar", "VfxLis", "ChkBus", "CmdAceptar"})
            EXPECT_FALSE(En<QWidget>(d, c)->isEnabled()) << c;
        EXPECT_TRUE(En(d, "CmdSeleccionar")->isEnabled());
        Click(d, "CmdCancelar");
    });
    Mostrar(QStringLiteral("OtrLisSel"), QStringLiteral("DisDesNeg"));  // nothing entered a kit
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("No hay suministros seleccionados.")});
}

// Fixture with three services. The third, V1, is seeded under source 2 and program 7, and only L1
// carries the extra last argument 2.
class ServiciosVentana : public SelectoresPrueba {
protected:
    void SetUp() override {
        SelectoresPrueba::SetUp();
        Conexion& db = Db();
        InsertarReferenciasPrestaciones(db);
        InsertarPrestacion(db, 1, QStringLiteral("C1"), QStringLiteral("CONSULTA"), 1, 0, 1, QStringLiteral("12.50"));
        InsertarPrestacion(db, 2, QStringLiteral("L1"), QStringLiteral("HEMOGRAMA"), 1, 0, 2, QStringLiteral("30"), 2);
        InsertarPrestacion(db, 3, QStringLiteral("V1"), QStringLiteral("VACUNA"), 2, 7, 1, QStringLiteral("0"));
        CerrarConexion();
    }
};

// The request's fuente and programa pick the title and the rows. Source 2 gets the "PROGRAMA"
// title. Only UsoPreLab receives a price, 30, in the last field; the other windows get it empty.
TEST_F(ServiciosVentana, CadaVentanaRecibeLoQueToma) {
    const struct {
        int fuente, programa;
        const char* ventana;
        const char* titulo;
        QString esperado;
    } casos[] = {
        {1, 0, "UsoRrs", "Lista de Selección de Servicios", "Prestacion|UsoRrs|1|C1|CONSULTA|"},
        {1, 0, "UsoPreLab", "Lista de Selección de Servicios", "Prestacion|UsoPreLab|2|L1|HEMOGRAMA|30"},
        {2, 7, "UsoRrp", "Lista de Selección de Servicios PROGRAMA", "Prestacion|UsoRrp|3|V1|VACUNA|"},
    };
    for (const auto& c : casos) {
        peticion.fuente = c.fuente;
        peticion.programa = c.programa;
        // Cleared so each case compares only its own hand-back.
        llamador->recibidos.clear();
        Guion(QStringLiteral("FrmOtrLisPre"), [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.titulo));
            Elegir(d, 1);
            Click(d, "CmdAceptar");
        });
        Mostrar(QStringLiteral("OtrLisPre"), QString::fromLatin1(c.ventana));
        // The failure output names the window of the case that failed.
        EXPECT_EQ(llamador->recibidos, QStringList{c.esperado}) << c.ventana;
    }
}

// UsoPreLab lists only L1. Deleting it deactivates the service in TblPrestacion itself.
// Seleccionar then opens the service editor with no menu scripted.
TEST_F(ServiciosVentana, SuprimirQuitaElServicioYSeleccionarAbreElEditor) {
    peticion.fuente = 1;
    RegistrarSustituto(QStringLiteral("OtrSelPre"), [](Conexion&) { return 0; });
    Guion(QStringLiteral("RegistroSustituto"), [&](QDialog& d) { d.reject(); });
    Guion(QStringLiteral("FrmOtrLisPre"), [&](QDialog& d) {
        Elegir(d, 1);
        dialogos->Si();
        QTest::keyClick(&Lista(d), Qt::Key_Delete);
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El servicio se quitó correctamente."));
        // Deleting the last service leaves one empty row, and the grid stays enabled.
        EXPECT_EQ(Lista(d).Rows(), 1);  // the last one: empty, still enabled
        EXPECT_TRUE(Lista(d).isEnabled());
        Click(d, "CmdAceptar");
        // The empty row cannot be accepted.
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Seleccionar el registro de la lista."));
        Click(d, "CmdSeleccionar");
    });
    Mostrar(QStringLiteral("OtrLisPre"), QStringLiteral("UsoPreLab"));
    EXPECT_EQ(mostrados, (std::vector<QString>{QStringLiteral("FrmOtrLisPre"), QStringLiteral("RegistroSustituto")}));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT PreAct FROM TblPrestacion WHERE PreId = 2")).toInt(), 0);
}

// Fixture with no seeding of its own; each test inserts its kits.
class BotiquinVentana : public SelectoresPrueba {};

// The inactive kit CERRADO is not listed. An accept with nothing chosen warns and marks the combo
// yellow. A kit whose balance is 0 is refused, and only the kit with a balance is returned.
TEST_F(BotiquinVentana, SoloUnBotiquinConSaldoSeAcepta) {
    Conexion& db = Db();
    InsertarBotiquin(db, 1, QStringLiteral("EMERGENCIA"));
    InsertarBotiquin(db, 2, QStringLiteral("PEDIATRIA"));
    InsertarBotiquin(db, 3, QStringLiteral("CERRADO"), 0);
    InsertarMovimientoBotiquin(db, 1, 1, 5, 4, 4);  // adds up to 0
    InsertarMovimientoBotiquin(db, 2, 2, 5, 1, 3);
    CerrarConexion();
    std::optional<BotiquinElegido> elegido;
    Guion(QStringLiteral("FrmOtrSelBqs"), [&](QDialog& d) {
        auto* cbo = En<QComboBox>(d, "CboBqs");
        EXPECT_EQ(cbo->count(), 2);
        // Nothing is preselected, so the first Aceptar has no kit.
        EXPECT_EQ(cbo->currentIndex(), -1);
        Click(d, "CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Seleccionar el botiquín."));
        EXPECT_EQ(ColorFondo(cbo), ColorAmarillo);
        cbo->setCurrentIndex(0);
        Click(d, "CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El botiquín seleccionado no tiene saldos para realizar movimientos."));
        // After a refusal the chooser still holds no kit.
        EXPECT_FALSE(dynamic_cast<const EleccionBotiquin&>(d).Botiquin());
        cbo->setCurrentIndex(1);
        Click(d, "CmdAceptar");
        elegido = dynamic_cast<const EleccionBotiquin&>(d).Botiquin();
    });
    EXPECT_EQ(Mostrar(QStringLiteral("OtrSelBqs"), QStringLiteral("DisDesNeg")), QDialog::Accepted);
    ASSERT_TRUE(elegido);
    EXPECT_EQ(elegido->id, 2);
    EXPECT_EQ(elegido->nombre, QStringLiteral("PEDIATRIA"));
}

// The chooser answers by its own value to the caller that asks through ElegirBotiquin;
// cancelled, it answers nothing.
TEST_F(BotiquinVentana, ElegirBotiquinDevuelveElBotiquinAceptado) {
    InsertarBotiquin(Db(), 2, QStringLiteral("PEDIATRIA"));
    InsertarMovimientoBotiquin(Db(), 1, 2, 5, 4, 1);
    CerrarConexion();
    // VentanaActual names the calling window, since ElegirBotiquin is given only the parent.
    VentanaActual = QStringLiteral("DisDesRrs");
    Guion(QStringLiteral("FrmOtrSelBqs"), [&](QDialog& d) {
        En<QComboBox>(d, "CboBqs")->setCurrentIndex(0);
        Click(d, "CmdAceptar");
    });
    const auto elegido = ElegirBotiquin(llamador);
    ASSERT_TRUE(elegido);
    EXPECT_EQ(elegido->id, 2);
    EXPECT_EQ(elegido->nombre, QStringLiteral("PEDIATRIA"));

    Guion(QStringLiteral("FrmOtrSelBqs"), [&](QDialog& d) { Click(d, "CmdCancelar"); });
    // The second, cancelled showing returns no kit.
    EXPECT_FALSE(ElegirBotiquin(llamador));
}

// With no kits the combo is empty and the notice is shown. Escape rejects the chooser.
TEST_F(BotiquinVentana, SinBotiquinesAvisaYCancelarNoEligeNinguno) {
    Guion(QStringLiteral("FrmOtrSelBqs"), [&](QDialog& d) {
        EXPECT_EQ(En<QComboBox>(d, "CboBqs")->count(), 0);
        QTest::keyClick(En<QComboBox>(d, "CboBqs"), Qt::Key_Escape);
    });
    EXPECT_EQ(Mostrar(QStringLiteral("OtrSelBqs"), QStringLiteral("DisDesRrs")), QDialog::Rejected);
    EXPECT_EQ(dialogos->Textos(), QStringList{QStringLiteral("No hay botiquines seleccionados.")});
}

} // namespace
} // namespace pluva::prueba
