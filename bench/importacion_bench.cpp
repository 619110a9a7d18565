// Timings of the imports: a prescription file of 10,000 prescriptions (two services, three
// supplies and a patient each: 70,000 rows) read and checked, then appended to
// bdPrescripcion.mdb in its one transaction; and an external list of 10,000 patients
// written as a new bdExterna.mdb (new file, check, one rename). The imports never open the
// facility database, so none is generated for them. Counters: filas (rows of the file),
// s (the step).
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "core/basedatos.h"
#include "core/rutas.h"
#include "files/importacion.h"
#include "schema/archivos_intercambio.h"

namespace {

using namespace pluva;

// Each prescription gets one TblReceta row, two services, three supplies and one patient: 1 + 2 +
// 3 + 1 = 7 rows, so 10,000 prescriptions make the 70,000 rows the file holds.
// BM_ImportarPrescripciones checks the import count against this value.
constexpr int kPrescripciones = 10000;

// Built once through Preparada and shared by the three benchmarks. The temporary folder serves as
// the program folder; pre and lis are the two generated input files.
struct Importacion {
    QTemporaryDir carpeta;
    QString pre, lis;

    Importacion() {
        // The program folder is pointed at the temporary folder, so RutaPrograma resolves the side
        // databases inside it; the destructor sets it back to an empty path.
        FijarCarpetaPrograma(carpeta.path());
        pre = carpeta.filePath(QStringLiteral("votra.pre"));
        lis = carpeta.filePath(QStringLiteral("lista.lis"));
        CrearArchivoIntercambio(pre, TipoArchivo::Prescripcion);
        {
            // One transaction covers all 70,000 inserts, and its rows are committed only by
            // Confirmar below.
            Conexion c(pre);
            Transaccion t(c);
            for (int i = 1; i <= kPrescripciones; ++i) {
                // Traced for i = 5: RecTip 1 + 5 % 4 = 2, FinId 1 + 5 % 3 = 3, PrgSgs "0" (5 % 3
                // is 2), RecNro "100005", and RecAte = RecAlt = "2026-11-06". ?6 is bound once and
                // used for both dates, and 1 + i % 28 keeps the day between 01 and 28.
                c.Ejecutar(QStringLiteral("INSERT INTO TblReceta (RecId, RecTip, FinId, PrgSgs, RecNro, RecAte, RecAlt, PsrIde) "
                                          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6, '4455667')"),
                           {i, 1 + i % 4, 1 + i % 3, i % 3 == 1 ? QStringLiteral("SAFCI") : QStringLiteral("0"),
                            QString::number(100000 + i), QStringLiteral("2026-11-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'))});
                // Service codes repeat every 50 prescriptions: i = 5 gives P5 and P6.
                for (int k = 0; k < 2; ++k)
                    c.Ejecutar(QStringLiteral("INSERT INTO TblPrestaciones (RecId, PreCod, PreNue, PreRep, PreNro) "
                                              "VALUES (?1, ?2, 1, 0, 1)"),
                               {i, QStringLiteral("P%1").arg(k + i % 50)});
                // Supply codes repeat every 300 prescriptions; the three supplies have SumRec 1,
                // 11 and 21.
                for (int k = 0; k < 3; ++k)
                    c.Ejecutar(QStringLiteral("INSERT INTO TblSuministros (RecId, SumCod, SumRec) VALUES (?1, ?2, ?3)"),
                               {i, QStringLiteral("M%1").arg(k + i % 300), 1 + k * 10});
                // The patient's PacIde is 3000000 + i, so no two prescriptions share one.
                c.Ejecutar(QStringLiteral("INSERT INTO TblPacientes (RecId, PacOtr, PacNom, PacApe, PacApm, PacSex, PacIde, "
                                          "PacExp, PacDom, PacFch, PacCom, Nidex, CodMuOr, CodEsOr, CodEnt, PacNac) VALUES "
                                          "(?1, '', ' NOMBRE ', 'APELLIDO', 'MATERNO', 'F', ?2, '2', 'CALLE 12', "
                                          "'1985-03-04', '', 0, '', '', 0, 1)"),
                           {i, QString::number(3000000 + i)});
            }
            t.Confirmar();
        }
        CrearArchivoIntercambio(lis, TipoArchivo::ListaPacientes);
        {
            Conexion c(lis);
            Transaccion t(c);
            // List patients get codes C1 to C10000 and identifications from 4000001 up, which do
            // not overlap those of the prescription file.
            for (int i = 1; i <= kPrescripciones; ++i)
                c.Ejecutar(QStringLiteral("INSERT INTO TblPacientes (PacCod, PacOtr, PacNom, PacApe, PacApm, PacSex, PacIde, "
                                          "PacExp, PacDom, PacFch, PacCom, Nidex, CodMuOr, CodEsOr, CodEnt, PacNac) VALUES "
                                          "(?1, '', ' NOMBRE ', 'APELLIDO', 'MATERNO', 'M', ?2, '2', 'CALLE 12', "
                                          "'1985-03-04', '', 0, '', '', 0, 1)"),
                           {QStringLiteral("C%1").arg(i), QString::number(4000000 + i)});
            t.Confirmar();
        }
        // The empty side databases must exist before the first benchmark runs.
        Reponer();
    }
    ~Importacion() { FijarCarpetaPrograma(QString()); }

    // Empty side databases, as installed.
    void Reponer() {
        // Both side databases are removed and created again empty. Without this, each import would
        // append to the rows of the iteration before.
        for (const QString& archivo : {ArchivoPrescripcion, ArchivoExterna}) QFile::remove(RutaPrograma(archivo));
        CrearArchivoIntercambio(RutaPrograma(ArchivoPrescripcion), TipoArchivo::Prescripcion);
        CrearArchivoIntercambio(RutaPrograma(ArchivoExterna), TipoArchivo::ListaPacientes);
    }
};

// A function-local static, built on the first call (outside any timed region) and destroyed at
// program exit.
Importacion& Preparada() {
    static Importacion i;
    return i;
}

// Counts rows over every table of the file; for the prescription file this is 70,000.
qint64 Filas(const ArchivoImportado& a) {
    qint64 n = 0;
    for (const auto& t : a.tablas) n += qint64(t.filas.size());
    return n;
}

// Throws when the file cannot be read, with porque as the message, and also on any rejected row. A
// broken input therefore aborts the run instead of being timed.
ArchivoImportado Leer(TipoImportacion tipo, const QString& ruta) {
    QString porque;
    auto a = LeerArchivoImportacion(tipo, ruta, &porque);
    if (!a) throw std::runtime_error(porque.toStdString());
    if (!a->rechazadas.empty()) throw std::runtime_error("filas rechazadas en el archivo generado");
    return std::move(*a);
}

void BM_LeerArchivoPrescripciones(benchmark::State& estado) {
    Importacion& i = Preparada();
    for (auto _ : estado) {
        QElapsedTimer reloj;
        reloj.start();
        const ArchivoImportado a = Leer(TipoImportacion::Prescripciones, i.pre);
        estado.SetIterationTime(reloj.nsecsElapsed() / 1e9);
        estado.counters["filas"] = double(Filas(a));
    }
}

// The file is read once, outside the loop, and only ImportarPrescripciones is timed. Reponer runs
// before the timer starts, so recreating the databases is not counted.
void BM_ImportarPrescripciones(benchmark::State& estado) {
    Importacion& i = Preparada();
    const ArchivoImportado a = Leer(TipoImportacion::Prescripciones, i.pre);
    for (auto _ : estado) {
        i.Reponer();
        QElapsedTimer reloj;
        reloj.start();
        const int n = ImportarPrescripciones(a);
        estado.SetIterationTime(reloj.nsecsElapsed() / 1e9);
        // A count other than 10,000 marks the benchmark as failed.
        if (n != kPrescripciones) estado.SkipWithError("no se importaron todas");
        estado.counters["prescripciones"] = n;
        estado.counters["filas"] = double(Filas(a));
    }
}

// Unlike the prescription import, the timing here includes reading the list file as well as
// writing the new database.
void BM_ImportarListaExterna(benchmark::State& estado) {
    Importacion& i = Preparada();
    for (auto _ : estado) {
        i.Reponer();
        QElapsedTimer reloj;
        reloj.start();
        const ArchivoImportado a = Leer(TipoImportacion::Pacientes, i.lis);
        const int n = ImportarListaExterna(a);
        estado.SetIterationTime(reloj.nsecsElapsed() / 1e9);
        estado.counters["pacientes"] = n;
    }
}

// Registration happens while the namespace-scope bool is initialised, before main runs the
// benchmarks. Each benchmark runs five fixed iterations on manually measured time.
const bool registrados = [] {
    benchmark::RegisterBenchmark("BM_LeerArchivoPrescripciones", BM_LeerArchivoPrescripciones)
        ->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ImportarPrescripciones", BM_ImportarPrescripciones)
        ->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ImportarListaExterna", BM_ImportarListaExterna)
        ->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
