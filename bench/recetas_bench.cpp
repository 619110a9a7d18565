// Timings of the prescription/receipt on the large synthetic facility (about 2,000
// supplies, 20,000 lots, 1,000,000 ledger rows): saving a 20-line R/R (a real save,
// committed) and what the line editor reads for one supply (balance, lots with their
// balances and expiry, cost, average consumption and the alerts of every preference).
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
#include "dispensing/recetas.h"
#include "platform/dialogos.h"
#include "platform/reloj.h"
#include "schema/esquema.h"
#include "instalacion.h"
#include "support/generador.h"

namespace {

using namespace pluva;

// Shared fixture for the three benchmarks below. It installs the mute dialogs and the bench clock
// before generating the facility, so any dialog or date the generation and the saves reach goes
// through them.
struct Farmacia {
    QTemporaryDir carpeta;
    std::unique_ptr<Conexion> db;
    prueba::OpcionesGenerador opciones;
    banco::DialogosMudos dialogos;
    banco::RelojBanco reloj;
    std::vector<std::pair<int, int>> lotes;  // supply and lot with stock for every iteration

    Farmacia() {
        FijarDialogos(&dialogos);
        FijarReloj(&reloj);
        db = banco::GenerarEstablecimientoPropio(carpeta, opciones, "los recetarios");
        // Sets the four preference globals to 1 before any benchmark runs, so the line editor
        // reads with each of them at 1.
        PreferenciaSaldoFuente = PreferenciaCosto = PreferenciaDisponibilidad = PreferenciaVencimiento = 1;
        // Picks up to 20 (supply, lot) pairs with a ledger balance of at least 200 among the
        // active lots whose id is a multiple of 89. The limit of 20 matches the lines of one save;
        // fewer rows make the save benchmark skip.
        Consulta q = db->Consultar(QStringLiteral(
            "SELECT s.SelId, s.LotId FROM (SELECT a.SelId AS SelId, a.LotId AS LotId, "
            "SUM(a.MovEnt) + SUM(a.MovPos) - SUM(a.MovSal) - SUM(a.MovNeg) AS Sdo FROM TblMovimiento AS a "
            "WHERE a.LotId IN (SELECT LotId FROM TblLotes WHERE LotAct = 1 AND LotId % 89 = 0) "
            "GROUP BY a.SelId, a.LotId) AS s WHERE s.Sdo >= 200 LIMIT 20"));
        while (q.Siguiente()) lotes.emplace_back(static_cast<int>(q.Entero(0)), static_cast<int>(q.Entero(1)));
    }
    // The connection is closed before the dialogs and the clock are unset, so anything that runs
    // while closing still finds them.
    ~Farmacia() {
        db.reset();
        FijarDialogos(nullptr);
        FijarReloj(nullptr);
    }
};

// A function-local static: the facility is generated on the first call, shared by every benchmark
// in the file and destroyed at exit.
Farmacia& Base() {
    static Farmacia farmacia;
    return farmacia;
}

// Takes a copy and sorts it; for an even count it returns the upper middle, e.g. {3,1,4,2} sorts
// to 1,2,3,4 and index 2 gives 3. An empty vector gives 0.
double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_GuardarReceta20Lineas(benchmark::State& estado) {
    auto& b = Base();
    if (b.lotes.size() < 20) {
        estado.SkipWithError("no hay 20 lotes con saldo");
        return;
    }
    int serie = 0;
    std::vector<double> tiempos;
    for (auto _ : estado) {
        Receta r;
        r.clave = QStringLiteral("UsoRrs");
        r.salRre = 1;
        // B1, B2, … gives each save its own document number, since every save is committed.
        r.documento = QStringLiteral("B") + QString::number(++serie);
        r.pacId = 1;
        r.dsrId = 1;
        r.psrId = 1;
        r.fecha = r.atencion = r.alta = QDate(2026, 12, 14);
        r.relaciones = {{1, true, QStringLiteral("1")}, {2, false, QStringLiteral("2")}};
        for (const auto& [selId, lotId] : b.lotes) r.lineas.push_back({selId, 2, 1, QStringLiteral("1.5"), lotId});
        r.total = 30;
        QElapsedTimer t;
        // Only GuardarReceta is inside this timer; building the receipt is not.
        t.start();
        const bool guardado = GuardarReceta(*b.db, r).guardado.guardado;
        tiempos.push_back(t.nsecsElapsed() / 1e6);
        // The mute dialogs keep the last message, which becomes the skip reason.
        if (!guardado) estado.SkipWithError(b.dialogos.ultimo.toStdString().c_str());
    }
    estado.counters["mediana_ms"] = Mediana(tiempos);
}

void BM_EditorDeLineaReceta(benchmark::State& estado) {
    auto& b = Base();
    std::mt19937 azar(21);
    std::vector<double> tiempos;
    for (auto _ : estado) {
        // A fixed seed gives the same supply sequence on every run.
        const int selId = std::uniform_int_distribution<int>(1, b.opciones.suministros)(azar);
        QElapsedTimer t;
        t.start();
        // A bqsId of 0 here, against a random one in the next benchmark.
        benchmark::DoNotOptimize(LeerSuministroLinea(*b.db, selId, 0, 1, 0, 0));
        tiempos.push_back(t.nsecsElapsed() / 1e6);
    }
    estado.counters["mediana_ms"] = Mediana(tiempos);
}

void BM_EditorDeLineaRecetaBotiquin(benchmark::State& estado) {
    auto& b = Base();
    std::mt19937 azar(22);
    std::vector<double> tiempos;
    for (auto _ : estado) {
        const int selId = std::uniform_int_distribution<int>(1, b.opciones.suministros)(azar);
        const int bqsId = std::uniform_int_distribution<int>(1, b.opciones.botiquines)(azar);
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(LeerSuministroLinea(*b.db, selId, bqsId, 1, 0, 0));
        tiempos.push_back(t.nsecsElapsed() / 1e6);
    }
    estado.counters["mediana_ms"] = Mediana(tiempos);
}

} // namespace

// Sixty fixed iterations keep the number of committed saves, and so the database's growth, the
// same on every run.
BENCHMARK(BM_GuardarReceta20Lineas)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_EditorDeLineaReceta)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorDeLineaRecetaBotiquin)->Unit(benchmark::kMicrosecond);
