// Timings of the files that come from outside, at the sizes they are bounded to: a
// distribution file of 19,995 lines read and checked (target: under 2 s) and then saved
// as one entry (under 3 s), and the list of 200,000 pending prescriptions (under 1 s).
// Each benchmark also reports the median of its iterations in milliseconds.
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/rutas.h"
#include "documents/prescripciones_lista.h"
#include "instalacion.h"
#include "platform/dialogos.h"
#include "platform/reloj.h"
#include "schema/archivos_intercambio.h"
#include "storage/distribucion_archivo.h"
#include "storage/entradas.h"
#include "support/generador.h"

namespace {

using namespace pluva;

// The line count written into the distribution file; the read benchmark fails the run unless
// exactly this many lines come back.
constexpr int kLineasDistribucion = 19995;
// Both recursive inserts in CrearPrescripciones count up to this number, so there are as many
// patients as prescriptions, paired by RecId, and the list must return exactly this many rows.
constexpr int kPrescripciones = 200000;
// Written as the header's DisCod and passed as the destination to LeerArchivoDistribucion, so the
// file is read by the facility it names.
const QString kDestino = QStringLiteral("BANCO1");

// Takes the vector by value, so sorting leaves the caller's times in their order. For an even
// count it takes the upper middle: {3, 1, 2, 4} sorts to 1, 2, 3, 4 and gives v[2] = 3. No times
// gives 0.
double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The facility of these benchmarks, built once in a temporary folder. carpeta is declared first,
// so it is destroyed last, after the connection has closed.
struct Ajenos {
    QTemporaryDir carpeta;
    std::unique_ptr<Conexion> db;
    prueba::OpcionesGenerador opciones;
    banco::DialogosMudos dialogos;
    banco::RelojBanco reloj;
    QString distribucion;

    // The dialogs and the clock are installed before the facility is generated and both files are
    // written.
    Ajenos() {
        FijarDialogos(&dialogos);
        FijarReloj(&reloj);
        // Ledger sizes for the generated facility: 200,000 store movements and 20,000 kit
        // movements.
        opciones.movimientos = 200000;
        opciones.movimientosBotiquin = 20000;
        db = banco::GenerarEstablecimientoPropio(carpeta, opciones, "los archivos ajenos");
        CrearDistribucion();
        CrearPrescripciones();
    }
    // The connection is closed first, then the dialogs and the clock are cleared; the folder goes
    // when its member is destroyed after this body.
    ~Ajenos() {
        db.reset();
        FijarDialogos(nullptr);
        FijarReloj(nullptr);
    }

    // Lines of the essential medicines (type 1, found by code), each a lot of its own.
    void CrearDistribucion() {
        // The file lives in the temporary folder, so each run starts from a new one.
        distribucion = QDir(carpeta.path()).filePath(QStringLiteral("envio.dis"));
        CrearArchivoIntercambio(distribucion, TipoArchivo::Distribucion);
        Conexion c(distribucion);
        Transaccion t(c);
        // One header row; its document number 4711 is what the save benchmark builds its document
        // numbers from.
        c.Ejecutar(QStringLiteral("INSERT INTO TblDistribucion (DisDoc, FinId, PrgId, DisFch, DisCod, DisObs) "
                                  "VALUES (4711, 1, 0, '2026-12-01', ?, 'ENVIO')"),
                   {kDestino});
        // Rounds up: 2,000 supplies give (2000 + 5) / 6 = 334.
        const int medicamentos = (opciones.suministros + 5) / 6;
        for (int i = 0; i < kLineasDistribucion; ++i) {
            const int s = (i % medicamentos) * 6 + 1;
            c.Ejecutar(QStringLiteral("INSERT INTO TblEntrada (EntCod, EntLot, EntGen, EntNac, EntVto, EntCan, EntCos, "
                                      "SelTip, SelNom, SelFof, SelCon) VALUES (?, ?, 'SI', 'NO', '2028-06-15', 5, "
                                      "'1.25', 1, 'X', 'Y', 'Z')"),
                       {QStringLiteral("M%1").arg(s, 5, 10, QLatin1Char('0')), QStringLiteral("DIS-%1").arg(i)});
        }
        // All 19,995 inserts are confirmed together at the end.
        t.Confirmar();
    }

    // bdPrescripcion.mdb of this facility's folder with its pending prescriptions, each with
    // its patient (the list reads the program folder's: the folder is pointed here while it runs).
    void CrearPrescripciones() {
        // Any earlier file is removed first, so CrearArchivoIntercambio starts from nothing.
        const QString ruta = QDir(carpeta.path()).filePath(ArchivoPrescripcion);
        QFile::remove(ruta);
        CrearArchivoIntercambio(ruta, TipoArchivo::Prescripcion);
        Conexion c(ruta);
        // Each recursive CTE yields i = 1 … kPrescripciones. RecTip cycles through 2, 3, 4, 1,
        // RecNro is 100000 + i, and each patient takes the RecId of the prescription with the same
        // i.
        c.EjecutarScript(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO TblReceta (RecId, RecTip, FinId, PrgSgs, RecNro, RecAte, RecAlt, PsrIde) "
            "SELECT i, 1 + i % 4, 1, '0', CAST(100000 + i AS TEXT), '2026-12-14', '2026-12-14', '777' FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO TblPacientes (RecId, PacOtr, PacNom, PacApe, PacApm, PacSex, PacIde, PacExp, PacDom, PacFch, "
            "PacCom, Nidex, CodMuOr, CodEsOr, CodEnt, PacNac) "
            "SELECT i, '0', 'ROSA', 'QUISPE', 'MAMANI', 'F', CAST(i AS TEXT), '2', 'AV. SOL', '1980-03-05', '0', 0, "
            "'0', '0', 0, 0 FROM n;")
                             .arg(kPrescripciones));
    }
};

// A function-local static, built on the first call and shared by every benchmark in this file.
Ajenos& Base() {
    static Ajenos ajenos;
    return ajenos;
}

void BM_LeerDistribucion19995Lineas(benchmark::State& estado) {
    auto& b = Base();
    std::vector<double> tiempos;
    for (auto _ : estado) {
        QElapsedTimer t;
        t.start();
        // Only this call sits between start and nsecsElapsed, so the median holds the read alone.
        const LecturaDistribucion r = LeerArchivoDistribucion(*b.db, b.distribucion, kDestino, QDate(2026, 12, 14));
        tiempos.push_back(t.nsecsElapsed() / 1e6);
        // A wrong status or a short read marks the run as failed instead of timing a partial file.
        if (r.estado != EstadoLecturaDistribucion::Leida || r.lineas.size() != size_t(kLineasDistribucion))
            estado.SkipWithError("la distribución no se leyó entera");
    }
    estado.counters["mediana_ms"] = Mediana(tiempos);
}

// The file is read once, untimed. Each iteration then saves all its lines as a new entry.
void BM_GuardarDistribucion19995Lineas(benchmark::State& estado) {
    auto& b = Base();
    const LecturaDistribucion r = LeerArchivoDistribucion(*b.db, b.distribucion, kDestino, QDate(2026, 12, 14));
    if (r.estado != EstadoLecturaDistribucion::Leida) {
        estado.SkipWithError("la distribución no se leyó");
        return;
    }
    int serie = 0;
    std::vector<double> tiempos;
    for (auto _ : estado) {
        Entrada e;
        e.proId = 1;
        e.repId = 1;
        // A new number per iteration: document 4711 gives "47110", "47111" and "47112" over the
        // three iterations.
        e.documento = QString::number(r.cabecera.documento * 10 + serie++);
        e.finId = r.cabecera.finId;
        e.prgId = r.cabecera.prgId;
        e.fecha = QDate(2026, 12, 14);
        // The lines are copied before the timer starts.
        for (const LineaDistribucion& l : r.lineas)
            e.lineas.push_back({l.selId, l.lote, l.generico, l.nacional, l.vencimiento, l.cantidad, l.costo, l.valoriza,
                                l.costoValorizado});
        QElapsedTimer t;
        t.start();
        const bool guardado = GuardarEntrada(*b.db, e).guardado;
        tiempos.push_back(t.nsecsElapsed() / 1e6);
        // DialogosMudos keeps the last message shown, and that message becomes the error text.
        if (!guardado) estado.SkipWithError(b.dialogos.ultimo.toStdString().c_str());
    }
    estado.counters["mediana_ms"] = Mediana(tiempos);
}

void BM_ListarPrescripcionesPendientes200000(benchmark::State& estado) {
    auto& b = Base();
    // The list reads the program folder's prescription file. The folder is pointed at the
    // temporary one and restored after the loop.
    const QString previa = CarpetaPrograma();
    FijarCarpetaPrograma(b.carpeta.path());
    std::vector<double> tiempos;
    for (auto _ : estado) {
        QString error;
        QElapsedTimer t;
        t.start();
        // A null result or a count other than kPrescripciones fails the run with the message the
        // call left in error.
        const auto filas = ListarPrescripciones(QStringLiteral("UsoRrs"), {}, {}, &error);
        tiempos.push_back(t.nsecsElapsed() / 1e6);
        if (!filas || filas->size() != size_t(kPrescripciones)) estado.SkipWithError(error.toStdString().c_str());
    }
    FijarCarpetaPrograma(previa);
    estado.counters["mediana_ms"] = Mediana(tiempos);
}

// The same list timed on this thread's CPU clock over more runs: on a shared, loaded
// machine the wall clock mostly measures the other processes.
void BM_ListarPrescripcionesPendientes200000Cpu(benchmark::State& estado) {
    auto& b = Base();
    const QString previa = CarpetaPrograma();
    FijarCarpetaPrograma(b.carpeta.path());
    // This thread's CPU time in milliseconds: 2 s and 500,000,000 ns give 2000 + 500 = 2500.
    const auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    std::vector<double> tiempos;
    for (auto _ : estado) {
        QString error;
        const double t0 = cpu();
        const auto filas = ListarPrescripciones(QStringLiteral("UsoRrs"), {}, {}, &error);
        tiempos.push_back(cpu() - t0);
        if (!filas || filas->size() != size_t(kPrescripciones)) estado.SkipWithError(error.toStdString().c_str());
    }
    FijarCarpetaPrograma(previa);
    estado.counters["mediana_cpu_ms"] = Mediana(tiempos);
}

// Fixed iteration counts: three for each wall-clock benchmark and seven for the CPU one.
BENCHMARK(BM_LeerDistribucion19995Lineas)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GuardarDistribucion19995Lineas)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListarPrescripcionesPendientes200000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListarPrescripcionesPendientes200000Cpu)->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace
