// Timings of the stock documents on a large synthetic facility (about 2,000 supplies,
// 20,000 lots and 1,000,000 ledger rows): saving a 20-line entry and a 20-line negative
// adjustment (each a real save, committed), and what the line editor loads for a supply
// (its balance and its lots with their balances, from the store and from one kit).
// Each benchmark also reports the median of its iterations in milliseconds.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "platform/dialogos.h"
#include "platform/reloj.h"
#include "schema/esquema.h"
#include "storage/entradas.h"
#include "storage/negativos.h"
#include "instalacion.h"
#include "support/generador.h"

namespace {

using namespace pluva;

// Shared fixture for every benchmark. The destructor closes the connection before it uninstalls
// the dialogs and the clock. Members are destroyed in reverse order, so the temporary directory
// `carpeta` is removed only after the database has been closed.
struct Almacen {
    QTemporaryDir carpeta;
    std::unique_ptr<Conexion> db;
    prueba::OpcionesGenerador opciones;
    banco::DialogosMudos dialogos;  // a refusal's message is counted and reported as an error
    banco::RelojBanco reloj;

    // The dialogs and the clock are installed before the facility is generated, so generation and
    // every later save use them.
    Almacen() {
        FijarDialogos(&dialogos);
        FijarReloj(&reloj);
        db = banco::GenerarEstablecimientoPropio(carpeta, opciones, "los comprobantes");
    }
    ~Almacen() {
        db.reset();
        FijarDialogos(nullptr);
        FijarReloj(nullptr);
    }
    // Draws a supply id uniformly from 1 to `opciones.suministros`, both ends included.
    int Suministro(std::mt19937& azar) const { return std::uniform_int_distribution<int>(1, opciones.suministros)(azar); }
};

// A function-local static, built on the first call and shared by all four benchmarks. Later
// benchmarks therefore see the rows that earlier ones committed.
Almacen& Base() {
    static Almacen almacen;
    return almacen;
}

// Takes a copy so the caller's order is kept. For an even count it returns the upper middle value:
// 60 times give index 30, the 31st smallest. An empty vector gives 0.
double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_GuardarEntrada20Lineas(benchmark::State& estado) {
    auto& b = Base();
    // A fixed seed repeats the same supply sequence on every run.
    std::mt19937 azar(11);
    int serie = 0;
    std::vector<double> tiempos;
    for (auto _ : estado) {
        // Building the entry is left out of the library's timing, and `QElapsedTimer` below
        // measures only the save.
        estado.PauseTiming();
        Entrada e;
        e.proId = 1;
        e.repId = 1;
        // `serie` makes the document number and the lot codes unique for each iteration. Iteration
        // 0 gives document 900000 and lots BENCH-0-0 to BENCH-0-19.
        e.documento = QString::number(900000 + serie);
        e.finId = 1;
        e.fecha = QDate(2026, 12, 14);
        for (int i = 0; i < 20; ++i) {
            LineaIngreso l;
            l.selId = b.Suministro(azar);
            l.lote = QStringLiteral("BENCH-%1-%2").arg(serie).arg(i);
            l.generico = QStringLiteral("SI");
            l.nacional = QStringLiteral("NO");
            l.vencimiento = QDate(2028, 6, 30);
            l.cantidad = 10;
            l.costo = QStringLiteral("1.5");
            l.costoValorizado = QStringLiteral("1.5");
            l.valoriza = i % 4 == 0;
            e.lineas.push_back(l);
        }
        ++serie;
        estado.ResumeTiming();
        QElapsedTimer t;
        t.start();
        const bool guardado = GuardarEntrada(*b.db, e).guardado;
        tiempos.push_back(t.nsecsElapsed() / 1e6);
        // The error text is the last message that the silent dialogs captured during the refused
        // save.
        if (!guardado) estado.SkipWithError(b.dialogos.ultimo.toStdString().c_str());
    }
    estado.counters["mediana_ms"] = Mediana(tiempos);
}

void BM_GuardarNegativo20Lineas(benchmark::State& estado) {
    auto& b = Base();
    // Twenty lots with stock enough for every iteration (1 unit each per save).
    std::vector<LineaNegativo> lineas;
    // Balance is entries plus positives minus exits minus negatives, per supply and lot. Only
    // active lots whose id is a multiple of 97 are scanned. A balance of at least 200 covers the
    // 60 iterations at 1 unit each.
    Consulta q = b.db->Consultar(QStringLiteral(
        "SELECT s.SelId, s.LotId, l.LotCos FROM (SELECT a.SelId AS SelId, a.LotId AS LotId, "
        "SUM(a.MovEnt) + SUM(a.MovPos) - SUM(a.MovSal) - SUM(a.MovNeg) AS Sdo FROM TblMovimiento AS a "
        "WHERE a.LotId IN (SELECT LotId FROM TblLotes WHERE LotAct = 1 AND LotId % 97 = 0) "
        "GROUP BY a.SelId, a.LotId) AS s JOIN TblLotes AS l ON l.LotId = s.LotId WHERE s.Sdo >= 200 LIMIT 20"));
    while (q.Siguiente())
        lineas.push_back({static_cast<int>(q.Entero(0)), static_cast<int>(q.Entero(1)), 1, q.Texto(2)});
    // Fewer than 20 qualifying lots skips the benchmark before any save.
    if (lineas.size() < 20) {
        estado.SkipWithError("no hay 20 lotes con saldo");
        return;
    }
    std::vector<double> tiempos;
    for (auto _ : estado) {
        Negativo n;
        n.mvsId = 41;
        n.recId = 0;
        n.repId = 1;
        n.finId = 1;
        n.fecha = QDate(2026, 12, 14);
        // Every iteration saves the same 20 lines, lowering each lot's balance by 1.
        n.lineas = lineas;
        QElapsedTimer t;
        t.start();
        const bool guardado = GuardarNegativo(*b.db, n).guardado;
        tiempos.push_back(t.nsecsElapsed() / 1e6);
        if (!guardado) estado.SkipWithError(b.dialogos.ultimo.toStdString().c_str());
    }
    estado.counters["mediana_ms"] = Mediana(tiempos);
}

void BM_CargarSaldosLineaAlmacen(benchmark::State& estado) {
    auto& b = Base();
    std::mt19937 azar(12);
    std::vector<double> tiempos;
    for (auto _ : estado) {
        QElapsedTimer t;
        t.start();
        // `DoNotOptimize` keeps the result from being discarded. Kit id 0 loads the balances from
        // the store.
        benchmark::DoNotOptimize(CargarSaldosLinea(*b.db, b.Suministro(azar), 0));
        tiempos.push_back(t.nsecsElapsed() / 1e6);
    }
    estado.counters["mediana_ms"] = Mediana(tiempos);
}

void BM_CargarSaldosLineaBotiquin(benchmark::State& estado) {
    auto& b = Base();
    std::mt19937 azar(13);
    std::vector<double> tiempos;
    for (auto _ : estado) {
        // The kit is drawn before the timer starts. The supply is drawn afterwards from the same
        // generator, so that draw falls inside the measured time.
        const int bqsId = std::uniform_int_distribution<int>(1, b.opciones.botiquines)(azar);
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(CargarSaldosLinea(*b.db, b.Suministro(azar), bqsId));
        tiempos.push_back(t.nsecsElapsed() / 1e6);
    }
    estado.counters["mediana_ms"] = Mediana(tiempos);
}

} // namespace

// The two save benchmarks run a fixed 60 iterations because each one commits rows. The load
// benchmarks let the library choose the count.
BENCHMARK(BM_GuardarEntrada20Lineas)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_GuardarNegativo20Lineas)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_CargarSaldosLineaAlmacen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CargarSaldosLineaBotiquin)->Unit(benchmark::kMicrosecond);
