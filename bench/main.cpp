// Benchmarks of the hot routines; each benchmark file registers its own cases. After the
// usual output, a summary lists the median of every figure and, for the pairs (see
// instalacion.h), the bare SQL's median and the routine / bare ratio.
#include <QApplication>
#include <QLabel>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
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
        Crecimiento();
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
    // With PLUVA_BENCH_CRECIMIENTO naming a file, each figure of this run is added to it
    // under the facility's size, and every figure of the run is shown at each size the
    // file holds (routine and bare in ms, their ratio), with the growth of the routine
    // from one size to the next.
    void Crecimiento() const {
        const QString archivo = qEnvironmentVariable("PLUVA_BENCH_CRECIMIENTO");
        if (archivo.isEmpty()) return;
        const long long filas = qEnvironmentVariableIntValue("PLUVA_BENCH_MOVIMIENTOS") > 0
                                    ? qEnvironmentVariableIntValue("PLUVA_BENCH_MOVIMIENTOS")
                                    : 1000000;
        // name -> size -> (routine ms, bare ms)
        std::map<std::string, std::map<long long, std::pair<double, double>>> tabla;
        if (FILE* f = std::fopen(archivo.toLocal8Bit().constData(), "r")) {
            char nombre[256];
            long long n = 0;
            double r = 0, b = 0;
            while (std::fscanf(f, "%255s %lld %lf %lf", nombre, &n, &r, &b) == 4) tabla[nombre][n] = {r, b};
            std::fclose(f);
        }
        for (const Fila& f : filas_) {
            const double ms = benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                              benchmark::GetTimeUnitMultiplier(UnidadDe(f.unidad));
            tabla[f.nombre][filas] = {f.rutina * ms, f.x > 0 ? f.sql * ms : 0};
        }
        if (FILE* f = std::fopen(archivo.toLocal8Bit().constData(), "w")) {
            for (const auto& [nombre, tallas] : tabla)
                for (const auto& [n, v] : tallas) std::fprintf(f, "%s %lld %.6f %.6f\n", nombre.c_str(), n, v.first, v.second);
            std::fclose(f);
        }
        std::printf("\nCrecimiento con el kardex (ms; rutina / desnudo = x; crecimiento de la rutina entre tamaños)\n");
        for (const Fila& fila : filas_) {
            std::printf("%-40s", fila.nombre.c_str());
            double anterior = 0;
            for (const auto& [n, v] : tabla[fila.nombre]) {
                std::printf("  %lldk: %.3f / %.3f = %.2f", n / 1000, v.first, v.second, v.second > 0 ? v.first / v.second : 0);
                if (anterior > 0) std::printf(" (x%.2f)", v.first / anterior);
                anterior = v.first;
            }
            std::printf("\n");
        }
    }
    static benchmark::TimeUnit UnidadDe(const std::string& u) {
        if (u == "s") return benchmark::kSecond;
        if (u == "ms") return benchmark::kMillisecond;
        if (u == "us") return benchmark::kMicrosecond;
        return benchmark::kNanosecond;
    }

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
    // As in the program, whose main window is up before any routine runs: the fonts are
    // loaded here, not inside the first timing that shows a window.
    {
        QLabel ventana(QStringLiteral("PLUVA"));
        ventana.show();
        ventana.grab();
    }
    ::benchmark::Initialize(&argc, argv);
    Resumen resumen;
    ::benchmark::RunSpecifiedBenchmarks(&resumen);
    ::benchmark::Shutdown();
    return 0;
}
