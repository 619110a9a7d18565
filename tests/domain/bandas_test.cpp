// The shared bands: months of stock (the quarterly order's texts "0", "0.0", "00") and a
// lot's expiry against today.
#include <gtest/gtest.h>

#include "domain/bandas.h"

namespace pluva::prueba {
namespace {

// Months of stock is the balance over the average, shown with one decimal. Three special texts
// apply: "0" when both are zero, "0.0" for no balance but some consumption, and "00" for a balance
// nobody consumes. For example, 1/8 = 0.125 gives "0.1" and 5/4 = 1.25 gives "1.3".
TEST(Bandas, MesesDeExistencia) {
    struct Caso { double saldo, promedio; const char* med; } casos[] = {
        {0, 0, "0"}, {0, 3, "0.0"}, {5, 0, "00"}, {45, 10, "4.5"}, {1, 3, "0.3"}, {1, 8, "0.1"},
        {5, 4, "1.3"}, {7, 2, "3.5"}, {-5, 10, "-0.5"}, {0.1 * 3, 0.1, "3.0"}};
    // In the case 0.1 × 3 over 0.1, the quotient is a hair above 3 in binary, yet it still prints
    // "3.0".
    for (const auto& c : casos)
        EXPECT_EQ(MesesExistencia(c.saldo, c.promedio), QString::fromLatin1(c.med)) << c.saldo << "/" << c.promedio;
}

TEST(Bandas, ExistenciaContraLosMesesDelEstablecimiento) {
    // maximum 4.5, minimum 1.5; "00" (a balance nobody consumes) is over-supplied.
    struct Caso { const char* med; BandaExistencia banda; bool des, sob; ColorVB color; } casos[] = {
        {"4.6", BandaExistencia::Sobre, false, true, ColorAmarilloClaro},
        {"4.5", BandaExistencia::Adecuado, false, false, ColorBlanco},
        {"3", BandaExistencia::Adecuado, false, false, ColorBlanco},
        {"1.5", BandaExistencia::Adecuado, false, false, ColorBlanco},
        {"1.4", BandaExistencia::Bajo, true, false, ColorNaranja},
        {"0.0", BandaExistencia::Bajo, true, false, ColorNaranja},
        {"0", BandaExistencia::Cero, true, false, ColorRojo},
        {"00", BandaExistencia::Sobre, false, true, ColorAmarilloClaro},
        {"-0.5", BandaExistencia::Bajo, true, false, ColorNaranja},
    };
    for (const auto& c : casos) {
        // Both bounds are inclusive: 4.5 and 1.5 are Adecuado, 4.6 is Sobre and 1.4 is Bajo. Only
        // the exact text "0" is Cero; "0.0" and negative values are Bajo.
        const BandaExistencia b = ClasificarExistencia(QString::fromLatin1(c.med), 4.5, 1.5);
        EXPECT_EQ(b, c.banda) << c.med;
        EXPECT_EQ(Desabastecido(b), c.des) << c.med;
        EXPECT_EQ(Sobreabastecido(b), c.sob) << c.med;
        EXPECT_EQ(ColorExistencia(b), c.color) << c.med;
    }
}

TEST(Bandas, UmbralesVaciosTomanSuValorPorDefecto) {
    // Empty or blank text takes the given default; any other text is read as the number.
    EXPECT_EQ(MesesUmbral("", kMesesMaximoDefecto), 4.5);
    EXPECT_EQ(MesesUmbral("  ", kMesesMinimoDefecto), 1.5);
    EXPECT_EQ(MesesUmbral("2", kMesesMinimoDefecto), 2);
    EXPECT_EQ(MesesUmbral("6.5", kMesesMaximoDefecto), 6.5);
}

// From today up to today plus three months, exclusive, is UnoATres; then come four to six, seven
// to twelve and beyond a year. Any day before today, and an invalid date, are Vencido.
TEST(Bandas, VencimientoDesdeHoy) {
    const QDate hoy(2027, 12, 14);
    struct Caso { QDate vence; BandaVencimiento banda; ColorVB color; } casos[] = {
        {QDate(2027, 12, 13), BandaVencimiento::Vencido, ColorRojo},
        {QDate(2027, 12, 1), BandaVencimiento::Vencido, ColorRojo},  // this month, but before today
        {QDate(), BandaVencimiento::Vencido, ColorRojo},             // unreadable
        {QDate(2027, 12, 14), BandaVencimiento::UnoATres, ColorNaranja},
        {QDate(2028, 3, 13), BandaVencimiento::UnoATres, ColorNaranja},
        {QDate(2028, 3, 14), BandaVencimiento::CuatroASeis, ColorAmarilloClaro},
        {QDate(2028, 6, 13), BandaVencimiento::CuatroASeis, ColorAmarilloClaro},
        {QDate(2028, 6, 14), BandaVencimiento::SieteADoce, ColorVerde},
        {QDate(2028, 12, 13), BandaVencimiento::SieteADoce, ColorVerde},
        {QDate(2028, 12, 14), BandaVencimiento::MasDeUnAnio, ColorBlanco},
    };
    for (const auto& c : casos) {
        const BandaVencimiento b = ClasificarVencimiento(c.vence, hoy);
        EXPECT_EQ(b, c.banda) << c.vence.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(ColorVencimiento(b), c.color) << c.vence.toString(Qt::ISODate).toStdString();
    }
}

TEST(Bandas, LosMesesSeSumanComoLasReglasDeFechas) {
    // The day carries past a short month: 30/11 + 3 months is 02/03 (01/03 in a leap year).
    const LimitesVencimiento l = LimitesDeVencimiento(QDate(2026, 11, 30));
    EXPECT_EQ(l.hoy, QDate(2026, 11, 30));
    // 30/11/2026 plus three months is 30/02/2027, whose two extra days carry to 02/03; a clamping
    // month addition would stop at 28/02 instead.
    EXPECT_EQ(l.tres, QDate(2027, 3, 2));
    EXPECT_EQ(l.seis, QDate(2027, 5, 30));
    EXPECT_EQ(l.doce, QDate(2027, 11, 30));
    // In 2028 February has 29 days, so only one day carries: 01/03/2028.
    EXPECT_EQ(LimitesDeVencimiento(QDate(2027, 11, 30)).tres, QDate(2028, 3, 1));
    // 01/03/2027 falls before the three-month limit of 02/03, so it stays in UnoATres.
    EXPECT_EQ(ClasificarVencimiento(QDate(2027, 3, 1), QDate(2026, 11, 30)), BandaVencimiento::UnoATres);
}

} // namespace
} // namespace pluva::prueba
