// Benchmarks of the hot routines; each benchmark file registers its own cases. After the
// usual output, a summary lists the median of every figure and, for the pairs (see
// instalacion.h), the bare SQL's median and the routine / bare ratio.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

class Resumen : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& corridas) override {
        ConsoleReporter::ReportRuns(corridas);
        for (const Run& r : corridas) {
            if (r.error_occurred) continue;
            const bool agregado = r.run_type == Run::RT_Aggregate;
            if (agregado && r.aggregate_name != "median") continue;
            if (!agregado && r.repetitions > 1) continue;
            Fila f;
            f.nombre = r.run_name.function_name;
            f.rutina = r.GetAdjustedRealTime();
            f.unidad = benchmark::GetTimeUnitString(r.time_unit);
            // sql_us is in microseconds; the summary shows it in the figure's own unit.
            if (auto it = r.counters.find("sql_us"); it != r.counters.end())
                f.sql = it->second.value / 1e6 * benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (auto it = r.counters.find("x"); it != r.counters.end()) f.x = it->second.value;
            filas_.push_back(f);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-40s %14s %14s %8s\n", "Figura (mediana)", "Rutina", "SQL desnudo", "x");
        for (const Fila& f : filas_) {
            if (f.x > 0)
                std::printf("%-40s %11.3f %-2s %11.3f %-2s %8.2f\n", f.nombre.c_str(), f.rutina, f.unidad.c_str(), f.sql,
                            f.unidad.c_str(), f.x);
            else
                std::printf("%-40s %11.3f %-2s\n", f.nombre.c_str(), f.rutina, f.unidad.c_str());
        }
    }

private:
    struct Fila {
        std::string nombre;
        double rutina = 0, sql = 0, x = 0;
        std::string unidad;
    };
    std::vector<Fila> filas_;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    Resumen resumen;
    ::benchmark::RunSpecifiedBenchmarks(&resumen);
    ::benchmark::Shutdown();
    return 0;
}
