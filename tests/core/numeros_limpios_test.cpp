// The 15-digit value of a figure, computed without a text, equals the value its text reads
// back as, over every magnitude the reports meet and beyond; the figure's text and the number
// a typed text starts with are what the general decimal conversions give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "core/basedatos.h"
#include "core/fechas.h"

using namespace pluva;

namespace {

double PorTexto(double a) {
    if (std::fabs(a) < 1e15 && a == std::trunc(a)) return a == 0 ? 0.0 : a;
    return NumeroATexto(a).toDouble();
}

void Igual(double a) {
    const double esperado = PorTexto(a);
    const double limpio = NumeroLimpio(a);
    EXPECT_TRUE(limpio == esperado && std::signbit(limpio) == std::signbit(esperado))
        << a << ": " << limpio << " != " << esperado;
}

} // namespace

TEST(NumerosLimpios, ComoElTextoLosLee) {
    const double casos[] = {0.0,
                            -0.0,
                            1.0 / 3,
                            -2.0 / 3,
                            0.1 + 0.2,
                            4.5 * 3.1,
                            12.345678901234567,
                            99999999999999.95,
                            999999999999999.9,
                            1e15 + 0.5,
                            1.5e20,
                            -7.25e18,
                            1e-5 / 3,
                            1e-300 / 7,
                            5e-324,
                            2.2250738585072014e-308,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (double a : casos) Igual(a);
    // Quotients and products like the reports' averages and months of stock.
    std::mt19937_64 azar(20261215);
    std::uniform_int_distribution<int> entero(0, 100000);
    std::uniform_int_distribution<int> exponente(-30, 30);
    std::uniform_real_distribution<double> mantisa(-10, 10);
    for (int i = 0; i < 20000; ++i) {
        Igual((entero(azar) + entero(azar) + entero(azar)) / double(1 + entero(azar) % 3));
        Igual(entero(azar) / double(1 + entero(azar)) * 10);
        Igual(mantisa(azar) * std::pow(10.0, exponente(azar)));
    }
}

namespace {

// The text of a figure by the rule itself: rounded to 15 significant digits by the general
// decimal conversion, trailing zeros chopped.
QString PorRegla(double valor) {
    if (!std::isfinite(valor) || valor == 0) return QStringLiteral("0");
    const int magnitud = static_cast<int>(std::floor(std::log10(std::fabs(valor))));
    QString texto = QString::number(valor, 'f', std::clamp(14 - magnitud, 0, 340));
    if (texto.contains(QLatin1Char('.'))) {
        while (texto.endsWith(QLatin1Char('0'))) texto.chop(1);
        if (texto.endsWith(QLatin1Char('.'))) texto.chop(1);
    }
    return texto == QLatin1String("-0") ? QStringLiteral("0") : texto;
}

} // namespace

// The figures' text takes a short road for most values: it must write what the rule writes,
// near the powers of ten (where the magnitude is read one off), at halves, at the ends of
// the range and for the products and quotients the ledgers and reports make.
TEST(NumerosLimpios, ElTextoCortoEsElDeLaRegla) {
    std::vector<double> casos = {0.1 * 3, 2.5, -1.25, 1234567.891, 1.0 / 3, 100.10, 0.000001, 0.125, 0.5e-14, 1e15 + 0.5,
                                 99999999999999.95, 999999999999999.9, 4e15, 9007199254740993.0, 1e-290, 1.5e-300,
                                 5e-324, 2.2250738585072014e-308, std::numeric_limits<double>::max(), 1e22, 1e23};
    for (int k = -30; k <= 22; ++k) {
        double p = std::pow(10.0, k);
        for (int paso = 0; paso < 40; ++paso) {
            casos.push_back(p);
            casos.push_back(-p);
            p = std::nextafter(p, 0.0);
        }
        p = std::pow(10.0, k);
        for (int paso = 0; paso < 40; ++paso) casos.push_back(p = std::nextafter(p, HUGE_VAL));
        casos.push_back(std::pow(10.0, k) * (1 - 1e-15));
        casos.push_back(std::pow(10.0, k) * (1 - 1e-14));
    }
    std::mt19937_64 azar(20261215);
    std::uniform_int_distribution<int> entero(0, 100000);
    std::uniform_int_distribution<int> centavos(0, 99999);
    std::uniform_int_distribution<int> exponente(-40, 25);
    std::uniform_real_distribution<double> mantisa(-10, 10);
    std::uniform_int_distribution<unsigned long long> bits;
    for (int i = 0; i < 40000; ++i) {
        casos.push_back((entero(azar) - 50000) * (centavos(azar) / 100.0));   // a balance valued at a cost
        casos.push_back(entero(azar) / double(1 + entero(azar)) * 10);
        casos.push_back(mantisa(azar) * std::pow(10.0, exponente(azar)));
        const unsigned long long b = bits(azar);
        double cualquiera;
        std::memcpy(&cualquiera, &b, sizeof cualquiera);
        casos.push_back(cualquiera);
    }
    int distintos = 0;
    for (const double v : casos)
        if (NumeroATexto(v) != PorRegla(v) && ++distintos <= 10) ADD_FAILURE() << v << ": " << NumeroATexto(v).toStdString() << " != " << PorRegla(v).toStdString();
    EXPECT_EQ(distintos, 0);
}

// Val reads the number a text starts with as the C conversion reads those characters.
TEST(NumerosLimpios, ValLeeComoLaConversionGeneral) {
    std::vector<QString> casos = {"5.", ".5", "-.5", "+7", "+-7", "-", "-0", "0000.1000", "  \t12.50 Bs", "1e5", "12,5",
                                  "٣", "99999999999999999999999999", "0.1000000000000000055511151231257827",
                                  QString(400, QLatin1Char('9')), QStringLiteral("0.") + QString(400, QLatin1Char('0')) + "1"};
    std::mt19937_64 azar(7);
    const QString letras = QStringLiteral("0123456789.-+ x");
    std::uniform_int_distribution<int> largo(0, 24), letra(0, static_cast<int>(letras.size()) - 1);
    for (int i = 0; i < 20000; ++i) {
        QString t;
        for (int n = largo(azar); n > 0; --n) t += letras[letra(azar)];
        casos.push_back(t);
    }
    for (const QString& t : casos) {
        // The characters Val takes, read by the general conversion.
        int i = 0;
        while (i < t.size() && (t[i] == QLatin1Char(' ') || t[i] == QLatin1Char('\t'))) ++i;
        QString numero;
        if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) numero += t[i++];
        bool punto = false, digitos = false;
        for (; i < t.size(); ++i) {
            if (t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) {
                numero += t[i];
                digitos = true;
            } else if (t[i] == QLatin1Char('.') && !punto) {
                numero += t[i];
                punto = true;
            } else {
                break;
            }
        }
        bool ok = false;
        const double general = numero.toDouble(&ok);
        const double esperado = digitos && ok ? general : 0.0;
        const double v = Val(t);
        EXPECT_TRUE(v == esperado && std::signbit(v) == std::signbit(esperado)) << t.toStdString() << ": " << v << " != " << esperado;
    }
}
