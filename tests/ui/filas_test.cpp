// Between widgets and plain values: a grid as rows, the cost lines of a grid, the lot
// combos and the indicator boxes.
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "core/ayudas.h"
#include "platform/grilla.h"
#include "ui/filas.h"

namespace pluva {
namespace {

void Lineas(Grilla& g) {
    g.SetCols(3);
    g.SetRows(1);
    for (const char* fila : {"1\t7\t12,5", " 1 \t8\t3", "0\t9\t99", "\t\t"}) g.AddItem(fila);
}

TEST(Filas, UnaGrillaComoFilasYComoLineasDeCosto) {
    Grilla g;
    Lineas(g);
    EXPECT_EQ(FilasGrilla(g).size(), 4u);  // the title row is not a row
    EXPECT_EQ(FilasGrilla(g, {2, 1}).front(), (QStringList{"12,5", "7"}));
    const auto costos = CostosGrilla(g, 0, 1, 2);
    ASSERT_EQ(costos.size(), 4u);
    EXPECT_TRUE(costos[0].marcado);
    EXPECT_EQ(costos[0].selId, 7);
    EXPECT_EQ(costos[0].costo, "12,5");
    EXPECT_TRUE(costos[1].marcado);  // " 1 " counts as marked
    EXPECT_FALSE(costos[2].marcado);
    EXPECT_FALSE(costos[3].marcado);
    EXPECT_EQ(costos[3].selId, 0);
}

TEST(Filas, LosCombosDeLotesYLasCajasIndicadoras) {
    QComboBox numero, vencimiento;
    numero.addItem("viejo");
    CargarComboLotes({{3, "L3", "31/01/2027"}, {2, "L2", "31/03/2027"}}, &numero, &vencimiento);
    ASSERT_EQ(numero.count(), 2);
    EXPECT_EQ(numero.itemData(1).toInt(), 2);
    EXPECT_EQ(vencimiento.itemText(0), "31/01/2027");
    EXPECT_EQ(numero.currentIndex(), -1);
    EXPECT_EQ(vencimiento.currentIndex(), -1);

    QLineEdit caja("12.50");
    caja.setEnabled(false);
    PintarIndicador(&caja, ColorNaranja);
    EXPECT_EQ(ColorFondo(&caja), ColorNaranja);
    EXPECT_TRUE(caja.isEnabled());
    EXPECT_TRUE(caja.isReadOnly());
    QLineEdit otra("50");
    PintarIndicador(&otra, -1);  // no reference: left as it was
    EXPECT_FALSE(otra.isReadOnly());
    EXPECT_EQ(ColorFondo(&otra), ColorBlanco);
}

} // namespace
} // namespace pluva
