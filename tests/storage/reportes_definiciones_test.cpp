/*
 * Tests the defined reports: monthly tables, period listings, physical and initial inventory,
 * costs, representatives, suppliers and shelf life. DefinirReporte turns a report key and a
 * FiltroReporteAlmacen into a ReporteDefinido holding a validity flag, options, a print key and a
 * column count. ConsultaReporteDefinido turns that, with the same filter, into screen or print
 * SQL. ReportesPorLote checks the lot-grouped reports against hand-written ledger queries over
 * awkward rows. PlanesReportesPorLote checks, through EXPLAIN QUERY PLAN, that those reports read
 * the ledger through covering indexes.
 */
#include <QRegularExpression>

#include "almacen_prueba.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/fechas.h"
#include "schema/tablas.h"
#include "storage/reportes_definiciones.h"
#include "support/generador.h"

namespace pluva::prueba {
namespace {

// Supplies M001, M002 (kind 1) and OM1 (kind 4) of the voucher fixture; today 14/12/2026.
class ReportesDefinidos : public AlmacenPrueba {
protected:
    // Inserts a ledger row with the next MovId and returns that id. docId defaults to the MovId
    // itself, so each row gets its own document number unless one is given.
    int Movimiento(int selId, int lotId, const QDate& fecha, int ent, int sal = 0, int pos = 0, int neg = 0,
                   int finId = 1, int prgId = 0, int docId = 0, const QString& costo = "1") {
        MovimientoPrueba m;
        m.movId = Db().Escalar("SELECT COALESCE(MAX(MovId), 0) + 1 FROM TblMovimiento").toInt();
        m.selId = selId;
        m.lotId = lotId;
        m.ent = ent;
        m.sal = sal;
        m.pos = pos;
        m.neg = neg;
        m.fecha = fecha;
        m.finId = finId;
        m.prgId = prgId;
        m.costo = costo;
        m.docId = docId > 0 ? docId : m.movId;
        InsertarMovimiento(Db(), m);
        return m.movId;
    }
    // Fails the test if the key and filter give no valid report. Screen reads take
    // ColumnasConsulta fields per row; print reads take every column the query returns.
    QStringList Leer(const QString& clave, const FiltroReporteAlmacen& f, bool impresion = false) {
        const ReporteDefinido r = DefinirReporte(clave, f);
        EXPECT_TRUE(r.valido) << clave.toStdString();
        const Sentencia s = ConsultaReporteDefinido(r, f, impresion);
        QStringList filas;
        Consulta q = Db().Consultar(s.sql, s.parametros);
        const int n = impresion ? q.Columnas() : r.ColumnasConsulta();
        while (q.Siguiente()) {
            QStringList c;
            for (int i = 0; i < n; ++i) c << q.Texto(i);
            filas << c.join(QLatin1Char('|'));
        }
        return filas;
    }
    // Filter on a source and a year; the monthly tables count only movements of that year.
    static FiltroReporteAlmacen Fuente(int fuente, int anio = 2026) {
        FiltroReporteAlmacen f;
        f.fuente = fuente;
        f.anio = anio;
        return f;
    }
    static FiltroReporteAlmacen Buscar(FiltroReporteAlmacen f, const QString& columna, const QString& texto = {}) {
        f.busqueda = true;
        f.columna = columna;
        f.texto = texto;
        return f;
    }
};

TEST_F(ReportesDefinidos, LasTablasMensualesSonSumasCondicionalesDelAnio) {
    InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "2.50");
    InsertarLote(Db(), 2, "B", QDate(2027, 6, 30), "3.00");
    Movimiento(1, 1, QDate(2026, 3, 2), 10);
    Movimiento(1, 2, QDate(2026, 3, 20), 4);
    Movimiento(1, 2, QDate(2025, 3, 20), 99);             // last year: never counted
    Movimiento(2, 1, QDate(2026, 5, 1), 7, 0, 0, 0, 2);   // source 2
    Movimiento(2, 1, QDate(2026, 5, 2), 0, 3);            // an output: not an entry

    // Source 4 takes rows of both source 1 and source 2. Each row is the year's total followed by
    // twelve month cells, empty where nothing moved: M001's 10 + 4 in March and M002's 7 in May.
    // The 2025 entry and the output of 3 are left out; the output appears in the consumption table
    // instead.
    const QStringList todas = Leer("AlmRepGmoEnt", Fuente(4));
    ASSERT_EQ(todas.size(), 2);
    EXPECT_EQ(todas[0], "M001|SUMINISTRO M001|TAB|500 MG|14|||14|||||||||");
    EXPECT_EQ(todas[1], "M002|SUMINISTRO M002|TAB|500 MG|7|||||7|||||||");
    EXPECT_EQ(Leer("AlmRepGmoEnt", Fuente(2)).size(), 1);
    EXPECT_EQ(Leer("AlmRepGmoCon", Fuente(4)), QStringList{"M002|SUMINISTRO M002|TAB|500 MG|3|||||3|||||||"});

    // Each movement at its own lot's cost: 10 × 2.50 + 4 × 3.00.
    const QStringList costos = Leer("AlmRepGcoEnt", Fuente(1));
    ASSERT_EQ(costos.size(), 1);
    // The supply id leads each cost row, and 37.00 appears both as the total and under March.
    EXPECT_EQ(costos[0], "1|M001|SUMINISTRO M001|TAB|500 MG|37.00|||37.00|||||||||");

    // Options: the adjustment type only where it belongs, the programme with source 2.
    EXPECT_FALSE(DefinirReporte("AlmRepGmoEnt", Fuente(2)).opciones.contains("Ajustes Positivos"));
    EXPECT_TRUE(DefinirReporte("AlmRepGcoPos", Fuente(1)).opciones.contains("Ajustes Positivos"));
    EXPECT_TRUE(DefinirReporte("AlmRepGmoEnt", Fuente(2)).opciones.contains("Programa de Salud"));
    EXPECT_FALSE(DefinirReporte("AlmRepGmoEnt", Fuente(1)).opciones.contains("Programa de Salud"));
    // Source 0 gives no valid report.
    EXPECT_FALSE(DefinirReporte("AlmRepGmoEnt", Fuente(0)).valido);
}

TEST_F(ReportesDefinidos, LosMovimientosDeUnPeriodoIncluyenSuUltimoDia) {
    InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "2.5");
    Db().Insertar("TblEntradas", {{"EntId", 5}, {"ProId", 0}, {"RepId", 0}, {"EntDoc", "F-100"}, {"ObsId", 0}});
    Movimiento(1, 1, QDate(2026, 4, 30), 10, 0, 0, 0, 1, 0, 5);
    Movimiento(1, 1, QDate(2026, 5, 1), 3, 0, 0, 0, 1, 0, 5);
    Movimiento(1, 1, QDate(2026, 4, 2), 0, 0, 0, 2, 1, 0, 12);  // negative adjustment 12
    FiltroReporteAlmacen f = Fuente(4);
    f.desde = QDate(2026, 4, 1);
    f.hasta = QDate(2026, 4, 30);
    // The row reads date, document, supply, lot, expiry, quantity, cost and value (10 × 2.5 = 25).
    // The 1 May entry falls outside the period.
    const QStringList filas = Leer("AlmRepPmoEnt", f);
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0], "2026-04-30|F-100|M001|SUMINISTRO M001|TAB|500 MG|A|2027-06-30|10|2.5|25");
    // Consumption for the same period is empty because there are no outputs, and the print query
    // returns the same single row.
    EXPECT_TRUE(Leer("AlmRepPmoCon", f).isEmpty());
    EXPECT_EQ(Leer("AlmRepPmoEnt", f, true).size(), 1);
    // The negative adjustment's document is 12: a Nº Doc. search for 1 finds it and one for 2 does
    // not, so the match is by prefix.
    const QStringList negativos = Leer("AlmRepPmoNeg", Buscar(f, "Nº Doc.", "1"));
    ASSERT_EQ(negativos.size(), 1);
    EXPECT_TRUE(negativos[0].startsWith("2026-04-02|12|"));
    EXPECT_TRUE(Leer("AlmRepPmoNeg", Buscar(f, "Nº Doc.", "2")).isEmpty());

    // The default period: the first and last movement of the year in the source.
    const Sentencia p = ConsultaPeriodoFuente(1, 2026);
    Consulta q = Db().Consultar(p.sql, p.parametros);
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Texto(0), "2026-04-02");
    EXPECT_EQ(q.Texto(1), "2026-05-01");
}

TEST_F(ReportesDefinidos, ElInventarioFisicoSumaHastaSuFechaYSinCantidadMiraEsaFecha) {
    InsertarLote(Db(), 1, "AGOTADO-DESPUES", QDate(2027, 6, 30), "2");
    InsertarLote(Db(), 2, "CERO-ENTONCES", QDate(2027, 6, 30), "2");
    Movimiento(1, 1, QDate(2026, 2, 1), 10);
    Movimiento(1, 1, QDate(2026, 6, 1), 0, 10);  // exhausted after the inventory date
    Movimiento(1, 2, QDate(2026, 2, 1), 5);
    Movimiento(1, 2, QDate(2026, 3, 31), 0, 5);  // nothing left at the date …
    Movimiento(1, 2, QDate(2026, 7, 1), 8);      // … stock again since
    Db().Ejecutar("UPDATE TblLotes SET LotAct = 0 WHERE LotId = 1");
    FiltroReporteAlmacen f;
    f.desde = QDate(2026, 3, 31);
    // On 31 March lot 1 holds 10 and lot 2 holds 0. Both are listed, and sinCantidad drops the
    // zero one. Lot 1 stays although it is now inactive and empty, and lot 2 is left out although
    // it has stock since: both are judged at the date.
    EXPECT_EQ(Leer("AlmRepInv", f).size(), 2);
    f.sinCantidad = true;
    const QStringList filas = Leer("AlmRepInv", f);
    ASSERT_EQ(filas.size(), 1);
    // After the lot number come generic 0 and national 0, then expiry, quantity 10, cost 2 and
    // value 20.00.
    EXPECT_EQ(filas[0], "M001|SUMINISTRO M001|TAB|500 MG|AGOTADO-DESPUES|0|0|2027-06-30|10|2|20.00");
    // The plain print leaves the cost columns out; the valued one has them.
    f.valorizado = false;
    EXPECT_EQ(Leer("AlmRepInv", f, true)[0], "M001|SUMINISTRO M001|TAB|500 MG|AGOTADO-DESPUES|0|0|2027-06-30|10");
    f.valorizado = true;
    EXPECT_EQ(DefinirReporte("AlmRepInv", f).claveImpresion, "AlmRepInvVal");
    // The valued print has 11 fields, two more than the plain one.
    EXPECT_EQ(Leer("AlmRepInv", f, true)[0].count('|'), 10);
}

TEST_F(ReportesDefinidos, ElInventarioInicialBuscaElCostoQueMuestra) {
    InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "2.5");
    // The entry's MovCos is 9 while the lot cost is 2.5. The report and its cost search both use
    // 2.5, giving 10 × 2.5 = 25.00.
    Movimiento(1, 1, QDate(2026, 1, 1), 0, 0, 10, 0, 1, 0, 1, "9");  // MovCos 9, LotCos 2.5
    const QStringList todas = Leer("AlmRepIni", {});
    ASSERT_EQ(todas.size(), 1);
    EXPECT_TRUE(todas[0].endsWith("|A|2027-06-30|10|2.5|25.00")) << todas[0].toStdString();
    EXPECT_EQ(Leer("AlmRepIni", Buscar({}, "Costo Unitario", "2.5")).size(), 1);
    EXPECT_TRUE(Leer("AlmRepIni", Buscar({}, "Costo Unitario", "9")).isEmpty());
    // A plain quantity search for 1 is exact and misses 10; automatica makes it a prefix match,
    // which finds it.
    EXPECT_EQ(Leer("AlmRepIni", Buscar({}, "Cantidad", "1")).size(), 0);
    FiltroReporteAlmacen prefijo = Buscar({}, "Cantidad", "1");
    prefijo.automatica = true;
    EXPECT_EQ(Leer("AlmRepIni", prefijo).size(), 1);
}

TEST_F(ReportesDefinidos, LosCostosPromedianCadaCostoUnaVezYLaPrimeraCargaLee50) {
    InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "10");
    InsertarLote(Db(), 2, "B", QDate(2027, 6, 30), "10");
    InsertarLote(Db(), 3, "C", QDate(2027, 6, 30), "20");
    // Supply 1's lots cost 10, 10 and 20. Promedio averages each distinct cost once: (10 + 20) / 2
    // = 15.00, not 40 / 3. Venta gives one row per distinct cost with SelPor 10%: 10 × 1.1 =
    // 11.00. Lote gives one row per lot.
    for (int l = 1; l <= 3; ++l) Movimiento(1, l, QDate(2026, 2, 1), 5);
    FiltroReporteAlmacen f;
    f.variante = "Promedio";
    EXPECT_EQ(Leer("AlmRepCos", f), QStringList{"1|M001|SUMINISTRO M001|TAB|500 MG|15.00"});
    f.variante = "Venta";
    Db().Ejecutar("UPDATE TblSeleccion SET SelPor = 10 WHERE SelId = 1");
    const QStringList venta = Leer("AlmRepCos", f);
    ASSERT_EQ(venta.size(), 2);
    EXPECT_EQ(venta[0], "1|M001|SUMINISTRO M001|TAB|500 MG|10|10%|11.00");
    f.variante = "Lote";
    EXPECT_EQ(Leer("AlmRepCos", f).size(), 3);
    EXPECT_EQ(Leer("AlmRepCos", f, true).size(), 3);
    // The unfiltered screen query is capped with LIMIT 50, and a search drops the cap.
    EXPECT_TRUE(ConsultaReporteDefinido(DefinirReporte("AlmRepCos", f), f).sql.endsWith("LIMIT 50"));
    EXPECT_FALSE(ConsultaReporteDefinido(DefinirReporte("AlmRepCos", Buscar(f, "Código")), Buscar(f, "Código"))
                     .sql.contains("LIMIT"));
    f.variante = "Otro";
    EXPECT_FALSE(DefinirReporte("AlmRepCos", f).valido);
}

TEST_F(ReportesDefinidos, LosRepresentantesHomonimosNoSeSuman) {
    InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "1");
    for (int r = 1; r <= 2; ++r)
        Db().Insertar("TblRepresentantes", {{"RepId", r}, {"RepNom", "ANA"}, {"RepApe", "ROJAS"}, {"RepApm", "PAZ"},
                                            {"RepIde", "1"}, {"DepCod", "1"}, {"RepCel", ""}, {"RepCor", ""},
                                            {"PrfId", 1}, {"CarId", 1}, {"RepSts", 1}, {"RepAct", 1}});
    Db().Insertar("TblEntradas", {{"EntId", 1}, {"ProId", 0}, {"RepId", 1}, {"EntDoc", "1"}, {"ObsId", 0}});
    Db().Insertar("TblEntradas", {{"EntId", 2}, {"ProId", 0}, {"RepId", 2}, {"EntDoc", "2"}, {"ObsId", 0}});
    // The two representatives have identical names yet get separate rows, with 5 and 7, instead of
    // being merged into 12.
    Movimiento(1, 1, QDate(2026, 2, 1), 5, 0, 0, 0, 1, 0, 1);
    Movimiento(1, 1, QDate(2026, 2, 1), 7, 0, 0, 0, 1, 0, 2);
    FiltroReporteAlmacen f;
    f.variante = "Entradas";
    const QStringList filas = Leer("AlmRepRep", f);
    ASSERT_EQ(filas.size(), 2);
    EXPECT_TRUE(filas[0].endsWith("|5") || filas[0].endsWith("|7"));
    EXPECT_NE(filas[0], filas[1]);
    f.variante = "Negativos";
    EXPECT_TRUE(DefinirReporte("AlmRepRep", f).valido);
    // The Negativos variant is valid for representatives but not for suppliers.
    EXPECT_FALSE(DefinirReporte("AlmRepPro", f).valido);
}

TEST_F(ReportesDefinidos, ComillaPorcentajeYGuionBajoEncuentranSoloLoQueDicen) {
    const char* nombres[] = {"O'HARA", "10% OFF", "A_B", "AXB", "10X OFF"};
    int id = 1;
    for (const char* n : nombres)
        Db().Insertar("TblProveedores", {{"ProId", id++}, {"ProNom", n}, {"ProDir", ""}, {"ProTel", ""}, {"ProFax", ""},
                                         {"ProCor", ""}, {"ProSts", 1}, {"ProAct", 1}, {"ProTip", 1}});
    FiltroReporteAlmacen f;
    f.variante = "Lista";
    // Names hold a quote, % and _, and searches match them as literal prefixes. A_ finds only A_B
    // although AXB would fit a LIKE wildcard, and 10% does not reach 10X OFF.
    const std::pair<const char*, qsizetype> casos[] = {{"O'", 1}, {"10%", 1}, {"A_", 1}, {"A", 2}, {"10", 2}};
    for (const auto& [texto, filas] : casos)
        EXPECT_EQ(Leer("AlmRepPro", Buscar(f, "Nombre", QString::fromUtf8(texto))).size(), filas) << texto;
}

TEST_F(ReportesDefinidos, LaVidaUtilCuentaLosDiasDelMesYNoHayPerdidaSinConsumo) {
    const QDate hoy(2026, 12, 14);
    // Quantity 100, average 30: 3.3 months of stock; 2 months to expiry lose 39.39%.
    VidaUtil v = CalcularVidaUtil(100, 30, hoy.addMonths(2), hoy);
    EXPECT_EQ(v.meses, "3.3");
    EXPECT_EQ(v.vida, "2.0");
    // 39.39% matches (3.3 − 2.0) / 3.3 taken from the one-decimal figures; 40 of 100 units would
    // give 40%.
    EXPECT_EQ(v.perdida, "39.39%");
    EXPECT_EQ(v.color, 0xC0FF);
    // Expiring in ten days: a fraction of a month, and a loss.
    v = CalcularVidaUtil(100, 30, hoy.addDays(10), hoy);
    EXPECT_EQ(v.vida, "0.3");
    EXPECT_FALSE(v.perdida.isEmpty());
    // Under a month of life with a loss gives colour 255, where the two-month case gave 0xC0FF.
    EXPECT_EQ(v.color, 255);
    // No consumption history: no months of stock, no loss.
    v = CalcularVidaUtil(100, 0, hoy.addDays(10), hoy);
    EXPECT_TRUE(v.meses.isEmpty());
    EXPECT_TRUE(v.perdida.isEmpty());
    EXPECT_EQ(v.color, -1);
    // Equal months give no loss.
    v = CalcularVidaUtil(60, 30, hoy.addMonths(2), hoy);
    EXPECT_TRUE(v.perdida.isEmpty());
    // 31 January to 28 February counts as exactly one month, and a date to itself as zero.
    EXPECT_DOUBLE_EQ(MesesHasta(QDate(2026, 1, 31), QDate(2026, 2, 28)), 1.0);
    EXPECT_DOUBLE_EQ(MesesHasta(hoy, hoy), 0.0);
}

TEST_F(ReportesDefinidos, LaVidaUtilListaLotesActivosSinVencer) {
    // Lot 1 expires today and is left out, and lot 3 is inactive. Lot 2's entry of 50 after today
    // does not count, leaving 10.
    InsertarLote(Db(), 1, "VENCE-HOY", QDate(2026, 12, 14), "1");
    InsertarLote(Db(), 2, "LUEGO", QDate(2027, 3, 1), "1");
    InsertarLote(Db(), 3, "INACTIVO", QDate(2027, 3, 1), "1", 0);
    for (int l = 1; l <= 3; ++l) Movimiento(1, l, QDate(2026, 2, 1), 10);
    Movimiento(1, 2, QDate(2026, 12, 20), 50);  // after today: not counted
    FiltroReporteAlmacen f;
    f.desde = QDate(2026, 12, 14);
    const QStringList filas = Leer("AlmRepVid", f);
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0], "1|M001|SUMINISTRO M001|TAB|500 MG|LUEGO|2027-03-01|10");
}

// The physical inventory and shelf life add up each lot first and then the lots a row groups
// together; their rows are those of the ledger joined row by row and grouped once, whatever
// the awkward rows: two lots sharing number, expiry and cost, a lot of two supplies, rows of
// several sources and programmes, rows on the date and the day after (one with a time
// part), a quantity column empty in every row of one lot, real quantities, rows without
// supply or lot, an inactive supply or lot.
class ReportesPorLote : public ReportesDefinidos {
protected:
    void SetUp() override {
        ReportesDefinidos::SetUp();
        InsertarSuministro(Db(), 4, 1, "M004", "0", 0);
        InsertarLote(Db(), 1, "A", QDate(2027, 6, 30), "2.5");
        InsertarLote(Db(), 2, "A", QDate(2027, 6, 30), "2.5");
        InsertarLote(Db(), 3, "B", QDate(2026, 12, 14), "1.234");
        InsertarLote(Db(), 4, "C", QDate(2026, 12, 15), "0.1");
        InsertarLote(Db(), 5, "D", QDate(2027, 3, 1), "3", 0);
        InsertarLote(Db(), 6, "E", QDate(2028, 1, 1), "3");
        Movimiento(1, 1, QDate(2026, 2, 1), 10, 0, 0, 0, 1);
        Movimiento(1, 1, QDate(2026, 2, 10), 0, 0, 2, 0, 2, 5);
        Movimiento(1, 1, QDate(2026, 3, 31), 0, 3, 0, 0, 2, 5);
        Movimiento(1, 1, QDate(2026, 4, 1), 0, 0, 2, 0, 3);
        Movimiento(1, 1, QDate(2026, 12, 14), 4);
        Movimiento(1, 1, QDate(2026, 12, 15), 50);
        Movimiento(1, 2, QDate(2026, 1, 15), 7, 0, 0, 0, 3);
        const int tarde = Movimiento(1, 2, QDate(2026, 3, 31), 0, 0, 0, 1);
        // The time part means a bound on the date string alone would miss this row, so the reports
        // bound by the next day.
        Db().Ejecutar("UPDATE TblMovimiento SET MovFch = '2026-03-31 18:30:00' WHERE MovId = ?", {tarde});
        // With MovPos NULL in every lot 2 row, summing lot 2 alone would give NULL and make the
        // whole balance NULL; grouped with lot 1, it does not.
        Db().Ejecutar("UPDATE TblMovimiento SET MovPos = NULL WHERE LotId = 2");
        Movimiento(1, 3, QDate(2026, 1, 1), 5);
        Movimiento(1, 4, QDate(2026, 1, 1), 6);
        Movimiento(1, 5, QDate(2026, 1, 1), 8);
        Movimiento(2, 6, QDate(2025, 12, 31), 20);
        Movimiento(2, 6, QDate(2026, 3, 1), 0, 20);
        const int real = Movimiento(2, 6, QDate(2026, 6, 1), 5);
        // A fractional quantity: supply 2 on lot E ends at 20 − 20 + 2.5 = 2.5.
        Db().Ejecutar("UPDATE TblMovimiento SET MovEnt = 2.5 WHERE MovId = ?", {real});
        Movimiento(3, 6, QDate(2026, 3, 31), 4, 0, 0, 0, 2, 7);
        Movimiento(4, 1, QDate(2026, 1, 1), 9);
        Movimiento(1, 0, QDate(2026, 1, 1), 100);
        Movimiento(0, 1, QDate(2026, 1, 1), 100);
        Movimiento(1, 99, QDate(2026, 1, 1), 1);
    }
    // Runs any statement and returns its rows sorted, so a report and its reference query compare
    // regardless of order.
    QStringList Filas(const QString& sql, const QVariantList& parametros) {
        QStringList filas;
        Consulta q = Db().Consultar(sql, parametros);
        while (q.Siguiente()) {
            QStringList c;
            for (int i = 0; i < q.Columnas(); ++i) c << q.Texto(i);
            filas << c.join(QLatin1Char('|'));
        }
        filas.sort();
        return filas;
    }
    QStringList Reporte(const QString& clave, const FiltroReporteAlmacen& f) {
        const Sentencia s = ConsultaReporteDefinido(DefinirReporte(clave, f), f);
        return Filas(s.sql, s.parametros);
    }
    // Balance of a group: entries plus positives minus outputs minus negatives.
    static constexpr const char* kSaldo = "(SUM(a.MovEnt) + SUM(a.MovPos) - SUM(a.MovSal) - SUM(a.MovNeg))";
};

TEST_F(ReportesPorLote, ElInventarioFisicoEsElDelKardexAgrupadoFilaPorFila) {
    const QString saldo = QString::fromLatin1(kSaldo);
    // The reference inventory joins the ledger to supply and lot, keeps active supplies and rows
    // before the next day, and groups by the lot's shown fields, so lots 1 and 2 merge.
    const QString llano =
        "SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotGen, c.LotNac, c.LotVto, " + saldo +
        ", c.LotCos, printf('%.2f', " + saldo + " * Val(c.LotCos)) "
        "FROM TblMovimiento AS a, TblSeleccion AS b, TblLotes AS c WHERE a.SelId = b.SelId AND a.LotId = c.LotId "
        "AND a.SelId > 0 AND a.LotId > 0 AND b.SelAct = 1 AND a.MovFch < ? "
        "GROUP BY b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotGen, c.LotNac, c.LotVto, c.LotCos, b.SelTip ";
    const QDate fechas[] = {QDate(2024, 1, 1), QDate(2025, 12, 31), QDate(2026, 3, 30), QDate(2026, 3, 31),
                            QDate(2026, 6, 1), QDate(2026, 12, 14)};
    for (const QDate& fecha : fechas) {
        for (const bool sinCantidad : {false, true}) {
            SCOPED_TRACE(fecha.toString(Qt::ISODate).toStdString() + (sinCantidad ? " sin cantidad" : ""));
            FiltroReporteAlmacen f;
            f.desde = fecha;
            f.sinCantidad = sinCantidad;
            f.valorizado = sinCantidad;
            // sinCantidad adds HAVING balance <> 0, and the date is passed as the next day's ISO
            // string.
            const QStringList esperado = Filas(llano + (sinCantidad ? "HAVING " + saldo + " <> 0" : QString()),
                                               {FechaAIso(fecha.addDays(1))});
            EXPECT_EQ(Reporte("AlmRepInv", f), esperado);
        }
    }
    // Lots 1 and 2 make one row; lot 2's rows count though its positive column is empty.
    FiltroReporteAlmacen f;
    f.desde = QDate(2026, 3, 31);
    // Lot 1 has 10 + 2 − 3 = 9 by 31 March and lot 2 has 7 − 1 = 6 including the 18:30 row; 15 ×
    // 2.5 = 37.50.
    EXPECT_TRUE(Reporte("AlmRepInv", f).contains("M001|SUMINISTRO M001|TAB|500 MG|A|0|0|2027-06-30|15|2.5|37.50"));
    // A search narrows both alike.
    const FiltroReporteAlmacen lote = Buscar(f, "Nº de Lote", "E");
    // Lot E carries supplies 2 and 3, so the lot search finds two rows.
    EXPECT_EQ(Reporte("AlmRepInv", lote).size(), 2);
}

TEST_F(ReportesPorLote, LaVidaUtilEsLaDelKardexAgrupadoFilaPorFila) {
    const QString saldo = QString::fromLatin1(kSaldo);
    const QString llano =
        "SELECT b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotVto, " + saldo +
        " FROM TblMovimiento AS a, TblSeleccion AS b, TblLotes AS c WHERE a.SelId = b.SelId AND a.LotId = c.LotId "
        "AND a.SelId > 0 AND a.LotId > 0 AND c.LotAct = 1 AND b.SelAct = 1 AND substr(c.LotVto, 1, 10) > ? "
        "AND a.MovFch < ? GROUP BY b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotVto, b.SelTip";
    // Lot 3's expiry gets a time on 14 December. Comparing only its first ten characters makes it
    // expire on that day.
    Db().Ejecutar("UPDATE TblLotes SET LotVto = '2026-12-14 23:00:00' WHERE LotId = 3");
    for (const QDate& hoy : {QDate(2026, 3, 31), QDate(2026, 12, 13), QDate(2026, 12, 14), QDate(2027, 7, 1)}) {
        SCOPED_TRACE(hoy.toString(Qt::ISODate).toStdString());
        FiltroReporteAlmacen f;
        f.desde = hoy;
        // The reference keeps active lots and supplies, expiry after today, and rows up to the end
        // of today.
        EXPECT_EQ(Reporte("AlmRepVid", f), Filas(llano, {FechaAIso(hoy), FechaAIso(hoy.addDays(1))}));
    }
    FiltroReporteAlmacen f;
    f.desde = QDate(2026, 12, 14);
    // On 14 December, A has 10 + 2 − 3 + 2 + 4 = 15 from lot 1 plus 6 from lot 2, giving 21; the
    // 15 December entry is excluded. C expires tomorrow with 6, and E splits into supply 2 with
    // 2.5 and supply 3 with 4. B is expired and D is inactive.
    EXPECT_EQ(Reporte("AlmRepVid", f),
              QStringList({"1|M001|SUMINISTRO M001|TAB|500 MG|A|2027-06-30|21", "1|M001|SUMINISTRO M001|TAB|500 MG|C|2026-12-15|6",
                           "2|M002|SUMINISTRO M002|TAB|500 MG|E|2028-01-01|2.5", "3|OM1|SUMINISTRO OM1|TAB|500 MG|E|2028-01-01|4"}));
}

TEST_F(ReportesPorLote, ElReporteDeVencimientoEsElDelKardexAgrupadoFilaPorFila) {
    // The expiry report sums all rows with no date bound, and its expired filter compares the
    // expiry's date part strictly before today.
    const QString llano =
        "SELECT a.SelCod, a.SelNom, a.SelFof, a.SelCon, c.LotNro, c.LotVto, "
        "SUM(b.MovEnt) + SUM(b.MovPos) - SUM(b.MovSal) - SUM(b.MovNeg) "
        "FROM TblMovimiento AS b, TblSeleccion AS a, TblLotes AS c "
        "WHERE a.SelAct = 1 AND c.LotAct = 1 AND a.SelId = b.SelId AND b.LotId = c.LotId %1"
        "GROUP BY a.SelCod, a.SelNom, a.SelFof, a.SelCon, c.LotNro, c.LotVto";
    // Today is 15 December here, so B (14 December) counts as expired and C (15 December) does
    // not.
    const QDate hoy(2026, 12, 15);
    const auto vencimiento = [&](int desde) {
        FiltroVencimiento f;
        f.desde = desde;
        const Sentencia s = ConsultaReporteVencimiento(f, hoy).sentencia;
        return Filas(s.sql, s.parametros);
    };
    EXPECT_EQ(vencimiento(0), Filas(llano.arg(QString()), {}));
    EXPECT_EQ(vencimiento(kItemVencido), Filas(llano.arg("AND substr(c.LotVto, 1, 10) < ? "), {FechaAIso(hoy)}));
    // Lot A reaches 21 + 50 = 71 because the 15 December entry is included.
    EXPECT_TRUE(vencimiento(0).contains("M001|SUMINISTRO M001|TAB|500 MG|A|2027-06-30|71"));
}

// On a generated facility the physical inventory and shelf life read the ledger through its
// supply-lot-date index alone (no row of the table), the expiry report through the
// supply-lot one; a database made before the date index had it gets it from the schema's
// upgrade.
class PlanesReportesPorLote : public BasePrueba {
protected:
    void SetUp() override {
        BasePrueba::SetUp();
        OpcionesGenerador o;
        o.suministros = 40;
        o.lotesPorSuministro = 3;
        o.movimientos = 6000;
        o.botiquines = 1;
        o.movimientosBotiquin = 100;
        GenerarEstablecimiento(Db(), o);
    }
    // Returns the detail column of each EXPLAIN QUERY PLAN step.
    QStringList Plan(const Sentencia& s) {
        QStringList pasos;
        Consulta q = Db().Consultar("EXPLAIN QUERY PLAN " + s.sql, s.parametros);
        while (q.Siguiente()) pasos << q.Texto(3);
        return pasos;
    }
    QStringList Columnas(const QString& indice) {
        QStringList r;
        Consulta c = Db().Consultar("SELECT name FROM pragma_index_info(?1) ORDER BY seqno", {indice});
        while (c.Siguiente()) r << c.Texto(0);
        return r;
    }
};

TEST_F(PlanesReportesPorLote, ElKardexSeLeeSoloPorSusIndicesDeSuministroYLote) {
    // Dropped so that the schema check reports it missing and CrearIndicesEsquema must rebuild it.
    Db().Ejecutar("DROP INDEX IdxMovimientoSelLotFch");
    QStringList faltantes;
    for (const auto& i : BuscarIndicesPendientes(Db()).faltantes) faltantes << i.nombre;
    EXPECT_EQ(faltantes, QStringList{"IdxMovimientoSelLotFch"});
    CrearIndicesEsquema(Db());
    // The rebuilt index holds supply, lot and date first and the four quantity columns after them,
    // so the sums can come from the index alone.
    EXPECT_EQ(Columnas("IdxMovimientoSelLotFch"),
              QStringList({"SelId", "LotId", "MovFch", "MovEnt", "MovPos", "MovSal", "MovNeg"}));

    FiltroReporteAlmacen f;
    f.desde = QDate(2026, 6, 30);
    struct Caso {
        const char* clave;
        Sentencia sentencia;
        const char* indice;
    };
    const Caso casos[] = {
        {"AlmRepInv", ConsultaReporteDefinido(DefinirReporte("AlmRepInv", f), f), "COVERING INDEX IdxMovimientoSelLotFch"},
        {"AlmRepVid", ConsultaReporteDefinido(DefinirReporte("AlmRepVid", f), f), "COVERING INDEX IdxMovimientoSelLotFch"},
        {"AlmRepVen", ConsultaReporteVencimiento({}, f.desde).sentencia, "COVERING INDEX IdxMovimientoSelLot"},
    };
    for (const Caso& c : casos) {
        const QStringList pasos = Plan(c.sentencia);
        const QString texto = pasos.join(" / ");
        // The ledger's alias is m in these statements: its one step reads the index alone.
        const QStringList libro = pasos.filter(QRegularExpression("^(SCAN|SEARCH) m\\b"));
        ASSERT_EQ(libro.size(), 1) << c.clave << ": " << texto.toStdString();
        EXPECT_TRUE(libro[0].contains(c.indice)) << c.clave << ": " << texto.toStdString();
        // No step may build a temporary automatic index either.
        EXPECT_FALSE(texto.contains("AUTOMATIC")) << c.clave << ": " << texto.toStdString();
    }
}

} // namespace
} // namespace pluva::prueba
