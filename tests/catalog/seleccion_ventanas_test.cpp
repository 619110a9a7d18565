// The selection windows driven by their keys, offscreen: the two-pane editors (supplies;
// services, programmes and kits), the editors the pickers open, the reports and the graph.
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValueAxis>

#include "catalog/FrmOtrSelPre.h"
#include "catalog/FrmOtrSelSum.h"
#include "catalog/marco_seleccion.h"
#include "catalog/registro_seleccion.h"
#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/mensajes.h"
#include "core/ventanas.h"
#include "platform/grilla.h"
#include "reports/escritor.h"
#include "platform/libro.h"
#include "support/seleccion_prueba.h"

namespace pluva::prueba {
namespace {

// The cases open windows by key and drive them with keys and clicks. They then check focus,
// colours and the messages recorded in dialogos.
class VentanasSeleccion : public SeleccionPrueba {
protected:
    void SetUp() override {
        SeleccionPrueba::SetUp();
        // Registers the selection windows so Abrir can find them by their keys.
        RegistrarVentanasSeleccion();
        Usuario();
    }
    bool Visible(const char* nombre) { return !Control<QWidget>(nombre)->isHidden(); }
    bool Habilitado(const char* nombre) { return Control<QWidget>(nombre)->isEnabled(); }
    int Etapas() { return Contar(QStringLiteral("SELECT COUNT(*) FROM TblRestriccion")); }
    // Returns an empty name when no widget has the focus, so comparisons never dereference null.
    QString NombreFoco() { return Foco() ? Foco()->objectName() : QString(); }
    // Rows minus the header row.
    int Filas(const char* grilla) { return Vfx(grilla).Rows() - 1; }
};

TEST_F(VentanasSeleccion, SuministrosSeBuscanAgreganYQuitanConElTeclado) {
    Catalogo(1, QStringLiteral("M1"), QStringLiteral("PARACETAMOL"));
    Catalogo(1, QStringLiteral("M2"), QStringLiteral("IBUPROFENO"));
    // M3's name holds a quote and a percent sign, to show that neither reaches the search as
    // typed.
    Catalogo(1, QStringLiteral("M3"), QStringLiteral("PARA'CETAMOL%"), "JARABE", "120 MG");
    Abrir(QStringLiteral("SelMedEse"));
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Selección > Medicamentos > Medicamentos Esenciales"));
    EXPECT_EQ(Control<QLabel>("PicTit")->property("imagen").toString(), QStringLiteral("\\Imagenes\\SelMedEse.jpg"));
    // Locked: only "&Nuevo" and "&Cancelar".
    EXPECT_TRUE(Habilitado("CmdNuevo"));
    EXPECT_FALSE(Habilitado("CmdAceptar"));
    EXPECT_FALSE(Habilitado("CboSum"));
    EXPECT_FALSE(Habilitado("ChkBus"));
    EXPECT_EQ(Control<QCheckBox>("ChkBus")->text(), QStringLiteral("Búsqueda Automática (F2)"));

    // "&Nuevo" unlocks the window, fills the search combo with its two options and lists the whole
    // catalogue.
    Pulsar("CmdNuevo");
    auto* cbo = Control<QComboBox>("CboSum");
    ASSERT_EQ(cbo->count(), 2);
    EXPECT_EQ(cbo->currentText(), QStringLiteral("Medicamento"));
    EXPECT_TRUE(Visible("TxtSu1"));
    EXPECT_FALSE(Visible("TxtSum"));
    EXPECT_EQ(NombreFoco(), QStringLiteral("TxtSu1"));
    // All three medicines are listed at first, and nothing is selected yet.
    EXPECT_EQ(Filas("VfxSum"), 3);
    EXPECT_EQ(Filas("VfxSel"), 0);
    EXPECT_EQ(Texto("TxtNro"), QStringLiteral("0"));
    // "Agregar >>" stays off until the catalogue grid takes the focus.
    EXPECT_FALSE(Habilitado("CmdAgregar"));

    // Enter before any key typed does nothing; typed text is upper case without quotes.
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_TRUE(dialogos->registro.empty());
    EscribirEnFoco(QStringLiteral("para'c"));
    EXPECT_EQ(Texto("TxtSu1"), QStringLiteral("PARAC"));
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_EQ(Filas("VfxSum"), 1);  // PARACETAMOL: the typed quote never reaches the search
    // Pasted text is cleaned as typed text is, and what it says is all it finds.
    Control<QLineEdit>("TxtSu1")->clear();
    Control<QLineEdit>("TxtSu1")->insert(QStringLiteral("para'cetamol%"));
    EXPECT_EQ(Texto("TxtSu1"), QStringLiteral("PARACETAMOL%"));
    TeclaEnFoco(Qt::Key_Return);
    // No row matches, because the percent sign is searched as a literal and M3's stored name still
    // holds the quote.
    EXPECT_EQ(Filas("VfxSum"), 0);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No hay medicamentos con esa búsqueda."));
    Control<QLineEdit>("TxtSu1")->clear();
    Control<QLineEdit>("TxtSu1")->insert(QStringLiteral("IBU"));
    // Only IBUPROFENO, code M2, matches IBU.
    TeclaEnFoco(Qt::Key_Return);
    ASSERT_EQ(Filas("VfxSum"), 1);

    // Down to the grid: "Agregar >>" is the yellow default, Enter adds (stage 2 → 3 once).
    TeclaEnFoco(Qt::Key_Down);
    EXPECT_EQ(NombreFoco(), QStringLiteral("VfxSum"));
    EXPECT_TRUE(Habilitado("CmdAgregar"));
    EXPECT_FALSE(Habilitado("CmdQuitar"));
    EXPECT_EQ(ColorFondo(Control("CmdAgregar")), ColorAmarillo);
    // Enter on the catalogue grid adds its current row, M2. The stage moves from 2 to 3 and one
    // restriction row is written.
    TeclaEnFoco(Qt::Key_Return);
    ASSERT_EQ(Filas("VfxSel"), 1);
    EXPECT_EQ(Vfx("VfxSel").TextMatrix(1, 1), QStringLiteral("M2"));
    EXPECT_EQ(Texto("TxtNro"), QStringLiteral("1"));
    EXPECT_EQ(RestriccionActual, 3);
    EXPECT_EQ(Etapas(), 2);
    // After an addition the button turns off and the focus returns to the search box.
    EXPECT_FALSE(Habilitado("CmdAgregar"));
    EXPECT_EQ(NombreFoco(), QStringLiteral("TxtSu1"));
    // The same again: refused, nothing written.
    TeclaEnFoco(Qt::Key_Down);
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Este suministro ya fue seleccionado."));
    EXPECT_EQ(Filas("VfxSel"), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion WHERE SelId > 0")), 1);

    // F2 in a grid goes back to the pane's box (the supply window: always).
    Control<QWidget>("VfxSel")->setFocus();
    // When the selected grid takes the focus, the remove button is enabled.
    EXPECT_TRUE(Habilitado("CmdQuitar"));
    TeclaEnFoco(Qt::Key_F2);
    EXPECT_EQ(NombreFoco(), QStringLiteral("TxtSe1"));
    // Enter on the selected grid asks; No keeps the row, Yes removes it.
    Control<QWidget>("VfxSel")->setFocus();
    dialogos->No();
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("¿Desea quitar este suministro de la lista de selección?"));
    EXPECT_EQ(Filas("VfxSel"), 1);
    Control<QWidget>("VfxSel")->setFocus();
    dialogos->Si();
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_EQ(Filas("VfxSel"), 0);
    EXPECT_EQ(Texto("TxtNro"), QStringLiteral("0"));
    // The removal only clears SelAct on M2's row; the row itself stays.
    EXPECT_EQ(Contar(QStringLiteral("SELECT SelAct FROM TblSeleccion WHERE SelCod = 'M2'")), 0);

    // "&Aceptar": the saved look and message; "&Cancelar" then closes the window.
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La selección se guardó correctamente."));
    // The locked look: combo in aqua, grids disabled and the focus on "&Nuevo".
    EXPECT_EQ(ColorFondo(Control<QWidget>("CboSum")), ColorAqua);
    EXPECT_FALSE(Habilitado("VfxSum"));
    EXPECT_TRUE(Habilitado("CmdNuevo"));
    EXPECT_EQ(NombreFoco(), QStringLiteral("CmdNuevo"));
    // Still two restriction rows: the stage was already 3, so "&Aceptar" writes none.
    EXPECT_EQ(Etapas(), 2);
    Pulsar("CmdCancelar");
    EXPECT_EQ(VentanaActual, QStringLiteral("Mdi"));
}

TEST_F(VentanasSeleccion, F2GuardaLaPreferenciaYLaBusquedaAutomaticaBuscaAlEscribir) {
    Catalogo(2, QStringLiteral("I1"), QStringLiteral("JERINGA"));
    Catalogo(2, QStringLiteral("I2"), QStringLiteral("GASA"));
    Abrir(QStringLiteral("SelInsNoe"));
    Pulsar("CmdNuevo");  // an empty non-essential list: its note
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("No hay registros de insumos no esenciales.\n\nNOTA:\nPara registrar insumos no "
                                              "esenciales ir a: \nAdministración > Registros > Insumos NO Esenciales.")));
    // The essential list has two insumos, so "&Nuevo" loads normally and enables the search
    // button.
    Abrir(QStringLiteral("SelInsEse"));
    Pulsar("CmdNuevo");
    EXPECT_TRUE(Habilitado("CmdSum"));
    // "Código" shows the single box; F2 there turns automatic search on for the user.
    Control<QComboBox>("CboSum")->setCurrentIndex(0);
    EXPECT_TRUE(Visible("TxtSum"));
    Control<QWidget>("TxtSel")->setFocus();
    // The selected pane is switched to its code column the same way before F2 is pressed from its
    // box.
    Control<QComboBox>("CboSel")->setCurrentIndex(0);
    Control<QWidget>("TxtSel")->setFocus();
    // The preference is saved both in PreferenciaBusqueda and in UsuBus for user 1. The search
    // buttons then turn off because every key searches.
    TeclaEnFoco(Qt::Key_F2);
    EXPECT_TRUE(Control<QCheckBox>("ChkBus")->isChecked());
    EXPECT_EQ(PreferenciaBusqueda, 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 1")), 1);
    EXPECT_FALSE(Habilitado("CmdSum"));
    EXPECT_FALSE(Habilitado("CmdSel"));
    // With automatic search on, the focus goes to the catalogue's box, not the pane where F2 was
    // pressed.
    EXPECT_EQ(NombreFoco(), QStringLiteral("TxtSum"));  // the catalogue's single box
    // A preference that cannot be stored: the box goes back to the stored one, by F2 and by
    // a click alike.
    Db().Ejecutar(QStringLiteral("CREATE TRIGGER falla_prueba BEFORE UPDATE ON TblUsuarios "
                                 "BEGIN SELECT RAISE(ABORT, 'falla de prueba'); END"));
    // The trigger aborts every update of TblUsuarios, so storing the preference fails from here
    // on.
    dialogos->Limpiar();
    TeclaEnFoco(Qt::Key_F2);
    // The failure is reported with the ACError message text.
    EXPECT_EQ(dialogos->Ultimo(), TextoMensaje(QStringLiteral("ACError")));
    EXPECT_TRUE(Control<QCheckBox>("ChkBus")->isChecked());
    // A click meets the same failure, and the box is set back to checked.
    Control<QCheckBox>("ChkBus")->click();
    EXPECT_TRUE(Control<QCheckBox>("ChkBus")->isChecked());
    EXPECT_EQ(PreferenciaBusqueda, 1);
    EXPECT_FALSE(Habilitado("CmdSum"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 1")), 1);
    // Dropping the trigger keeps it from affecting later steps and tests.
    Db().Ejecutar(QStringLiteral("DROP TRIGGER falla_prueba"));
    Control<QWidget>("TxtSum")->setFocus();
    // Each key typed searches now.
    EscribirEnFoco(QStringLiteral("i2"));
    EXPECT_EQ(Filas("VfxSum"), 1);
    EXPECT_EQ(Vfx("VfxSum").TextMatrix(1, 0), QStringLiteral("I2"));
    // Up to the combo, Enter back to the box; an empty grid gives no move button.
    TeclaEnFoco(Qt::Key_Up);
    EXPECT_EQ(NombreFoco(), QStringLiteral("CboSum"));
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_EQ(NombreFoco(), QStringLiteral("TxtSum"));
    // With "X" typed into the box no code matches.
    EscribirEnFoco(QStringLiteral("X"));
    EXPECT_EQ(Filas("VfxSum"), 0);
    // Down onto an empty grid enables neither move button.
    TeclaEnFoco(Qt::Key_Down);
    EXPECT_FALSE(Habilitado("CmdAgregar"));
    EXPECT_FALSE(Habilitado("CmdQuitar"));
    // The first "&Cancelar" empties and locks; the next closes.
    Pulsar("CmdCancelar");
    EXPECT_EQ(Control<QComboBox>("CboSum")->count(), 0);
    EXPECT_EQ(Vfx("VfxSum").Cols(), 0);
    EXPECT_FALSE(Habilitado("CmdAceptar"));
    // Once locked, "&Cancelar" becomes the yellow default.
    EXPECT_EQ(ColorFondo(Control("CmdCancelar")), ColorAmarillo);
    Pulsar("CmdCancelar");
    EXPECT_EQ(VentanaActual, QStringLiteral("Mdi"));
}

TEST_F(VentanasSeleccion, ImagenesPorNombreDeLaFuenteYMenusDeLasGrillas) {
    struct Caso {
        const char* fuente;
        const char* sufijo;
    };
    // The image suffix depends on the source name: "ZEB" keeps ZEB and "Ley Nº 812" maps to L812.
    // Lower-case "zeb" gets no suffix, so the match is case sensitive.
    for (const Caso c : {Caso{"ZEB", "ZEB"}, Caso{"Ley Nº 812", "L812"}, Caso{"zeb", ""}}) {
        SCOPED_TRACE(c.fuente);
        // NombreFuente1 is read when the window opens, so it is set before each Abrir.
        NombreFuente1 = QString::fromUtf8(c.fuente);
        Abrir(QStringLiteral("SelPrePrs"));
        // The title appends the source name as given.
        EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Selección > Servicios > Servicios ") + NombreFuente1);
        EXPECT_EQ(Control<QLabel>("PicTit")->property("imagen").toString(),
                  QStringLiteral("\\Imagenes\\SelPrePrs") + QString::fromLatin1(c.sufijo) + QStringLiteral(".jpg"));
        Abrir(QStringLiteral("SelRepPrs"));
        EXPECT_EQ(Control<QLabel>("PicTit")->property("imagen").toString(),
                  QStringLiteral("\\Imagenes\\SelRepPrs") + QString::fromLatin1(c.sufijo) + QStringLiteral(".jpg"));
    }

    // The grid menus: counts less one, the legend of the selected supplies, the export hint.
    Catalogo(1, QStringLiteral("M1"), QStringLiteral("PARACETAMOL"));
    // M9 is selected but not catalogued, and M1 is catalogued but not selected, so each grid has
    // one data row.
    SuministroGuardado(1, QStringLiteral("M9"), 1);
    DescriptorMenuGrilla visto;
    // The hook copies DatosMenuGrilla while the menu is up, because the global is emptied
    // afterwards.
    ElegirEnMenu(QStringLiteral("MnuGri"), [&visto] { visto = DatosMenuGrilla; });
    Abrir(QStringLiteral("SelMedEse"));
    Pulsar("CmdNuevo");
    Q_EMIT Vfx("VfxSum").MenuSolicitado(QPoint());
    EXPECT_EQ(visto.filas, 1);
    EXPECT_EQ(visto.columnas, 3);
    // The catalogue grid has no colour legend, while the selected grid below has one.
    EXPECT_TRUE(visto.leyenda.isEmpty());
    EXPECT_EQ(visto.titulo, Ventana().windowTitle());
    // The selected grid has four visible columns and a legend for orange and red rows.
    Q_EMIT Vfx("VfxSel").MenuSolicitado(QPoint());
    EXPECT_EQ(visto.columnas, 4);
    EXPECT_EQ(visto.leyenda, QStringLiteral("Naranja: (Sin Saldo)\nRojo: (Sin Registros)"));
    EXPECT_EQ(DatosMenuGrilla.filas, 0);  // emptied after the menu
    // Row tooltips: the visible columns of the row, joined.
    Q_EMIT Vfx("VfxSel").cellEntered(1, 2);
    // Hovering a data row joins its visible columns with commas, without the id column.
    EXPECT_EQ(Vfx("VfxSel").toolTip(), QStringLiteral("M9, SUMINISTRO M9, TAB, 500 MG"));
    Q_EMIT Vfx("VfxSel").cellEntered(0, 2);
    // The header row gives no tooltip.
    EXPECT_TRUE(Vfx("VfxSel").toolTip().isEmpty());
}

TEST_F(VentanasSeleccion, QuitarUnSuministroConSaldoSeNiegaYElAceptarDeLaEtapaDos) {
    // OM1 is stored as kind 4 with SelId 1, and the kit row gives that supply 5 units in kit 1.
    SuministroGuardado(4, QStringLiteral("OM1"), 1);
    MovimientoBotiquin(1, 1, 5);
    Abrir(QStringLiteral("SelMedNoe"));
    Pulsar("CmdNuevo");
    dialogos->Limpiar();
    ASSERT_EQ(Filas("VfxSel"), 1);
    Control<QWidget>("VfxSel")->setFocus();
    dialogos->Si();
    // Yes is scripted as the answer, but the kit balance still refuses the removal.
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No puede quitar este suministro por tener saldo en botiquines."));
    EXPECT_EQ(Filas("VfxSel"), 1);
    // After the refusal the focus returns to the selected pane's box.
    EXPECT_EQ(NombreFoco(), QStringLiteral("TxtSe1"));
    // "&Aceptar" at stage 2 records stage 3 with nothing added.
    Pulsar("CmdAceptar");
    EXPECT_EQ(RestriccionActual, 3);
    // "&Nuevo" again: each combo holds its two options once.
    Pulsar("CmdNuevo");
    // A second "&Nuevo" must not append the options again, so each combo keeps two.
    EXPECT_EQ(Control<QComboBox>("CboSel")->count(), 2);
}

TEST_F(VentanasSeleccion, ProgramasYBotiquinesConSusNegativas) {
    // Programme 150 is active with two opposite supply balances. Programme 151 is inactive and can
    // be added.
    Programa(150, QStringLiteral("MATERNO"), QStringLiteral("MAT"), 3, 1);
    Programa(151, QStringLiteral("ORAL"), QStringLiteral("ORA"), 2);
    Movimiento(1, 5, 150);
    Movimiento(2, -5, 150);
    Abrir(QStringLiteral("SelPrg"));
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Selección > Programas de Salud"));
    Pulsar("CmdNuevo");
    EXPECT_EQ(Control<QComboBox>("CboPre")->currentText(), QStringLiteral("Programa"));
    EXPECT_EQ(NombreFoco(), QStringLiteral("TxtPre"));
    // TxtNro counts the selected programmes, here only 150.
    EXPECT_EQ(Texto("TxtNro"), QStringLiteral("1"));
    // F2 on a grid that took the focus without a chosen row does nothing here.
    Control<QComboBox>("CboPre");
    EscribirEnFoco(QStringLiteral("OR"));
    // The typed "OR" finds ORAL alone.
    TeclaEnFoco(Qt::Key_Return);
    ASSERT_EQ(Filas("VfxPre"), 1);
    TeclaEnFoco(Qt::Key_Down);
    // Down and Enter add programme 151, raising the count to 2.
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_EQ(Contar(QStringLiteral("SELECT PrgAct FROM TblProgramas WHERE PrgId = 151")), 1);
    EXPECT_EQ(Texto("TxtNro"), QStringLiteral("2"));
    // The other programme holds opposite balances of two supplies: refused, red row.
    auto& sel = Vfx("VfxSel");
    sel.setFocus();
    // Row 1 holds MATERNO, whose id 150 sits in column 0.
    sel.SetRow(1);  // MATERNO
    ASSERT_EQ(sel.TextMatrix(1, 0), QStringLiteral("150"));
    TeclaEnFoco(Qt::Key_Return);
    // The refusal is shown as a critical message.
    EXPECT_EQ(dialogos->registro.back().tipo, TipoMensaje::Critico);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No puede quitar el programa mientras tenga saldos a favor o en contra.\n"
                                                 "Regularice estos saldos para poder quitar el programa."));
    EXPECT_EQ(Contar(QStringLiteral("SELECT PrgAct FROM TblProgramas WHERE PrgId = 150")), 1);
    // The focus goes back to the selected pane's box.
    EXPECT_EQ(NombreFoco(), QStringLiteral("TxtSel"));

    // Kit 3 is active, and supply 9 holds 2 units in it.
    Botiquin(3, QStringLiteral("NORTE"), QStringLiteral("N"), 1);
    MovimientoBotiquin(9, 3, 2);
    Abrir(QStringLiteral("SelBqs"));
    Pulsar("CmdNuevo");
    Control<QWidget>("VfxSel")->setFocus();
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No puede quitar el botiquín mientras tenga saldos a favor o en contra.\n"
                                                 "Regularice estos saldos para poder quitar el botiquín."));
    // The refused kit stays active.
    EXPECT_EQ(Contar(QStringLiteral("SELECT BqsAct FROM TblBotiquines WHERE BqsId = 3")), 1);
}

TEST_F(VentanasSeleccion, ServiciosDeUnProgramaSeEligenEnElMenu) {
    Programa(150, QStringLiteral("MATERNO"), QStringLiteral("MAT"), 3, 1);
    Servicio(QStringLiteral("S1"), QStringLiteral("CONTROL PRENATAL"), 2, 150);
    Catalogo(1, QStringLiteral("M1"), QStringLiteral("HIERRO"));
    RelacionMedicamento(QStringLiteral("S1"), QStringLiteral("M1"), 2, 150);
    Abrir(QStringLiteral("SelPrePrp"));
    // The programmes menu dismissed: nothing opens, "&Nuevo" yellow.
    Pulsar("CmdNuevo");
    EXPECT_TRUE(menusMostrados.contains(QStringLiteral("MnuPrg")));
    EXPECT_FALSE(Habilitado("CmdAceptar"));
    EXPECT_EQ(ColorFondo(Control("CmdNuevo")), ColorAmarillo);
    // The hook picks programme 150 with its acronym MAT, which the title then shows.
    ElegirEnMenu(QStringLiteral("MnuPrg"), [] {
        OpcionMenu = 150;
        AccionMenu = QStringLiteral("MAT");
    });
    Pulsar("CmdNuevo");
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Selección > Servicios > Servicios P (MAT)"));
    ASSERT_EQ(Filas("VfxPre"), 1);
    Control<QWidget>("VfxPre")->setFocus();
    // Enter adds S1 and brings its related medicine M1, as the count message reports.
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_TRUE(dialogos->Dijo(QStringLiteral("Se agregaron (1) medicamentos a la lista de selección.")));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblPrestacion WHERE FinId = 2 AND PrgId = 150 AND PreAct = 1")), 1);
    // This window moves the stage from 2 to 3, unlike the picker's editor.
    EXPECT_EQ(RestriccionActual, 3);
}

TEST_F(VentanasSeleccion, LosEditoresDeLosSelectoresSoloDondeLaEtapaPermiteSeleccionar) {
    Catalogo(3, QStringLiteral("R1"), QStringLiteral("REACTIVO"));
    struct Caso {
        int etapa;
        bool cerrada;
        bool ofrecido;
    };
    // Stages 12 and 8, and stage 4 with management closed, must not show the editors. Only stage 4
    // with management open does.
    for (const Caso c : {Caso{12, false, false}, Caso{8, false, false}, Caso{4, true, false}, Caso{4, false, true}}) {
        SCOPED_TRACE(c.etapa);
        RestriccionActual = c.etapa;
        ModoGestionCerrada = c.cerrada;
        bool mostrado = false;
        // The hook rejects at once, so a shown dialog returns Rejected, which is 0, while a
        // refused one returns −1.
        AlMostrarModal([&](QDialog& d) {
            mostrado = true;
            d.reject();
            return d.result();
        });
        EXPECT_EQ(MostrarSeleccionSuministros(nullptr, 3) >= 0, c.ofrecido);
        PeticionSelector fuente1;
        fuente1.fuente = 1;
        // OtrSelPre for source 1 follows the same gate.
        EXPECT_EQ(MostrarVentanaPeticion(QStringLiteral("OtrSelPre"), nullptr, fuente1) >= 0, c.ofrecido);
        // mostrado confirms the dialog was actually shown, not only that the return value was
        // non-negative.
        EXPECT_EQ(mostrado, c.ofrecido);
    }
    ModoGestionCerrada = false;
    // Kind 7 is none of the lists, so the call returns −1.
    EXPECT_EQ(MostrarSeleccionSuministros(nullptr, 7), -1);  // no such kind
    EXPECT_EQ(MostrarSeleccionPrestaciones(nullptr, 2, 0), -1);  // source 2 needs its programme
}

TEST_F(VentanasSeleccion, ElEditorDeSuministrosDelSelectorAgregaSinEtapaYCierraConAceptar) {
    Catalogo(3, QStringLiteral("R1"), QStringLiteral("REACTIVO UNO"));
    Catalogo(3, QStringLiteral("R2"), QStringLiteral("REACTIVO DOS"));
    AlMostrarModal([this](QDialog& d) {
        Activar(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Seleccionar > Reactivos Esenciales"));
        // The picker's editor has its own title and a checkbox label without "(F2)".
        EXPECT_EQ(d.findChild<QCheckBox*>(QStringLiteral("ChkBus"))->text(), QStringLiteral("Búsqueda Automática"));
        EXPECT_EQ(d.focusWidget()->objectName(), QStringLiteral("TxtSu1"));
        auto* vfx = d.findChild<Grilla*>(QStringLiteral("VfxSum"));
        EXPECT_EQ(vfx->Rows() - 1, 2);
        // The grid's name column header reads "Nombre" once trimmed.
        EXPECT_EQ(vfx->TextMatrix(0, 1).trimmed(), QStringLiteral("Nombre"));
        // F2 on a grid that took the focus: back to the box while it shows its chosen row.
        vfx->setFocus();
        QTest::keyClick(vfx, Qt::Key_F2);
        EXPECT_EQ(d.focusWidget()->objectName(), QStringLiteral("TxtSu1"));
        vfx->setFocus();
        // Enter on the catalogue grid adds one reagent, which TxtNro then counts.
        QTest::keyClick(vfx, Qt::Key_Return);
        EXPECT_EQ(d.findChild<Grilla*>(QStringLiteral("VfxSel"))->Rows() - 1, 1);
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("TxtNro"))->text(), QStringLiteral("1"));
        // "&Aceptar" closes this dialog as accepted.
        d.findChild<QPushButton*>(QStringLiteral("CmdAceptar"))->click();
        return d.result();
    });
    RestriccionActual = 2;
    EXPECT_EQ(MostrarSeleccionSuministros(nullptr, 3), int(QDialog::Accepted));
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La selección se guardó correctamente."));
    EXPECT_EQ(RestriccionActual, 2);  // the picker's editor records no stage
    // Only the fixture's own restriction row exists.
    EXPECT_EQ(Etapas(), 1);
    // Exactly one active reagent row of kind 3.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion WHERE SelTip = 3 AND SelAct = 1")), 1);
}

TEST_F(VentanasSeleccion, ElEditorDeServiciosDelSelectorNoTraeRelacionados) {
    Programa(150, QStringLiteral("MATERNO"), QStringLiteral("MAT"), 3, 1);
    Servicio(QStringLiteral("S1"), QStringLiteral("CONTROL"), 2, 150);
    Catalogo(1, QStringLiteral("M1"), QStringLiteral("HIERRO"));
    RelacionMedicamento(QStringLiteral("S1"), QStringLiteral("M1"), 2, 150);
    // A selected source 1 service with PreId 7 makes the next PreId 8.
    ServicioSeleccionado(7, QStringLiteral("X"), 1, 0);
    RestriccionActual = 4;
    AlMostrarModal([](QDialog& d) {
        Activar(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Seleccionar > Servicios P"));
        auto* vfx = d.findChild<Grilla*>(QStringLiteral("VfxPre"));
        EXPECT_EQ(vfx->Rows() - 1, 1);
        vfx->setFocus();
        // Enter adds S1 for source 2 and programme 150, and "&Cancelar" then closes the dialog as
        // rejected.
        QTest::keyClick(vfx, Qt::Key_Return);
        d.findChild<QPushButton*>(QStringLiteral("CmdCancelar"))->click();
        return d.result();
    });
    EXPECT_EQ(MostrarSeleccionPrestaciones(nullptr, 2, 150), int(QDialog::Rejected));
    // The addition stays after "&Cancelar", with PreId 8, the highest plus one.
    EXPECT_EQ(Contar(QStringLiteral("SELECT PreId FROM TblPrestacion WHERE PrgId = 150 AND PreAct = 1")), 8);
    // The related M1 is not selected, and no count message appears.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion WHERE SelId > 0")), 0);
    EXPECT_FALSE(dialogos->Dijo(QStringLiteral("Se agregaron (1) medicamentos a la lista de selección.")));
}

TEST_F(VentanasSeleccion, ReportesDeSeleccionListanBuscanPorClasificacionEImprimen) {
    SuministroGuardado(1, QStringLiteral("M1"), 1);
    SuministroGuardado(2, QStringLiteral("I1"), 2);
    // OI1, kind 5, gets SelId 3, which the classification row below points to.
    SuministroGuardado(5, QStringLiteral("OI1"), 3);
    Db().Insertar(QStringLiteral("TblClasificaciones"), {{"ClaId", 1}, {"ClaTip", 1}, {"ClaNom", "BASICOS"}, {"ClaSgs", "BAS"}});
    // Classification 1 links to SelId 3, which is OI1. Monitoring group 1 holds M1 by its code.
    Db().Insertar(QStringLiteral("TblClasificacion"), {{"ClaId", 1}, {"SelId", 3}, {"PreId", 0}, {"DiaId", 0}, {"PacId", 0}});
    Db().Insertar(QStringLiteral("TblMonitoreos"), {{"MonId", 1}, {"MonTip", 1}, {"MonNom", "VIGILADOS"}});
    Db().Insertar(QStringLiteral("TblMonitoreo"), {{"MonId", 1}, {"MonCod", "M1"}});
    Abrir(QStringLiteral("SelRepSum"));
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Selección > Reportes > Lista de Selección de Suministros"));
    // A dismissed menu loads nothing.
    Pulsar("CmdNuevo");
    EXPECT_TRUE(Habilitado("CmdNuevo"));
    EXPECT_EQ(ColorFondo(Control("CmdNuevo")), ColorAmarillo);
    // Reagents: none selected.
    ElegirEnMenu(QStringLiteral("MnuNoe"), [] { AccionMenu = QStringLiteral("Reactivos"); });
    Pulsar("CmdNuevo");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No hay reactivos seleccionados."));
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Selección > Reportes > Lista de Selección de Reactivos"));
    EXPECT_EQ(Control<QComboBox>("CboCol")->currentText(), QStringLiteral("Reactivo"));
    EXPECT_TRUE(Visible("TxtBu1"));
    dialogos->Limpiar();
    // Printing an empty grid only shows its message.
    Pulsar("CmdImprimir");
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No hay registros para imprimir."));
    Pulsar("CmdCancelar");
    // "&Cancelar" unloads the grid and turns "&Imprimir" off.
    EXPECT_FALSE(Habilitado("CmdImprimir"));

    ElegirEnMenu(QStringLiteral("MnuNoe"), [] { AccionMenu = QStringLiteral("Suministros"); });
    Pulsar("CmdNuevo");
    // All three selected supplies are listed.
    EXPECT_EQ(Filas("VfxRep"), 3);
    // The classification column: its combo, nothing chosen, the grid as it was.
    auto* col = Control<QComboBox>("CboCol");
    col->setCurrentIndex(col->findText(QStringLiteral("Clasificaciones (Sum)")));
    auto* cboBus = Control<QComboBox>("CboBus");
    EXPECT_TRUE(Visible("CboBus"));
    ASSERT_EQ(cboBus->count(), 3);
    // Nothing is chosen when the column switches, and the grid keeps its rows.
    EXPECT_EQ(cboBus->currentIndex(), -1);
    EXPECT_EQ(Filas("VfxRep"), 3);
    cboBus->setCurrentIndex(0);
    Q_EMIT cboBus->activated(0);
    // Classification 1 leaves OI1 only.
    ASSERT_EQ(Filas("VfxRep"), 1);
    EXPECT_EQ(Vfx("VfxRep").TextMatrix(1, 0), QStringLiteral("OI1"));
    cboBus->setCurrentIndex(2);  // the monitoring group, id 1 like the classification
    Q_EMIT cboBus->activated(2);
    ASSERT_EQ(Filas("VfxRep"), 1);
    // The monitoring group is told apart from classification 1 despite the shared id.
    EXPECT_EQ(Vfx("VfxRep").TextMatrix(1, 0), QStringLiteral("M1"));
    cboBus->setCurrentIndex(1);  // the separator keeps the group chosen
    Q_EMIT cboBus->activated(1);
    EXPECT_EQ(Vfx("VfxRep").TextMatrix(1, 0), QStringLiteral("M1"));
    // Filtering never writes SelCla.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion WHERE SelCla <> 0")), 0);

    // Enter on the grid moves to "&Imprimir"; the print holds the grid's rows.
    Control<QWidget>("VfxRep")->setFocus();
    // Enter on the report grid moves the focus to "&Imprimir".
    TeclaEnFoco(Qt::Key_Return);
    EXPECT_EQ(NombreFoco(), QStringLiteral("CmdImprimir"));
    Pulsar("CmdImprimir");
    // Printing opens exactly one preview.
    ASSERT_EQ(escritorio->vistasPrevias.size(), 1);
    auto libro = UltimoLibro();
    ASSERT_NE(libro, nullptr);
    EXPECT_EQ(libro->Texto(1, 1), QStringLiteral("Lista de Selección de Suministros"));
    EXPECT_EQ(libro->Texto(9, 2), QStringLiteral("Suministro"));
    EXPECT_EQ(libro->Texto(10, 1), QStringLiteral("M1"));
    // Row 3 of the sheet carries the chosen group's name.
    EXPECT_EQ(libro->Texto(3, 4), QStringLiteral("VIGILADOS"));
    // After printing, "&Nuevo" stays disabled.
    EXPECT_FALSE(Habilitado("CmdNuevo"));
}

TEST_F(VentanasSeleccion, ReportesDeProgramasYServiciosRelacionados) {
    Programa(150, QStringLiteral("MATERNO"), QStringLiteral("MAT"), 3, 1);
    Abrir(QStringLiteral("SelRepPrg"));
    Pulsar("CmdNuevo");
    EXPECT_EQ(Control<QComboBox>("CboCol")->currentText(), QStringLiteral("Siglas"));
    EXPECT_TRUE(Visible("TxtBus"));
    EXPECT_EQ(Filas("VfxRep"), 1);
    // The programme report lists programme 150 in four columns.
    EXPECT_EQ(Vfx("VfxRep").Cols(), 4);

    Servicio(QStringLiteral("S1"), QStringLiteral("CONTROL"), 2, 150);
    // S1 is selected for programme 150, with two medicines related to it.
    ServicioSeleccionado(1, QStringLiteral("S1"), 2, 150);
    Catalogo(1, QStringLiteral("M1"), QStringLiteral("HIERRO"));
    Catalogo(1, QStringLiteral("M2"), QStringLiteral("ACIDO FOLICO"));
    RelacionMedicamento(QStringLiteral("S1"), QStringLiteral("M1"), 2, 150);
    RelacionMedicamento(QStringLiteral("S1"), QStringLiteral("M2"), 2, 150);
    ElegirEnMenu(QStringLiteral("MnuPrg"), [] {
        OpcionMenu = 150;
        AccionMenu = QStringLiteral("MAT");
    });
    // The report menu picks "Rel", the view with related medicines.
    ElegirEnMenu(QStringLiteral("MnuPre"), [] { AccionMenu = QStringLiteral("Rel"); });
    Abrir(QStringLiteral("SelRepPrp"));
    Pulsar("CmdNuevo");
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Selección > Reportes > Lista de de Selección de Servicios P (MAT)"));
    // One service with two related medicines gives two rows.
    ASSERT_EQ(Filas("VfxRep"), 2);
    EXPECT_TRUE(Visible("ChkAgr"));
    Control<QCheckBox>("ChkAgr")->setChecked(true);
    // Grouping merges the service's first cell across its two rows.
    EXPECT_EQ(Vfx("VfxRep").rowSpan(1, 0), 2);
    Pulsar("CmdImprimir");
    auto libro = UltimoLibro();
    ASSERT_NE(libro, nullptr);
    // The printed sheet carries the programme's acronym.
    EXPECT_EQ(libro->Texto(7, 6), QStringLiteral("MAT"));
    Pulsar("CmdCancelar");
    // "&Cancelar" clears and hides the grouping box.
    EXPECT_FALSE(Control<QCheckBox>("ChkAgr")->isChecked());
    EXPECT_FALSE(Visible("ChkAgr"));
}

TEST_F(VentanasSeleccion, LaGraficaCuentaYSeImprime) {
    SuministroGuardado(1, QStringLiteral("M1"));
    // OM1 is kind 4, so both stored rows count under medicines, as the 2 in row 2 shows.
    SuministroGuardado(4, QStringLiteral("OM1"));
    Abrir(QStringLiteral("SelGra"));
    Pulsar("CmdNuevo");  // nothing chosen
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Selección > Gráficas"));
    // With nothing chosen, printing stays off.
    EXPECT_FALSE(Habilitado("CmdImprimir"));
    ElegirEnMenu(QStringLiteral("MnuOpc"), [] { AccionMenu = QStringLiteral("Uno"); });
    Pulsar("CmdNuevo");
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Selección > Gráficas (Selección de Suministros)"));
    ASSERT_EQ(Filas("VfxGra"), 4);
    EXPECT_EQ(Vfx("VfxGra").TextMatrix(2, 1), QStringLiteral("Medicamentos"));
    EXPECT_EQ(Vfx("VfxGra").TextMatrix(2, 2), QStringLiteral("2"));
    EXPECT_EQ(Vfx("VfxGra").TextMatrix(2, 4), QStringLiteral("1"));
    // "&Imprimir" with the menu dismissed writes nothing; "Datos" prints the data sheet.
    Pulsar("CmdImprimir");
    // A dismissed print menu opens no preview.
    EXPECT_TRUE(escritorio->vistasPrevias.empty());
    ElegirEnMenu(QStringLiteral("MnuImp"), [] { AccionMenu = QStringLiteral("Datos"); });
    Pulsar("CmdImprimir");
    EXPECT_EQ(escritorio->vistasPrevias.size(), 1);
    EXPECT_EQ(NombreFoco(), QStringLiteral("CmdImprimir"));
    Pulsar("CmdCancelar");
    // The first "&Cancelar" empties the grid and the second closes the window.
    EXPECT_EQ(Vfx("VfxGra").Rows(), 0);
    Pulsar("CmdCancelar");
    EXPECT_EQ(VentanaActual, QStringLiteral("Mdi"));
}

// The chart counts whole supplies: its marks are whole numbers (1, 2 or 5 times a power of
// ten apart) up to the largest count, also when every count is 0.
TEST_F(VentanasSeleccion, LaGraficaMarcaCantidadesEnteras) {
    struct Caso {
        int suministros;
        int tope, marcas;
    };
    // 0 supplies give 0 to 1 with 2 marks, and 3 give steps of 1 up to 3 with 4 marks. 8 give
    // steps of 2 up to 8 with 5 marks, and 12 give steps of 5 up to 15 with 4 marks.
    for (const Caso caso : {Caso{0, 1, 2}, Caso{3, 3, 4}, Caso{8, 8, 5}, Caso{12, 15, 4}}) {
        SCOPED_TRACE(caso.suministros);
        // TblSeleccion is emptied for each case so the count equals the supplies stored here.
        Db().Ejecutar(QStringLiteral("DELETE FROM TblSeleccion"));
        for (int i = 1; i <= caso.suministros; ++i) SuministroGuardado(1, QStringLiteral("M%1").arg(i));
        Abrir(QStringLiteral("SelGra"));
        ElegirEnMenu(QStringLiteral("MnuOpc"), [] { AccionMenu = QStringLiteral("Uno"); });
        Pulsar("CmdNuevo");
        const auto ejes = Control<QChartView>("GrfSel")->chart()->axes(Qt::Vertical);
        ASSERT_EQ(ejes.size(), 1);
        const auto* eje = qobject_cast<QValueAxis*>(ejes.first());
        ASSERT_NE(eje, nullptr);
        EXPECT_EQ(eje->min(), 0);
        EXPECT_EQ(eje->max(), caso.tope);
        EXPECT_EQ(eje->tickCount(), caso.marcas);
        // The %d format keeps each label a whole number.
        EXPECT_EQ(eje->labelFormat(), QStringLiteral("%d"));
        // Two presses of "&Cancelar" unload and then close the window, so the next Abrir starts
        // fresh.
        Pulsar("CmdCancelar");
        Pulsar("CmdCancelar");
    }
}

} // namespace
} // namespace pluva::prueba
