// The 15-digit value of a figure, computed without a text, equals the value its text reads
// back as, over every magnitude the reports meet and beyond.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "core/basedatos.h"
#include "core/basedatos.h"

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
