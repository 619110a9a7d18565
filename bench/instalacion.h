#pragma once
// The synthetic facility every benchmark runs on, and the tools to time a routine beside
// the bare SQL that does the same work.
//
// The facility (2,000 supplies, 20,000 lots, 1,000,000 ledger rows over five years by
// default; PLUVA_BENCH_MOVIMIENTOS=5000000 for the large one, `make bench FILAS=5000000`)
// is generated once and kept in a cache folder beside the benchmark (PLUVA_BENCH_DATOS
// overrides it); every run works on a fresh copy of it, opened as the program opens its
// database (AbrirConexion on the program folder's bdPluva.mdb).
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <memory>
#include <random>

#include "core/basedatos.h"
#include "platform/dialogos.h"
#include "platform/reloj.h"
#include "support/generador.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pluva::banco {

// Messages are counted (the last one kept), never shown; questions are answered No.
class DialogosMudos : public Dialogos {
public:
    void Mensaje(TipoMensaje, const QString& texto) override {
        ++mensajes;
        ultimo = texto;
    }
    bool Pregunta(TipoMensaje, const QString&) override { return false; }
    QString AbrirArchivo(const QString&, const QString&, const QString&) override { return {}; }
    QString GuardarArchivo(const QString&, const QString&, const QString&) override { return {}; }
    QString ElegirCarpeta(const QString&, const QString&) override { return {}; }
    int mensajes = 0;
    QString ultimo;
};

class RelojBanco : public Reloj {
public:
    QDateTime Ahora() const override { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); }
};

class Instalacion {
public:
    Instalacion();
    ~Instalacion();

    // The shared connection of the program folder.
    Conexion& Db();
    sqlite3* Nativa();
    const prueba::OpcionesGenerador& Opciones() const { return opciones_; }

    int Suministro(std::mt19937& azar) const;
    int Lote(std::mt19937& azar) const;
    int SuministroDeLote(int lote) const { return (lote - 1) / opciones_.lotesPorSuministro + 1; }
    int Botiquin(std::mt19937& azar) const;
    // The generated file the copies are made from.
    const QString& Cache() const { return cache_; }

private:
    QString cache_;
    QTemporaryDir carpeta_;
    prueba::OpcionesGenerador opciones_;
    DialogosMudos dialogos_;
    RelojBanco reloj_;
};

Instalacion& Base();

// A facility of its own, for the benchmarks that save (their rows stay out of the shared
// one): a new database in `carpeta` filled by the generator, on its own connection, with
// the session of user 1 in the open period at stage 10. `para` names it in the log line.
std::unique_ptr<Conexion> GenerarEstablecimientoPropio(const QTemporaryDir& carpeta,
                                                       const prueba::OpcionesGenerador& opciones, const char* para);

// A copy of the shared facility (generated once, see Instalacion) in `carpeta`, on its own
// connection, with the same session as GenerarEstablecimientoPropio: for the benchmarks
// that save without paying for a generation of their own.
std::unique_ptr<Conexion> CopiarEstablecimiento(const QTemporaryDir& carpeta, const char* para);

// A statement prepared once on the raw SQLite handle: the bare SQL the routines are
// compared with.
class Sentencia {
public:
    Sentencia(sqlite3* db, const char* sql);
    ~Sentencia();
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;
    Sentencia& Entero(int i, qint64 v);
    Sentencia& Decimal(int i, double v);
    Sentencia& Texto(int i, const char* v);  // a literal or a buffer that outlives the step
    bool Paso();                              // true while there is a row
    qint64 Columna(int i) const;
    double Real(int i) const;
    const char* TextoColumna(int i) const;  // "" for null
    bool Nula(int i) const;
    void Reiniciar();
    // One row's first column (0 when there is no row); the statement is reset after.
    qint64 Escalar();
    // 1 when there is a row, else 0; the statement is reset after.
    qint64 Hay();
    // Column i of the first row (0 when there is no row); the statement is reset after.
    qint64 Primera(int i);

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

// Times the routine and the bare SQL alternately (which one goes first changes every
// iteration) on the same input, chosen by `entrada` outside the timing. Both return their
// result, and a difference stops the benchmark with an error. The benchmark's time is the
// routine's; counter "sql_us" holds the bare time in microseconds and "x" the ratio of the
// two totals in the repetition.
template <class Entrada, class Rutina, class Sql>
void Par(benchmark::State& estado, Entrada entrada, Rutina rutina, Sql sql) {
    using Reloj = std::chrono::steady_clock;
    double tRutina = 0, tSql = 0;
    std::int64_t n = 0;
    for (auto _ : estado) {
        entrada();
        auto t0 = Reloj::now();
        qint64 r = 0, s = 0;
        double dr, ds;
        if ((n++ & 1) == 0) {
            r = rutina();
            const auto t1 = Reloj::now();
            s = sql();
            const auto t2 = Reloj::now();
            dr = std::chrono::duration<double>(t1 - t0).count();
            ds = std::chrono::duration<double>(t2 - t1).count();
        } else {
            s = sql();
            const auto t1 = Reloj::now();
            r = rutina();
            const auto t2 = Reloj::now();
            ds = std::chrono::duration<double>(t1 - t0).count();
            dr = std::chrono::duration<double>(t2 - t1).count();
        }
        if (r != s) {
            estado.SkipWithError("la rutina y el SQL dan resultados distintos");
            break;
        }
        tRutina += dr;
        tSql += ds;
        estado.SetIterationTime(dr);
    }
    const double porIteracion = estado.iterations() > 0 ? 1.0 / static_cast<double>(estado.iterations()) : 0;
    estado.counters["sql_us"] = benchmark::Counter(tSql * porIteracion * 1e6);
    estado.counters["x"] = benchmark::Counter(tSql > 0 ? tRutina / tSql : 0);
}

// The CPU time of the calling thread, in seconds (the machine may be loaded by others).
inline double CpuHilo() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// As Par, timed in thread CPU: the routine and the bare SQL alternately (the first of the
// two changes every iteration), their results compared. Counter "pared_us" keeps the
// routine's wall time.
template <class Entrada, class Rutina, class Sql>
void ParCpu(benchmark::State& estado, Entrada entrada, Rutina rutina, Sql sql) {
    double tRutina = 0, tSql = 0, pared = 0;
    std::int64_t n = 0;
    for (auto _ : estado) {
        entrada();
        qint64 r = 0, s = 0;
        double dr = 0, ds = 0;
        auto medir = [](auto&& f, qint64& salida, double& cpu) {
            const double c0 = CpuHilo();
            const auto p0 = std::chrono::steady_clock::now();
            salida = f();
            cpu = CpuHilo() - c0;
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - p0).count();
        };
        if ((n++ & 1) == 0) {
            pared += medir(rutina, r, dr);
            medir(sql, s, ds);
        } else {
            medir(sql, s, ds);
            pared += medir(rutina, r, dr);
        }
        if (r != s) {
            const std::string m = "la rutina (" + std::to_string(r) + ") y el SQL (" + std::to_string(s) + ") difieren";
            estado.SkipWithError(m.c_str());
            break;
        }
        tRutina += dr;
        tSql += ds;
        estado.SetIterationTime(dr);
    }
    const double k = estado.iterations() > 0 ? 1.0 / static_cast<double>(estado.iterations()) : 0;
    estado.counters["sql_us"] = benchmark::Counter(tSql * k * 1e6);
    estado.counters["pared_us"] = benchmark::Counter(pared * k * 1e6);
    estado.counters["x"] = benchmark::Counter(tSql > 0 ? tRutina / tSql : 0);
}

template <class Rutina, class Sql>
void ParCpu(benchmark::State& estado, Rutina rutina, Sql sql) {
    ParCpu(estado, [] {}, std::move(rutina), std::move(sql));
}

} // namespace pluva::banco

// Registers a pair benchmark (see Par) with the common settings: manual time, five
// repetitions, medians only. PLUVA_PAR_MS for the whole-ledger figures.
#define PLUVA_PAR(f) BENCHMARK(f)->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)
#define PLUVA_PAR_MS(f) BENCHMARK(f)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)
