// Timings of the storage reports on the synthetic facility (see instalacion.h), each beside
// the bare SQL of the same figures: the balances report loaded into its grid, the expiry
// report, the lots report's first load, and the movement cube (its grouped rows read and
// pivoted, then one field moved over the rows in memory).
//
// The report pairs are timed in thread CPU (the machine may be loaded; "pared_us" keeps the
// routine's wall time).
#include <QElapsedTimer>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "core/basedatos.h"
#include "core/grillas.h"
#include "instalacion.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "storage/cubo_movimientos.h"
#include "storage/reportes_almacen.h"
#include "storage/reportes_definiciones.h"

namespace {

using namespace pluva;
using namespace pluva::banco;

// Every text column of a bare row read (its bytes counted), as the grid reads each cell.
qint64 LeerTextos(const banco::Sentencia& sql, std::initializer_list<int> columnas) {
    qint64 n = 0;
    for (int c : columnas) n += static_cast<qint64>(std::char_traits<char>::length(sql.TextoColumna(c)));
    return n;
}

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
    ParCpu(estado,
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
    ParCpu(estado,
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

// The cube of source 1's outputs as "&Generar" makes it: its rows read, pivoted in the
// opening layout and shown in the grid. The bare SQL: the same grouped figures, every
// value of every row read, the ledger read in the same order.
void BM_CuboSalidas(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    banco::Sentencia sql(b.Nativa(), "SELECT b.SelNom || ', ' || b.SelFof || ', ' || b.SelCon, CAST(substr(a.MovFch, 1, 4) AS INTEGER), "
                              "(CAST(substr(a.MovFch, 6, 2) AS INTEGER) + 2) / 3, CAST(substr(a.MovFch, 6, 2) AS INTEGER), a.MovCos, "
                              "SUM(a.MovSal), SUM(a.MovSal * a.MovCos) "
                              "FROM TblMovimiento a NOT INDEXED JOIN TblSeleccion b ON a.SelId = b.SelId "
                              "WHERE a.SelId > 0 AND a.MovSal > 0 AND a.FinId = 1 AND b.SelAct = 1 "
                              "GROUP BY a.SelId, 2, 4, a.MovCos");
    FiltroCubo f;
    f.finId = 1;
    f.clase = 3;
    Grilla g;
    ParCpu(
        estado,
        [&] {
            const VistaCubo v = CalcularCubo(LeerCubo(db, f), DisenoCubo{});
            MostrarCuboEnGrilla(g, v);
            return static_cast<qint64>(std::llround(v.celdas.back()[v.Columnas() - 2].valor));
        },
        [&] {
            qint64 s = 0, largo = 0, fechas = 0;
            double valor = 0;
            while (sql.Paso()) {
                largo += static_cast<qint64>(std::strlen(sql.TextoColumna(0))) + static_cast<qint64>(std::strlen(sql.TextoColumna(4)));
                fechas += sql.Columna(1) + sql.Columna(2) + sql.Columna(3);
                s += sql.Columna(5);
                valor += sql.Real(6);
            }
            sql.Reiniciar();
            benchmark::DoNotOptimize(largo + fechas);
            benchmark::DoNotOptimize(valor);
            return s;
        });
}

// One field moved as the window does it, the pivot over the rows read and the grid: "Mes"
// onto the columns under "Año" and "Trimestre" (/0: 172 columns by 2,000 supplies), and
// back to the opening layout (/1); the grid shows the layout moved from before each move.
void BM_CuboMoverCampo(benchmark::State& estado) {
    auto& b = Base();
    FiltroCubo f;
    f.finId = 1;
    f.clase = 3;
    const std::vector<FilaCubo> filas = LeerCubo(b.Db(), f);
    DisenoCubo inicial, movido;
    movido.Mover(CampoCubo::Mes, 1, 2);
    const bool alReves = estado.range(0) == 1;
    const DisenoCubo& desde = alReves ? movido : inicial;
    const DisenoCubo& hacia = alReves ? inicial : movido;
    const VistaCubo antes = CalcularCubo(filas, desde);
    Grilla g;
    for (auto _ : estado) {
        estado.PauseTiming();
        MostrarCuboEnGrilla(g, antes);
        estado.ResumeTiming();
        const VistaCubo v = CalcularCubo(filas, hacia);
        MostrarCuboEnGrilla(g, v);
        benchmark::DoNotOptimize(v.celdas.data());
    }
    estado.counters["filas"] = static_cast<double>(filas.size());
    estado.counters["celdas"] = static_cast<double>(CalcularCubo(filas, hacia).Filas()) * CalcularCubo(filas, hacia).Columnas();
}

// The pivot alone (the figure above without the grid), the move onto the columns.
void BM_CuboMoverCampoCalculo(benchmark::State& estado) {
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
BENCHMARK(BM_CuboMoverCampo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CuboMoverCampoCalculo)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The newest ledger date (the physical inventory's date as "&Nuevo" sets it).
QDate UltimaFecha(Conexion& db) { return IsoAFecha(db.Escalar(QStringLiteral("SELECT MAX(MovFch) FROM TblMovimiento")).toString().left(10)); }

// The physical inventory at the newest ledger date: every lot's balance up to it.
void BM_ReporteInventario(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    FiltroReporteAlmacen f;
    f.desde = UltimaFecha(db);
    const QByteArray corte = FechaAIso(f.desde.addDays(1)).toUtf8();
    // Every column the grid shows (the cost columns are there, hidden): the texts, the
    // balance, the unit cost and the total worked out from them.
    banco::Sentencia sql(b.Nativa(), "SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotGen, c.LotNac, c.LotVto, "
                              "SUM(a.MovEnt) + SUM(a.MovPos) - SUM(a.MovSal) - SUM(a.MovNeg), c.LotCos "
                              "FROM TblMovimiento a JOIN TblSeleccion b ON a.SelId = b.SelId JOIN TblLotes c ON a.LotId = c.LotId "
                              "WHERE a.SelId > 0 AND a.LotId > 0 AND b.SelAct = 1 AND a.MovFch < ? "
                              "GROUP BY b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotGen, c.LotNac, c.LotVto, c.LotCos, b.SelTip");
    sql.Texto(1, corte.constData());
    const ReporteDefinido r = DefinirReporte(QStringLiteral("AlmRepInv"), f);
    const pluva::Sentencia s = ConsultaReporteDefinido(r, f);
    Grilla g;
    ParCpu(estado,
        [&] {
            ConfigurarEncabezadoGrilla(g, r.Titulos());
            CargarGrilla(g, db, s.sql, s.parametros, r.ColumnasConsulta());
            return SumaColumna(g, 8);
        },
        [&] {
            qint64 t = 0, textos = 0;
            double total = 0;
            while (sql.Paso()) {
                textos += LeerTextos(sql, {0, 1, 2, 3, 4, 5, 6, 7});
                const qint64 saldo = sql.Columna(8);
                total += static_cast<double>(saldo) * std::strtod(sql.TextoColumna(9), nullptr);
                t += saldo;
            }
            sql.Reiniciar();
            benchmark::DoNotOptimize(textos);
            benchmark::DoNotOptimize(total);
            return t;
        });
}

// The consumption table of every source ("TODAS") of the period year: twelve conditional sums.
void BM_TablaMensualTodas(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    FiltroReporteAlmacen f;
    f.fuente = 4;
    f.anio = GestionActual;
    const QByteArray desde = QStringLiteral("%1-01-01").arg(f.anio).toUtf8(), hasta = QStringLiteral("%1-01-01").arg(f.anio + 1).toUtf8();
    QString meses;
    for (int m = 1; m <= 12; ++m)
        meses += QStringLiteral(", SUM(CASE WHEN CAST(substr(a.MovFch, 6, 2) AS INTEGER) = %1 THEN a.MovSal END)").arg(m);
    const QByteArray texto = (QStringLiteral("SELECT b.SelCod, SUM(a.MovSal)") + meses +
                              QStringLiteral(" FROM TblMovimiento a JOIN TblSeleccion b ON a.SelId = b.SelId "
                                             "WHERE a.MovFch >= ? AND a.MovFch < ? AND a.MovSal > 0 "
                                             "GROUP BY b.SelTip, b.SelCod, b.SelNom, b.SelFof, b.SelCon"))
                                 .toUtf8();
    banco::Sentencia sql(b.Nativa(), texto.constData());
    sql.Texto(1, desde.constData()).Texto(2, hasta.constData());
    const ReporteDefinido r = DefinirReporte(QStringLiteral("AlmRepGmoCon"), f);
    const pluva::Sentencia s = ConsultaReporteDefinido(r, f);
    Grilla g;
    ParCpu(estado,
        [&] {
            ConfigurarEncabezadoGrilla(g, r.Titulos());
            CargarGrillaConNulos(g, db, s.sql, s.parametros, r.ColumnasConsulta());
            return SumaColumna(g, 4);
        },
        [&] {
            qint64 t = 0;
            while (sql.Paso()) t += sql.Columna(1);
            sql.Reiniciar();
            return t;
        });
}

// Shelf life: the active unexpired lots with their balance, the average consumption of
// every supply in one pass, and the computed columns.
void BM_ReporteVidaUtil(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    FiltroReporteAlmacen f;
    f.desde = Hoy();
    const QByteArray hoy = FechaAIso(f.desde).toUtf8(), manana = FechaAIso(f.desde.addDays(1)).toUtf8();
    banco::Sentencia sql(b.Nativa(), "SELECT b.SelId, c.LotVto, SUM(a.MovEnt) + SUM(a.MovPos) - SUM(a.MovSal) - SUM(a.MovNeg), "
                              "b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro "
                              "FROM TblMovimiento a JOIN TblSeleccion b ON a.SelId = b.SelId JOIN TblLotes c ON a.LotId = c.LotId "
                              "WHERE a.SelId > 0 AND a.LotId > 0 AND c.LotAct = 1 AND b.SelAct = 1 AND c.LotVto > ? "
                              "AND a.MovFch < ? GROUP BY b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotVto, b.SelTip");
    sql.Texto(1, hoy.constData()).Texto(2, manana.constData());
    banco::Sentencia consumo(b.Nativa(), "SELECT SelId, SUM(t) FROM (SELECT a.SelId AS SelId, "
                                  "a.CPTCS1 + a.CPTCP1 + a.CPTCV1 + a.CPTCS2 + a.CPTCP2 + a.CPTCV2 + a.CPTCS3 + a.CPTCP3 + a.CPTCV3 AS t, "
                                  "ROW_NUMBER() OVER (PARTITION BY a.SelId ORDER BY a.CPTId DESC) AS n FROM TblCPT a) WHERE n <= 4 "
                                  "GROUP BY SelId");
    const ReporteDefinido r = DefinirReporte(QStringLiteral("AlmRepVid"), f);
    const pluva::Sentencia s = ConsultaReporteDefinido(r, f);
    Grilla g;
    ParCpu(estado,
        [&] {
            ConfigurarEncabezadoGrilla(g, r.Titulos());
            CargarGrilla(g, db, s.sql, s.parametros, r.ColumnasConsulta());
            const QHash<int, int> promedios = ConsumosPromedio(db);
            qint64 perdidas = 0;
            for (int fila = 1; fila < g.Rows(); ++fila) {
                const VidaUtil v = CalcularVidaUtil(g.TextMatrix(fila, 7).toDouble(), promedios.value(g.TextMatrix(fila, 0).toInt()),
                                                    IsoAFecha(g.TextMatrix(fila, 6).left(10)), f.desde);
                perdidas += v.perdida.isEmpty() ? 0 : 1;
            }
            return SumaColumna(g, 7) + perdidas * 0;
        },
        [&] {
            qint64 t = 0, textos = 0;
            while (sql.Paso()) {
                benchmark::DoNotOptimize(sql.Columna(0));
                textos += LeerTextos(sql, {1, 3, 4, 5, 6, 7});
                t += sql.Columna(2);
            }
            sql.Reiniciar();
            benchmark::DoNotOptimize(textos);
            while (consumo.Paso()) benchmark::DoNotOptimize(consumo.Columna(1));
            consumo.Reiniciar();
            return t;
        });
}

// Availability: every supply's balance, the average consumption in one pass, the status.
void BM_ReporteDisponibilidad(benchmark::State& estado) {
    auto& b = Base();
    Conexion& db = b.Db();
    banco::Sentencia sql(b.Nativa(), "SELECT b.SelId, SUM(a.MovEnt) + SUM(a.MovPos) - SUM(a.MovSal) - SUM(a.MovNeg) "
                              "FROM TblMovimiento a JOIN TblSeleccion b ON a.SelId = b.SelId "
                              "WHERE b.SelId > 0 AND b.SelAct = 1 GROUP BY b.SelId");
    banco::Sentencia consumo(b.Nativa(), "SELECT SelId, SUM(t) FROM (SELECT a.SelId AS SelId, "
                                  "a.CPTCS1 + a.CPTCP1 + a.CPTCV1 + a.CPTCS2 + a.CPTCP2 + a.CPTCV2 + a.CPTCS3 + a.CPTCP3 + a.CPTCV3 AS t, "
                                  "ROW_NUMBER() OVER (PARTITION BY a.SelId ORDER BY a.CPTId DESC) AS n FROM TblCPT a) WHERE n <= 4 "
                                  "GROUP BY SelId");
    Grilla g;
    ParCpu(estado,
        [&] {
            ConfigurarEncabezadoGrilla(g, QStringList(6, QString()));
            const pluva::Sentencia s = ConsultaReporteDisponibilidad({});
            CargarGrilla(g, db, s.sql, s.parametros, 6);
            const QHash<int, int> promedios = ConsumosPromedio(db);
            for (int fila = 1; fila < g.Rows(); ++fila)
                benchmark::DoNotOptimize(CalcularDisponibilidad(g.TextMatrix(fila, 5).toDouble(),
                                                                promedios.value(g.TextMatrix(fila, 0).toInt()), 1.5, 4.5));
            return SumaColumna(g, 5);
        },
        [&] {
            qint64 t = 0;
            while (sql.Paso()) t += sql.Columna(1);
            sql.Reiniciar();
            while (consumo.Paso()) benchmark::DoNotOptimize(consumo.Columna(1));
            consumo.Reiniciar();
            return t;
        });
}

PLUVA_PAR_MS(BM_ReporteInventario);
PLUVA_PAR_MS(BM_TablaMensualTodas);
PLUVA_PAR_MS(BM_ReporteVidaUtil);
PLUVA_PAR_MS(BM_ReporteDisponibilidad);

} // namespace
