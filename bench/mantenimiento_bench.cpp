// Timings of record maintenance on a large synthetic facility (1,000,000 ledger rows):
// deleting the newest 20-line entry (checks and the list read again included), loading a
// 20-line prescription/receipt for modification, and saving it with a change of source
// (both ledgers rewritten, balances checked supply by supply).
// Each benchmark also reports the median of its iterations in milliseconds.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

#include "core/basedatos.h"
#include "core/rechazo.h"
#include "dispensing/recetario_modificacion.h"
#include "domain/eliminaciones.h"
#include "domain/saldos.h"
#include "instalacion.h"
#include "platform/dialogos.h"
#include "platform/reloj.h"
#include "storage/entradas.h"
#include "support/generador.h"

namespace {

using namespace pluva;

// The one facility shared by the three maintenance benchmarks: the temporary folder holds the
// generated database, and the bench's dialog and clock objects live as long as it does.
struct Mantenimiento {
    QTemporaryDir carpeta;
    std::unique_ptr<Conexion> db;
    prueba::OpcionesGenerador opciones;
    banco::DialogosMudos dialogos;
    banco::RelojBanco reloj;

    // The dialogs and the clock are installed before the facility is generated, so generation
    // already runs with them.
    Mantenimiento() {
        FijarDialogos(&dialogos);
        FijarReloj(&reloj);
        db = banco::GenerarEstablecimientoPropio(carpeta, opciones, "el mantenimiento de registros");
    }
    // Reverses the constructor: the connection is released first, then the global dialog and clock
    // hooks are cleared.
    ~Mantenimiento() {
        db.reset();
        FijarDialogos(nullptr);
        FijarReloj(nullptr);
    }
};

// A function-local static built on the first call and shared by all three benchmarks, so each one
// sees what the earlier ones left in the database, such as saved entries and moved R/Rs.
Mantenimiento& Base() {
    static Mantenimiento m;
    return m;
}

// Takes the vector by value so sorting leaves the caller's times untouched; with an even count it
// picks the upper middle value, so [1, 2, 3, 4] gives 3, and an empty vector gives 0.
double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each iteration saves a new 20-line entry with timing paused, then times the listing of deletable
// documents, the deletion of the first listed one and the second listing.
void BM_EliminarEntrada20Lineas(benchmark::State& estado) {
    auto& b = Base();
    std::mt19937 azar(21);
    int serie = 0;
    std::vector<double> tiempos;
    for (auto _ : estado) {
        estado.PauseTiming();
        Entrada e;
        e.proId = 1;
        e.repId = 1;
        // 800000 plus the iteration counter keeps each entry's document number distinct.
        e.documento = QString::number(800000 + serie);
        e.finId = 1;
        e.fecha = QDate(2026, 12, 14);
        for (int i = 0; i < 20; ++i) {
            LineaIngreso l;
            // Seed 21 repeats the same supplies on every run; each line draws independently, so
            // one entry can name a supply twice.
            l.selId = std::uniform_int_distribution<int>(1, b.opciones.suministros)(azar);
            l.lote = QStringLiteral("BORRA-%1-%2").arg(serie).arg(i);
            l.generico = QStringLiteral("SI");
            l.nacional = QStringLiteral("NO");
            l.vencimiento = QDate(2028, 6, 30);
            l.cantidad = 10;
            l.costo = QStringLiteral("1.5");
            l.costoValorizado = QStringLiteral("1.5");
            e.lineas.push_back(l);
        }
        ++serie;
        const bool guardado = GuardarEntrada(*b.db, e).guardado;
        estado.ResumeTiming();
        // A failed save ends the loop with an error instead of timing a deletion of nothing new.
        if (!guardado) {
            estado.SkipWithError("la entrada no se guardó");
            break;
        }
        // Timed separately so the median counter covers only the deletion and the two listings.
        QElapsedTimer t;
        t.start();
        try {
            const auto lista = ListarDocumentosEliminables(*b.db);
            EliminarDocumento(*b.db, lista.front());
            benchmark::DoNotOptimize(ListarDocumentosEliminables(*b.db));
        } catch (const Rechazo& r) {
            estado.SkipWithError(r.Mensaje().toStdString().c_str());
            break;
        }
        tiempos.push_back(t.nsecsElapsed() / 1e6);
    }
    // After an early break the median covers only the iterations already recorded.
    estado.counters["mediana_ms"] = Mediana(tiempos);
}

// The programme of source 2 and twenty supplies with stock in it (and in source 1).
struct Muestra {
    int prgId = 0;
    std::vector<std::pair<int, int>> lineas;  // SelId, LotId
};

// Built once on the first call: it picks the programme of source 2 with the most ledger rows, then
// supplies whose stock there is positive, at most 2000 candidates, and keeps the first 20 whose
// source balance exceeds 100.
const Muestra& Suministros() {
    static const Muestra m = [] {
        Muestra r;
        Conexion& db = *Base().db;
        r.prgId = db.Escalar(QStringLiteral("SELECT a.PrgId FROM TblMovimiento AS a WHERE a.FinId = 2 AND a.PrgId > 0 "
                                            "GROUP BY a.PrgId ORDER BY COUNT(*) DESC LIMIT 1")).toInt();
        Consulta q = db.Consultar(QStringLiteral("SELECT a.SelId, MIN(a.LotId) FROM TblMovimiento AS a WHERE a.FinId = 2 "
                                                 "AND a.PrgId = ?1 GROUP BY a.SelId HAVING SUM(a.MovEnt) + SUM(a.MovPos) - "
                                                 "SUM(a.MovSal) - SUM(a.MovNeg) > 0 LIMIT 2000"),
                                  {r.prgId});
        std::vector<std::pair<int, int>> candidatos;
        while (q.Siguiente()) candidatos.push_back({static_cast<int>(q.Entero(0)), static_cast<int>(q.Entero(1))});
        // The balance the save checks: the source's, from the last monthly report on.
        for (const auto& c : candidatos) {
            // If too few candidates qualify, the sample has fewer than 20 lines, and every R/R
            // built from it has that many.
            if (r.lineas.size() >= 20) break;
            // Each R/R takes one unit per line, so a balance over 100 leaves room for all 30 saves
            // of the change-of-source benchmark.
            if (CalcularSaldoFuente(db, c.first, 2, r.prgId) > 100) r.lineas.push_back(c);
        }
        return r;
    }();
    return m;
}

// A new 20-line R/R of source 1 of December.
int Recetario() {
    Conexion& db = *Base().db;
    // The next header id is MAX + 1, or 1 when TblSalidas is empty; SalNro repeats it.
    const int id = db.Escalar(QStringLiteral("SELECT COALESCE(MAX(SalId), 0) + 1 FROM TblSalidas")).toInt();
    db.Insertar(QStringLiteral("TblSalidas"), {{QStringLiteral("SalId"), id}, {QStringLiteral("SalRre"), 1},
                                               {QStringLiteral("SalNro"), id}, {QStringLiteral("SalTip"), 1},
                                               {QStringLiteral("FinId"), 1}, {QStringLiteral("PrgId"), 0},
                                               {QStringLiteral("BqsId"), 0}, {QStringLiteral("PacId"), 0},
                                               {QStringLiteral("DsrId"), 0}, {QStringLiteral("PsrId"), 0},
                                               {QStringLiteral("RepId"), 0}, {QStringLiteral("SalDoc"), QStringLiteral("1")},
                                               {QStringLiteral("ObsId"), 0}, {QStringLiteral("SalFch"), QDate(2026, 12, 14)},
                                               {QStringLiteral("SalAte"), QDate(2026, 12, 14)},
                                               {QStringLiteral("SalAlt"), QDate(2026, 12, 14)}});
    // Movement ids continue from the ledger's highest; a NULL maximum converts to 0, so the first
    // id would be 1.
    int movId = db.Escalar(QStringLiteral("SELECT MAX(MovId) FROM TblMovimiento")).toInt();
    for (const auto& [selId, lotId] : Suministros().lineas) {
        prueba::MovimientoPrueba m;
        m.movId = ++movId;
        m.selId = selId;
        m.lotId = lotId;
        // One unit out per line, dated 14 December 2026, in source 1, tied to the header through
        // docId.
        m.sal = 1;
        m.fecha = QDate(2026, 12, 14);
        m.finId = 1;
        m.docId = id;
        prueba::InsertarMovimiento(db, m);
    }
    return id;
}

// The R/R is created once outside the loop, so all 30 loads read the same document.
void BM_CargarRecetario20Lineas(benchmark::State& estado) {
    auto& b = Base();
    const int salId = Recetario();
    std::vector<double> tiempos;
    for (auto _ : estado) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(CargarRecetarioModificable(*b.db, salId));
        tiempos.push_back(t.nsecsElapsed() / 1e6);
    }
    estado.counters["mediana_ms"] = Mediana(tiempos);
    // Reports how many lines the sample actually has, which can be under 20.
    estado.counters["lineas"] = static_cast<double>(Suministros().lineas.size());
}

// Each save moves a new R/R from source 1 to the programme of source 2.
void BM_ModificarRecetarioCambioFuente(benchmark::State& estado) {
    auto& b = Base();
    std::vector<double> tiempos;
    for (auto _ : estado) {
        estado.PauseTiming();
        // Untimed: a new R/R is created and loaded, so each save starts from source 1 again.
        const auto r = CargarRecetarioModificable(*b.db, Recetario());
        RecetarioCambiado c;
        // Type, document, dates and relations are copied unchanged, so only the source and the
        // programme differ from the loaded R/R.
        c.tipo = r->tipo;
        c.documento = r->documento;
        c.finId = 2;
        c.prgId = Suministros().prgId;
        c.atencion = r->atencion;
        c.alta = r->alta;
        c.relaciones = r->relaciones;
        estado.ResumeTiming();
        QElapsedTimer t;
        t.start();
        try {
            GuardarRecetarioModificado(*b.db, *r, c);
        } catch (const Rechazo& e) {
            estado.SkipWithError(e.Mensaje().toStdString().c_str());
            break;
        }
        tiempos.push_back(t.nsecsElapsed() / 1e6);
    }
    estado.counters["mediana_ms"] = Mediana(tiempos);
}

} // namespace

// Each case runs exactly 30 iterations, reported in milliseconds.
BENCHMARK(BM_EliminarEntrada20Lineas)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_CargarRecetario20Lineas)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ModificarRecetarioCambioFuente)->Unit(benchmark::kMillisecond)->Iterations(30);
