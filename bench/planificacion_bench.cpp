// Timings of the programming and the quotation on the large synthetic facility (2,000
// selected supplies, 1,000,000 ledger rows, its quarterly orders with the programme parts of
// the eight newest): a programming's generation (data work only) against bare SQL computing
// the same figures, one supply's quotation information, and the quotation's supply list.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "instalacion.h"
#include "planning/cotizacion.h"
#include "planning/programacion.h"
#include "support/generador.h"
#include "support/generador_planificacion.h"

namespace {

using namespace pluva;

struct Planificacion {
    QTemporaryDir carpeta;
    std::unique_ptr<Conexion> db;
    prueba::OpcionesGenerador opciones;
    int anio = 0;   // the newest complete year

    Planificacion() {
        db = banco::GenerarEstablecimientoPropio(carpeta, opciones, "la planificación");
        const int lineas = prueba::GenerarHistoriaTrimestral(*db, opciones);
        std::fprintf(stderr, "Historia trimestral: %d líneas de programa\n", lineas);
        anio = opciones.anioInicial + opciones.anios - 2;
    }
};

Planificacion& Base() {
    static Planificacion p;
    return p;
}

// A checksum of the figures: rows, the Totals and the costs in cents.
qint64 Suma(const std::vector<LineaProgramacion>& lineas) {
    qint64 r = static_cast<qint64>(lineas.size());
    for (const LineaProgramacion& l : lineas) r += static_cast<qint64>(l.total) + std::llround(Val(l.costo) * 100);
    return r;
}

// The same figures in bare SQL: the active supplies with the average of their distinct lot
// costs and the year's four quarters of the source (sum and months above 0); CPM and Total
// from them.
qint64 ProgramacionSql(Conexion& db, int anio) {
    Consulta q = db.Consultar(QStringLiteral(
        "SELECT s.SelId, (SELECT AVG(x.Cos) FROM (SELECT DISTINCT Val(l.LotCos) AS Cos FROM TblLotes AS l WHERE l.LotId IN "
        "(SELECT m.LotId FROM TblMovimiento AS m WHERE m.SelId = s.SelId)) AS x), "
        "(SELECT SUM(c.CPTCS1 + c.CPTCS2 + c.CPTCS3) || ':' || SUM((c.CPTCS1 > 0) + (c.CPTCS2 > 0) + (c.CPTCS3 > 0)) "
        "FROM TblCPT AS c JOIN TblCPTs AS b ON b.CPTId = c.CPTId JOIN TblGestion AS g ON g.GesId = b.GesId "
        "WHERE c.SelId = s.SelId AND g.GesNro = ?) "
        "FROM TblSeleccion AS s WHERE s.SelId > 0 AND s.SelAct = 1"),
        {anio});
    qint64 r = 0;
    while (q.Siguiente()) {
        ++r;
        const QStringList partes = q.Texto(2).split(QLatin1Char(':'));
        const double suma = partes.value(0).toDouble();
        const int n = partes.value(1).toInt();
        const double cpm = n ? std::ceil(suma / n - 1e-12) : 0;
        // The cost as the program writes it (two decimals of the double: 20.685 is 20.68).
        r += static_cast<qint64>(cpm * 12) + std::llround(Val(QString::number(q.Real(1), 'f', 2)) * 100);
    }
    return r;
}

void BM_GenerarProgramacion(benchmark::State& estado) {
    auto& b = Base();
    CriteriosProgramacion c;
    c.fuente = 1;
    c.anio = b.anio;
    c.periodo = 0;
    size_t filas = 0;
    banco::Par(
        estado, [] {},
        [&] {
            const auto lineas = GenerarProgramacion(*b.db, c);
            filas = lineas.size();
            return Suma(lineas);
        },
        [&] { return ProgramacionSql(*b.db, b.anio); });
    estado.counters["filas"] = static_cast<double>(filas);
}

// The programme source of one programme: the parts of the newest quarters.
void BM_GenerarProgramacionPrograma(benchmark::State& estado) {
    auto& b = Base();
    CriteriosProgramacion c;
    c.fuente = 2;
    c.prgId = 3;
    c.anio = b.anio + 1;
    c.periodo = 1;
    for (auto _ : estado) benchmark::DoNotOptimize(GenerarProgramacion(*b.db, c).size());
}

void BM_InformacionSuministro(benchmark::State& estado) {
    auto& b = Base();
    std::mt19937 azar(7);
    for (auto _ : estado) {
        const int selId = std::uniform_int_distribution<int>(1, 500)(azar);
        const int fuente = selId % 2 ? 1 : 2;
        const auto i = LeerInformacionSuministro(*b.db, selId, fuente, fuente == 2 ? (selId - 1) % 5 + 1 : 0,
                                                 QStringLiteral("4.5"), QStringLiteral("1.5"));
        benchmark::DoNotOptimize(i.filas.data());
    }
}

void BM_ListaCotizacion(benchmark::State& estado) {
    auto& b = Base();
    size_t filas = 0;
    for (auto _ : estado) {
        const auto r = ListarSuministrosCotizacion(*b.db, ListaCotizacion::Cpt, 1, 0, {});
        filas = r.size();
        benchmark::DoNotOptimize(r.data());
    }
    estado.counters["filas"] = static_cast<double>(filas);
}

} // namespace

PLUVA_PAR_MS(BM_GenerarProgramacion);
BENCHMARK(BM_GenerarProgramacionPrograma)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_InformacionSuministro)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ListaCotizacion)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
