/*
 * Checks the defined-report window FrmAlmRe1 for keys that ask for a source or a variant before
 * loading. The fixture records the name of every pop-up menu shown. It answers the window's own
 * source menu by triggering the item numbered by opcion, and it sets AccionMenu from accion for
 * the other menus. Detail requests are collected in detalles instead of being opened. Each test
 * seeds lots and movements, closes the connection, opens a key, presses Nuevo, and reads the grid,
 * the title or the printed workbook. TearDown removes the three hooks in the reverse order of
 * SetUp.
 */
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>

#include "almacen_prueba.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "platform/selector_fecha.h"
#include "reports/escritor.h"
#include "storage/FrmAlmRe1.h"
#include "storage/detalle_reportes.h"
#include "storage/registro.h"
#include "support/generador.h"

namespace pluva::prueba {
namespace {

// The report window's keys built from their description; the pop-up menus answer what the
// test says (the source item to pick, AccionMenu for the variants).
class VentanasDefinidas : public VentanasAlmacen {
protected:
    void SetUp() override {
        VentanasAlmacen::SetUp();
        RegistrarVentanasAlmacen();
        // A double click that would open a detail only appends it here, so tests can check what
        // was asked for.
        FijarAbridorDetalle([this](const DetalleReporte& d, QWidget*) { detalles.push_back(d); });
        FijarMenusEmergentes([this](PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu&) {
            menus << menu;
            AccionMenu = accion;
        });
        // The sources pop-up is the window's own menu: the test picks the item.
        FijarGanchoMenu([this](QMenu& menu) {
            menus << menu.objectName();
            // When opcion has no matching action, nothing is triggered. This is how the tests
            // leave the source menu unanswered.
            if (QAction* a = menu.findChild<QAction*>(QStringLiteral("MnuFueFu%1").arg(opcion))) a->trigger();
        });
    }
    void TearDown() override {
        FijarGanchoMenu({});
        FijarMenusEmergentes({});
        FijarAbridorDetalle({});
        VentanasAlmacen::TearDown();
    }
    void Movimiento(int selId, int lotId, const QDate& fecha, int ent, int sal = 0, int pos = 0, int neg = 0,
                    int finId = 1, int docId = 0) {
        MovimientoPrueba m;
        // Takes the next free MovId, which is 1 on an empty table.
        m.movId = Db().Escalar("SELECT COALESCE(MAX(MovId), 0) + 1 FROM TblMovimiento").toInt();
        m.selId = selId;
        m.lotId = lotId;
        m.ent = ent;
        m.sal = sal;
        m.pos = pos;
        m.neg = neg;
        m.fecha = fecha;
        m.finId = finId;
        // Without a document id, the movement is its own document.
        m.docId = docId > 0 ? docId : m.movId;
        InsertarMovimiento(Db(), m);
    }
    QComboBox* Combo(const char* nombre) { return Control<QComboBox>(nombre); }
    void Elegir(const char* combo, const QString& texto) {
        const int i = Combo(combo)->findText(texto);
        // A missing item fails here and returns from this helper, naming the text that was looked
        // for.
        ASSERT_GE(i, 0) << texto.toStdString();
        Combo(combo)->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, and the window reacts to activated, so the
        // helper emits it.
        Q_EMIT Combo(combo)->activated(i);
    }
    int opcion = 0;
    QString accion = QStringLiteral("0");
    QStringList menus;
    std::vector<DetalleReporte> detalles;
};

TEST_F(VentanasDefinidas, NuevoPideFuenteOVarianteYLoPoneEnElTitulo) {
    InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "2");
    Movimiento(1, 1, QDate(2026, 3, 1), 10);
    CerrarConexion();
    struct Caso {
        const char* clave;
        int opcion;
        const char* accion;
        const char* menu;
        const char* titulo;
    };
    // Keys with a menu name are first tried with nothing chosen. Keys with an empty menu name load
    // straight away.
    const Caso casos[] = {
        {"AlmRepGmoEnt", 4, "0", "MnuFue", "Almacenamiento > Reportes > Gestión de Movimientos > Entradas (TODAS)"},
        {"AlmRepGcoNeg", 1, "0", "MnuFue", "Almacenamiento > Reportes > Gestión de Costos > Ajustes Negativos (S)"},
        {"AlmRepPmoCon", 4, "0", "MnuFue", "Almacenamiento > Reportes > Periodo de Movimientos > Consumos (TODAS)"},
        {"AlmRepCos", 0, "Valorizado", "MnuCos", "Almacenamiento > Reportes > Costos (Valorizado)"},
        {"AlmRepPro", 0, "Positivos", "MnuPro", "Almacenamiento > Reportes > Proveedores (Ajustes Positivos)"},
        {"AlmRepRec", 0, "Lista", "MnuRec", "Almacenamiento > Reportes > Receptores (Lista)"},
        {"AlmRepRep", 0, "Negativos", "MnuRep", "Almacenamiento > Reportes > Representantes (Ajustes Negativos)"},
        {"AlmRepIni", 0, "0", "", "Almacenamiento > Reportes > Inventario Físico Inicial"},
        {"AlmRepInv", 0, "0", "", "Almacenamiento > Reportes > Inventario Físico"},
        {"AlmRepVid", 0, "0", "", "Almacenamiento > Reportes > Vida Útil"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        const QString clave = QString::fromLatin1(c.clave);
        // The title before any choice is the base path plus the title the class gives the key.
        const QString inicial = QStringLiteral("Almacenamiento > Reportes > ") + FrmAlmRe1::TituloClave(clave);
        auto& w = Abrir<FrmAlmRe1>(clave);
        menus.clear();
        if (*c.menu) {
            // Nothing chosen: the window stays empty.
            opcion = 0;
            accion = QStringLiteral("0");
            Pulsar("CmdNuevo");
            EXPECT_EQ(w.Estado(), EstadoLista::Inactiva);
            EXPECT_EQ(w.windowTitle(), inicial);
            EXPECT_EQ(menus, QStringList{QString::fromLatin1(c.menu)});
        }
        // The second Nuevo answers the menu, and the chosen source or variant appears in brackets
        // in the title.
        opcion = c.opcion;
        accion = QString::fromLatin1(c.accion);
        Pulsar("CmdNuevo");
        EXPECT_EQ(w.Estado(), EstadoLista::Activa);
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_TRUE(Control<QPushButton>("CmdImprimir")->isEnabled());
        // Two-step "&Cancelar": empty, the caption kept; then closed.
        Pulsar("CmdCancelar");
        EXPECT_EQ(w.Estado(), EstadoLista::Inactiva);
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(Vfx("VfxRep").Rows(), 0);
        Pulsar("CmdCancelar");
        EXPECT_EQ(VentanaActual, "Mdi");
    }
}

TEST_F(VentanasDefinidas, LaTablaDeCostosSumaSusMesesEnUnaFilaTotal) {
    InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "2.50");
    InsertarLote(Db(), 2, "B", QDate(2027, 6, 30), "3.00");
    // Supply 1 gets 10 × 2.50 + 4 × 3.00 = 37.00 in March. Supply 2 gets 400 × 3.00 = 1,200.00 in
    // July.
    Movimiento(1, 1, QDate(2026, 3, 2), 10);
    Movimiento(1, 2, QDate(2026, 3, 20), 4);
    Movimiento(2, 2, QDate(2026, 7, 1), 400);
    CerrarConexion();
    opcion = 4;
    Abrir<FrmAlmRe1>(QStringLiteral("AlmRepGcoEnt"));
    Pulsar("CmdNuevo");
    Grilla& g = Vfx("VfxRep");
    // The grid has a header row, one row per supply and a total row.
    ASSERT_EQ(g.Rows(), 4);
    // Column 5 is the row total and March falls in column 8. A month with no movement, such as
    // April in column 9, is blank.
    EXPECT_EQ(g.TextMatrix(1, 5), "37.00");
    EXPECT_EQ(g.TextMatrix(1, 8), "37.00");
    EXPECT_EQ(g.TextMatrix(1, 9), "");
    // The total row adds the two supplies: 37 + 1,200.
    EXPECT_EQ(g.TextMatrix(3, 5), "1,237.00");  // above 999: thousands separator
    EXPECT_EQ(g.TextMatrix(3, 8), "37.00");
    // July sits in column 12. Only supply 2's 400 × 3.00 falls there.
    EXPECT_EQ(g.TextMatrix(3, 12), "1,200.00");
    EXPECT_EQ(g.CellBackColor(3, 5), 0xC07000);
    Pulsar("CmdImprimir");
    auto libro = UltimoLibro();
    ASSERT_NE(libro, nullptr);
    // Option 4 is printed as "TODAS" somewhere in the first nine rows.
    bool todas = false;
    for (int f = 1; f <= 9; ++f)
        for (int c = 1; c <= 14; ++c) todas = todas || libro->Texto(f, c) == "TODAS";
    EXPECT_TRUE(todas);
}

TEST_F(VentanasDefinidas, ValorizadoYSinCantidadActuanUnaVez) {
    InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "2");
    InsertarLote(Db(), 2, "B", QDate(2026, 2, 15), "1");  // expired before the date: red
    // Lot A has 10 units at 2 each. Lot B has 5 in and then 5 out, so its balance at the inventory
    // date is 0.
    Movimiento(1, 1, QDate(2026, 2, 1), 10);
    Movimiento(1, 2, QDate(2026, 2, 1), 5);
    Movimiento(1, 2, QDate(2026, 3, 1), 0, 5);
    CerrarConexion();
    Abrir<FrmAlmRe1>(QStringLiteral("AlmRepInv"));
    Pulsar("CmdNuevo");
    Grilla& g = Vfx("VfxRep");
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.ColWidth(9), 0);
    // The inventory date starts at the last movement's date, 1 March.
    EXPECT_EQ(Control<SelectorFecha>("DtpIni")->Fecha(), QDate(2026, 3, 1));
    EXPECT_EQ(g.CellBackColor(1, 0), 255);  // B expired before the inventory date
    Elegir("CboCol", "Nº de Lote");
    // Picking the variant runs it and puts the column choice back. It shows value column 9 and
    // adds a total row.
    Elegir("CboCol", "Valorizado");
    EXPECT_EQ(Combo("CboCol")->currentText(), "Nº de Lote");
    EXPECT_GT(g.ColWidth(9), 0);
    ASSERT_EQ(g.Rows(), 4);
    // The valued total is 10 × 2 + 0 × 1 = 20.00.
    EXPECT_EQ(g.TextMatrix(3, 10), "20.00");
    Elegir("CboCol", "Valorizado");  // a second time: nothing
    EXPECT_EQ(g.Rows(), 4);
    Elegir("CboCol", "Sin Cantidad (0)");
    EXPECT_EQ(Combo("CboCol")->currentText(), "Nº de Lote");
    ASSERT_EQ(g.Rows(), 3);  // B (0 at the date) left out, the total row kept
    EXPECT_EQ(g.TextMatrix(1, 4), "A");
    Pulsar("CmdImprimir");
    auto libro = UltimoLibro();
    ASSERT_NE(libro, nullptr);
    // The valued layout: the date and the total among the header values.
    bool total = false;
    for (int f = 1; f <= 12; ++f)
        for (int c = 1; c <= 12; ++c) total = total || libro->Texto(f, c) == "20.00";
    EXPECT_TRUE(total);
}

TEST_F(VentanasDefinidas, LaPrimeraCargaDeCostosSeImprimeComoListaParcial) {
    // Sixty lots of supply 1 give 60 rows, and the first load shows a header plus 50 of them.
    for (int l = 1; l <= 60; ++l) {
        InsertarLote(Db(), l, QStringLiteral("L%1").arg(l), QDate(2027, 1, 31), QString::number(l));
        Movimiento(1, l, QDate(2026, 3, 1), 3);
    }
    CerrarConexion();
    accion = QStringLiteral("Lote");
    Abrir<FrmAlmRe1>(QStringLiteral("AlmRepCos"));
    Pulsar("CmdNuevo");
    ASSERT_EQ(Vfx("VfxRep").Rows(), 51);
    dialogos->Limpiar();
    Pulsar("CmdImprimir");
    // Printing the partial load raises no dialog and writes the note into the sheet instead.
    EXPECT_TRUE(dialogos->registro.empty()) << dialogos->Ultimo().toStdString();
    auto libro = UltimoLibro();
    ASSERT_NE(libro, nullptr);
    bool nota = false;
    for (int f = 1; f <= 12; ++f) nota = nota || libro->Texto(f, 1) == "Lista parcial: primeros 50 registros.";
    EXPECT_TRUE(nota);

}

TEST_F(VentanasDefinidas, ElDetalleDeUnProveedorLlevaSuCodigoYNombre) {
    InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "1");
    // Provider 9 is saved with ProSts 0. Entry 3 names it, and the movement's document id 3 links
    // the movement to that entry.
    Db().Insertar("TblProveedores", {{"ProId", 9}, {"ProNom", "FARMA SA"}, {"ProDir", ""}, {"ProTel", ""}, {"ProFax", ""},
                                     {"ProCor", ""}, {"ProSts", 0}, {"ProAct", 1}, {"ProTip", 1}});
    Db().Insertar("TblEntradas", {{"EntId", 3}, {"ProId", 9}, {"RepId", 0}, {"EntDoc", "3"}, {"ObsId", 0}});
    Movimiento(1, 1, QDate(2026, 3, 1), 8, 0, 0, 0, 1, 3);
    const QString antes = Instantanea();
    CerrarConexion();
    accion = QStringLiteral("Entradas");
    Abrir<FrmAlmRe1>(QStringLiteral("AlmRepPro"));
    Pulsar("CmdNuevo");
    Grilla& g = Vfx("VfxRep");
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 0), "FARMA SA");
    EXPECT_EQ(g.TextMatrix(1, 5), "8");
    // A double click on the provider row opens its entries list, carrying the provider's id and
    // name.
    Q_EMIT g.cellDoubleClicked(1, 2);
    ASSERT_EQ(detalles.size(), 1u);
    EXPECT_EQ(detalles[0].lista, "ListaProveedorEntradas");
    EXPECT_EQ(detalles[0].id, 9);
    EXPECT_EQ(detalles[0].descripcion, "FARMA SA");
    // The list paints the incomplete provider salmon.
    Pulsar("CmdCancelar");
    // The "Lista" variant lists providers and, as the next checks show, opens no detail.
    accion = QStringLiteral("Lista");
    Pulsar("CmdNuevo");
    const int fila = g.Rows() - 1;
    ASSERT_GE(fila, 1);
    bool rosado = false;
    for (int f = 1; f < g.Rows(); ++f)
        if (g.TextMatrix(f, 1) == "FARMA SA") rosado = g.CellBackColor(f, 1) == 0x9664FF;
    EXPECT_TRUE(rosado);
    Q_EMIT g.cellDoubleClicked(1, 1);
    EXPECT_EQ(detalles.size(), 1u);  // the lists open nothing
    Pulsar("CmdImprimir");
    // Loading the reports, the double clicks and printing leave the database exactly as it was.
    EXPECT_EQ(Instantanea(), antes);
}

} // namespace
} // namespace pluva::prueba
