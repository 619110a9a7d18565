// Timings (thread CPU, the routine's wall time beside) of the rational-use reports on the
// synthetic facility plus about 200,000 outflow documents of the open period with their
// service and diagnosis lines and 20,000 patients:
// the grouped attentions report (RAA) of every source over the year, the patients' attention
// crosstab and a combined transactions concept, each against bare SQL computing the same
// figures, and one keystroke of search-as-you-type in the patients' list.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "instalacion.h"
#include "rational_use/atenciones.h"
#include "rational_use/reportes_uso.h"
#include "rational_use/transacciones.h"
#include "support/generador.h"
#include "support/generador_atenciones.h"

namespace {

using namespace pluva;
using banco::CpuHilo;
using banco::ParCpu;

// Shared fixture: a copy of the synthetic facility in a temporary folder, filled with the
// generated attentions of the period year. db is declared after carpeta, so the connection is
// destroyed before the temporary folder is removed.
struct Atenciones {
    QTemporaryDir carpeta;
    std::unique_ptr<Conexion> db;
    // The year the attentions are generated for and that every benchmark below asks for. It is
    // taken from GestionActual once the copy is open.
    int anio = 0;

    Atenciones() {
        db = banco::CopiarEstablecimiento(carpeta, "el uso racional");
        anio = GestionActual;
        prueba::OpcionesAtenciones a;
        a.anio = anio;
        a.programas = banco::Base().Opciones().programas;
        QElapsedTimer t;
        t.start();
        // Generation is timed with the wall clock and reported on stderr. This keeps the setup
        // cost visible without counting it in any benchmark.
        const auto r = prueba::GenerarAtenciones(*db, a);
        std::fprintf(stderr, "Atenciones: %d documentos, %d líneas de servicio, %d de diagnóstico, en %.1f s\n",
                     r.documentos, r.lineasServicio, r.lineasDiagnostico, t.elapsed() / 1000.0);
        // ANALYZE refreshes SQLite's planner statistics after the bulk insert, so the routine and
        // the bare statements are planned against the same statistics of the filled tables.
        db->Ejecutar(QStringLiteral("ANALYZE"));
    }
};

// Function-local static: the fixture is built on the first call from whichever benchmark runs
// first. It is then kept for the whole process, so every benchmark reads the same data.
Atenciones& Base() {
    static Atenciones a;
    return a;
}

// Every value of the bare statement's current row, as the routine reads its rows.
void LeerColumnas(banco::Sentencia& s, int columnas) {
    // Each cell goes through DoNotOptimize so the reads are not dropped, and the bare side pays
    // the same per-cell text conversion as the routine side.
    for (int i = 0; i < columnas; ++i) benchmark::DoNotOptimize(s.TextoColumna(i));
}

// Runs the routine's statement on the application connection and gathers each row's cells as text
// into a list. The row count it returns is this side's figure.
qint64 Leer(Conexion& db, const Sentencia& s) {
    qint64 filas = 0;
    Consulta q = db.Consultar(s.sql, s.parametros);
    while (q.Siguiente()) {
        QStringList f;
        for (int i = 0; i < q.Columnas(); ++i) f << q.Texto(i);
        benchmark::DoNotOptimize(f);
        ++filas;
    }
    return filas;
}

// RAA, every source, every attention type, the whole year: rows plus the two counts.
void BM_RaaTodosAnio(benchmark::State& estado) {
    auto& b = Base();
    CriteriosRaa c;
    c.posicionFuente = 3;
    c.tipo = QStringLiteral("TODOS");
    c.desde = QDate(b.anio, 1, 1);
    c.hasta = QDate(b.anio, 12, 31);
    const QByteArray desde = QDate(b.anio, 1, 1).toString(Qt::ISODate).toLatin1();
    const QByteArray hasta = QDate(b.anio, 12, 31).toString(Qt::ISODate).toLatin1();
    // Service lines grouped by service, source and program, giving the count, the count times the
    // catalog cost and the summed recorded cost. The catalog row must match on code, source and
    // program, and only sources 1 and 2 and document types 1 to 8 enter.
    banco::Sentencia pre(b.db->Nativo(),
                         "SELECT l.PreId, s.FinId, s.PrgId, SUM(l.RelNro), TOTAL(l.RelNro) * Val(k.PreCos), TOTAL(Val(l.RelCos)) "
                         "FROM TblSalidas s JOIN TblRelSalPre l ON l.SalId = s.SalId JOIN TblPrestacion p ON p.PreId = l.PreId "
                         "JOIN TblPrestaciones k ON k.PreCod = p.PreCod AND k.FinId = s.FinId AND k.PrgId = s.PrgId "
                         "WHERE s.SalFch BETWEEN ?1 AND ?2 AND s.SalTip BETWEEN 1 AND 8 AND s.FinId IN (1, 2) "
                         "AND p.FinId = s.FinId GROUP BY l.PreId, s.FinId, s.PrgId");
    // The same three figures for diagnosis lines, priced from the diagnosis table, for every
    // source below 4.
    banco::Sentencia dia(b.db->Nativo(),
                         "SELECT l.DiaId, s.FinId, s.PrgId, SUM(l.RelNro), TOTAL(l.RelNro) * Val(d.DiaCos), TOTAL(Val(l.RelCos)) "
                         "FROM TblSalidas s JOIN TblRelSalDia l ON l.SalId = s.SalId JOIN TblDiagnosticos d ON d.DiaId = l.DiaId "
                         "WHERE s.SalFch BETWEEN ?1 AND ?2 AND s.SalTip BETWEEN 1 AND 8 AND s.FinId < 4 "
                         "GROUP BY l.DiaId, s.FinId, s.PrgId");
    // PacId > 0 leaves out documents without a patient before the distinct patients are counted.
    banco::Sentencia pac(b.db->Nativo(),
                         "SELECT COUNT(DISTINCT PacId) FROM TblSalidas WHERE PacId > 0 AND SalFch BETWEEN ?1 AND ?2 "
                         "AND SalTip BETWEEN 1 AND 8 AND FinId < 4");
    // One scalar: distinct services plus distinct diagnoses attended in the period.
    banco::Sentencia ate(b.db->Nativo(),
                         "SELECT (SELECT COUNT(DISTINCT l.PreId) FROM TblSalidas s JOIN TblRelSalPre l ON l.SalId = s.SalId "
                         "WHERE s.SalFch BETWEEN ?1 AND ?2 AND s.SalTip BETWEEN 1 AND 8 AND s.FinId < 4) + "
                         "(SELECT COUNT(DISTINCT l.DiaId) FROM TblSalidas s JOIN TblRelSalDia l ON l.SalId = s.SalId "
                         "WHERE s.SalFch BETWEEN ?1 AND ?2 AND s.SalTip BETWEEN 1 AND 8 AND s.FinId < 4)");
    qint64 filas = 0;
    ParCpu(
        estado,
        [&] {
            const ResultadoRaa r = GenerarRaa(*b.db, c);
            filas = static_cast<qint64>(r.filas.size());
            // Packs rows, patients and attentions into one figure. For example, 120 rows, 5,000
            // patients and 300 attentions give (120·1,000,000 + 5,000)·1,000 + 300 =
            // 120,005,000,300. The fields stay apart only while patients are below 1,000,000 and
            // attentions below 1,000.
            return (filas * 1000000 + r.pacientes) * 1000 + r.atenciones;
        },
        [&] {
            qint64 n = 0;
            for (banco::Sentencia* s : {&pre, &dia}) {
                // The ISO date texts bind as ?1 and ?2. desde and hasta live for the whole
                // benchmark, so the pointers outlive every iteration.
                s->Texto(1, desde.constData()).Texto(2, hasta.constData());
                while (s->Paso()) {
                    LeerColumnas(*s, 6);
                    ++n;
                }
                // Each statement is reset after its rows so the next iteration steps from the
                // first row again. n counts the rows of both statements together, the bare match
                // of the routine's row count.
                s->Reiniciar();
            }
            const qint64 p = pac.Texto(1, desde.constData()).Texto(2, hasta.constData()).Escalar();
            const qint64 a = ate.Texto(1, desde.constData()).Texto(2, hasta.constData()).Escalar();
            return (n * 1000000 + p) * 1000 + a;
        });
    // Reports the routine's row count from the last iteration.
    estado.counters["filas"] = static_cast<double>(filas);
}
PLUVA_PAR_MS(BM_RaaTodosAnio);

// The patients' attention crosstab of every source: one row per patient with twelve months.
void BM_CrucePacientes(benchmark::State& estado) {
    auto& b = Base();
    CriterioUso c;
    c.fuente = 4;
    // The variant "UsoRepGatPac" must exist, because the search result is dereferenced without a
    // check.
    const Sentencia s = ConsultaUso(*BuscarVarianteUso(QStringLiteral("UsoRepGatPac")), c);
    // One row per patient and month: substr(SalFch, 6, 2) is the month of an ISO date. Only active
    // patients and document types 1 and 2 count.
    banco::Sentencia sql(b.db->Nativo(),
                         "SELECT s.PacId, substr(s.SalFch, 6, 2), COUNT(*) FROM TblSalidas s JOIN TblPacientes p ON p.PacId = s.PacId "
                         "WHERE s.SalId > 0 AND s.SalTip IN (1, 2) AND p.PacAct = 1 GROUP BY s.PacId, substr(s.SalFch, 6, 2)");
    ParCpu(
        estado, [&] { return Leer(*b.db, s); },
        [&] {
            // Counts changes of PacId between consecutive rows, which equals the patient count
            // while each patient's rows come together. For example, ids 5, 5, 9 give 2.
            qint64 pacientes = 0, anterior = -1;
            while (sql.Paso()) {
                const qint64 p = sql.Columna(0);
                if (p != anterior) ++pacientes;
                anterior = p;
            }
            sql.Reiniciar();
            return pacientes;
        });
}
PLUVA_PAR_MS(BM_CrucePacientes);

// A combined transactions concept over the year, every source: one row per document and kind.
void BM_TransaccionesCombinadas(benchmark::State& estado) {
    auto& b = Base();
    CriteriosRt c;
    c.tipo = QStringLiteral("INGRESOS");
    c.posicionFuente = 3;
    c.concepto = QStringLiteral("R/R-Servicios y Diagnósticos/PC/DC");
    c.desde = QDate(b.anio, 1, 1);
    c.hasta = QDate(b.anio, 12, 31);
    // ConsultaTransacciones must recognise the concept, because its result is dereferenced
    // unchecked.
    const Sentencia s = *ConsultaTransacciones(c);
    const QByteArray desde = c.desde.toString(Qt::ISODate).toLatin1();
    const QByteArray hasta = c.hasta.toString(Qt::ISODate).toLatin1();
    // The same documents and amounts: priced service lines and diagnosis lines of
    // prescriptions and complementary services, and the transfers' recorded costs.
    banco::Sentencia sql(b.db->Nativo(),
                         "SELECT s.SalId, TOTAL(l.RelNro * Val(k.PreCos)) FROM TblSalidas s JOIN TblRelSalPre l ON l.SalId = s.SalId "
                         "JOIN TblPrestacion p ON p.PreId = l.PreId AND p.FinId = s.FinId AND p.PrgId = s.PrgId "
                         "JOIN TblPrestaciones k ON k.PreCod = p.PreCod AND k.FinId = s.FinId AND k.PrgId = s.PrgId "
                         "WHERE s.SalFch BETWEEN ?1 AND ?2 AND s.FinId < 4 AND s.SalTip BETWEEN 1 AND 6 AND s.SalTip <> 3 GROUP BY s.SalId "
                         "UNION ALL SELECT s.SalId, TOTAL(l.RelNro * Val(d.DiaCos)) FROM TblSalidas s "
                         "JOIN TblRelSalDia l ON l.SalId = s.SalId JOIN TblDiagnosticos d ON d.DiaId = l.DiaId "
                         "WHERE s.SalFch BETWEEN ?1 AND ?2 AND s.FinId < 4 AND s.SalTip BETWEEN 1 AND 6 AND s.SalTip <> 3 GROUP BY s.SalId "
                         "UNION ALL SELECT s.SalId, TOTAL(Val(l.RelCos)) FROM TblSalidas s JOIN TblRelSalPre l ON l.SalId = s.SalId "
                         "WHERE s.SalFch BETWEEN ?1 AND ?2 AND s.FinId < 4 AND s.SalTip = 7 GROUP BY s.SalId "
                         "UNION ALL SELECT s.SalId, TOTAL(Val(l.RelCos)) FROM TblSalidas s JOIN TblRelSalDia l ON l.SalId = s.SalId "
                         "WHERE s.SalFch BETWEEN ?1 AND ?2 AND s.FinId < 4 AND s.SalTip = 7 GROUP BY s.SalId");
    // The bare side returns only its row count, not the amounts. The two sides therefore agree
    // when the routine yields one row per document and kind.
    ParCpu(
        estado, [&] { return Leer(*b.db, s); },
        [&] {
            qint64 n = 0;
            // Both placeholders are bound again on every iteration, before stepping.
            sql.Texto(1, desde.constData()).Texto(2, hasta.constData());
            while (sql.Paso()) {
                LeerColumnas(sql, 2);
                ++n;
            }
            sql.Reiniciar();
            return n;
        });
}
PLUVA_PAR_MS(BM_TransaccionesCombinadas);

// One keystroke of search-as-you-type: a two-letter prefix of the first surname.
void BM_TecleoListaPacientes(benchmark::State& estado) {
    auto& b = Base();
    CriterioUso c;
    c.buscar = true;
    c.columna = QStringLiteral("Paciente");
    c.texto2 = QStringLiteral("MA");
    const Sentencia s = ConsultaUso(*BuscarVarianteUso(QStringLiteral("UsoRepPac")), c);
    qint64 filas = 0;
    // No bare counterpart here: only the routine is timed, in the plain benchmark loop.
    for (auto _ : estado) filas = Leer(*b.db, s);
    estado.counters["filas"] = static_cast<double>(filas);
}
// Five repetitions with only their aggregates reported, in milliseconds.
BENCHMARK(BM_TecleoListaPacientes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
