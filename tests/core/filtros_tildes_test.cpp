// Accented letters in the key filters: the filters that keep capitals keep an accented
// vowel as its plain capital instead of losing the letter; Ñ stays Ñ.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "core/filtros.h"

using namespace pluva;

namespace {

using Filtro = void (*)(int&);

// Types each character of `texto` as the keyboard gives it (accented letters come as text).
void Teclear(QWidget* control, const QString& texto) {
    for (const QChar c : texto) {
        QKeyEvent presion(QEvent::KeyPress, c.isLetter() && c.unicode() < 128 ? Qt::Key_A + (c.toUpper().unicode() - 'A') : 0,
                          Qt::NoModifier, QString(c));
        QApplication::sendEvent(control, &presion);
    }
}

TEST(FiltrosTildes, LasVocalesConTildeQuedanComoSuMayusculaSimple) {
    const Filtro conMayusculas[] = {FiltrarLetras, FiltrarAlfanumerico, FiltrarTexto,
                                    FiltrarTextoSinComa, FiltrarCodigo, FiltrarLote};
    // Á É Í Ó Ú, À È Ì Ò Ù, Â Ê Î Ô Û, Ä Ë Ï Ö Ü, Ã Õ
    const std::pair<int, char> vocales[] = {{193, 'A'}, {201, 'E'}, {205, 'I'}, {211, 'O'}, {218, 'U'},
                                            {192, 'A'}, {200, 'E'}, {204, 'I'}, {210, 'O'}, {217, 'U'},
                                            {194, 'A'}, {202, 'E'}, {206, 'I'}, {212, 'O'}, {219, 'U'},
                                            {196, 'A'}, {203, 'E'}, {207, 'I'}, {214, 'O'}, {220, 'U'},
                                            {195, 'A'}, {213, 'O'}};
    for (const Filtro f : conMayusculas) {
        for (const auto& [dada, esperada] : vocales) {
            int k = dada;
            f(k);
            EXPECT_EQ(k, esperada) << dada;
        }
        int enie = 209;  // Ñ stays
        f(enie);
        EXPECT_EQ(enie, 209);
        for (const int otra : {233, 252, 199, 215, 180}) {  // é ü (lower case), Ç, ×, ´: dropped
            int k = otra;
            f(k);
            EXPECT_EQ(k, 0) << otra;
        }
    }
    // The filters without capitals are unchanged: numbers, decimals, phones and mail drop É.
    for (const Filtro f : {FiltrarNumeros, FiltrarDecimal, FiltrarTelefono, FiltrarCorreo}) {
        int k = 201;
        f(k);
        EXPECT_EQ(k, 0);
    }
}

TEST(FiltrosTildes, AlTeclearEnUnaCajaSeGuardaLaLetraSinTilde) {
    struct Caso {
        Filtro filtro;
        const char* tecleado;
        const char* queda;
    };
    const Caso casos[] = {
        {FiltrarLetras, "JOSÉ", "JOSE"},
        {FiltrarLetras, "josé maría", "JOSE MARIA"},
        {FiltrarLetras, "peña müller", "PEÑA MULLER"},
        {FiltrarTexto, "gasa estéril 10 × 10", "GASA ESTERIL 10  10"},
        {FiltrarAlfanumerico, "Ángel1", "ANGEL1"},
    };
    for (const Caso& c : casos) {
        QLineEdit caja;
        InstalarFiltro(&caja, c.filtro, true);
        Teclear(&caja, QString::fromUtf8(c.tecleado));
        EXPECT_EQ(caja.text(), QString::fromUtf8(c.queda)) << c.tecleado;
    }
}

} // namespace
