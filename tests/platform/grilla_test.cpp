#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/colores.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "support/guiones.h"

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

// Typing after a click on a part of the date: the part clicked takes the digits (the
// expiry boxes show month and year only; the full date box as well).
TEST(SelectorFecha, UnClicEnUnaParteLaTomaEntera) {
    struct Caso {
        const char* formato;
        int x;  // where the click falls, from the left edge of the text
        const char* teclas;
        const char* esperado;
    };
    for (const Caso& c : {Caso{"MM/yyyy", 6, "062028", "01/06/2028"}, Caso{"MM/yyyy", 40, "2030", "01/01/2030"},
                          Caso{"dd/MM/yyyy", 6, "15031999", "15/03/1999"}}) {
        SCOPED_TRACE(c.formato + std::string(" ") + c.teclas);
        SelectorFecha s;
        s.setDisplayFormat(QString::fromLatin1(c.formato));
        s.resize(140, 24);
        s.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
        s.setFocus();
        QLineEdit* texto = s.findChild<QLineEdit*>();
        ASSERT_NE(texto, nullptr);
        QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(c.x, texto->height() / 2));
        QTest::keyClicks(&s, QString::fromLatin1(c.teclas));
        QTest::keyClick(&s, Qt::Key_Tab);
        EXPECT_EQ(s.Valor().toStdString(), c.esperado);
    }
}

namespace {
// A window's Enter as the windows handle it: it reads the date box and moves the focus on.
class EnterDeVentana : public QObject {
public:
    EnterDeVentana(SelectorFecha* fecha, QWidget* siguiente) : fecha_(fecha), siguiente_(siguiente) {
        fecha->installEventFilter(this);
    }
    QString leido;

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(evento)->key() != Qt::Key_Return) return false;
        leido = fecha_->Valor();
        siguiente_->setFocus();
        return true;
    }

private:
    SelectorFecha* fecha_;
    QWidget* siguiente_;
};
} // namespace

// A date typed as a user types it, digit by digit with or without separators, whatever
// way the box took the focus, is kept on Enter and read by the window's Enter. "\b" is
// Backspace; a date that does not exist, lies outside the range or lacks its year's digits
// leaves the value as it was.
TEST(SelectorFecha, UnaFechaTecleadaSeGuardaConEnter) {
    enum class Foco { Tab, Programa, Clic, ClicAlFinal };
    struct Caso {
        const char* formato;
        bool vacioEnBlanco;  // the empty value shown blank, as the expiry boxes show it
        QDate inicial;
        Foco foco;
        const char* teclas;
        const char* esperado;
    };
    const QDate vacia(1900, 1, 1);
    prueba::DialogosGuion dialogos;  // a month out of range is told
    const Caso casos[] = {
        {"MM/yyyy", true, vacia, Foco::Tab, "122027", "01/12/2027"},
        {"MM/yyyy", true, vacia, Foco::ClicAlFinal, "12/2027", "01/12/2027"},
        {"MM/yyyy", true, vacia, Foco::Programa, "1/2027", "01/01/2027"},
        {"MM/yyyy", false, QDate(2026, 1, 31), Foco::Tab, "022027", "28/02/2027"},
        {"MM/yyyy", true, vacia, Foco::Tab, "122051", "01/01/1900"},
        {"dd/MM/yyyy", false, QDate(2026, 3, 1), Foco::Programa, "01102026", "01/10/2026"},
        {"dd/MM/yyyy", false, QDate(2026, 3, 1), Foco::Clic, "01/10/2026", "01/10/2026"},
        {"dd/MM/yyyy", false, vacia, Foco::Tab, "1/1/2026", "01/01/2026"},
        {"dd/MM/yyyy", false, vacia, Foco::Clic, "1-9-2026", "01/09/2026"},
        {"dd/MM/yyyy", false, QDate(2026, 3, 1), Foco::Tab, "0111\b02026", "01/10/2026"},
        {"dd/MM/yyyy", false, QDate(2026, 3, 1), Foco::Tab, "0110202615032027", "15/03/2027"},
        {"dd/MM/yyyy", false, QDate(2026, 3, 1), Foco::Tab, "15", "15/03/2026"},
        {"dd/MM/yyyy", false, QDate(2026, 3, 1), Foco::Tab, "0110202", "01/03/2026"},
        {"dd/MM/yyyy", false, QDate(2026, 3, 1), Foco::Tab, "31022026", "01/03/2026"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.formato + std::string(" ") + c.teclas + " foco " + std::to_string(int(c.foco)));
        QWidget ventana;
        auto* antes = new QLineEdit(&ventana);
        auto* s = new SelectorFecha(&ventana);
        antes->setGeometry(0, 0, 140, 24);
        s->setGeometry(0, 40, 140, 24);
        const QString formato = QString::fromLatin1(c.formato);
        s->setDisplayFormat(formato);
        s->setDateRange(vacia, QDate(2050, 12, 31));
        if (c.vacioEnBlanco) s->setSpecialValueText(QStringLiteral(" "));
        s->FijarFecha(c.inicial);
        EnterDeVentana enter(s, antes);
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        antes->setFocus();
        QLineEdit* texto = s->findChild<QLineEdit*>();
        switch (c.foco) {
        case Foco::Tab: QTest::keyClick(antes, Qt::Key_Tab); break;
        case Foco::Programa: s->setFocus(); break;
        case Foco::Clic: QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(3, texto->height() / 2)); break;
        case Foco::ClicAlFinal:
            QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(texto->width() - 4, texto->height() / 2));
            break;
        }
        ASSERT_TRUE(s->hasFocus());
        for (const char t : std::string(c.teclas)) {
            if (t == '\b') QTest::keyClick(s, Qt::Key_Backspace);
            else QTest::keyClick(s, t);
        }
        QTest::keyClick(s, Qt::Key_Return);
        EXPECT_EQ(enter.leido.toStdString(), c.esperado);
        EXPECT_EQ(s->Valor().toStdString(), c.esperado);
        EXPECT_TRUE(antes->hasFocus());
        const QDate esperada = QDate::fromString(QString::fromLatin1(c.esperado), QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(texto->text(), c.vacioEnBlanco && esperada == vacia ? QStringLiteral(" ") : esperada.toString(formato));
    }
}

// A month box given a whole date ("31/12/2027", as a date box takes it) keeps its month and
// year; what makes no month (13, a year cut short) leaves the value and says what it takes.
TEST(SelectorFecha, UnaCajaDeMesTomaElMesYAnioDeUnaFechaEnteraODiceQueQuiere) {
    const QString pedido = QStringLiteral("Escriba el mes y el año como mm/aaaa (por ejemplo 12/2027).");
    struct Caso {
        const char* teclas;
        const char* esperado;
        bool aviso;
    } casos[] = {
        {"31/12/2027", "01/12/2027", false}, {"1/6/2028", "01/06/2028", false}, {"05/2029", "01/05/2029", false},
        {"13/2027", "01/03/2026", true},     {"12/27", "01/03/2026", true},     {"31122027", "01/03/2026", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas);
        prueba::DialogosGuion dialogos;
        QWidget ventana;
        auto* antes = new QLineEdit(&ventana);
        auto* s = new SelectorFecha(&ventana);
        antes->setGeometry(0, 0, 140, 24);
        s->setGeometry(0, 40, 140, 24);
        s->setDisplayFormat(QStringLiteral("MM/yyyy"));
        s->setDateRange(QDate(2000, 1, 1), QDate(2050, 12, 31));
        s->FijarFecha(QDate(2026, 3, 1));
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        antes->setFocus();
        QTest::keyClick(antes, Qt::Key_Tab);
        ASSERT_TRUE(s->hasFocus());
        QTest::keyClicks(s, QString::fromLatin1(c.teclas));
        if (s->hasFocus()) QTest::keyClick(s, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(s->Valor().toStdString(), c.esperado);
        // The box shows its value, never what was left of the typing ("27/").
        EXPECT_EQ(s->findChild<QLineEdit*>()->text(),
                  QDate::fromString(QString::fromLatin1(c.esperado), QStringLiteral("dd/MM/yyyy")).toString(QStringLiteral("MM/yyyy")));
        EXPECT_EQ(dialogos.Dijo(pedido), c.aviso) << dialogos.Textos().join(QLatin1Char('|')).toStdString();
    }
}

// The calendar opens at the box's date, typed or set, and at today's month when the box
// holds the empty value; closed with Esc it leaves the value as it was.
TEST(SelectorFecha, ElCalendarioAbreEnLaFechaOHoy) {
    prueba::RelojFijo reloj(QDate(2026, 12, 15));
    struct Caso {
        QDate inicial;
        const char* teclas;
        int anio, mes;
        const char* valor;
    };
    const Caso casos[] = {
        {QDate(1900, 1, 1), "", 2026, 12, "01/01/1900"},
        {QDate(1900, 1, 1), "01102024", 2024, 10, "01/10/2024"},
        {QDate(2025, 6, 5), "", 2025, 6, "05/06/2025"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas);
        SelectorFecha s;
        s.FijarFecha(c.inicial);
        s.resize(140, 24);
        s.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
        s.setFocus();
        QTest::keyClicks(&s, QString::fromLatin1(c.teclas));
        QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(s.width() - 8, s.height() / 2));
        QCalendarWidget* calendario = s.calendarWidget();
        ASSERT_NE(calendario, nullptr);
        ASSERT_TRUE(calendario->isVisible());
        EXPECT_EQ(calendario->yearShown(), c.anio);
        EXPECT_EQ(calendario->monthShown(), c.mes);
        QTest::keyClick(calendario->window(), Qt::Key_Escape);
        EXPECT_FALSE(calendario->isVisible());
        EXPECT_EQ(s.Valor().toStdString(), c.valor);
    }
}

namespace {
// The pixels of the title cell of column `c`, as far as `ancho` pixels.
QImage CeldaTitulo(Grilla& g, int c, int ancho) {
    g.setCurrentCell(-1, -1);  // no current cell's frame
    g.scrollToItem(g.item(0, c));
    QApplication::processEvents();
    const QRect r = g.visualItemRect(g.item(0, c));
    return g.viewport()->grab(QRect(r.topLeft(), QSize(ancho, r.height()))).toImage();
}
} // namespace

// A title drawn in a column narrower than it (designed widths, a window a little too narrow
// for its grid) is not cut: it looks as it does in a column wide enough for anything.
TEST(Grilla, NingunTituloSeCorta) {
    const QStringList titulos = {QStringLiteral("     SFP  T"), QStringLiteral(" Código"),
                                 QStringLiteral(" Concentración/Unidad de M."), QStringLiteral(" Servicio")};
    auto preparar = [&](Grilla& g, const std::vector<int>& anchos, int ancho) {
        g.resize(ancho, 120);
        g.SetCols(static_cast<int>(titulos.size()));
        g.SetRows(2);
        g.SetFixedRows(1);
        g.SetFixedCols(0);
        for (int c = 0; c < titulos.size(); ++c) g.SetTextMatrix(0, c, titulos[c]);
        for (int c = 0; c < titulos.size(); ++c) g.SetColWidth(c, anchos[static_cast<size_t>(c)]);
        g.show();
        QApplication::processEvents();
    };
    Grilla referencia;
    preparar(referencia, {6000, 6000, 6000, 6000}, 1800);
    struct Caso {
        const char* nombre;
        int ancho;  // the grid's width in pixels
        bool desplaza;  // it scrolls sideways
    };
    // Wide enough for the design, a little too narrow (the room beside the short last title
    // is taken, nothing scrolls) and far too narrow (the grid scrolls).
    for (const Caso caso : {Caso{"holgada", 900, false}, Caso{"estrecha", 480, false}, Caso{"muy estrecha", 200, true}}) {
        SCOPED_TRACE(caso.nombre);
        Grilla g;
        preparar(g, {800, 700, 1500, 3000}, caso.ancho);
        EXPECT_EQ(g.horizontalScrollBar()->maximum() > 0, caso.desplaza);
        for (int c = 0; c < titulos.size(); ++c) {
            SCOPED_TRACE(titulos[c].toStdString());
            // A column given the window's spare room may be wider than the reference's.
            const int ancho = std::min(g.columnWidth(c), referencia.columnWidth(c)) - 1;
            EXPECT_EQ(CeldaTitulo(g, c, ancho), CeldaTitulo(referencia, c, ancho));
        }
        EXPECT_EQ(g.ColWidth(0), 800);  // the design is still what the grid answers
    }
}

// A row painted for its meaning (red: no records) keeps its colour while the grid has not
// the focus, though it is the current row; with the focus, or in a grid that highlights
// always, the row shows as selected.
TEST(Grilla, SeleccionSoloConFocoNoTapaLosColores) {
    for (const bool soloConFoco : {true, false}) {
        SCOPED_TRACE(soloConFoco);
        QWidget ventana;
        QLineEdit caja(&ventana);  // has the focus
        Grilla g(&ventana);
        g.setGeometry(0, 30, 300, 120);
        g.SetCols(2);
        g.SetRows(3);
        g.SetFixedRows(1);
        g.SetFixedCols(0);
        g.SetSelectionByRow(true);
        g.SetBackColorSel(ColorBlanco);
        g.SetResaltarSoloConFoco(soloConFoco);
        g.SetCellBackColor(1, 0, ColorRojo);
        g.SetRow(1);
        ventana.show();
        caja.setFocus();
        QApplication::processEvents();
        ASSERT_FALSE(g.hasFocus());
        const QRect r = g.visualItemRect(g.item(1, 0));
        const QColor centro = g.viewport()->grab(r).toImage().pixelColor(r.width() / 2, r.height() / 2);
        EXPECT_EQ(centro == AColorQt(ColorRojo), soloConFoco) << centro.name().toStdString();
        // With the focus the current row shows as selected.
        g.setFocus();
        QApplication::processEvents();
        EXPECT_NE(g.viewport()->grab(r).toImage().pixelColor(r.width() / 2, r.height() / 2), AColorQt(ColorRojo));
    }
}

// Text on a coloured background keeps at least 4.5:1 against it: the designed colours
// stay, only the text shown gives way (dark red on red becomes black).
TEST(Colores, ElTextoSeEligePorContraste) {
    EXPECT_NEAR(Contraste(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(Contraste(Qt::white, Qt::white), 1.0, 0.001);
    for (const ColorVB fondo : {ColorRojo, ColorVerde, ColorAmarillo, ColorAqua, ColorSalmon, ColorNaranja, ColorBlanco,
                                ColorGrisSeleccion, ColorAmarilloClaro, ColorNegro, ColorVB(0x000080)}) {
        SCOPED_TRACE(fondo);
        for (const QColor deseado : {QColor(0x80, 0, 0), QColor(0x1E, 0x1E, 0x1E), QColor(Qt::white), QColor()})
            EXPECT_GE(Contraste(TextoParaFondo(AColorQt(fondo), deseado), AColorQt(fondo)), ContrasteMinimo);
    }
    // A colour that already reads is kept.
    EXPECT_EQ(TextoParaFondo(Qt::white, QColor(0x80, 0, 0)), QColor(0x80, 0, 0));

    Grilla g;
    g.SetCols(2);
    g.SetRows(2);
    g.SetCellForeColor(1, 1, 0x000080);  // dark red
    g.SetCellBackColor(1, 1, ColorRojo);
    EXPECT_EQ(g.CellForeColor(1, 1), 0x000080);  // the design is what the grid answers
    EXPECT_GE(Contraste(g.item(1, 1)->foreground().color(), g.item(1, 1)->background().color()), ContrasteMinimo);
    g.SetCellBackColor(1, 1, 0);  // back to the grid's colour: the designed text again
    EXPECT_EQ(g.item(1, 1)->foreground().color(), QColor(0x80, 0, 0));
}

// On the pure red of the warnings (boxes and rows) the text is black, as black reads best
// there: never a dark grey or a dark colour that only just passes, whatever the design asked.
TEST(Colores, SobreElRojoElTextoEsNegro) {
    const QColor rojo = AColorQt(ColorRojo);
    for (const QColor deseado : {QColor(0x1E, 0x1E, 0x1E), QColor(0x10, 0x10, 0x10), QColor(0x14, 0x00, 0x00),
                                 QColor(Qt::white), QColor(Qt::black), QColor()})
        EXPECT_EQ(TextoParaFondo(rojo, deseado), QColor(Qt::black)) << deseado.name().toStdString();
    // A box painted red (an indicator) and a row painted red (a grid's warning).
    QPalette p;
    p.setColor(QPalette::Text, QColor(0x10, 0x10, 0x10));
    TextoLegibleSobre(p, rojo);
    for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(p.color(grupo, QPalette::Text), QColor(Qt::black));
    Grilla g;
    g.SetCols(2);
    g.SetRows(2);
    g.SetCellForeColor(1, 1, 0x101010);
    g.SetCellBackColor(1, 1, ColorRojo);
    EXPECT_EQ(g.item(1, 1)->foreground().color(), QColor(Qt::black));
    // Other colours keep the text they were designed with where it reads.
    EXPECT_EQ(TextoParaFondo(AColorQt(ColorAmarillo), QColor(0x80, 0, 0)), QColor(0x80, 0, 0));
    EXPECT_EQ(TextoParaFondo(AColorQt(ColorAqua), QColor(0x1E, 0x1E, 0x1E)), QColor(0x1E, 0x1E, 0x1E));
}

// A grid with room to spare gives it to its widest column; a text a column still cuts shows
// whole as the cell's tooltip.
TEST(Grilla, UsaElEspacioDeSuVentanaYMuestraEnteroLoCortado) {
    Grilla g;
    g.resize(800, 120);
    g.SetCols(3);
    g.SetRows(2);
    g.SetFixedRows(1);
    g.SetFixedCols(0);
    g.SetTextMatrix(0, 0, "Código");
    g.SetTextMatrix(0, 1, "Servicio");
    g.SetTextMatrix(0, 2, "Costo");
    g.SetColWidth(0, 800);
    g.SetColWidth(1, 3000);
    g.SetColWidth(2, 800);
    const QString largo = QStringLiteral("CONSULTA EXTERNA DE MEDICINA GENERAL Y FAMILIAR CON ATENCIÓN INTEGRAL");
    g.SetTextMatrix(1, 1, largo);
    g.SetTextMatrix(1, 0, "C01");
    g.show();
    QApplication::processEvents();
    EXPECT_EQ(g.ColWidth(1), 3000);
    EXPECT_GE(g.columnWidth(0) + g.columnWidth(1) + g.columnWidth(2), g.viewport()->width() - 30);
    EXPECT_LE(g.columnWidth(0) + g.columnWidth(1) + g.columnWidth(2), g.viewport()->width());
    EXPECT_EQ(g.TextoCompletoCelda(1, 0), QString());  // shows whole
    g.resize(300, 120);
    QApplication::processEvents();
    EXPECT_EQ(g.TextoCompletoCelda(1, 1), largo);
}
