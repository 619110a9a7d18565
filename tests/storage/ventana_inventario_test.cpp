/*
 * Drives the initial-inventory window and checks what it records. A supply is loaded the way a
 * picker would load it, rows of quantity, source, lot, expiry and cost are typed, and Aceptar
 * validates the sheet, asks for confirmation and writes one movement per row. Before each test the
 * fixture gives supply 3 a movement, so loading that supply must be refused. Nuevo opens the
 * window and starts a sheet, and every test calls it first. Fila depends on the row controls that
 * the window names by a numeric suffix. Deletion is tested against inventories written directly
 * through GuardarInventarioInicial rather than through the window.
 */
#include <QCheckBox>

#include "core/ayudas.h"
#include "storage/FrmAlmIni.h"
#include "storage/inventario.h"
#include "ventanas_prueba.h"
#include "support/rechazos_prueba.h"

namespace pluva::prueba {
namespace {

class VentanaInventario : public VentanasComprobante {
protected:
    void SetUp() override {
        VentanasComprobante::SetUp();
        Mov(3, 0, 5);  // supply 3 has moved already
    }
    // Opens the window under the key "AlmIni" and presses Nuevo. It returns the window so callers
    // can query its state.
    FrmAlmIni& Nuevo() {
        auto& w = Abrir<FrmAlmIni>(QStringLiteral("AlmIni"));
        Pulsar("CmdNuevo");
        return w;
    }
    QComboBox* ComboFila(const char* base, int n) {
        QComboBox* c = Control<QComboBox>(QString::fromLatin1(base) + QString::number(n));
        c->setFocus();  // the lists are read when the combo first takes the focus
        return c;
    }
    // Fills row n. A fuente of -1 sets the source combo to no selection, which Qt's
    // setCurrentIndex(-1) does, and the validation test relies on that. The programme combo is
    // touched only when programa is 0 or more. The generic and national combos are always set to
    // indices 0 and 1.
    void Fila(int n, const char* cantidad, int fuente, const char* lote, QDate vto, const char* costo, int programa = -1) {
        const QString s = QString::number(n);
        Control<QLineEdit>(QStringLiteral("TxtCa") + s)->setText(QString::fromLatin1(cantidad));
        ComboFila("CboFi", n)->setCurrentIndex(fuente);
        if (programa >= 0) ComboFila("CboPr", n)->setCurrentIndex(programa);
        Control<QLineEdit>(QStringLiteral("TxtLo") + s)->setText(QString::fromLatin1(lote));
        ComboFila("CboGe", n)->setCurrentIndex(0);
        ComboFila("CboNa", n)->setCurrentIndex(1);
        Control<SelectorFecha>(QStringLiteral("DtpVt") + s)->FijarFecha(vto);
        Control<QLineEdit>(QStringLiteral("TxtCo") + s)->setText(QString::fromLatin1(costo));
    }
};

TEST_F(VentanaInventario, ElInventarioDeUnSuministroSeRegistraConSusTotales) {
    Nuevo();
    EXPECT_FALSE(Combo("CboCol")->isEnabled());  // nothing recorded yet: no search
    EXPECT_EQ(NombreFoco(), "CmdSuministro");
    Receptor<ReceptorSuministro>().CargarSuministro(Sum(3, "OM1"));
    // Supply 3 was given a movement in SetUp, so the window refuses it and the code box stays
    // empty.
    EXPECT_EQ(dialogos->Ultimo(), "Este suministro ya tiene movimientos registrados.");
    EXPECT_EQ(Texto("TxtCod"), "");

    Receptor<ReceptorSuministro>().CargarSuministro(Sum(1, "M001"));
    // Loading a supply that has no movements ticks row 1 and moves the focus to its quantity.
    EXPECT_TRUE(Control<QCheckBox>("Chk1")->isChecked());
    EXPECT_EQ(NombreFoco(), "TxtCa1");
    EXPECT_TRUE(Control("CmdAceptar")->isEnabled());
    // Row 1 holds 10 units of source index 0 at 2.5 each.
    Fila(1, "10", 0, "A", QDate(2027, 3, 15), "2.5");
    Tecla("TxtCo1", Qt::Key_Space);  // opens the next row
    EXPECT_TRUE(Control<QCheckBox>("Chk2")->isChecked());
    EXPECT_EQ(NombreFoco(), "TxtCa2");
    // A new lot row's expiry is empty until chosen: blank, not "01/1900".
    EXPECT_TRUE(Control<SelectorFecha>("DtpVt2")->EstaVacio());
    EXPECT_EQ(Control<SelectorFecha>("DtpVt2")->text().trimmed(), QString());
    // Row 2 repeats lot A with the same expiry: 5 units of source index 2 at cost 2.
    Fila(2, "5", 2, "A", QDate(2027, 3, 15), "2");
    // Quantities are split by source: S = 10 from row 1, V = 5 from row 2, P = 0, total 15. TxtTot
    // is that total times the cost 2.5, so 15 × 2.5 = 37.5. TxtTo1 is row 1 alone: 10 × 2.5 = 25.
    EXPECT_EQ(QStringList({Texto("TxtSeg"), Texto("TxtPro"), Texto("TxtVen"), Texto("TxtSal"), Texto("TxtCos"), Texto("TxtTot"),
                           Texto("TxtTo1")}),
              QStringList({"10", "0", "5", "15", "2.5", "37.5", "25"}));

    dialogos->Limpiar();
    // Two Yes answers are queued, one for the save question and one for the second confirmation
    // that lists the totals.
    dialogos->Si().Si();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Textos(),
              (QStringList{"¿Desea guardar el inventario de este suministro?",
                           "¿Esta totalmente seguro que desea guardar estos datos?\n\nS = 10\n\nP = 0\n\nV = 5\n"
                           "___________________\nTOTAL = 15\n\nCosto Valorizado = 2.5 Bs.",
                           "Los registros se guardaron correctamente."}));
    // The movements come back in row order. MovSdo is the running balance, 10 and then 15. MovVal
    // is that balance times 2.5, so 25 and then 37.5. Source index 2 is stored as FinId 3.
    EXPECT_EQ(Filas("SELECT MvsId, PosId, FinId, MovPos, MovSdo, MovVal FROM TblMovimiento WHERE SelId = 1 ORDER BY MovId"),
              (QStringList{"20|1|1|10|10|25", "20|1|3|5|15|37.5"}));
    EXPECT_EQ(Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 1"), "2.5");
    EXPECT_EQ(RestriccionActual, 4);
    // After saving, M001 appears in the list grid and the sheet is locked: aqua colour, disabled
    // checkbox, and the focus on Nuevo.
    Grilla& g = Vfx("VfxIni");
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 2), "M001");
    EXPECT_EQ(g.BackColorSel(), ColorAqua);
    EXPECT_EQ(ColorFondo(Control<QLineEdit>("TxtCa1")), ColorAqua);
    EXPECT_FALSE(Control<QCheckBox>("Chk1")->isEnabled());
    EXPECT_EQ(NombreFoco(), "CmdNuevo");
}

TEST_F(VentanaInventario, LaHojaSePruebaFilaPorFila) {
    Nuevo();
    Receptor<ReceptorSuministro>().CargarSuministro(Sum(1, "M001"));
    dialogos->Limpiar();
    Pulsar("CmdAceptar");
    // Accepting a sheet with no quantities asks for the inventory and puts the focus back on row
    // 1.
    EXPECT_EQ(dialogos->Ultimo(), "Registrar el inventario para este suministro.");
    EXPECT_EQ(NombreFoco(), "TxtCa1");

    // Each case builds on the state the earlier cases left, so their order matters. First row 1
    // has no source. Then source index 1 needs a programme. Then index 0 comes with a zero cost.
    // Finally a second row reuses lot A with a different expiry.
    struct Caso {
        std::function<void()> preparar;
        const char* mensaje;
    } casos[] = {
        {[this] { Fila(1, "3", -1, "A", QDate(2027, 3, 15), "1"); }, "Seleccionar la fuente de reposición."},
        {[this] { ComboFila("CboFi", 1)->setCurrentIndex(1); }, "Seleccionar el programa de salud."},
        {[this] { ComboFila("CboFi", 1)->setCurrentIndex(0); Control<QLineEdit>("TxtCo1")->setText("0.0"); },
         "Registrar el costo unitario del lote."},
        {[this] {
             Control<QLineEdit>("TxtCo1")->setText("1");
             Tecla("TxtCo1", Qt::Key_Space);
             Fila(2, "2", 0, "A", QDate(2027, 4, 15), "1");
         },
         "Hay un número de lote con fecha de vencimiento incorrecta."},
    };
    for (const auto& c : casos) {
        c.preparar();
        // The dialog log is cleared before each press, so Ultimo holds only the message from that
        // press.
        dialogos->Limpiar();
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QString::fromUtf8(c.mensaje));
    }
    // An expired date is asked for; No keeps the sheet.
    Control<SelectorFecha>("DtpVt2")->FijarFecha(QDate(2026, 11, 3));
    // Renaming row 2's lot to "B" removes the lot/expiry clash, so the next check to run is the
    // expiry one.
    Control<QLineEdit>("TxtLo2")->setText("B");
    dialogos->Limpiar();
    dialogos->No();
    Pulsar("CmdAceptar");
    EXPECT_EQ(dialogos->Textos(),
              (QStringList{"La fecha de vencimiento esta expirada.", "¿Desea registrar esta fecha de todas formas?"}));
    // Answering No puts the focus back on row 2's date and writes no movement.
    EXPECT_EQ(NombreFoco(), "DtpVt2");
    EXPECT_EQ(Valor("SELECT count(*) FROM TblMovimiento WHERE SelId = 1"), "0");
    // Row 1 passed: its expiry already moved to its month's end.
    EXPECT_EQ(Control<SelectorFecha>("DtpVt1")->Valor(), "31/03/2027");
}

TEST_F(VentanaInventario, LaEliminacionSeRechazaTrasOtroMovimiento) {
    // Two inventories are saved directly to the database with the same single row of 4 units,
    // first for supply 1 and then, after changing selId, for supply 2.
    InventarioInicial a;
    a.selId = 1;
    a.fecha = QDate(2026, 12, 14);
    FilaInventario f;
    f.cantidad = 4;
    f.finId = 1;
    f.lote = QStringLiteral("A");
    f.generico = f.nacional = QStringLiteral("NO");
    f.vencimiento = QDate(2027, 5, 31);
    f.costo = QStringLiteral("1");
    a.filas = {f};
    ASSERT_TRUE(Mostrando([&] { return GuardarInventarioInicial(Db(), a); }).guardado);
    a.selId = 2;
    ASSERT_TRUE(Mostrando([&] { return GuardarInventarioInicial(Db(), a); }).guardado);
    // This extra movement for supply 2 is the one that must block its deletion.
    Mov(2, 0, 3);  // a later entry of supply 2

    Nuevo();
    // Once inventories exist, the search combo is enabled, unlike the empty store in the first
    // test.
    EXPECT_TRUE(Combo("CboCol")->isEnabled());
    EXPECT_EQ(Combo("CboCol")->count(), 10);
    Grilla& g = Vfx("VfxIni");
    ASSERT_EQ(g.Rows(), 3);
    g.setFocus();
    // Row 2 holds supply 2. After the refusal, its inventory movement (MvsId 20) is still there.
    g.SetRow(2);
    dialogos->Limpiar();
    dialogos->Si();
    Tecla("VfxIni", Qt::Key_Delete);
    EXPECT_EQ(dialogos->Ultimo(), "No se puede eliminar este suministro por que ya tiene registrados otros movimientos.");
    EXPECT_EQ(Valor("SELECT count(*) FROM TblMovimiento WHERE SelId = 2 AND MvsId = 20"), "1");

    // Row 1 is supply 1. A No to the confirmation keeps the row. A Yes then removes it, deletes
    // its movements and logs the change.
    g.SetRow(1);
    dialogos->Limpiar();
    dialogos->No();
    Tecla("VfxIni", Qt::Key_Delete);
    EXPECT_EQ(g.Rows(), 3);
    dialogos->Si();
    Tecla("VfxIni", Qt::Key_Delete);
    EXPECT_EQ(dialogos->Ultimo(), "El inventario se eliminó correctamente.");
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblMovimiento WHERE SelId = 1"), "0");
    EXPECT_EQ(Valor("SELECT ModTip FROM TblModificaciones"), "Eliminación");
}

} // namespace
} // namespace pluva::prueba
