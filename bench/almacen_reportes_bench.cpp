// Timings of the storage reports on the synthetic facility (see instalacion.h), each beside
// the bare SQL of the same figures: the balances report loaded into its grid, the expiry
// report, the lots report's first load, and the movement cube (its grouped rows read and
// pivoted, then one field moved over the rows in memory).
#include <sqlite3.h>

#include <cmath>
#include <vector>

#include "core/basedatos.h"
#include "core/grillas.h"
#include "instalacion.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "storage/cubo_movimientos.h"
#include "storage/reportes_almacen.h"

namespace {

using namespace pluva;
using namespace pluva::banco;

qint64 SumaColumna(const Grilla& g, int columna) {
    double s = 0;
    for (int f = 1; f < g.Rows(); ++f) s += g.TextMatrix(f, columna).toDouble();
    return static_cast<qint64>(std::llround(s));
}

// Every supply's balance and minimum, into the report's grid.
void BM_ReporteSaldos(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    banco::Sentencia sql(b.Nativa(), "SELECT b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, "
                              "SUM(a.MovEnt) + SUM(a.MovPos) - SUM(a.MovSal) - SUM(a.MovNeg), b.SelSal "
                              "FROM TblMovimiento a JOIN TblSeleccion b ON a.SelId = b.SelId "
                              "WHERE b.SelId > 0 AND b.SelAct = 1 GROUP BY b.SelId");
    Grilla g;
    Par(estado, [] {},
        [&] {
            ConfigurarEncabezadoGrilla(g, QStringList(7, QString()));
            const pluva::Sentencia s = ConsultaReporteSaldos({});
            CargarGrilla(g, db, s.sql, s.parametros, 7);
            return SumaColumna(g, 5);
        },
        [&] {
            qint64 s = 0;
            while (sql.Paso()) s += sql.Columna(5);
            sql.Reiniciar();
            return s;
        });
}

// The expiry report with both month lists empty (every active lot).
void BM_ReporteVencimiento(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    banco::Sentencia sql(b.Nativa(), "SELECT a.SelCod, a.SelNom, a.SelFof, a.SelCon, c.LotNro, c.LotVto, "
                              "SUM(b.MovEnt) + SUM(b.MovPos) - SUM(b.MovSal) - SUM(b.MovNeg) "
                              "FROM TblMovimiento b JOIN TblSeleccion a ON a.SelId = b.SelId JOIN TblLotes c ON b.LotId = c.LotId "
                              "WHERE a.SelAct = 1 AND c.LotAct = 1 "
                              "GROUP BY a.SelCod, a.SelNom, a.SelFof, a.SelCon, c.LotNro, c.LotVto");
    Grilla g;
    const QDate hoy = Hoy();
    Par(estado, [] {},
        [&] {
            ConfigurarEncabezadoGrilla(g, QStringList(7, QString()));
            const ConsultaVencimiento c = ConsultaReporteVencimiento({}, hoy);
            CargarGrilla(g, db, c.sentencia.sql, c.sentencia.parametros, 7);
            return SumaColumna(g, 6);
        },
        [&] {
            qint64 s = 0;
            while (sql.Paso()) s += sql.Columna(6);
            sql.Reiniciar();
            return s;
        });
}

// The lots report as "&Nuevo" loads it: the first 50 ledger rows.
void BM_ReporteLotesPrimeraCarga(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    Grilla g;
    for (auto _ : estado) {
        ConfigurarEncabezadoGrilla(g, QStringList(21, QString()));
        const pluva::Sentencia s = ConsultaReporteLotes({});
        benchmark::DoNotOptimize(CargarGrilla(g, db, s.sql, s.parametros, 21));
    }
}

// The cube of source 1's outputs: its rows read and pivoted in the opening layout.
void BM_CuboSalidas(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    banco::Sentencia sql(b.Nativa(), "SELECT b.SelNom || ', ' || b.SelFof || ', ' || b.SelCon, strftime('%Y', a.MovFch), "
                              "(strftime('%m', a.MovFch) + 2) / 3, strftime('%m', a.MovFch) + 0, a.MovCos, "
                              "SUM(a.MovSal), SUM(a.MovSal * a.MovCos) "
                              "FROM TblMovimiento a JOIN TblSeleccion b ON a.SelId = b.SelId "
                              "WHERE a.SelId > 0 AND a.MovSal > 0 AND a.FinId = 1 AND b.SelAct = 1 "
                              "GROUP BY a.SelId, 2, 4, a.MovCos");
    FiltroCubo f;
    f.finId = 1;
    f.clase = 3;
    Par(estado, [] {},
        [&] {
            const VistaCubo v = CalcularCubo(LeerCubo(db, f), DisenoCubo{});
            return static_cast<qint64>(std::llround(v.celdas.back()[v.Columnas() - 2].valor));
        },
        [&] {
            qint64 s = 0;
            while (sql.Paso()) s += sql.Columna(5);
            sql.Reiniciar();
            return s;
        });
}

// One field moved: "Mes" onto the columns under "Año" and "Trimestre", over the rows read.
void BM_CuboMoverCampo(benchmark::State& estado) {
    auto& b = Base();
    FiltroCubo f;
    f.finId = 1;
    f.clase = 3;
    const std::vector<FilaCubo> filas = LeerCubo(b.Db(), f);
    DisenoCubo d;
    d.Mover(CampoCubo::Mes, 1, 2);
    for (auto _ : estado) {
        const VistaCubo v = CalcularCubo(filas, d);
        benchmark::DoNotOptimize(v.celdas.data());
    }
    estado.counters["filas"] = static_cast<double>(filas.size());
}

PLUVA_PAR_MS(BM_ReporteSaldos);
PLUVA_PAR_MS(BM_ReporteVencimiento);
BENCHMARK(BM_ReporteLotesPrimeraCarga)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
PLUVA_PAR_MS(BM_CuboSalidas);
BENCHMARK(BM_CuboMoverCampo)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
