/*
 * Tests of the date and number helpers: elapsed time split into years, months and days using each
 * month's real length, the different February rules for a lot's last day and for query dates, date
 * sums that carry overflow into the next month, conversions between day-first text, ISO and
 * month-first query text, reading the number at the start of a text, money formats, and the
 * hand-written ISO date reader checked against a pattern-based reference.
 */
#include <gtest/gtest.h>
#include <QRegularExpression>

#include "core/contexto.h"
#include "core/fechas.h"
#include "platform/selector_fecha.h"

using namespace pluva;

namespace {
// Day-first text goes through the program's own parser, so an impossible date such as "31/02/2026"
// gives an invalid QDate.
QDate F(const char* t) { return TextoAFecha(QString::fromLatin1(t)); }
}

TEST(Fechas, TiempoTranscurridoCuentaLosMesesConSuLargoReal) {
    struct Caso { const char* desde; const char* hasta; const char* esperado; };
    // Worked case 20/11/2024 → 05/02/2026: days 5 − 20 borrow November's 30 to give 15; months 2 −
    // 11 − 1 = −10 borrow a year to give 2; years 2026 − 2024 − 1 = 1.
    const Caso casos[] = {
        {"15/02/2011", "10/03/2011", "0a. 0m. 23d."},   // February of a common year: 28 days
        {"15/02/2012", "10/03/2012", "0a. 0m. 24d."},   // leap year: 29
        {"31/01/2026", "01/03/2026", "0a. 1m. 1d."},    // borrow from a 31-day month
        {"10/05/2020", "10/05/2020", "0a. 0m. 0d."},
        {"10/05/2020", "15/05/2026", "6a. 0m. 5d."},
        {"20/11/2024", "05/02/2026", "1a. 2m. 15d."},   // borrow across the year's end (November: 30)
        {"05/11/2024", "20/02/2026", "1a. 3m. 15d."},   // month wraps without borrow
        {"01/01/2000", "31/12/2000", "0a. 11m. 30d."},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(CalcularTiempoTranscurrido(F(c.desde), F(c.hasta)), QString::fromLatin1(c.esperado))
            << c.desde << " → " << c.hasta;
    }
    // The three numbers come back with the call; nothing is left in the report slots.
    ParametrosReporte[0].clear();
    const TiempoTranscurrido t = MedirTiempoTranscurrido(F("20/11/2024"), F("05/02/2026"));
    EXPECT_EQ(t.anios, 1);
    EXPECT_EQ(t.meses, 2);
    EXPECT_EQ(t.dias, 15);
    EXPECT_TRUE(ParametrosReporte[0].isEmpty());
}

TEST(Fechas, TresReglasDeFebreroSeMantienenAparte) {
    // The last day of the month picked for a lot is always the 28th of February …
    SelectorFecha dtp;
    dtp.FijarValor("10/02/2024");
    // Even in leap year 2024, February's last day for a lot comes back as the 28th.
    AjustarUltimoDiaMes(&dtp);
    EXPECT_EQ(dtp.Valor(), "28/02/2024");
    const std::pair<const char*, const char*> meses[] = {
        {"03/04/2026", "30/04/2026"}, {"01/12/2026", "31/12/2026"}, {"28/02/2025", "28/02/2025"}};
    for (const auto& [dado, esperado] : meses) {
        dtp.FijarValor(dado);
        AjustarUltimoDiaMes(&dtp);
        EXPECT_EQ(dtp.Valor(), esperado);
    }
    // … while the month's last day for queries knows leap years.
    EXPECT_EQ(ObtenerUltimoDiaMesSql("10/02/2024"), "02/29/2024");
    EXPECT_EQ(ObtenerUltimoDiaMesSql("10/02/2026"), "02/28/2026");
    EXPECT_EQ(ObtenerUltimoDiaMesSql("03/09/2026"), "09/30/2026");
    EXPECT_EQ(ObtenerPrimerDiaMesSql("23/09/2026"), "09/01/2026");
}

TEST(Fechas, SumarFechaArrastraElDesborde) {
    struct Caso { const char* fecha; int a, m, d; const char* esperado; };
    // Overflow carries forward: 31/01/2026 plus one month is 31 February, 3 days past the 28th, so
    // 03/03/2026; in 2024 it is 2 days past the 29th, so 02/03/2024.
    const Caso casos[] = {
        {"31/01/2026", 0, 1, 0, "03/03/2026"}, {"31/01/2024", 0, 1, 0, "02/03/2024"},
        {"31/08/2026", 0, 1, 0, "01/10/2026"}, {"15/11/2026", 0, 3, 0, "15/02/2027"},
        {"29/02/2024", 1, 0, 0, "01/03/2025"}, {"01/03/2026", 0, 0, -1, "28/02/2026"},
        {"15/01/2026", 0, -2, 0, "15/11/2025"},
    };
    for (const auto& c : casos) EXPECT_EQ(FechaATexto(SumarFecha(F(c.fecha), c.a, c.m, c.d)), c.esperado) << c.fecha;
}

TEST(Fechas, ConversionesEntreTextoIsoYSql) {
    EXPECT_EQ(FormatearFechaSql("14/12/2026"), "12/14/2026");
    // Formatting swaps the first two parts, so applying it twice gives back the input.
    EXPECT_EQ(FormatearFechaSql(FormatearFechaSql("14/12/2026")), "14/12/2026");
    EXPECT_EQ(TextoAIso("05/03/2026"), "2026-03-05");
    EXPECT_EQ(IsoATexto("2026-03-05"), "05/03/2026");
    EXPECT_EQ(IsoATexto("2026-03-05 10:00:00"), "05/03/2026");
    EXPECT_FALSE(TextoAFecha("31/02/2026").isValid());
    EXPECT_EQ(TextoAIso("no es fecha"), "");
}

TEST(Numeros, ValLeeElNumeroDelComienzo) {
    // Reading stops at the first character that cannot continue the number: "1.2.3" gives 1.2,
    // "1,5" gives 1, and empty or letter-first text gives 0.
    const std::pair<const char*, double> casos[] = {
        {"12.5", 12.5}, {"  7", 7}, {"-3.25x", -3.25}, {"", 0}, {"abc", 0}, {"1.2.3", 1.2}, {".5", 0.5}, {"1,5", 1},
    };
    for (const auto& [texto, valor] : casos) EXPECT_DOUBLE_EQ(Val(texto), valor) << texto;
}

TEST(Numeros, FormatosDeDineroYProducto) {
    EXPECT_EQ(FormatoDecimal(0), "0.00");
    EXPECT_EQ(FormatoDecimal(2.675), "2.68");
    // A tiny negative rounds to zero and is shown without a minus sign.
    EXPECT_EQ(FormatoDecimal(-0.001), "0.00");
    EXPECT_EQ(FormatoMiles(1234567.5), "1,234,567.50");
    EXPECT_EQ(FormatoMiles(999), "999.00");
    EXPECT_EQ(FormatoMiles(-1000), "-1,000.00");
    EXPECT_EQ(MultiplicarFormato("3", "0.1"), "0.30");
    EXPECT_EQ(MultiplicarFormato("abc", "5"), "0.00");
    // 12 × 1.255 = 15.06.
    EXPECT_EQ(MultiplicarFormato("12", "1.255"), "15.06");
}

// The shown date is read by hand for speed; it must answer as the pattern it replaces
// ("^\d{4}-\d{2}-\d{2}([ T][0-9:.]*)?$", then a valid calendar date) for every text.
TEST(Fechas, FechaMostradaLeeLaFechaIsoComoElPatron) {
    const QRegularExpression patron(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T][0-9:.]*)?$"));
    // The reference returns text unchanged when the pattern fails or the date is impossible.
    // Because $ also matches before one final newline, "2026-12-14\n" matches but "2026-12-14\n\n"
    // does not.
    const auto referencia = [&patron](const QString& t) {
        if (!patron.match(t).hasMatch()) return t;
        const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : t;
    };
    const QStringList casos = {
        "2026-12-14", "2026-12-14 10:30:00", "2026-12-14T10:30:00.125", "2026-12-14 ", "2026-12-14T",
        "2026-12-14\n", "2026-12-14 10:30\n", "2026-12-14\n\n", "2026-12-14\r", "2026-12-14 10h", "2026-12-14x",
        "0001-01-01", "0000-01-01", "2026-00-10", "2026-13-10", "2026-02-29", "2024-02-29", "2026-04-31",
        "2026-12-00", "2026/12/14", "2026-1-14", "202-12-14", "12345-12-14", "14/12/2026", "", "R-2026",
        "2026-12-1", "9999-12-31", "2026-12-14 12:00 x", QString::fromUtf8("２０２６-12-14"),
        QString::fromUtf8("2026-12-١٤"), "20261214", "2026--12-14", " 2026-12-14", "1980-03-05",
    };
    for (const QString& c : casos) EXPECT_EQ(FechaMostrada(c), referencia(c)) << c.toStdString();
    // Times with minutes only still fit the pattern's optional part after a space.
    EXPECT_EQ(FechaMostrada("2026-12-14 08:00"), "14/12/2026");
}
