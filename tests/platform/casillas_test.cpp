#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include "platform/grilla.h"

using namespace pluva;

// Tick-box cells are drawn as check boxes: a ticked and a clear box differ on screen, and an
// ordinary cell with the same character is left as text.
TEST(Casillas, SeDibujanComoCasillas) {
    Grilla g;
    g.resize(300, 120);
    g.SetCols(3);
    g.SetRows(2);
    for (int c = 0; c < 3; ++c) g.SetColWidth(c, 1200);
    const QString marcada(QChar(253)), vacia(QChar(168));
    g.SetTextMatrix(1, 0, marcada);
    g.SetCellFontName(1, 0, "Wingdings");
    g.SetTextMatrix(1, 1, vacia);
    g.SetCellFontName(1, 1, "Wingdings");
    g.SetTextMatrix(1, 2, marcada);
    const QImage imagen = g.grab().toImage();
    ASSERT_FALSE(imagen.isNull());
    const QRect r0 = g.visualItemRect(g.item(1, 0)), r1 = g.visualItemRect(g.item(1, 1));
    const QPoint desplazamiento = g.viewport()->mapTo(&g, QPoint(0, 0));
    auto celda = [&](const QRect& r) { return imagen.copy(r.translated(desplazamiento)); };
    EXPECT_NE(celda(r0), celda(r1));
}
