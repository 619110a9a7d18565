
/*
 * Tests the indicator colour bands and the counts behind the balance, expiry and supply alerts.
 * The pure band functions are checked against tables of cases. The other tests fill quarterly
 * orders, supplies, lots and ledger rows. They then read both the returned colour and the text
 * figures that the Indicar functions leave in the global ValoresIndicador. MesesMinimo and
 * MesesMaximo are globals read by the supply-level functions, so each test sets them before
 * calling.
 */
#include "core/ayudas.h"
#include "core/contexto.h"
#include "domain/costos.h"
#include "domain/indicadores.h"
#include "dominio_prueba.h"

namespace pluva::prueba {
namespace {

class Indicadores : public DominioPrueba {
protected:
    // A quarterly-order line with the three months of source S (P and V zero).
    void Cpt(int cptId, int selId, int m1, int m2, int m3, const QString& med = "0") {
        // med is bound as a string, so tests can pass forms such as 00 and 0.0.
        Db().Ejecutar("INSERT INTO TblCPT (CPTId, SelId, CPTCS1, CPTCS2, CPTCS3, CPTCP1, CPTCP2, CPTCP3, "
                      "CPTCV1, CPTCV2, CPTCV3, CPTMED) VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, ?)",
                      {cptId, selId, m1, m2, m3, med});
    }
};

TEST(BandasIndicadores, SaldoFuente) {
    struct Caso { int saldo; ColorVB color; } casos[] = {
        {-1, ColorRojo}, {0, ColorNaranja}, {9, ColorNaranja}, {10, ColorBlanco}};
    for (const auto& c : casos) EXPECT_EQ(ColorSaldoFuente(c.saldo), c.color) << c.saldo;
}

TEST(BandasIndicadores, CostoReferencial) {
    struct Caso { double pct; ColorVB color; } casos[] = {
        {-5, ColorBlanco}, {0, ColorBlanco}, {0.01, ColorAmarilloClaro}, {15, ColorAmarilloClaro},
        {15.01, ColorNaranja}, {30, ColorNaranja}, {30.01, ColorRojo}};
    for (const auto& c : casos) EXPECT_EQ(ColorCostoReferencial(c.pct), c.color) << c.pct;
}

TEST(BandasIndicadores, NivelAbastecimiento) {
    // average 10, maximum 4.5 months (45), minimum 1.5 months (15)
    struct Caso { int saldo, promedio; ColorVB color; QString porcentaje; } casos[] = {
        {46, 10, ColorAmarilloClaro, "2.22"}, {45, 10, ColorBlanco, "antes"}, {15, 10, ColorBlanco, "antes"},
        {14, 10, ColorNaranja, "-6.67"},      {0, 10, ColorRojo, "antes"},    {-3, 10, ColorRojo, "antes"},
        {5, 0, ColorBlanco, "antes"},         {0, 0, ColorRojo, "Sin consumo, sin saldo."},
    };
    // Above the maximum, the percentage is saldo x 100 / 45 - 100, so 46 gives 2.22. Below the
    // minimum it is measured against 15, so 14 gives -6.67. The limits themselves are white and
    // leave the text untouched.
    for (const auto& c : casos) {
        QString p = "antes";
        EXPECT_EQ(ColorNivelAbastecimiento(c.saldo, c.promedio, 4.5, 1.5, &p), c.color) << c.saldo << "/" << c.promedio;
        // A zero or negative balance is red and writes no percentage. Only zero consumption with
        // zero balance writes its message.
        EXPECT_EQ(p, c.porcentaje) << c.saldo << "/" << c.promedio;
    }
}

TEST_F(Indicadores, ConsumoPromedioYNivelEnLaCaja) {
    // With no orders, the average is 0.
    EXPECT_EQ(CalcularConsumoPromedio(Db(), 1), 0);
    Cpt(1, 1, 100, 100, 100);   // the oldest of five: left out
    Cpt(2, 1, 10, 0, 20);
    Cpt(3, 1, 0, 0, 0);
    Cpt(4, 1, 5, 5, 5);
    Cpt(5, 1, 0, 11, 0);
    EXPECT_EQ(CalcularConsumoPromedio(Db(), 1), 9);  // 56 over the 6 months above 0
    MesesMaximo = "4.5";
    MesesMinimo = "1.5";
    // The maximum uses the integer average: 4.5 x 9 = 40.5, and 600 is above it.
    EXPECT_EQ(IndicarNivelAbastecimiento(Db(), 1, 600), ColorAmarilloClaro);
    EXPECT_EQ(ValoresIndicador.ConsumoPromedio, "9");
    EXPECT_EQ(ValoresIndicador.PorcentajeNivel, "1381.48");   // 600 x 100 / 40.5 - 100
    EXPECT_EQ(IndicarNivelAbastecimiento(Db(), 2, 0), ColorRojo);   // no consumption
    EXPECT_EQ(ValoresIndicador.ConsumoPromedio, "9");               // kept
    EXPECT_EQ(ValoresIndicador.PorcentajeNivel, "Sin consumo, sin saldo.");
}

TEST_F(Indicadores, CostoReferencialDelListadoOficial) {
    InsertarSuministro(Db(), 1, 1, "M1");
    InsertarSuministro(Db(), 2, 4, "OM1");
    InsertarSuministro(Db(), 3, 1, "M9");
    Db().Ejecutar("INSERT INTO TblMedicamentos (MedCod, MedCos) VALUES ('M1', '10')");
    // Only supply 1's code M1 has a row in TblMedicamentos; the others give an empty string.
    EXPECT_EQ(ObtenerCostoReferencial(Db(), 1), "10");
    EXPECT_EQ(ObtenerCostoReferencial(Db(), 2), "");
    EXPECT_EQ(ObtenerCostoReferencial(Db(), 3), "");
    // 12.50 against 10 is 25 percent over, which falls in the orange band. Both figures are
    // written with two decimals.
    EXPECT_EQ(IndicarCostoReferencial(Db(), 1, "12.50", "Unitario"), ColorNaranja);
    EXPECT_EQ(ValoresIndicador.PorcentajeUnitario, "25.00");
    EXPECT_EQ(ValoresIndicador.CostoReferencial, "10.00");
    // The reset shows that the failing calls below write nothing.
    ValoresIndicador = {};
    EXPECT_EQ(IndicarCostoReferencial(Db(), 2, "50", "Unitario"), -1);   // no reference: nothing set
    EXPECT_EQ(IndicarCostoReferencial(Db(), 1, "0", "Unitario"), -1);    // no positive figure
    EXPECT_EQ(ValoresIndicador.CostoReferencial, "");
}

TEST_F(Indicadores, SaldoFuenteDelSuministro) {
    Mov(1, 1, 7, 0, 0, 0, QDate(2026, 2, 1), 1);
    // Source 1 with programme 0 sums to 7, which is in the 0-to-9 orange band.
    EXPECT_EQ(IndicarSaldoFuente(Db(), 1, 1, 0), ColorNaranja);
    EXPECT_EQ(ValoresIndicador.SaldoFuente, "7");
}

TEST_F(Indicadores, AlertasDeSaldo) {
    InsertarSuministro(Db(), 1, 1, "A", "0", 1, 5);
    InsertarSuministro(Db(), 2, 1, "B", "0", 1, 5);
    InsertarSuministro(Db(), 3, 1, "C", "0", 0, 5);   // inactive
    InsertarSuministro(Db(), 4, 1, "D", "0", 1, 5);   // no rows: not counted
    // Supply 1 ends at 0 and supply 2 at 4, both under the minimum of 5. Supply 3 is also at 0 but
    // inactive.
    Mov(1, 1, 5, 0, 5, 0);
    Mov(2, 2, 4, 0, 0, 0);
    Mov(3, 3, 1, 0, 1, 0);
    EXPECT_EQ(ContarAlertaSaldo(Db(), "Cer"), 1);
    EXPECT_EQ(ContarAlertaSaldo(Db(), "Min"), 2);
}

// The bands count from today (not from the first of the month): a lot that expired earlier
// this month is expired.
TEST_F(Indicadores, AlertasDeVencimientoDesdeHoy) {
    // The bands start at the fixed date: 1a3 runs to 13/03/2028, 4a6 to 13/06/2028 and 7a1 to
    // 13/12/2028.
    reloj->Fijar(QDate(2027, 12, 14));
    struct Caso { QDate vto; const char* banda; } casos[] = {
        {QDate(2027, 11, 30), "Ven"}, {QDate(2027, 12, 1), "Ven"},  {QDate(2027, 12, 13), "Ven"},
        {QDate(2027, 12, 14), "1a3"}, {QDate(2028, 2, 29), "1a3"},  {QDate(2028, 3, 13), "1a3"},
        {QDate(2028, 3, 14), "4a6"},  {QDate(2028, 6, 13), "4a6"},  {QDate(2028, 6, 14), "7a1"},
        {QDate(2028, 12, 13), "7a1"}, {QDate(2028, 12, 14), ""},
    };
    int id = 0;
    for (const auto& c : casos) InsertarLote(Db(), ++id, "L", c.vto, "1");
    // An inactive lot with an expired date must not add to Ven.
    InsertarLote(Db(), ++id, "L", QDate(2027, 1, 31), "1", 0);   // inactive
    for (const char* banda : {"Ven", "1a3", "4a6", "7a1"}) {
        int esperado = 0;
        // The expected count for a band is the number of cases tagged with it.
        for (const auto& c : casos) esperado += QString(c.banda) == banda;
        EXPECT_EQ(ContarAlertaVencimiento(Db(), banda), esperado) << banda;
    }
}

TEST_F(Indicadores, AlertasDeAbastecimientoSinTocarLosMesesDelEstablecimiento) {
    Cpt(1, 1, 0, 0, 0, "0.5");
    Cpt(2, 1, 0, 0, 0, "1");
    Cpt(2, 2, 0, 0, 0, "5");
    Cpt(2, 3, 0, 0, 0, "3");
    MesesMinimo = "2";
    MesesMaximo = "";
    // Supply 1 has two orders, both under 2, yet Des is 1, so each supply is counted once.
    EXPECT_EQ(ContarAlertaAbastecimiento(Db(), "Des"), 1);
    EXPECT_EQ(ContarAlertaAbastecimiento(Db(), "Sob"), 1);   // empty maximum counts as 4.5
    EXPECT_EQ(MesesMinimo, "2");
    EXPECT_EQ(MesesMaximo, "");
    // Of these two adjacent revision dates, only one is counted.
    Db().Ejecutar("INSERT INTO TblDistribuciones (DisId, DisRev) VALUES (1, '2026-12-13'), (2, '2026-12-14')");
    EXPECT_EQ(ContarAlertaRevisionDistribucion(Db()), 1);
}

// The alerts read the newest order in the order's own bands: "00" (a balance nobody
// consumes) is over-supplied, "0" and "0.0" (no balance) under-supplied.
TEST_F(Indicadores, AlertasDeAbastecimientoConLasBandasDelPedido) {
    struct Caso { const char* med; bool des, sob; } casos[] = {
        {"00", false, true}, {"0", true, false}, {"0.0", true, false}, {"1.4", true, false}, {"1.5", false, false},
        {"4.5", false, false}, {"4.6", false, true}};
    int sel = 0, des = 0, sob = 0;
    for (const auto& c : casos) {
        // Each case gets its own supply under order 7, so each band value is read alone.
        Cpt(7, ++sel, 0, 0, 0, QString::fromLatin1(c.med));
        des += c.des;
        sob += c.sob;
    }
    // 1.5 and 4.5 are inclusive limits: only values strictly outside them raise an alert.
    MesesMinimo = "1.5";
    MesesMaximo = "4.5";
    EXPECT_EQ(ContarAlertaAbastecimiento(Db(), "Des"), des);
    EXPECT_EQ(ContarAlertaAbastecimiento(Db(), "Sob"), sob);
}

} // namespace
} // namespace pluva::prueba
