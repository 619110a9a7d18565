/*
 * Exercises the stock-entry window, FrmAlmEnt, entirely through its named widgets: building grid
 * lines, validating them, saving vouchers to the database and opening the print view.
 * VentanaEntrada seeds existing stock and opens a fresh voucher. Each test then drives the window
 * with Pulsar, Escribir, Elegir and Tecla. Answers to confirmation dialogs are queued on dialogos
 * before the action that asks, in the order the window will ask them. VentanaDistribucion adds a
 * generated distribution exchange file loaded through the "Archivo" menu action, and checks which
 * lines load, how skipped lines are reported and how a refused file leaves the window. Assertions
 * read back grid cells, colours, focus, dialog texts and SQL rows.
 */
#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QFontMetrics>

#include "core/ayudas.h"
#include "core/grillas.h"
#include "platform/libro.h"
#include "reports/escritor.h"
#include "schema/archivos_intercambio.h"
#include "storage/FrmAlmEnt.h"
#include "storage/FrmAlmRep.h"
#include "ventanas_prueba.h"

namespace pluva::prueba {
namespace {

// Fixture shared by every entry-window test; the stock it seeds is what the valorization questions
// and running balances in the assertions are measured against.
class VentanaEntrada : public VentanasComprobante {
protected:
    void SetUp() override {
        VentanasComprobante::SetUp();
        // Together with the movement below, this gives M002 the stored cost 2.50 and balance 100
        // that the first test's question and balances (105, 107) are checked against.
        InsertarLote(Db(), 1, "VIEJO", QDate(2027, 1, 31), "2.5");
        Mov(2, 1, 100);
    }
    // Opens the window under key "AlmEnt" and presses "CmdNuevo", so a test starts from an empty
    // voucher in edit mode.
    FrmAlmEnt& Nueva() {
        auto& w = Abrir<FrmAlmEnt>(QStringLiteral("AlmEnt"));
        Pulsar("CmdNuevo");
        return w;
    }
    // Fills the header fields the save checks need; provider 3 and representative 4 reappear in
    // TblEntradas as ProId and RepId.
    void Cabecera(const char* documento = "123456", int fuente = 0) {
        Escribir("TxtDoc", QString::fromLatin1(documento));
        Elegir("CboFin", fuente);
        Receptor<ReceptorProveedor>().CargarProveedor(Parte(3, "DISTRIBUIDORA CENTRAL"));
        Receptor<ReceptorRepresentante>().CargarRepresentante(Parte(4, "ANA ROJAS, 4455 LP", 0));
    }
    // Print views are separate top-level windows, so they are found by scanning the visible
    // top-level widgets; returns null when none is shown.
    FrmAlmRep* VistaAbierta() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<FrmAlmRep*>(w); v && v->isVisible()) return v;
        return nullptr;
    }
    // Deletes any print view a test left open before the base teardown, so it cannot carry over
    // into the next test.
    void TearDown() override {
        if (FrmAlmRep* v = VistaAbierta()) delete v;
        VentanasComprobante::TearDown();
    }
};

TEST_F(VentanaEntrada, UnaEntradaManualSeArmaSeGuardaYSeImprime) {
    auto& w = Nueva();
    EXPECT_EQ(menus, QStringList{"MnuEnt"});
    EXPECT_EQ(w.windowTitle(), "Almacenamiento > Entradas (Registro Manual)");
    EXPECT_EQ(Texto("TxtNro"), "1");
    EXPECT_EQ(Combo("CboFin")->count(), 3);
    Cabecera();
    EXPECT_EQ(ColorFondo(Control<QLineEdit>("TxtRep")), ColorSalmon);  // incomplete representative

    // A never-costed supply valorizes without a question; a costed one asks first.
    LineaIngreso(1, "M001", "a1", 10, "1.5");
    // Queued for the question the M002 line below raises; the M001 line asks nothing and consumes
    // no answer.
    dialogos->Si();
    LineaIngreso(2, "M002", "B1", 5, "3");
    EXPECT_EQ(dialogos->Ultimo(), "¿Desea valorizar el costo unitario de 2.50 a 3?");
    // Cost 2 is below the stored 2.50, so nothing is asked, and the row keeps 2.5 with flag 0, as
    // row 3 checks.
    LineaIngreso(2, "M002", "C1", 2, "2");
    Grilla& g = Vfx("VfxEnt");
    // Header row plus the three lines.
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Cols(), 16);
    EXPECT_EQ(g.TextMatrix(1, 3), "A1");
    EXPECT_EQ(g.TextMatrix(1, 6), "30/06/2028");  // the expiry moved to its month's end
    EXPECT_EQ(QStringList({g.TextMatrix(1, 10), g.TextMatrix(1, 11)}), QStringList({"1", "1.5"}));
    EXPECT_EQ(QStringList({g.TextMatrix(3, 10), g.TextMatrix(3, 11)}), QStringList({"0", "2.5"}));
    EXPECT_EQ(g.CellBackColor(2, 4), ColorAzulValorizado);
    EXPECT_EQ(g.CellBackColor(3, 4), 0);
    // 10×1.5 + 5×3 + 2×2 = 15 + 15 + 4 = 34.
    EXPECT_EQ(Texto("TxtTot"), "34.00");
    EXPECT_FALSE(Control("CmdAgregar")->isEnabled());

    // Two Yes answers, for the save question and the total confirmation; the closing notice needs
    // none.
    dialogos->Si().Si();
    Pulsar("CmdAceptar");
    // mid(1) drops the valorization question recorded earlier, so only the save dialogs are
    // compared.
    EXPECT_EQ(dialogos->Textos().mid(1),
              (QStringList{"¿Desea guardar los registros de la entrada Nº Doc: 123456 para S ?",
                           "¿Esta totalmente seguro que el monto total de su factura o documento es de 34.00 Bs.?",
                           "La entrada Nº Doc: 123456 se guardó correctamente."}));
    EXPECT_EQ(Filas("SELECT EntId, ProId, RepId, EntDoc FROM TblEntradas"), QStringList{"1|3|4|123456"});
    // MovSdo accumulates per supply on top of its balance: M002 goes 100+5 = 105, then 107. MovVal
    // is balance times cost, so 105×3 = 315 and 107×2.5 = 267.5, while M001 starts from zero:
    // 10×1.5 = 15.
    EXPECT_EQ(Filas("SELECT SelId, MovEnt, MovSdo, MovVal FROM TblMovimiento WHERE EntId = 1 ORDER BY MovId"),
              (QStringList{"1|10|10|15", "2|5|105|315", "2|2|107|267.5"}));
    // The accepted valorization is written back as supply 2's stored cost.
    EXPECT_EQ(Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 2"), "3");
    EXPECT_EQ(RestriccionActual, 4);
    // Saved: aqua, the colours of the lines gone, "&Nuevo" focused; F5 there prints.
    EXPECT_EQ(g.BackColorSel(), ColorAqua);
    EXPECT_EQ(g.CellBackColor(2, 4), 0);
    EXPECT_EQ(ColorFondo(Control<QLineEdit>("TxtDoc")), ColorAqua);
    EXPECT_FALSE(Control("CmdAceptar")->isEnabled());
    EXPECT_TRUE(Control("CmdNuevo")->isEnabled());
    // F5 there opens the voucher's print view over the window, under its own key.
    Tecla("CmdNuevo", Qt::Key_F5);
    FrmAlmRep* v = VistaAbierta();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Clave(), "AlmRepEnt");
    // The view takes over the current window key while it is open.
    EXPECT_EQ(VentanaActual, "AlmRepEnt");
    EXPECT_EQ(v->windowTitle(), "Almacenamiento > Reportes > Entradas");
    EXPECT_EQ(v->findChild<QLineEdit*>("TxtDoc")->text(), "123456");
    EXPECT_EQ(v->findChild<Grilla*>("VfxCab")->TextMatrix(3, 1), "DISTRIBUIDORA CENTRAL");
    EXPECT_EQ(v->findChild<Grilla*>("VfxRep")->Rows(), 4);
    EXPECT_EQ(v->findChild<QLineEdit*>("TxtTot")->text(), "34.00");
    EXPECT_TRUE(escritorio->vistasPrevias.isEmpty());
    // A preview is recorded only when "CmdImprimir" is pressed, not when the view opens.
    v->findChild<QPushButton*>("CmdImprimir")->click();
    ASSERT_EQ(escritorio->vistasPrevias.size(), 1);
    ASSERT_TRUE(UltimoLibro());
    // The printed workbook carries the provider name from the voucher header.
    EXPECT_EQ(UltimoLibro()->Texto(9, 2), "DISTRIBUIDORA CENTRAL");
    // Its "&Cancelar" closes it and gives the entry window its key back.
    v->findChild<QPushButton*>("CmdCancelar")->click();
    // Lets the close go through the event loop before the key and the top-level widgets are
    // checked.
    QApplication::processEvents();
    EXPECT_EQ(VentanaActual, "AlmEnt");
    EXPECT_EQ(VistaAbierta(), nullptr);
    // "&Cancelar" on a saved voucher closes the window.
    Pulsar("CmdCancelar");
    EXPECT_FALSE(Ventana().isVisible());
}

// The generic and national columns must be at least the width of "NO" in the grid's own font plus
// 10 pixels.
TEST_F(VentanaEntrada, LasMarcasGenericoYNacionalSeLeenEnteras) {
    Nueva();
    Cabecera();
    LineaIngreso(1, "M001", "a1", 10, "1.5");
    Grilla& g = Vfx("VfxEnt");
    ASSERT_EQ(g.Rows(), 2);
    // "SI" / "NO" beside the cell's margins, not cut to an ellipsis.
    const QFontMetrics m(g.font());
    for (int c : {4, 5}) {
        EXPECT_FALSE(g.TextMatrix(1, c).isEmpty());
        EXPECT_GE(g.columnWidth(c), m.horizontalAdvance(QStringLiteral("NO")) + 10) << "column " << c;
    }
}

// Each invalid line must show its message, move focus to the offending field, leave the grid at
// header plus the A1 line and keep "CmdAgregar" enabled.
TEST_F(VentanaEntrada, CadaPruebaDeLaLineaAvisaYDejaLaLineaEnElEditor) {
    Nueva();
    // This A1 line is what makes the duplicate-lot case fail.
    LineaIngreso(2, "M002", "A1", 1, "2");
    struct Caso {
        const char* lote;
        int gen, nac;
        QDate vto;
        const char* cantidad;
        const char* costo;
        const char* mensaje;
        const char* foco;
    } casos[] = {
        {"", 0, 0, QDate(2028, 1, 1), "1", "1", "Registrar el Nº de lote.", "TxtLot"},
        {"A1", 0, 0, QDate(2028, 1, 1), "1", "1", "El Nº de lote (A1) ya fue registrado.", "TxtLot"},
        {"B", -1, 0, QDate(2028, 1, 1), "1", "1", "Seleccionar si el suministro es genérico.", "CboGen"},
        {"B", 0, -1, QDate(2028, 1, 1), "1", "1", "Seleccionar si el suministro es nacional.", "CboNac"},
        {"B", 0, 0, QDate(2026, 11, 1), "1", "1", "La fecha de vencimiento esta expirada.", "DtpVto"},
        {"B", 0, 0, QDate(2028, 1, 1), "", "1", "Registrar la cantidad.", "TxtCan"},
        {"B", 0, 0, QDate(2028, 1, 1), "1", "", "Registrar el costo unitario.", "TxtUni"},
        {"B", 0, 0, QDate(2028, 1, 1), "1", "1..5",
         "El costo registrado es incorrecto.\n(No puede registrar más de un punto decimal).", "TxtUni"},
    };
    for (const auto& c : casos) {
        // Reloading the supply each round starts the line afresh, since a failed add leaves the
        // previous values in the editor.
        Receptor<ReceptorSuministro>().CargarSuministro(Sum(2, "M002"));
        Escribir("TxtLot", QString::fromLatin1(c.lote));
        // -1 leaves the combo with no choice made.
        Elegir("CboGen", c.gen);
        Elegir("CboNac", c.nac);
        Control<SelectorFecha>("DtpVto")->FijarFecha(c.vto);
        Escribir("TxtCan", QString::fromLatin1(c.cantidad));
        Escribir("TxtUni", QString::fromLatin1(c.costo));
        // Clears the record so Ultimo shows only this press's message.
        dialogos->Limpiar();
        Pulsar("CmdAgregar");
        EXPECT_EQ(dialogos->Ultimo(), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(NombreFoco(), c.foco) << c.mensaje;
        EXPECT_EQ(Vfx("VfxEnt").Rows(), 2) << c.mensaje;
        EXPECT_TRUE(Control("CmdAgregar")->isEnabled());
    }
    // No to the valorization question: nothing added, the line still typed.
    Tecla("TxtUni", Qt::Key_Escape);
    Receptor<ReceptorSuministro>().CargarSuministro(Sum(2, "M002"));
    Escribir("TxtLot", QStringLiteral("B"));
    Elegir("CboGen", 0);
    Elegir("CboNac", 0);
    Control<SelectorFecha>("DtpVto")->FijarFecha(QDate(2028, 1, 1));
    Escribir("TxtCan", QStringLiteral("1"));
    // 2.51 is above M002's stored 2.50, so adding asks the valorization question, which is
    // answered No below.
    Escribir("TxtUni", QStringLiteral("2.51"));
    dialogos->No();
    Pulsar("CmdAgregar");
    EXPECT_EQ(Vfx("VfxEnt").Rows(), 2);
    EXPECT_EQ(Texto("TxtUni"), "2.51");
    // Esc gives the line up: the editor empties and locks.
    Tecla("TxtUni", Qt::Key_Escape);
    EXPECT_EQ(Texto("TxtCod"), "");
    EXPECT_FALSE(Control<QLineEdit>("TxtLot")->isEnabled());
    // After the line is given up, focus returns to the supply picker.
    EXPECT_EQ(Foco(), Control("CmdSuministro"));
}

TEST_F(VentanaEntrada, LaValorizacionComparaConElCostoGuardadoNoConElDelSelector) {
    // The picker hands the cost as its list shows it (1.23); the stored one is 1.234, so a
    // unit cost of 1.233 is lower: no question, nothing valorized.
    Nueva();
    // The last argument is the cost the picker hands over; the comparison uses the stored cost
    // instead.
    LineaIngreso(3, "OM1", "A1", 1, "1.233", QDate(2028, 6, 15), "1.23");
    EXPECT_TRUE(dialogos->Textos().isEmpty());
    Grilla& g = Vfx("VfxEnt");
    ASSERT_EQ(g.Rows(), 2);
    // Flag 0, and the stored 1.234 is kept as the row's cost.
    EXPECT_EQ(QStringList({g.TextMatrix(1, 10), g.TextMatrix(1, 11)}), QStringList({"0", "1.234"}));
}

TEST_F(VentanaEntrada, UnaLineaSeCorrigeConSuPropioLoteYSeQuita) {
    Nueva();
    LineaIngreso(2, "M002", "A1", 4, "2");
    LineaIngreso(1, "M001", "B1", 3, "1");
    // Correction loads row 1 back into the editor, locks the supply picker and paints the
    // selection yellow.
    Corregir("VfxEnt", 1);
    Grilla& g = Vfx("VfxEnt");
    EXPECT_EQ(g.BackColorSel(), ColorAmarillo);
    EXPECT_FALSE(Control("CmdSuministro")->isEnabled());
    EXPECT_EQ(Texto("TxtLot"), "A1");
    EXPECT_EQ(Texto("TxtCan"), "4");
    // Its own lot number is accepted back; the corrected values replace the row.
    Control<QLineEdit>("TxtCan")->setText(QStringLiteral("6"));
    // Adding while correcting replaces the row instead of appending one, and the row's own lot A1
    // passes the duplicate check.
    Pulsar("CmdAgregar");
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 7), "6");
    // 6×2 + 3×1 = 15.
    EXPECT_EQ(Texto("TxtTot"), "15.00");
    // A correction given up keeps the row as it was.
    Corregir("VfxEnt", 2);
    Control<QLineEdit>("TxtCan")->setText(QStringLiteral("99"));
    Tecla("TxtCan", Qt::Key_Escape);
    EXPECT_EQ(g.TextMatrix(2, 7), "3");
    // Delete asks; No keeps the row, Yes removes it.
    g.setFocus();
    g.SetRow(2);
    dialogos->No();
    Tecla("VfxEnt", Qt::Key_Delete);
    EXPECT_EQ(dialogos->Ultimo(), "¿Desea eliminar (SUMINISTRO M001, TAB, 500 MG) de la grilla?");
    EXPECT_EQ(g.Rows(), 3);
    dialogos->Si();
    Tecla("VfxEnt", Qt::Key_Delete);
    EXPECT_EQ(g.Rows(), 2);
    // Only the 6×2 line remains.
    EXPECT_EQ(Texto("TxtTot"), "12.00");
    // While lines remain, focus stays on the grid; removing the last one moves it to the supply
    // picker.
    EXPECT_EQ(Foco(), &g);
    dialogos->Si();
    Tecla("VfxEnt", Qt::Key_Delete);
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(Foco(), Control("CmdSuministro"));
}

// Each case adds one thing to the same open voucher, so the cases only work in this order; each
// press of "CmdAceptar" reports the first check still unmet.
TEST_F(VentanaEntrada, LasPruebasDelGuardadoEnSuOrden) {
    Nueva();
    struct Caso {
        std::function<void()> preparar;
        const char* mensaje;
    } casos[] = {
        {[] {}, "Registrar el número de documento."},
        {[this] { Escribir("TxtDoc", QStringLiteral("77")); }, "Seleccionar la fuente de reposición."},
        {[this] { Elegir("CboFin", 1); }, "Seleccionar el programa de salud."},
        {[this] { Elegir("CboFin", 2); }, "Seleccione un proveedor de la lista de proveedores."},
        {[this] { Receptor<ReceptorProveedor>().CargarProveedor(Parte(1, "P")); },
         "Seleccione un representante de la lista de representantes."},
        {[this] { Receptor<ReceptorRepresentante>().CargarRepresentante(Parte(1, "R")); }, "No hay suministros registrados."},
        {[this] {
             // A line under correction blocks the save.
             LineaIngreso(2, "M002", "A", 1, "1");
             Corregir("VfxEnt", 1);
         },
         "¡Hay un suministro en proceso de corrección de datos!\n\nPresione el botón agregar para correjir los datos o "
         "presione (ESCAPE) para cancelarlo."},
        {[this] {
             // Escape abandons the correction; loading a supply starts a new line, which blocks
             // the save as well.
             Tecla("TxtLot", Qt::Key_Escape);
             Receptor<ReceptorSuministro>().CargarSuministro(Sum(1, "M001"));
         },
         "¡Hay un suministro en proceso de registro de datos!\n\nRegistre los datos y presiones el botón agregar o presione "
         "(ESCAPE) para cancelarlo."},
        {[this] {
             Tecla("TxtLot", Qt::Key_Escape);
             // Five letters is below the six-letter minimum.
             Escribir("TxtObs", QStringLiteral("CORTO"));
         },
         "Si registra una observación esta debe tener entre 6 y 250 letras, caso contrario dejar en blanco."},
    };
    for (const auto& c : casos) {
        c.preparar();
        dialogos->Limpiar();
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QString::fromUtf8(c.mensaje));
    }
    // One line: asked; No goes back to the supply button and saves nothing.
    Control<QLineEdit>("TxtObs")->clear();
    dialogos->Limpiar();
    dialogos->No();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Ultimo(), "¿Esta seguro que desea guardar la entrada con un solo suministro?");
    EXPECT_EQ(Foco(), Control("CmdSuministro"));
    // Another copy saved this number meanwhile: the voucher is saved under the next free
    // number, which the window then shows.
    ASSERT_EQ(Texto("TxtNro"), QStringLiteral("1"));
    // Takes EntId 1 in the database while the window still shows number 1.
    Db().Insertar("TblEntradas", {{"EntId", 1}, {"ProId", 1}, {"RepId", 1}, {"EntDoc", "9"}, {"ObsId", 0}});
    dialogos->Limpiar();
    // Answers the one-line question, the save question and the total confirmation.
    dialogos->Si().Si().Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(Estado<FrmAlmEnt>(), EstadoRegistro::Guardado) << dialogos->Ultimo().toStdString();
    EXPECT_EQ(Texto("TxtNro"), QStringLiteral("2"));
    // No movement went to the taken number; the line was filed under 2.
    EXPECT_EQ(Valor("SELECT count(*) FROM TblMovimiento WHERE EntId = 1"), "0");
    EXPECT_EQ(Valor("SELECT count(*) FROM TblMovimiento WHERE EntId = 2"), "1");
}

TEST_F(VentanaEntrada, CancelarPreguntaConLineasYCierraCuandoNoHayComprobante) {
    Nueva();
    // With no lines the voucher is dropped at once and the window locks.
    Pulsar("CmdCancelar");  // open without lines: given up without a question
    EXPECT_EQ(Estado<FrmAlmEnt>(), EstadoRegistro::Bloqueado);
    EXPECT_EQ(ColorFondo(Control("CmdCancelar")), ColorAmarillo);
    Pulsar("CmdNuevo");
    LineaIngreso(2, "M002", "A", 1, "1");
    dialogos->No();
    Pulsar("CmdCancelar");
    EXPECT_EQ(dialogos->Ultimo(), "¿Desea cancelar los datos registrados?");
    EXPECT_EQ(Vfx("VfxEnt").Rows(), 2);
    dialogos->Si();
    Pulsar("CmdCancelar");
    // Yes empties the grid entirely, header row included.
    EXPECT_EQ(Vfx("VfxEnt").Rows(), 0);
    EXPECT_TRUE(Control("CmdNuevo")->isEnabled());
    // F5 before any save prints nothing.
    Tecla("CmdNuevo", Qt::Key_F5);
    EXPECT_TRUE(escritorio->vistasPrevias.isEmpty());
    Pulsar("CmdCancelar");
    EXPECT_FALSE(Ventana().isVisible());
    // Closing the window hands the current key back to "Mdi".
    EXPECT_EQ(VentanaActual, "Mdi");
}

TEST_F(VentanaEntrada, LaFechaEsSiempreHoy) {
    Nueva();
    // The date picker refuses any change, warns, and snaps back to the current date.
    Control<SelectorFecha>("DtpFch")->FijarFecha(QDate(2026, 12, 1));
    EXPECT_EQ(dialogos->Ultimo(), "Si desea cambiar esta fecha, primero debe cambiar la fecha de la computadora.");
    EXPECT_EQ(Control<SelectorFecha>("DtpFch")->Fecha(), QDate(2026, 12, 14));
}

// ---- the distribution file

class VentanaDistribucion : public VentanaEntrada {
protected:
    // Builds a fresh distribution file on each call; the remove discards one left by an earlier
    // call, since the path is reused. The default destination is accepted, and other codes are
    // refused.
    QString Archivo(const char* destino = "200101") {
        const QString ruta = Ruta("entrega.dis");
        QFile::remove(ruta);
        CrearArchivoIntercambio(ruta, TipoArchivo::Distribucion);
        Conexion c(ruta);
        c.Ejecutar("INSERT INTO TblDistribucion VALUES (555, 2, 3, '2026-12-01', ?, 'ENVIO DEL PROGRAMA')", {destino});
        // The first two lines load (M002 ×12 at 4, M001 ×5 at 0.5); the other three are an unknown
        // code, a zero quantity and an expired lot, one for each skip reason.
        const char* lineas[][6] = {{"M002", "L-1", "12", "4", "1", "2028-03-10"},
                                   {"M001", "L-2", "5", "0.5", "1", "2028-04-10"},
                                   {"M404", "L-3", "5", "1", "1", "2028-04-10"},
                                   {"M002", "L-4", "0", "1", "1", "2028-04-10"},
                                   {"M002", "L-5", "3", "1", "1", "2026-10-10"}};
        // Each row is reordered into the table's column order, with the expiry before quantity and
        // cost.
        for (const auto& l : lineas)
            c.Ejecutar("INSERT INTO TblEntrada VALUES (?, ?, 'SI', 'NO', ?, ?, ?, ?, 'N', 'F', 'C')",
                       {l[0], l[1], l[5], l[2], l[3], l[4]});
        return ruta;
    }
    // Setting the menu action to "Archivo" makes "CmdNuevo" load a file, and the path is queued as
    // the file dialog's answer; an empty path acts as a cancelled dialog, as the last test shows.
    void Cargar(const QString& ruta) {
        accionMenu = QStringLiteral("Archivo");
        dialogos->Responder(ruta);
        Pulsar("CmdNuevo");
    }
};

TEST_F(VentanaDistribucion, ElArchivoLlenaUnaEntradaNuevaYNombraLoQueNoSeCargo) {
    // Program 3 is the one named in the file header, so "CboPrg" can show its acronym.
    Db().Insertar("TblProgramas", {{"PrgId", 3}, {"PrgNom", "PROGRAMA"}, {"PrgSgs", "PRG"}, {"PrgTip", 2}, {"PrgAct", 1}});
    auto& w = Abrir<FrmAlmEnt>(QStringLiteral("AlmEnt"));
    Cargar(Archivo());
    EXPECT_EQ(w.windowTitle(), "Almacenamiento > Entradas (Archivo de Distribución)");
    EXPECT_EQ(Texto("TxtDoc"), "555");
    EXPECT_EQ(Combo("CboFin")->currentIndex(), 1);
    EXPECT_EQ(Combo("CboPrg")->currentText(), "PRG");
    EXPECT_EQ(Texto("TxtObs"), "ENVIO DEL PROGRAMA");
    Grilla& g = Vfx("VfxEnt");
    // The two valid lines plus the header row.
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(QStringList({g.TextMatrix(1, 1), g.TextMatrix(1, 3), g.TextMatrix(1, 6), g.TextMatrix(1, 10)}),
              QStringList({"M002", "L-1", "31/03/2028", "1"}));
    EXPECT_EQ(g.CellBackColor(1, 2), ColorAzulValorizado);
    // 12×4 + 5×0.5 = 48 + 2.5 = 50.50.
    EXPECT_EQ(Texto("TxtTot"), "50.50");
    const QString aviso = dialogos->Ultimo();
    // Skipped lines are reported together in one notice, each by its position in the file and its
    // reason.
    EXPECT_TRUE(aviso.startsWith("3 líneas del archivo de distribución no se cargaron:")) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains("Línea 3: M404 N, F, C (lote L-3): no corresponde a ningún suministro de la selección."));
    EXPECT_TRUE(aviso.contains("Línea 4: M002 N, F, C (lote L-4): cantidad cero."));
    EXPECT_TRUE(aviso.contains("Línea 5: M002 N, F, C (lote L-5): lote vencido (31/10/2026)."));
    // Focus lands on the provider button, a header field the file leaves for the user.
    EXPECT_EQ(Foco(), Control("CmdProveedor"));

    // Saved like a typed entry; loading it again asks, No by default, and changes nothing.
    Receptor<ReceptorProveedor>().CargarProveedor(Parte(2, "PROGRAMA NACIONAL"));
    Receptor<ReceptorRepresentante>().CargarRepresentante(Parte(2, "R"));
    // With two lines there is no one-line question, only the save question and the total
    // confirmation.
    dialogos->Si().Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(Filas("SELECT SelId, FinId, PrgId, MovEnt FROM TblMovimiento WHERE EntId = 1 ORDER BY MovId"),
              (QStringList{"2|2|3|12", "1|2|3|5"}));
    accionMenu = QStringLiteral("Archivo");
    // Loads the same file again and answers No to the duplicate warning.
    dialogos->Responder(Ruta("entrega.dis")).No();
    Pulsar("CmdNuevo");
    EXPECT_EQ(dialogos->Ultimo(),
              "La distribución Nº Doc: 555 ya fue registrada en la entrada Nº 1.\n\nSi la registra otra vez, su saldo se "
              "duplicará.\n¿Desea cargarla de todas formas?");
    EXPECT_TRUE(dialogos->registro.back().noPorDefecto);  // Enter alone does not load it again
    // Declining leaves the saved voucher on screen as it was.
    EXPECT_EQ(Estado<FrmAlmEnt>(), EstadoRegistro::Guardado);
    EXPECT_EQ(g.BackColorSel(), ColorAqua);
}

// A file that is not an exchange database and a file addressed elsewhere must both be refused,
// leaving the window locked and ready for another attempt.
TEST_F(VentanaDistribucion, UnArchivoRechazadoDejaLaVentanaComoEstaba) {
    Abrir<FrmAlmEnt>(QStringLiteral("AlmEnt"));
    QFile texto(Ruta("roto.dis"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    // A single byte of text, so the file cannot be opened as an exchange database.
    texto.write("x");
    texto.close();
    struct Caso {
        QString ruta;
        const char* mensaje;
    } casos[] = {
        {Ruta("roto.dis"), "El archivo no es valido o esta dañado.\n(roto.dis)."},
        {Archivo("999999"), "El archivo de distribución no esta destinado a este establecimieto de salud.\n(entrega.dis)."},
    };
    for (const auto& c : casos) {
        Cargar(c.ruta);
        EXPECT_EQ(dialogos->Ultimo(), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(Estado<FrmAlmEnt>(), EstadoRegistro::Bloqueado);
        EXPECT_FALSE(Control("CmdAceptar")->isEnabled());
        EXPECT_TRUE(Control("CmdNuevo")->isEnabled());
    }
    // The dialog cancelled: nothing at all.
    dialogos->Limpiar();
    Cargar(QString());
    EXPECT_TRUE(dialogos->registro.empty());
}

} // namespace
} // namespace pluva::prueba
