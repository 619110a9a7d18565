// Text widths for the workbook's columns: the width of a text measured through the font's
// kept pair advances equals the width of the whole text shaped at once, for every style a
// report uses, on texts chosen to meet the font's kerning (capitals, digits, punctuation,
// spaces at either end, Spanish letters), and on texts outside the plain Latin set.
#include <QString>
#include <gtest/gtest.h>

#include <random>

#include "platform/libro.h"
#include "platform/libro_pintor.h"

namespace pluva::prueba {
namespace {

std::vector<EstiloCelda> Estilos() {
    std::vector<EstiloCelda> r;
    for (const double tamano : {10.0, 8.0, 12.0, 14.0, 9.5})
        for (const bool negrita : {false, true}) {
            EstiloCelda e;
            e.tamano = tamano;
            e.negrita = negrita;
            r.push_back(e);
        }
    EstiloCelda sinTamano;
    sinTamano.tamano = 0;
    r.push_back(sinTamano);
    return r;
}

// Random texts over `alfabeto`, one to `largo` characters.
QStringList Textos(const QString& alfabeto, int cuantos, int largo, unsigned semilla) {
    std::mt19937 azar(semilla);
    std::uniform_int_distribution<int> letra(0, static_cast<int>(alfabeto.size()) - 1), n(1, largo);
    QStringList r;
    for (int i = 0; i < cuantos; ++i) {
        QString t;
        for (int k = n(azar); k > 0; --k) t += alfabeto[letra(azar)];
        r << t;
    }
    return r;
}

TEST(AnchosTexto, LaSumaDeParesEsElAnchoDelTextoEntero) {
    const QString kerning = QString::fromUtf8("AVTYWLPFKRXfrvwyk.,;:-'\"1 0479/()ÁÉÍÓÚÑáéíóúñ¿¡°ºª«»");
    QString imprimible;
    for (char16_t c = 0x20; c < 0x7F; ++c) imprimible += QChar(c);
    for (char16_t c = 0xA1; c <= 0xFF; ++c) imprimible += QChar(c);
    QStringList textos = Textos(kerning, 1500, 12, 7) + Textos(imprimible, 1500, 30, 8);
    textos << QStringLiteral(" ") << QStringLiteral("  A") << QStringLiteral("AV ") << QStringLiteral("11")
           << QStringLiteral("1111111111") << QStringLiteral("L-11017") << QStringLiteral("30/06/2027")
           << QStringLiteral("Suministro de prueba 11711") << QString::fromUtf8("Sin observación")
           << QStringLiteral("AVATAR T.Y. \"WAVY\" 'LT' P.A.") << QStringLiteral("12 Abc") << QStringLiteral(". 7A");
    for (const EstiloCelda& estilo : Estilos())
        for (const QString& t : textos) {
            const double entero = AnchoTextoLibroEntero(t, estilo);
            ASSERT_EQ(AnchoTextoLibro(t, estilo), entero)
                << t.toStdString() << " " << estilo.tamano << (estilo.negrita ? " negrita" : "");
            ASSERT_EQ(AnchoTextoLibro(t, estilo), entero) << t.toStdString();  // the kept advances read again
        }
}

TEST(AnchosTexto, TextosFueraDelLatinoSimpleSeMidenEnteros) {
    const QStringList textos = {QString::fromUtf8("a\tb"), QString::fromUtf8("e\u0301le\u0301ve"),
                                QString::fromUtf8("co\u00ADmo"), QString::fromUtf8("\u4E2D\u6587 AV"),
                                QString::fromUtf8("Ω ≤ 5 — ok"), QString::fromUtf8("\U0001F600 A"),
                                QString::fromUtf8("a\u00A0b"), QString(300, QLatin1Char('W')), QString()};
    for (const EstiloCelda& estilo : Estilos())
        for (const QString& t : textos) EXPECT_EQ(AnchoTextoLibro(t, estilo), AnchoTextoLibroEntero(t, estilo)) << t.toStdString();
}

} // namespace
} // namespace pluva::prueba
