// Timings of the periodic reports on the large synthetic facility (about 2,000 supplies,
// three sources, programmes, 1,000,000 ledger rows over five years with their monthly
// reports): the generation of the month that is due against bare SQL computing the same
// sums, and the generation of a quarterly order.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "schema/esquema.h"
#include "instalacion.h"
#include "support/generador.h"
#include "upper_reports/cpt.h"
#include "upper_reports/imm.h"

namespace {

using namespace pluva;

struct Facilidad {
    QTemporaryDir carpeta;
    std::unique_ptr<Conexion> db;
    prueba::OpcionesGenerador opciones;
    int anio = 0;

    Facilidad() {
        db = banco::GenerarEstablecimientoPropio(carpeta, opciones, "los reportes");
        anio = GestionActual;
    }
};

Facilidad& Base() {
    static Facilidad f;
    return f;
}

// December of the open period is the month that is due.
void BM_GenerarImmDelMes(benchmark::State& estado) {
    auto& b = Base();
    size_t lineas = 0;
    for (auto _ : estado) {
        const ReporteImm r = GenerarImm(*b.db, 12, b.anio);
        lineas = r.lineas.size();
        benchmark::DoNotOptimize(r.lineas.data());
    }
    estado.counters["lineas"] = static_cast<double>(lineas);
}

// The same sums in bare SQL: the supplies, the previous report's closing balances, the
// month's movements per source, the programmes' movements and previous report, the ledger
// balance at the end of the month, read into nothing.
void BM_SumasImmSql(benchmark::State& estado) {
    auto& b = Base();
    const QString desde = QDate(b.anio, 12, 1).toString(Qt::ISODate);
    const QString hasta = QDate(b.anio + 1, 1, 1).toString(Qt::ISODate);
    const QVariantList mes{desde, hasta};
    const QVariantList anterior{b.anio};
    const std::vector<std::pair<QString, QVariantList>> consultas = {
        {QStringLiteral("SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelTip FROM TblSeleccion a WHERE a.SelId > 0 "
                        "AND EXISTS (SELECT 1 FROM TblMovimiento b WHERE b.SelId = a.SelId) "
                        "ORDER BY a.SelTip, a.SelNom, a.SelFof, a.SelCon"),
         {}},
        {QStringLiteral("SELECT b.SelId, b.IMMSMS + b.IMMRMS + b.IMMAPS - b.IMMCMS - b.IMMANS, "
                        "b.IMMSMP + b.IMMRMP + b.IMMAPP - b.IMMCMP - b.IMMANP, b.IMMSMV + b.IMMRMV + b.IMMAPV - b.IMMCMV - "
                        "b.IMMANV FROM TblIMMs a JOIN TblIMM b ON a.IMMId = b.IMMId JOIN TblGestion c ON a.GesId = c.GesId "
                        "WHERE a.IMMNro = 11 AND c.GesNro = ?1"),
         anterior},
        {QStringLiteral("SELECT SelId, FinId, SUM(MovEnt), SUM(MovSal), SUM(MovPos), SUM(MovNeg) FROM TblMovimiento "
                        "WHERE MovFch >= ?1 AND MovFch < ?2 GROUP BY SelId, FinId"),
         mes},
        {QStringLiteral("SELECT PrgId, SelId, SUM(MovEnt), SUM(MovSal), SUM(MovPos), SUM(MovNeg) FROM TblMovimiento "
                        "WHERE MovFch >= ?1 AND MovFch < ?2 AND PrgId > 0 GROUP BY PrgId, SelId"),
         mes},
        {QStringLiteral("SELECT a.PrgId, b.SelId, b.IMPSM + b.IMPRM + b.IMPAP - b.IMPCM - b.IMPAN FROM TblIMPs a "
                        "JOIN TblIMP b ON a.IMPId = b.IMPId JOIN TblGestion c ON a.GesId = c.GesId "
                        "WHERE a.IMPNro = 11 AND c.GesNro = ?1"),
         anterior},
        {QStringLiteral("SELECT SelId, SUM(MovEnt) + SUM(MovPos) - SUM(MovSal) - SUM(MovNeg) FROM TblMovimiento "
                        "WHERE +MovFch < ?1 GROUP BY SelId"),
         {hasta}}};
    for (auto _ : estado)
        for (const auto& [sql, parametros] : consultas) {
            auto q = b.db->Consultar(sql, parametros);
            while (q.Siguiente()) benchmark::DoNotOptimize(q.Real(1));
        }
}

void BM_GenerarCptDelTrimestre(benchmark::State& estado) {
    auto& b = Base();
    size_t lineas = 0;
    for (auto _ : estado) {
        const ReporteCpt r = GenerarCpt(*b.db, 3, b.anio, QStringLiteral("4.5"), QStringLiteral("1.5"));
        lineas = r.lineas.size();
        benchmark::DoNotOptimize(r.lineas.data());
    }
    estado.counters["lineas"] = static_cast<double>(lineas);
}

BENCHMARK(BM_GenerarImmDelMes)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SumasImmSql)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_GenerarCptDelTrimestre)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
