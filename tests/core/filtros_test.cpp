#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "core/filtros.h"

using namespace pluva;

namespace {

using Filtro = void (*)(int&);

bool Pasa(Filtro f, int codigo) {
    int k = codigo;
    f(k);
    return k == codigo;
}

TEST(Filtros, TablaDeTeclasPorFiltro) {
    // Keys: A, a, Ñ, ñ, 5, space, ".", ",", "-", "/", "#", "%", "(", ":", "@", "_", "'", "\"", "`", "´", backspace, 7
    const int teclas[] = {'A', 'a', 209, 241, '5', ' ', '.', ',', '-', '/', '#', '%', '(', ':', '@', '_', 39, 34, 96, 180, 8, 7};
    struct Caso { const char* nombre; Filtro f; const char* esperado; };
    // One character per key above: 1 kept, 0 dropped.
    const Caso casos[] = {
        {"Letras",        FiltrarLetras,        "1010010000000000000010"},
        {"Alfanumerico",  FiltrarAlfanumerico,  "1010100000000000000010"},
        {"Numeros",       FiltrarNumeros,       "0000100000000000000010"},
        {"Decimal",       FiltrarDecimal,       "0000101000000000000010"},
        {"Telefono",      FiltrarTelefono,      "0000110000000000000010"},
        {"Correo",        FiltrarCorreo,        "0100101010000011000010"},
        {"Texto",         FiltrarTexto,         "1010111111111100000010"},
        {"TextoSinComa",  FiltrarTextoSinComa,  "1010111011111100000010"},
        {"Codigo",        FiltrarCodigo,        "1010101000000000000010"},
        {"Lote",          FiltrarLote,          "1010110011000000000011"},
        {"Comillas",      FiltrarComillas,      "1111111111111111000011"},
    };
    for (const auto& c : casos) {
        for (size_t i = 0; i < std::size(teclas); ++i) {
            EXPECT_EQ(Pasa(c.f, teclas[i]), c.esperado[i] == '1') << c.nombre << " tecla " << teclas[i];
        }
    }
}

TEST(Filtros, ConvertirMayuscula) {
    const std::pair<int, int> casos[] = {{'a', 'A'}, {'z', 'Z'}, {241, 209}, {'A', 'A'}, {'5', '5'}, {225, 193}};
    for (const auto& [dada, esperada] : casos) {
        int k = dada;
        ConvertirMayuscula(k);
        EXPECT_EQ(k, esperada);
    }
}

// Text from a file held to what a box's filter keeps: as typing would leave it, or refused.
TEST(Filtros, ElTextoDeFueraSeTomaComoTecleadoOSeRechaza) {
    struct Caso {
        const char* texto;
        Filtro f;
        bool mayusculas;
        const char* esperado;  // nullptr: refused
    };
    const Caso casos[] = {
        {"l-12/a b", FiltrarLote, true, "L-12/A B"},
        {"LOTE\xc3\xa9", FiltrarLote, true, "LOTEE"},   // é: É, kept plain
        {"L_1", FiltrarLote, true, nullptr},
        {"L.1", FiltrarLote, true, nullptr},
        {"l1", FiltrarLote, false, nullptr},            // lower case without conversion
        {"L\t1", FiltrarLote, true, nullptr},
        {"L\x07", FiltrarLote, true, nullptr},          // the bell the key filter lets by
        {"L\xe2\x82\xac", FiltrarLote, true, nullptr},  // beyond Latin-1
        {"", FiltrarLote, true, ""},
        {"00123", FiltrarNumeros, false, "00123"},
        {"RX5", FiltrarNumeros, false, nullptr},
        {"12 3", FiltrarNumeros, false, nullptr},
    };
    for (const Caso& c : casos) {
        const auto r = TextoComoTecleado(QString::fromUtf8(c.texto), c.f, c.mayusculas);
        if (!c.esperado)
            EXPECT_FALSE(r) << c.texto;
        else
            EXPECT_EQ(r.value_or(QStringLiteral("<rechazado>")).toStdString(), std::string(c.esperado)) << c.texto;
    }
}

TEST(Filtros, EnUnaCajaDeTextoActuanAlTeclear) {
    QLineEdit txt;
    InstalarFiltro(&txt, FiltrarTexto, true);
    QTest::keyClicks(&txt, "abc'd, 1(x)");
    EXPECT_EQ(txt.text(), "ABCD, 1(X)");
    QTest::keyClick(&txt, Qt::Key_Backspace);
    EXPECT_EQ(txt.text(), "ABCD, 1(X");

    QLineEdit nombre;
    InstalarFiltro(&nombre, FiltrarLetras, true);
    QTest::keyClicks(&nombre, "pe");
    QKeyEvent enie(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(241)));  // ñ has no ASCII key
    QApplication::sendEvent(&nombre, &enie);
    QTest::keyClicks(&nombre, "a 2");
    EXPECT_EQ(nombre.text(), QString::fromUtf8("PEÑA "));

    QLineEdit busqueda;
    InstalarFiltro(&busqueda, FiltrarComillas);
    QTest::keyClicks(&busqueda, "o'brien \"x\"");
    EXPECT_EQ(busqueda.text(), "obrien x");
}

// What the box does not take is not dropped without a word: a tip beside it says what it
// takes and, for pasted text, what was kept ("F-501" in a number box keeps "501").
TEST(Filtros, LoQueLaCajaNoTomaSeDiceAlLado) {
    QLineEdit doc;
    InstalarFiltro(&doc, FiltrarNumeros, true);
    doc.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&doc));
    QToolTip::hideText();
    QTest::keyClicks(&doc, "501");
    EXPECT_FALSE(QToolTip::isVisible());
    QTest::keyClicks(&doc, "F-");
    EXPECT_EQ(doc.text(), "501");
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Esta casilla admite solo números."));
    QToolTip::hideText();
    doc.clear();
    doc.insert(QStringLiteral("F-501"));
    EXPECT_EQ(doc.text(), "501");
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Esta casilla admite solo números. Se dejó: «501»."));
    QToolTip::hideText();
    // A box whose handler is the window's own says nothing of its own.
    QLineEdit otra;
    InstalarTeclas(&otra, [](int& k) { if (k == 'X') k = 0; });
    otra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&otra));
    QTest::keyClicks(&otra, "AX");
    EXPECT_EQ(otra.text(), "A");
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST(Filtros, ManejadorRecibeEnterYPuedeCambiarLaTecla) {
    QLineEdit txt;
    int enter = 0;
    InstalarTeclas(&txt, [&](int& k) {
        if (k == 13) ++enter;
        if (k == '*') k = '+';
    });
    QTest::keyClicks(&txt, "1*2");
    QTest::keyClick(&txt, Qt::Key_Return);
    QTest::keyClick(&txt, Qt::Key_Left);  // keys without a character pass untouched
    EXPECT_EQ(txt.text(), "1+2");
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(txt.cursorPosition(), 2);
}

} // namespace

namespace {

// Text that does not come through key presses goes through the same filter: pasted by
// keys or menu (insert and paste are the edits those make), dropped (an insert too).
TEST(Filtros, LoPegadoSeLimpiaComoLoTecleado) {
    struct Caso {
        const char* nombre;
        Filtro filtro;
        bool mayusculas;
        const char* antes;     // text the program set
        int cursor;
        const char* pegado;
        const char* despues;
    };
    const Caso casos[] = {
        {"letras", FiltrarLetras, true, "", 0, "ab1'%", "AB"},
        {"letras en medio", FiltrarLetras, true, "JUAN", 2, "x9 y", "JUX YAN"},
        {"numeros", FiltrarNumeros, false, "12", 2, " 3-4.5", "12345"},
        {"comillas", FiltrarComillas, true, "", 0, "o'brien \"x\"", "OBRIEN X"},
        {"todo rechazado", FiltrarNumeros, false, "7", 1, "abc", "7"},
    };
    QClipboard* portapapeles = QApplication::clipboard();
    for (const auto& c : casos) {
        for (bool porMenu : {false, true}) {
            SCOPED_TRACE(std::string(c.nombre) + (porMenu ? " (pegar)" : " (insertar)"));
            QLineEdit caja;
            QString cambio;
            QObject::connect(&caja, &QLineEdit::textChanged, [&] { cambio = caja.text(); });
            InstalarFiltro(&caja, c.filtro, c.mayusculas);
            caja.setText(QString::fromUtf8(c.antes));
            caja.setCursorPosition(c.cursor);
            if (porMenu) {
                portapapeles->setText(QString::fromUtf8(c.pegado));
                caja.paste();
            } else {
                caja.insert(QString::fromUtf8(c.pegado));
            }
            EXPECT_EQ(caja.text(), QString::fromUtf8(c.despues));
            EXPECT_EQ(cambio, caja.text());  // whoever listens reads the clean text
        }
    }
}

TEST(Filtros, ElTextoPuestoPorElProgramaNoSeToca) {
    QLineEdit caja;
    InstalarFiltro(&caja, FiltrarTexto, true);
    caja.setText(QStringLiteral("CPU X (2.00 GHz)"));
    caja.end(false);
    QTest::keyClicks(&caja, "a");
    EXPECT_EQ(caja.text(), QStringLiteral("CPU X (2.00 GHz)A"));
}

// Enter and Esc pass every filter: the window's focus-moving and closing keys see them.
TEST(Filtros, EnterYEscPasanElFiltro) {
    QLineEdit caja;
    int vistas = 0;
    struct Contador : QObject {
        int* n;
        explicit Contador(int* n) : n(n) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress) ++*n;
            return false;
        }
    } contador(&vistas);
    caja.installEventFilter(&contador);  // installed first: sees what the filter lets through
    InstalarFiltro(&caja, FiltrarLetras, true);
    QTest::keyClick(&caja, Qt::Key_Return);
    QTest::keyClick(&caja, Qt::Key_Escape);
    QTest::keyClick(&caja, Qt::Key_1);
    EXPECT_EQ(vistas, 2);
}

} // namespace
