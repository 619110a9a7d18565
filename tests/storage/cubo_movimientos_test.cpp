/*
 * Tests the movement cube end to end: LeerCubo groups the ledger rows of one class under a
 * FiltroCubo into FilaCubo records, CalcularCubo pivots those records by a DisenoCubo into a
 * VistaCubo of captions, data, subtotals and totals, and FormatoMedidaCubo, MostrarCuboEnGrilla
 * and ExportarCubo turn that view into text, a grid and a workbook. CalcularCubo takes the records
 * that LeerCubo returns, and the renderers take the view that CalcularCubo returns. The Cubo
 * fixture holds a small ledger whose sums are worked out by hand. CuboRaro holds an awkward ledger
 * and checks the code against plain recomputations, record by record and cell by cell.
 */
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <map>
#include <tuple>

#include "almacen_prueba.h"
#include "core/basedatos.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "reports/lector_xlsx.h"
#include "storage/cubo_movimientos.h"
#include "core/fechas.h"
#include "support/generador.h"

namespace pluva::prueba {
namespace {

// Ledger whose class-3 rows of source 1 add up to 46 units and 127.00 in cost: 10×2.5 + 5×2.5 +
// 4×3 + 7×2.5 + 20×3.
class Cubo : public AlmacenPrueba {
protected:
    void SetUp() override {
        AlmacenPrueba::SetUp();
        // Lot 1, the lot that every movement written by Mov refers to.
        InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "2.5");
        // Outputs of supply 1 in two years, two costs in one month; supply 2 in source 2,
        // programme 3; an entry (another class); an inactive supply.
        Mov(1, 3, QDate(2025, 2, 10), "2.5", 10);
        // Same supply, month and cost as the row above, so the two fold into one record of 15
        // units and 37.5 in cost.
        Mov(1, 3, QDate(2025, 2, 20), "2.5", 5);
        // Same month at another cost, so it becomes a separate record.
        Mov(1, 3, QDate(2025, 2, 21), "3", 4);
        Mov(1, 3, QDate(2025, 11, 2), "2.5", 7);
        Mov(1, 3, QDate(2026, 5, 2), "3", 20);
        // Source 2, programme 3: outside the source-1 filter, and the only row the source-2
        // filters find.
        Mov(2, 3, QDate(2026, 5, 3), "1", 6, 2, 3);
        // An entry of 100 units; it must stay out of every output sum.
        Mov(1, 1, QDate(2026, 5, 4), "3", 100);
        // Supply 9 is the inactive one, so LeerCubo must leave out its 50 units below.
        InsertarSuministro(Db(), 9, 1, "M009", "0", 0);
        Mov(9, 3, QDate(2026, 5, 4), "3", 50);
    }
    // Writes one movement with the next free MovId (MAX + 1, or 1 on an empty table); it defaults
    // to source 1 with no programme.
    void Mov(int selId, int clase, const QDate& fecha, const QString& costo, int cantidad, int finId = 1, int prgId = 0) {
        MovimientoPrueba m;
        m.movId = Db().Escalar("SELECT COALESCE(MAX(MovId), 0) + 1 FROM TblMovimiento").toInt();
        m.selId = selId;
        m.lotId = 1;
        (clase == 1 ? m.ent : clase == 2 ? m.pos : clase == 3 ? m.sal : m.neg) = cantidad;
        m.fecha = fecha;
        m.costo = costo;
        m.finId = finId;
        m.prgId = prgId;
        InsertarMovimiento(Db(), m);
    }
    // The grand total cell of a view (last row, last column of the measure).
    static const VistaCubo::Celda& Total(const VistaCubo& v, int desdeElFinal = 1) {
        // With two measures, desdeElFinal 2 picks the quantity of the grand total row and 1 picks
        // its cost total.
        return v.celdas.back()[v.Columnas() - desdeElFinal];
    }
};

// Four records come from the five source-1 outputs: Feb 2025 at 2.5 (15), Feb 2025 at 3 (4), Nov
// 2025 (7) and May 2026 (20); the inactive supply and the entry stay out.
TEST_F(Cubo, ElOrigenAgrupaLaClaseDeLaFuenteSinFechaYSinInactivos) {
    FiltroCubo f;
    f.finId = 1;
    f.clase = 3;
    const std::vector<FilaCubo> filas = LeerCubo(Db(), f);
    ASSERT_EQ(filas.size(), 4u);
    EXPECT_EQ(filas[0].suministro, "SUMINISTRO M001, TAB, 500 MG");
    EXPECT_EQ(filas[0].anio, 2025);
    EXPECT_EQ(filas[0].trimestre, 1);
    EXPECT_EQ(filas[0].mes, 2);
    EXPECT_EQ(filas[0].costo, "2.5");
    EXPECT_EQ(filas[0].cantidad, 15);
    EXPECT_DOUBLE_EQ(filas[0].total, 37.5);
    EXPECT_EQ(filas[1].costo, "3");
    EXPECT_EQ(filas[3].anio, 2026);
    // Source 2 also filters by programme: programme 3 finds supply 2's row, and programme 4 finds
    // nothing.
    f.finId = 2;
    f.prgId = 3;
    ASSERT_EQ(LeerCubo(Db(), f).size(), 1u);
    f.prgId = 4;
    EXPECT_TRUE(LeerCubo(Db(), f).empty());
    // With the filter cleared and set to class 1, only the 100-unit entry of source 1 remains.
    f = {};
    f.finId = 1;
    f.clase = 1;
    f.mvsId = 77;  // class 1 never takes a type condition
    ASSERT_EQ(LeerCubo(Db(), f).size(), 1u);
    EXPECT_EQ(LeerCubo(Db(), f)[0].cantidad, 100);
}

// Whatever fields the axes take, the grand total must stay what the ledger holds.
TEST_F(Cubo, CadaDisenoSumaLoMismoQueElLibro) {
    FiltroCubo f;
    f.finId = 1;
    f.clase = 3;
    const std::vector<FilaCubo> filas = LeerCubo(Db(), f);
    // The ledger's own sum of source-1 outputs of active supplies, a cross-check of the hand
    // figure 46.
    const double cantidad =
        Db().Escalar("SELECT SUM(a.MovSal) FROM TblMovimiento a JOIN TblSeleccion b ON a.SelId = b.SelId "
                     "WHERE a.FinId = 1 AND b.SelAct = 1")
            .toDouble();
    ASSERT_EQ(cantidad, 46);
    // The designs cover both axes filled, one axis empty and both empty, including all five fields
    // on one axis in a shuffled order.
    const std::vector<std::pair<std::vector<CampoCubo>, std::vector<CampoCubo>>> disenos = {
        {{CampoCubo::Suministros}, {CampoCubo::Anio, CampoCubo::Trimestre}},
        {{CampoCubo::Anio, CampoCubo::Mes}, {CampoCubo::Costo}},
        {{}, {CampoCubo::Suministros, CampoCubo::Anio, CampoCubo::Trimestre, CampoCubo::Mes, CampoCubo::Costo}},
        {{CampoCubo::Costo, CampoCubo::Trimestre, CampoCubo::Suministros, CampoCubo::Mes, CampoCubo::Anio}, {}},
        {{}, {}},
    };
    for (const auto& [enFilas, enColumnas] : disenos) {
        DisenoCubo d;
        d.filas = enFilas;
        d.columnas = enColumnas;
        const VistaCubo v = CalcularCubo(filas, d);
        // The quantity sits in the last-but-one column and the cost total in the last; the
        // quantity is written without decimals and the cost with two.
        EXPECT_EQ(Total(v, 2).valor, 46);
        EXPECT_DOUBLE_EQ(Total(v, 1).valor, 10 * 2.5 + 5 * 2.5 + 4 * 3 + 7 * 2.5 + 20 * 3);
        EXPECT_EQ(Total(v, 2).texto, "46");
        EXPECT_EQ(Total(v, 1).texto, "127.00");
        // The data cells add up to the total too.
        double suma = 0;
        // Only the quantity cells of the data area are summed, and the sum is required to match
        // only when both axes carry fields.
        for (int r = v.filasFijas; r < v.Filas(); ++r)
            for (int c = v.columnasFijas; c < v.Columnas(); ++c)
                if (v.celdas[r][c].tipo == VistaCubo::Tipo::Dato && v.celdas[r][c].medida == 0)
                    suma += v.celdas[r][c].valor;
        if (!enFilas.empty() && !enColumnas.empty()) {
            EXPECT_EQ(suma, 46);
        }
    }
}

// The default design puts supplies in rows and year then quarter in columns, so the fixed rows are
// the two column levels plus the row naming the measures.
TEST_F(Cubo, ElDisenoInicialMuestraAniosTrimestresYTotales) {
    FiltroCubo f;
    f.finId = 1;
    f.clase = 3;
    const VistaCubo v = CalcularCubo(LeerCubo(Db(), f), DisenoCubo{});
    ASSERT_EQ(v.filasFijas, 3);
    ASSERT_EQ(v.columnasFijas, 1);
    // Columns: 2025 1er., 2025 4to., "2025 Total", 2026 2do., "2026 Total", "Total", two measures each.
    ASSERT_EQ(v.Columnas(), 1 + 6 * 2);
    EXPECT_EQ(v.celdas[0][1].texto, "2025");
    EXPECT_EQ(v.celdas[1][1].texto, "1er.");
    EXPECT_EQ(v.celdas[1][3].texto, "4to.");
    EXPECT_EQ(v.celdas[0][5].texto, "2025 Total");
    EXPECT_EQ(v.celdas[0][7].texto, "2026");
    EXPECT_EQ(v.celdas[1][7].texto, "2do.");
    EXPECT_EQ(v.celdas[0][11].texto, "Total");
    EXPECT_EQ(v.celdas[2][1].texto, "Cantidad ");
    EXPECT_EQ(v.celdas[2][2].texto, "C./Total ");
    EXPECT_EQ(v.celdas[2][0].texto, "Suministros");
    ASSERT_EQ(v.Filas(), 3 + 2);  // one supply and the total
    EXPECT_EQ(v.celdas[3][0].texto, "SUMINISTRO M001, TAB, 500 MG");
    EXPECT_EQ(v.celdas[3][1].texto, "19");    // 2025, 1er.
    // 37.5 + 4 × 3 = 49.50, written with two decimals.
    EXPECT_EQ(v.celdas[3][2].texto, "49.50");
    // 26 is the 19 units of the first quarter plus the 7 of November.
    EXPECT_EQ(v.celdas[3][5].texto, "26");    // 2025 Total
    EXPECT_EQ(v.celdas[4][0].texto, "Total");
}

// Months go in rows and costs in columns; the captions come from RotularElementoCubo, which adds
// the unit to a cost and never shows a month as its bare number.
TEST_F(Cubo, DosCostosSonDosElementosYLosRotulosSonLosDelCubo) {
    FiltroCubo f;
    f.finId = 1;
    f.clase = 3;
    DisenoCubo d;
    d.filas = {CampoCubo::Mes};
    d.columnas = {CampoCubo::Costo};
    d.total = false;
    const VistaCubo v = CalcularCubo(LeerCubo(Db(), f), d);
    // Two cost entries and the Total column, one cell each under this design.
    ASSERT_EQ(v.Columnas(), 1 + 3);
    EXPECT_EQ(v.celdas[0][1].texto, "2.5 Bs.");
    EXPECT_EQ(v.celdas[0][2].texto, "3 Bs.");
    EXPECT_EQ(v.celdas[0][3].texto, "Total");
    // The fixed rows are the single column level and the measure row, so row 2 is the first month.
    EXPECT_EQ(v.celdas[2][0].texto, RotularElementoCubo(CampoCubo::Mes, "2"));
    EXPECT_FALSE(v.celdas[2][0].texto.isEmpty());
    EXPECT_NE(v.celdas[2][0].texto, "2");
    EXPECT_EQ(RotularElementoCubo(CampoCubo::Trimestre, "2"), "2do.");
    EXPECT_EQ(RotularElementoCubo(CampoCubo::Trimestre, "3"), "3er.");
    // Measure 0 (quantity) has no decimals and measure 1 (cost) has two, with commas every three
    // whole digits.
    EXPECT_EQ(FormatoMedidaCubo(0, 1234567), "1,234,567");
    EXPECT_EQ(FormatoMedidaCubo(1, -1234.5), "-1,234.50");
    EXPECT_EQ(FormatoMedidaCubo(1, 0.5), "0.50");
}

// Numbers as the plain form writes them: the fixed notation, commas inserted every three
// whole digits, the sign unless the value rounds to zero.
TEST(FormatoCubo, EscribeLoMismoQueLaFormaLlana) {
    // Reference formatter. For 1234567 at 0 decimals the text is 1234567 and the point index is 7;
    // commas go in at 4, then at 1, giving 1,234,567. Going from right to left keeps the earlier
    // indices valid.
    const auto llano = [](double valor, int decimales) {
        QString texto = QString::number(std::fabs(valor), 'f', decimales);
        const int punto = decimales > 0 ? static_cast<int>(texto.indexOf(QLatin1Char('.'))) : static_cast<int>(texto.size());
        for (int i = punto - 3; i > 0; i -= 3) texto.insert(i, QLatin1Char(','));
        // The sign is kept only when a nonzero digit shows: -0.004 with two decimals rounds to 0
        // and prints 0.00, not -0.00.
        const bool negativo = valor < 0 && std::round(std::fabs(valor) * std::pow(10.0, decimales)) > 0;
        return negativo ? QStringLiteral("-") + texto : texto;
    };
    // Edge values: zero and negative zero, each comma boundary, very large values up to 3e16, and
    // halves of the last shown digit.
    std::vector<double> valores = {0, -0.0, 1, -1, 7, 12, 123, 999, 1000, -1000, 1234, 99999, 100000, 999999, 1000000,
                                   1234567, -1234567, 123456789012, 999999999999999, 1e15, 1e15 + 2, 3e16, 0.5, -0.5,
                                   0.004, -0.004, 0.005, -0.005, 0.125, 1.005, 2.675, 999.995, 999999.995, -1234.5,
                                   1234.56789, 0.1 + 0.2, 1e-9, -1e-9, 127, 37.5, 56842105.73};
    // Two thousand scattered values from a modular step; two of every three are scaled by 0.37,
    // and odd ones are negated.
    for (int i = 0; i < 2000; ++i) valores.push_back((i * 7919 % 100003) * (i % 3 ? 0.37 : 1.0) * (i % 2 ? -1 : 1));
    // Sums of quantities by unit costs of up to four decimals, halves of a hundredth among them.
    for (int i = 0; i < 20000; ++i) {
        // Costs have two decimals for odd i and four for even i.
        const double costo = (i * 104729 % 1000003) / (i % 2 ? 100.0 : 10000.0);
        // Every fifth value gains 0, 0.005 or 0.01, depending on i % 3.
        valores.push_back((1 + i % 997) * costo + (i % 5 == 0 ? (i % 3) * 0.005 : 0.0));
        // Steps of 0.005 and negative thousandths, many of which round to zero in both measures.
        valores.push_back(i / 200.0);
        valores.push_back(-i / 1000.0);
    }
    // Each value is checked in both measures against the reference.
    for (const double v : valores)
        for (int medida : {0, 1})
            EXPECT_EQ(FormatoMedidaCubo(medida, v), llano(v, medida == 0 ? 0 : 2)) << v << " medida " << medida;
}

// Mover takes the field, the target axis (0 rows, 1 columns, 2 unused, as these checks show) and
// the position.
TEST_F(Cubo, MoverUnCampoLoSacaDeSuEjeYLoPoneEnElOtro) {
    DisenoCubo d;
    // Mes goes into the columns at position 1, between Anio and Trimestre.
    d.Mover(CampoCubo::Mes, 1, 1);
    EXPECT_EQ(d.columnas, (std::vector<CampoCubo>{CampoCubo::Anio, CampoCubo::Mes, CampoCubo::Trimestre}));
    // A position past the end appends: Anio leaves the columns and follows Suministros in the
    // rows.
    d.Mover(CampoCubo::Anio, 0, 9);
    EXPECT_EQ(d.filas, (std::vector<CampoCubo>{CampoCubo::Suministros, CampoCubo::Anio}));
    // Axis 2 takes Suministros out of the rows, and it joins Costo among the unused fields.
    d.Mover(CampoCubo::Suministros, 2, 0);
    EXPECT_EQ(d.SinUsar(), (std::vector<CampoCubo>{CampoCubo::Suministros, CampoCubo::Costo}));
}

TEST_F(Cubo, LaExportacionGuardaLaVistaYUnFalloConservaElArchivo) {
    FiltroCubo f;
    f.finId = 1;
    f.clase = 3;
    const VistaCubo v = CalcularCubo(LeerCubo(Db(), f), DisenoCubo{});
    // The file name carries the date as day-month-year.
    const QString ruta = Ruta(NombreArchivoCubo(QDate(2026, 12, 14)));
    EXPECT_TRUE(ruta.endsWith("Movimiento-Suministros_14-12-2026.xlsx"));
    QString error;
    ASSERT_TRUE(ExportarCubo(v, ruta, &error)) << error.toStdString();
    const HojaXlsx hoja = LeerHojaXlsx(ruta);
    // Sheet cells are 1-based: sheet row 1, column 2 holds view cell [0][1], and row 5, column 12
    // holds the grand total quantity at view [4][11].
    EXPECT_EQ(hoja.Celda(1, 2), "2025");
    EXPECT_EQ(hoja.Celda(2, 2), "1er.");
    EXPECT_EQ(hoja.Celda(4, 1), "SUMINISTRO M001, TAB, 500 MG");
    EXPECT_EQ(hoja.Celda(4, 2), "19");
    EXPECT_EQ(hoja.Celda(5, 12), "46");
    // L5 is that same cell, and it must be stored as a number, not as text.
    EXPECT_EQ(hoja.tipos.value("L5"), "n");

    // A failure names the reason and leaves what stood at the path as it was: here the
    // path is taken by a folder with a file in it, so the finished scratch file cannot be
    // moved over it.
    const QString ocupada = Ruta(QStringLiteral("ocupada.xlsx"));
    ASSERT_TRUE(QDir().mkpath(ocupada));
    {
        QFile x(ocupada + QStringLiteral("/dentro.txt"));
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
        x.write("antes");
    }
    EXPECT_FALSE(ExportarCubo(v, ocupada, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile x(ocupada + QStringLiteral("/dentro.txt"));
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    EXPECT_EQ(x.readAll(), "antes");
    // No hidden scratch file matching .pluva-* may remain in the folder after the failure.
    EXPECT_EQ(QDir(Carpeta()).entryList({QStringLiteral(".pluva-*")}, QDir::Files | QDir::Hidden).size(), 0);
    // A missing parent folder makes the export fail as well.
    EXPECT_FALSE(ExportarCubo(v, Ruta(QStringLiteral("NoExiste/cubo.xlsx")), &error));
}

// A ledger with the awkward cases: several sources and programmes, every class and two
// types of one, namesake supplies, a supply without form, an inactive one, unit costs
// written apart ("2.5", "2.50"), a cost and a date left empty, a real quantity, and rows
// on the edges of years and quarters.
class CuboRaro : public AlmacenPrueba {
protected:
    void SetUp() override {
        AlmacenPrueba::SetUp();
        // Supplies 4 and 5 share name and form, so their captions coincide while their ids differ,
        // and LeerCubo must keep them apart.
        for (int id : {4, 5}) Suministro(id, QStringLiteral("M00%1").arg(id), "PARACETAMOL", "TAB");
        // Supply 6 has a null form, which Llano's caption writes as an empty piece.
        Suministro(6, "M006", "AGUA", QVariant());
        // Supply 7 is inactive.
        Suministro(7, "M007", "ZINC", "JBE", 0);
        // Classification 5 holds supplies 4 and 6, for the group filter.
        Db().Insertar("TblClasificacion", {{"ClaId", 5}, {"SelId", 4}, {"PreId", 0}, {"DiaId", 0}, {"PacId", 0}});
        Db().Insertar("TblClasificacion", {{"ClaId", 5}, {"SelId", 6}, {"PreId", 0}, {"DiaId", 0}, {"PacId", 0}});
        // Dates on both sides of each quarter and year boundary.
        const QDate fechas[] = {QDate(2024, 12, 31), QDate(2025, 1, 1),  QDate(2025, 3, 31), QDate(2025, 4, 1),
                                QDate(2025, 6, 30),  QDate(2025, 7, 1),  QDate(2025, 9, 30), QDate(2025, 10, 1),
                                QDate(2025, 12, 31), QDate(2026, 1, 1)};
        const char* costos[] = {"2.5", "2.50", "3", "0.125", "10", "1.2345"};
        int n = 0;
        // Seventy movements with ids 1 to 70. For n = 1, sel = 1: cost index (7 + 1) % 6 = 2 gives
        // "3", the source is 1 + 1 % 3 = 2, the programme is 3 + 1 % 2 = 4, the quantity is 1 + 13
        // % 40 = 14, and n % 5 = 1 makes it a positive of type 21.
        for (int sel : {1, 2, 3, 4, 5, 6, 7})
            for (const QDate& fecha : fechas) {
                ++n;
                MovimientoPrueba m;
                m.movId = n;
                m.selId = sel;
                m.lotId = 1;
                m.fecha = fecha;
                m.costo = QString::fromLatin1(costos[(n * 7 + sel) % 6]);
                // Sources cycle through 1, 2 and 3; only source 2 takes a programme, 3 or 4.
                m.finId = 1 + n % 3;
                m.prgId = m.finId == 2 ? 3 + n % 2 : 0;
                const int cantidad = 1 + (n * 13) % 40;
                // n % 5 picks the class: 0 entry, 1 positive (type 21 or 22), 4 negative (type
                // 41), 2 and 3 output.
                switch (n % 5) {
                case 0: m.ent = cantidad; break;
                case 1: m.pos = cantidad; m.mvsId = n % 2 ? 21 : 22; break;
                case 4: m.neg = cantidad; m.mvsId = 41; break;
                default: m.sal = cantidad; break;
                }
                InsertarMovimiento(Db(), m);
            }
        // The same supply, source and month, another cost; an empty cost; no date; a real
        // quantity; a row of supply 0.
        Db().Ejecutar("UPDATE TblMovimiento SET MovCos = NULL WHERE MovId IN (12, 33)");
        // Null dates give year 0, month 0 and quarter 0 in Llano.
        Db().Ejecutar("UPDATE TblMovimiento SET MovFch = NULL WHERE MovId IN (17, 44)");
        // 23 % 5 = 3 and 26 % 5 = 1, so 23 is an output and 26 a positive; each gets a fractional
        // quantity.
        Db().Ejecutar("UPDATE TblMovimiento SET MovSal = 1.5 WHERE MovId = 23 AND MovSal > 0");
        Db().Ejecutar("UPDATE TblMovimiento SET MovPos = 2.25 WHERE MovId = 26 AND MovPos > 0");
        // Copies every fourth row at id + 100 with cost '7': same supply, source and month,
        // another cost.
        Db().Ejecutar("INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, MovEnt, MovPos, MovSal, MovNeg, MovCos, "
                      "MovFch) SELECT MovId + 100, MvsId, SelId, FinId, PrgId, MovEnt, MovPos, MovSal, MovNeg, '7', MovFch "
                      "FROM TblMovimiento WHERE MovId % 4 = 0");
        // A movement of supply 0, which Llano skips.
        Db().Ejecutar("INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, MovSal, MovCos, MovFch) "
                      "VALUES (500, 30, 0, 1, 0, 9, '1', '2025-05-05')");
    }
    // Inserts a supply with a fixed strength, type and cost; it is active unless told otherwise.
    void Suministro(int id, const QString& codigo, const char* nombre, const QVariant& forma, int activo = 1) {
        Db().Insertar("TblSeleccion", {{"SelId", id}, {"SelCod", codigo}, {"SelNom", nombre}, {"SelFof", forma},
                                       {"SelCon", "500 MG"}, {"SelTip", 1}, {"SelCos", "0"}, {"SelAct", activo}});
    }

    // The record source the plain way: the ledger rows of the filter read one by one and
    // summed per supply, year, month and cost.
    std::vector<FilaCubo> Llano(const FiltroCubo& f) {
        // Indexed by class: 1 entry, 2 positive, 3 output, 4 negative; index 0 repeats the entry
        // column.
        const char* columnas[] = {"MovEnt", "MovEnt", "MovPos", "MovSal", "MovNeg"};
        const QString q = QString::fromLatin1(columnas[f.clase]);
        // Every ledger row is joined to its supply in insertion order, and the filtering happens
        // row by row below.
        Consulta c = Db().Consultar(
            "SELECT a.SelId, COALESCE(b.SelNom, '') || ', ' || COALESCE(b.SelFof, '') || ', ' || COALESCE(b.SelCon, ''), "
            "a.MovFch, a.MovCos, a." + q + ", a.MvsId, a.FinId, a.PrgId, b.SelAct, b.SelCod "
            "FROM TblMovimiento a, TblSeleccion b WHERE a.SelId = b.SelId ORDER BY a.rowid");
        using Clave = std::tuple<qint64, int, int, QString>;
        // Keyed by supply id, year, month and cost text, so "2.5" and "2.50" stay apart. The
        // records come out sorted by that key, and LeerCubo must return the same order, because
        // the test compares by index.
        std::map<Clave, FilaCubo> grupos;
        while (c.Siguiente()) {
            const double cantidad = c.Real(4);
            // Skips supply 0 or below, zero or negative quantities, and inactive supplies.
            if (c.Entero(0) <= 0 || cantidad <= 0 || c.Entero(8) != 1) continue;
            // The type narrows only classes 2 and up.
            if (f.clase >= 2 && f.mvsId > 0 && c.Entero(5) != f.mvsId) continue;
            if (f.finId > 0 && c.Entero(6) != f.finId) continue;
            // Source 2 must also match the programme.
            if (f.finId == 2 && c.Entero(7) != f.prgId) continue;
            // A group between 1 and 99 keeps only the supplies listed under it in
            // TblClasificacion.
            if (f.grupo > 0 && f.grupo < 100 &&
                !Db().Escalar("SELECT 1 FROM TblClasificacion WHERE ClaId = ? AND SelId = ?", {f.grupo, c.Entero(0)}).isValid())
                continue;
            const QString fecha = c.Texto(2);
            // Year and month come from the date text: "2025-04-01" gives 2025 and 4, and a null
            // date gives 0 and 0.
            const int anio = fecha.left(4).toInt(), mes = fecha.mid(5, 2).toInt();
            FilaCubo& g = grupos[Clave{c.Entero(0), anio, mes, c.Texto(3)}];
            g.suministro = c.Texto(1);
            g.anio = anio;
            g.mes = mes;
            // Quarter (mes + 2) / 3: month 4 gives 2 and month 12 gives 4; an empty date gives 0.
            g.trimestre = fecha.isEmpty() ? 0 : (mes + 2) / 3;
            g.costo = c.Texto(3);
            g.cantidad += cantidad;
            // A null cost adds quantity but no cost.
            if (!c.EsNulo(3)) g.total += cantidad * c.Texto(3).toDouble();
        }
        std::vector<FilaCubo> r;
        for (auto& [clave, fila] : grupos) r.push_back(fila);
        return r;
    }
};

// Each class with every source (0 for all), plus one type filter and one classification filter,
// compared record by record with Llano.
TEST_F(CuboRaro, ElOrigenSumaLoMismoQueElLibroFilaPorFila) {
    std::vector<FiltroCubo> filtros;
    for (int clase = 1; clase <= 4; ++clase)
        for (int fuente : {0, 1, 2, 3}) {
            FiltroCubo f;
            f.clase = clase;
            f.finId = fuente;
            f.prgId = fuente == 2 ? 3 : 0;
            filtros.push_back(f);
        }
    FiltroCubo tipo;
    tipo.clase = 2;
    tipo.mvsId = 22;
    filtros.push_back(tipo);
    FiltroCubo clasificacion;
    clasificacion.clase = 3;
    clasificacion.grupo = 5;
    filtros.push_back(clasificacion);
    for (const FiltroCubo& f : filtros) {
        SCOPED_TRACE(testing::Message() << "clase " << f.clase << " fuente " << f.finId << " tipo " << f.mvsId << " grupo " << f.grupo);
        const std::vector<FilaCubo> leidas = LeerCubo(Db(), f), llanas = Llano(f);
        // Every filter must find something, or the comparison would prove nothing.
        ASSERT_FALSE(llanas.empty());
        ASSERT_EQ(leidas.size(), llanas.size());
        for (size_t i = 0; i < leidas.size(); ++i) {
            EXPECT_EQ(leidas[i].suministro, llanas[i].suministro);
            EXPECT_EQ(leidas[i].anio, llanas[i].anio);
            EXPECT_EQ(leidas[i].trimestre, llanas[i].trimestre);
            EXPECT_EQ(leidas[i].mes, llanas[i].mes);
            EXPECT_EQ(leidas[i].costo, llanas[i].costo);
            EXPECT_DOUBLE_EQ(leidas[i].cantidad, llanas[i].cantidad);
            // Cost totals are compared within 1e-9, while quantities must match exactly.
            EXPECT_NEAR(leidas[i].total, llanas[i].total, 1e-9);
        }
    }
}

// The pivot checked cell by cell against sums taken the plain way: every cell's row and
// column read back from the captions the view shows, the rows of the record source that
// carry those captions summed in order.
TEST_F(CuboRaro, CadaCeldaDeCadaDisenoSumaSusFilas) {
    FiltroCubo f;
    f.clase = 3;
    // Outputs come first and positives are appended after them, so the input is not sorted by any
    // key.
    std::vector<FilaCubo> filas = LeerCubo(Db(), f);
    FiltroCubo positivos;
    positivos.clase = 2;
    for (const FilaCubo& p : LeerCubo(Db(), positivos)) filas.push_back(p);  // out of order too
    ASSERT_GT(filas.size(), 30u);
    using C = CampoCubo;
    const std::vector<std::pair<std::vector<C>, std::vector<C>>> disenos = {
        {{C::Suministros}, {C::Anio, C::Trimestre}},
        {{C::Anio, C::Mes}, {C::Costo}},
        {{C::Costo, C::Suministros}, {C::Trimestre, C::Anio, C::Mes}},
        {{}, {C::Suministros, C::Anio, C::Trimestre, C::Mes, C::Costo}},
        {{C::Mes, C::Trimestre, C::Suministros, C::Costo, C::Anio}, {}},
        {{C::Trimestre}, {}},
        {{}, {}},
    };
    // The caption a record shows for a field, as RotularElementoCubo writes it.
    const auto caption = [](const FilaCubo& fila, C campo) {
        switch (campo) {
        case C::Suministros: return RotularElementoCubo(campo, fila.suministro);
        case C::Anio: return RotularElementoCubo(campo, QString::number(fila.anio));
        case C::Trimestre: return RotularElementoCubo(campo, QString::number(fila.trimestre));
        case C::Mes: return RotularElementoCubo(campo, QString::number(fila.mes));
        case C::Costo: return RotularElementoCubo(campo, fila.costo);
        }
        return QString();
    };
    // Each entry of an axis read back: its captions (outer first) and its kind, from the
    // captions of its title cells (one per level; a level's caption shows where its item
    // starts, a subtotal's as "<item> Total" at its level, the total's as "Total").
    struct Lectura {
        // Captions of the entry's levels, outer first; empty for the grand total.
        QStringList prefijo;
        VistaCubo::Tipo tipo;
    };
    // With two levels, ("2025","1er.") reads as [2025, 1er.]. ("","4to.") keeps 2025 from above
    // and reads as [2025, 4to.]. ("2025 Total","") is a subtotal read as [2025], and ("Total","")
    // is the total, read as [].
    const auto leerEje = [](const std::vector<std::pair<QStringList, VistaCubo::Tipo>>& titulos) {
        QStringList actual;
        std::vector<Lectura> r;
        for (const auto& [textos, tipo] : titulos) {
            while (actual.size() < textos.size()) actual << QString();
            Lectura l{{}, tipo};
            if (tipo == VistaCubo::Tipo::Titulo) {
                for (int k = 0; k < textos.size(); ++k)
                    if (!textos[k].isEmpty()) actual[k] = textos[k];
                l.prefijo = actual;
                l.tipo = VistaCubo::Tipo::Dato;
            } else if (tipo == VistaCubo::Tipo::Subtotal) {
                for (int k = 0; k < textos.size(); ++k) {
                    if (textos[k].isEmpty()) continue;
                    EXPECT_TRUE(textos[k].endsWith(" Total"));
                    // Outer captions from the current entry, then the item with its six-character
                    // " Total" suffix cut off.
                    l.prefijo = actual.mid(0, k);
                    l.prefijo << textos[k].chopped(6);
                }
            }
            r.push_back(l);
        }
        return r;
    };
    for (const auto& [enFilas, enColumnas] : disenos) {
        for (const bool cantidad : {true, false}) {
            DisenoCubo d;
            d.filas = enFilas;
            d.columnas = enColumnas;
            d.cantidad = cantidad;
            d.total = true;
            const VistaCubo v = CalcularCubo(filas, d);
            const int nf = static_cast<int>(enFilas.size()), nc = static_cast<int>(enColumnas.size());
            const int nm = cantidad ? 2 : 1;
            // One fixed row per column level plus the measure row, and one fixed column per row
            // level, with at least one.
            ASSERT_EQ(v.filasFijas, nc + 1);
            ASSERT_EQ(v.columnasFijas, std::max(nf, 1));
            // Each column entry spans nm cells, so the columns step by nm below.
            ASSERT_EQ((v.Columnas() - v.columnasFijas) % nm, 0);
            // The row entries from the fixed columns, the column entries from the fixed rows.
            std::vector<std::pair<QStringList, VistaCubo::Tipo>> titulos;
            for (int r = v.filasFijas; r < v.Filas(); ++r) {
                QStringList textos;
                for (int k = 0; k < v.columnasFijas; ++k) textos << v.celdas[r][k].texto;
                // The kind of a row entry is read from its first cell.
                titulos.push_back({textos, v.celdas[r][0].tipo});
            }
            const std::vector<Lectura> enFilasLeidas = leerEje(titulos);
            titulos.clear();
            for (int c = v.columnasFijas; c < v.Columnas(); c += nm) {
                QStringList textos;
                // At least one level is read, even when no field is in the columns.
                for (int k = 0; k < std::max(nc, 1); ++k) textos << v.celdas[k][c].texto;
                titulos.push_back({textos, v.celdas[0][c].tipo});
            }
            const std::vector<Lectura> enColumnasLeidas = leerEje(titulos);
            // The data entries of an axis come in display order without repeats.
            for (const auto& [eje, campos] : {std::pair{&enFilasLeidas, &enFilas}, std::pair{&enColumnasLeidas, &enColumnas}}) {
                std::vector<QStringList> datos;
                for (const Lectura& l : *eje)
                    if (l.tipo == VistaCubo::Tipo::Dato && !campos->empty()) datos.push_back(l.prefijo);
                for (size_t i = 1; i < datos.size(); ++i) EXPECT_NE(datos[i - 1], datos[i]);
                EXPECT_EQ(eje->back().tipo, VistaCubo::Tipo::Total);
            }
            // Counts the compared cells, so a design cannot pass without checking any.
            int celdas = 0;
            for (size_t i = 0; i < enFilasLeidas.size(); ++i)
                for (size_t j = 0; j < enColumnasLeidas.size(); ++j) {
                    const Lectura& lf = enFilasLeidas[i];
                    const Lectura& lc = enColumnasLeidas[j];
                    double sumaCantidad = 0, sumaTotal = 0;
                    bool hay = false;
                    for (const FilaCubo& fila : filas) {
                        bool cabe = true;
                        // When an axis has no field its captions are not matched, so every record
                        // fits it.
                        for (int k = 0; k < lf.prefijo.size() && cabe && nf > 0; ++k) cabe = caption(fila, enFilas[k]) == lf.prefijo[k];
                        for (int k = 0; k < lc.prefijo.size() && cabe && nc > 0; ++k) cabe = caption(fila, enColumnas[k]) == lc.prefijo[k];
                        if (!cabe) continue;
                        hay = true;
                        sumaCantidad += fila.cantidad;
                        sumaTotal += fila.total;
                    }
                    // Entry i is view row filasFijas + i, and entry j starts at column
                    // columnasFijas + j * nm.
                    const auto& fila = v.celdas[v.filasFijas + i];
                    for (int m = 0; m < nm; ++m) {
                        const VistaCubo::Celda& celda = fila[v.columnasFijas + j * nm + m];
                        // Without the quantity, the only measure is the cost total, measure 1.
                        const int medida = cantidad ? m : 1;
                        SCOPED_TRACE(testing::Message() << "diseño " << nf << "x" << nc << " celda " << i << "," << j << "," << m);
                        // A cell shows a number exactly when some record falls under it.
                        ASSERT_EQ(celda.numero, hay);
                        EXPECT_EQ(celda.medida, medida);
                        if (!hay) continue;
                        const double esperado = medida == 0 ? sumaCantidad : sumaTotal;
                        // Exact equality: the view must sum the same records in the same order as
                        // the loop above.
                        EXPECT_EQ(celda.valor, esperado);
                        EXPECT_EQ(celda.texto, FormatoMedidaCubo(medida, esperado));
                        ++celdas;
                    }
                }
            EXPECT_GT(celdas, 0);
        }
    }
}

// The grid shows the view as it stands, cell by cell, however many views it showed before
// (a wider one, a narrower one): texts, bold subtotals and totals, numbers right-aligned,
// the designed widths, each column at least as wide as its titles.
TEST_F(CuboRaro, LaGrillaMuestraCadaVistaTalCual) {
    FiltroCubo f;
    f.clase = 3;
    const std::vector<FilaCubo> filas = LeerCubo(Db(), f);
    using C = CampoCubo;
    // The first design comes back after wider and narrower ones, so anything a bigger view left
    // behind would show up.
    const std::vector<std::pair<std::vector<C>, std::vector<C>>> disenos = {
        {{C::Suministros}, {C::Anio, C::Trimestre}},
        {{C::Suministros}, {C::Anio, C::Trimestre, C::Mes}},
        {{C::Costo, C::Suministros}, {C::Anio}},
        {{}, {C::Mes}},
        {{C::Suministros}, {C::Anio, C::Trimestre}},
        {{}, {}},
    };
    Grilla g;
    for (const auto& [enFilas, enColumnas] : disenos) {
        DisenoCubo d;
        d.filas = enFilas;
        d.columnas = enColumnas;
        // Designs with two row fields show only the cost total.
        d.cantidad = enFilas.size() != 2;
        const VistaCubo v = CalcularCubo(filas, d);
        MostrarCuboEnGrilla(g, v);
        SCOPED_TRACE(testing::Message() << "diseño " << enFilas.size() << "x" << enColumnas.size());
        ASSERT_EQ(g.Rows(), v.Filas());
        ASSERT_EQ(g.Cols(), v.Columnas());
        EXPECT_EQ(g.FixedRows(), v.filasFijas);
        EXPECT_EQ(g.FixedCols(), v.columnasFijas);
        // At most five failures are reported per design.
        int fallos = 0;
        for (int r = 0; r < v.Filas() && fallos < 5; ++r)
            for (int c = 0; c < v.Columnas() && fallos < 5; ++c) {
                const VistaCubo::Celda& celda = v.celdas[r][c];
                const bool negrita = celda.tipo == VistaCubo::Tipo::Subtotal || celda.tipo == VistaCubo::Tipo::Total;
                const QTableWidgetItem* item = g.item(r, c);
                // Right alignment is read from the item and also from the grid's own
                // CellAlignment.
                const bool derecha = item && item->textAlignment() == (Qt::AlignRight | Qt::AlignVCenter).toInt();
                // Checks the text and the bold; numbers must be right-aligned, fixed-column cells
                // must not be, and cells outside the data area must be only enabled.
                const bool bien = g.TextMatrix(r, c) == celda.texto && g.CellFontBold(r, c) == negrita &&
                                  (!celda.numero || (derecha && g.CellAlignment(r, c) == AlinDerechaCentro)) &&
                                  (c >= v.columnasFijas || (!derecha && g.CellAlignment(r, c) != AlinDerechaCentro)) &&
                                  ((r >= v.filasFijas && c >= v.columnasFijas) || (item && item->flags() == Qt::ItemIsEnabled));
                if (!bien) {
                    ++fallos;
                    ADD_FAILURE() << "celda " << r << "," << c << ": \"" << g.TextMatrix(r, c).toStdString() << "\" en vez de \""
                                  << celda.texto.toStdString() << "\", negrita " << g.CellFontBold(r, c) << ", alineación "
                                  << g.CellAlignment(r, c) << (derecha ? " a la derecha" : "");
                }
            }
        for (int c = 0; c < v.Columnas(); ++c) {
            // Designed widths are 3600 for the fixed columns and 1200 for the rest. They are
            // checked as stored, and after conversion with TwipsAPixeles as a lower bound together
            // with the title width.
            const int disenado = c < v.columnasFijas ? 3600 : 1200;
            EXPECT_EQ(g.ColWidth(c), disenado);
            EXPECT_GE(g.columnWidth(c), std::max(TwipsAPixeles(disenado), g.AnchoTitulo(c))) << "columna " << c;
        }
    }
}

} // namespace
} // namespace pluva::prueba
