#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/colores.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"

using namespace pluva;

TEST(Colores, ConvierteBgrEnAmbosSentidos) {
    struct Caso { ColorVB vb; QColor qt; };
    const Caso casos[] = {
        {ColorRojo, QColor(255, 0, 0)}, {ColorAmarillo, QColor(255, 255, 0)}, {ColorAqua, QColor(0, 255, 255)},
        {ColorSalmon, QColor(255, 100, 150)}, {ColorBlanco, QColor(255, 255, 255)},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(AColorQt(c.vb), c.qt) << std::hex << c.vb;
        EXPECT_EQ(DesdeColorQt(c.qt), c.vb);
    }
}

TEST(Grilla, FilaCeroEsElTituloYLasDemasSonDatos) {
    Grilla g;
    g.SetCols(3);
    g.SetRows(1);
    g.SetFixedRows(1);
    g.SetFixedCols(0);
    g.SetTextMatrix(0, 0, " Código");
    g.AddItem("A1\tASPIRINA\t10");
    g.AddItem("B2\tIBUPROFENO");
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 1), "ASPIRINA");
    EXPECT_EQ(g.TextMatrix(2, 2), "");
    EXPECT_EQ(g.TextMatrix(0, 0), " Código");
    EXPECT_FALSE(g.item(0, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(g.item(1, 0)->flags() & Qt::ItemIsSelectable);
    g.RemoveItem(1);
    EXPECT_EQ(g.TextMatrix(1, 1), "IBUPROFENO");
    EXPECT_THROW(g.TextMatrix(5, 0), std::out_of_range);
}

TEST(Grilla, AnchoCeroOcultaLaColumnaPeroGuardaSusValores) {
    Grilla g;
    g.SetCols(2);
    g.SetRows(2);
    g.SetTextMatrix(1, 0, "17");
    g.SetColWidth(0, 0);
    EXPECT_EQ(g.ColWidth(0), 0);
    EXPECT_EQ(g.TextMatrix(1, 0), "17");
    g.SetColWidth(0, 1440);
    EXPECT_NEAR(g.ColWidth(0), 1440, 20);
}

TEST(Grilla, ColorDeCeldaCeroVuelveAlColorPropio) {
    Grilla g;
    g.SetCols(2);
    g.SetRows(3);
    g.SetCellBackColor(1, 1, ColorRojo);
    EXPECT_EQ(g.CellBackColor(1, 1), ColorRojo);
    EXPECT_EQ(g.item(1, 1)->background().color(), QColor(255, 0, 0));
    g.SetCellBackColor(1, 1, 0);
    EXPECT_EQ(g.CellBackColor(1, 1), 0);
    EXPECT_EQ(g.CellBackColor(2, 1), 0);
}

TEST(Grilla, LasTeclasLleganALaVentana) {
    Grilla g;
    QSignalSpy espia(&g, &Grilla::TeclaPresionada);
    QTest::keyClick(&g, Qt::Key_F5);
    ASSERT_EQ(espia.count(), 1);
    EXPECT_EQ(espia.at(0).at(0).toInt(), int(Qt::Key_F5));
}

TEST(SelectorFecha, ValorVacioYTexto) {
    SelectorFecha s;
    EXPECT_TRUE(s.EstaVacio());
    EXPECT_EQ(s.Valor(), "01/01/1900");
    s.FijarValor("29/02/2024");
    EXPECT_EQ(s.Valor(), "29/02/2024");
    s.FijarValor("31/02/2023");
    EXPECT_TRUE(s.EstaVacio());
}
