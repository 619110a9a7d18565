// The quarterly order's rounded figures decide most values without the 15-digit text; they
// must equal the text road everywhere: ceilings (average consumption, maximum quantity)
// and months of stock, on averages of three months, products by the maximum months,
// quotients of balances, values a hair away from whole numbers and halves, negatives,
// tiny and huge values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "core/basedatos.h"
#include "domain/bandas.h"
#include "upper_reports/cpt.h"
#include "upper_reports/numeros_interno.h"

namespace pluva::prueba {
namespace {

double TechoPorTexto(double a) { return std::ceil(NumeroLimpio(a)); }

QString MesesPorTexto(double saldo, double promedio) {
    const bool sinSaldo = EsCero(saldo);
    const bool sinConsumo = EsCero(promedio);
    if (sinSaldo && sinConsumo) return QStringLiteral("0");
    if (sinSaldo) return QStringLiteral("0.0");
    if (sinConsumo) return QStringLiteral("00");
    return QString::number(std::round(NumeroLimpio(NumeroLimpio(saldo / promedio) * 10)) / 10, 'f', 1);
}

std::vector<double> Valores() {
    std::vector<double> v = {0.0, -0.0, 1, -1, 0.5, -0.5, 2.5, 1e-20, -1e-20, 1e-300, 5e-324, 1e14, 1e15, 1e15 + 0.5,
                             123456789012.5, 0.1 + 0.2, 0.3, 4.5, 1.0 / 3, 2.0 / 3, 7.0 / 3 * 3,
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min()};
    for (int k = -50; k <= 50; ++k)
        for (double d : {0.0, 0.5}) {
            const double x = k + d;
            v.push_back(x);
            for (int u = 1; u <= 64; u *= 2) {
                v.push_back(std::nextafter(x, x + u));
                v.push_back(x + u * 1e-15 * std::max(1.0, std::fabs(x)));
                v.push_back(x - u * 1e-15 * std::max(1.0, std::fabs(x)));
                v.push_back(x + u * 1e-13);
                v.push_back(x - u * 1e-13);
            }
        }
    std::mt19937_64 azar(27);
    std::uniform_int_distribution<int> cantidad(0, 5000), exponente(-30, 15);
    std::uniform_real_distribution<double> real(-1, 1);
    for (int i = 0; i < 20000; ++i) {
        // Averages of three months and their products by the months of the levels.
        const double a = cantidad(azar), b = cantidad(azar), c = cantidad(azar);
        for (int n = 1; n <= 3; ++n) {
            v.push_back((a + b + c) / n);
            v.push_back((a + b + c) / n * 4.5);
            v.push_back((a + b + c) / n * 1.5);
            v.push_back((a + b + c) / n * 10);
        }
        v.push_back(real(azar) * std::pow(10.0, exponente(azar)));
    }
    return v;
}

TEST(CifrasCpt, LosTechosSonLosDelTexto) {
    for (const double a : Valores()) {
        const double esperado = TechoPorTexto(a), obtenido = TechoLimpio(a);
        if (std::isnan(esperado)) {
            EXPECT_TRUE(std::isnan(obtenido)) << a;
            continue;
        }
        ASSERT_EQ(std::signbit(obtenido), std::signbit(esperado)) << a;
        ASSERT_EQ(obtenido, esperado) << std::hexfloat << a;
    }
    for (const double a : {0.0, 1.0, 2.0, 5.0, 1.0e-7, 3.0})
        for (const double b : {0.0, 1.0, 4.0, 7.0})
            for (const double c : {0.0, 2.0, 10.0, -3.0}) {
                int n = 0;
                for (double x : {a, b, c})
                    if (x > 0 && !EsCero(x)) ++n;
                EXPECT_EQ(PromedioMensual(a, b, c), n == 0 ? 0 : TechoPorTexto((a + b + c) / n));
                EXPECT_EQ(CantidadMaxima(PromedioMensual(a, b, c), 4.5), TechoPorTexto(PromedioMensual(a, b, c) * 4.5));
            }
}

TEST(CifrasCpt, LosMesesDeExistenciaSonLosDelTexto) {
    const std::vector<double> valores = Valores();
    std::mt19937_64 azar(31);
    std::uniform_int_distribution<std::size_t> indice(0, valores.size() - 1);
    std::uniform_int_distribution<int> cantidad(0, 3000);
    for (int i = 0; i < 60000; ++i) {
        const double saldo = i % 3 == 0 ? valores[indice(azar)] : cantidad(azar);
        const double promedio = i % 2 == 0 ? valores[indice(azar)] : cantidad(azar);
        ASSERT_EQ(MesesExistencia(saldo, promedio), MesesPorTexto(saldo, promedio)) << std::hexfloat << saldo << " " << promedio;
    }
    // Tenths exactly at a half, a hair away from it, and a quotient of thirds.
    for (const auto& [s, p] : std::vector<std::pair<double, double>>{
             {1, 4}, {3, 4}, {5, 4}, {1, 20}, {3, 20}, {1, 3}, {2, 3}, {10, 3}, {0.25, 1}, {-0.25, 1}, {-1, 4},
             {std::nextafter(0.25, 1.0), 1}, {std::nextafter(0.25, 0.0), 1}, {1e15, 3}, {1, 1e-300}, {-0.0, 5}})
        EXPECT_EQ(MesesExistencia(s, p), MesesPorTexto(s, p)) << s << " " << p;
}

} // namespace
} // namespace pluva::prueba
