// Timings of the rational-use reports on the synthetic facility with 200,000 outflow
// documents and 20,000 patients (the figures of bench/uso_racional_bench.cpp, for a quick
// look without the benchmark build). Off by default: --gtest_also_run_disabled_tests.
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cstdio>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "rational_use/atenciones.h"
#include "rational_use/reportes_uso.h"
#include "rational_use/transacciones.h"
#include "support/base_prueba.h"
#include "support/generador.h"
#include "support/generador_atenciones.h"

namespace pluva {
namespace {

class RendimientoUso : public prueba::BasePrueba {};

// Counts the rows of a query but also reads every column as text into a throwaway list, so the
// timed work includes fetching each value and not only stepping through rows. A query with no rows
// returns 0.
qint64 Filas(Conexion& db, const QString& sql, const QVariantList& p = {}) {
    qint64 n = 0;
    Consulta q = db.Consultar(sql, p);
    while (q.Siguiente()) {
        QStringList f;
        for (int i = 0; i < q.Columnas(); ++i) f << q.Texto(i);
        ++n;
    }
    return n;
}

// The best of five runs, in milliseconds.
template <class F>
double Mejor(F f) {
    // Starts far above any real timing, so the first of the five runs always becomes the current
    // best.
    double mejor = 1e18;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        // nsecsElapsed is in nanoseconds, so dividing by 1e6 gives milliseconds: 12,345,678 ns
        // becomes 12.35 ms. Only the smallest of the five is kept.
        mejor = std::min(mejor, t.nsecsElapsed() / 1e6);
    }
    return mejor;
}

// Builds a large synthetic facility and one year of attentions, then times four reports. Three of
// them are also run as hand-written SQL, and their row counts are compared where the two queries
// group the same way.
TEST_F(RendimientoUso, DISABLED_ReportesSobreDoscientosMilDocumentos) {
    prueba::OpcionesGenerador o;
    o.movimientos = 100000;
    o.movimientosBotiquin = 10000;
    prueba::GenerarEstablecimiento(Db(), o);
    prueba::OpcionesAtenciones a;
    // Takes the last generated year. With anioInicial 2020 and anios 3 this is 2022, and every
    // date range below is built from it.
    a.anio = o.anioInicial + o.anios - 1;
    const auto r = prueba::GenerarAtenciones(Db(), a);
    // Refreshes SQLite's table statistics after the bulk insert, so the planner picks its plans
    // from the generated data before anything is timed.
    Db().Ejecutar(QStringLiteral("ANALYZE"));
    // Sets the global current year to the generated year before any report is built or timed.
    GestionActual = a.anio;
    std::printf("documentos %d, lineas de servicio %d, de diagnostico %d\n", r.documentos, r.lineasServicio,
                r.lineasDiagnostico);
    // ISO text bounds compared against SalFch with BETWEEN. For 2022 they are "2022-01-01" and
    // "2022-12-31".
    const QString desde = QStringLiteral("%1-01-01").arg(a.anio), hasta = QStringLiteral("%1-12-31").arg(a.anio);

    CriteriosRaa raa;
    raa.posicionFuente = 3;
    raa.tipo = QStringLiteral("TODOS");
    raa.desde = QDate(a.anio, 1, 1);
    raa.hasta = QDate(a.anio, 12, 31);
    size_t filasRaa = 0;
    // Times the whole report call through GenerarRaa and keeps its row count for the comparison
    // below.
    const double tRaa = Mejor([&] { filasRaa = GenerarRaa(Db(), raa).filas.size(); });
    qint64 filasRaaSql = 0;
    // The reference does the same kind of work as the report: a union of service groups and
    // diagnosis groups by code, source and programme, plus two scalar counts. Those are the
    // distinct patients and the distinct codes. Only the union's rows are counted; the scalars are
    // run just so the timing covers them.
    const double tRaaSql = Mejor([&] {
        filasRaaSql =
            Filas(Db(),
                  QStringLiteral("SELECT l.PreId, s.FinId, s.PrgId, SUM(l.RelNro), TOTAL(l.RelNro) * Val(k.PreCos), TOTAL(Val(l.RelCos)) "
                                 "FROM TblSalidas s JOIN TblRelSalPre l ON l.SalId = s.SalId JOIN TblPrestacion p ON p.PreId = l.PreId "
                                 "JOIN TblPrestaciones k ON k.PreCod = p.PreCod AND k.FinId = s.FinId AND k.PrgId = s.PrgId "
                                 "WHERE s.SalFch BETWEEN ?1 AND ?2 AND s.SalTip BETWEEN 1 AND 8 AND s.FinId IN (1, 2) "
                                 "AND p.FinId = s.FinId GROUP BY l.PreId, s.FinId, s.PrgId "
                                 "UNION ALL SELECT l.DiaId, s.FinId, s.PrgId, SUM(l.RelNro), TOTAL(l.RelNro) * Val(d.DiaCos), "
                                 "TOTAL(Val(l.RelCos)) FROM TblSalidas s JOIN TblRelSalDia l ON l.SalId = s.SalId "
                                 "JOIN TblDiagnosticos d ON d.DiaId = l.DiaId WHERE s.SalFch BETWEEN ?1 AND ?2 "
                                 "AND s.SalTip BETWEEN 1 AND 8 AND s.FinId < 4 GROUP BY l.DiaId, s.FinId, s.PrgId"),
                  {desde, hasta});
        Db().Escalar(QStringLiteral("SELECT COUNT(DISTINCT PacId) FROM TblSalidas WHERE PacId > 0 AND SalFch BETWEEN ?1 AND ?2 "
                                    "AND SalTip BETWEEN 1 AND 8 AND FinId < 4"),
                     {desde, hasta});
        Db().Escalar(QStringLiteral("SELECT (SELECT COUNT(DISTINCT l.PreId) FROM TblSalidas s JOIN TblRelSalPre l ON l.SalId = s.SalId "
                                    "WHERE s.SalFch BETWEEN ?1 AND ?2 AND s.SalTip BETWEEN 1 AND 8 AND s.FinId < 4) + "
                                    "(SELECT COUNT(DISTINCT l.DiaId) FROM TblSalidas s JOIN TblRelSalDia l ON l.SalId = s.SalId "
                                    "WHERE s.SalFch BETWEEN ?1 AND ?2 AND s.SalTip BETWEEN 1 AND 8 AND s.FinId < 4)"),
                     {desde, hasta});
    });
    // The report's rows must match the reference's groups one for one in number.
    EXPECT_EQ(static_cast<qint64>(filasRaa), filasRaaSql);
    // The ratio is report time over SQL time, so a value above 1 means the report is slower than
    // the hand-written query.
    std::printf("RAA TODOS año: %.1f ms (SQL %.1f ms, x%.2f), %zu filas\n", tRaa, tRaaSql, tRaa / tRaaSql, filasRaa);

    CriterioUso c;
    c.fuente = 4;
    // Builds the patient crosstab statement for source 4 once; the loop below times only its
    // execution. The dereference relies on the "UsoRepGatPac" key being registered.
    const Sentencia cruce = ConsultaUso(*BuscarVarianteUso(QStringLiteral("UsoRepGatPac")), c);
    qint64 filasCruce = 0;
    const double tCruce = Mejor([&] { filasCruce = Filas(Db(), cruce.sql, cruce.parametros); });
    // The reference counts documents per patient and per month. substr(SalFch, 6, 2) takes the
    // month from an ISO date, so "2022-07-15" gives "07". Its rows are not compared with the
    // crosstab's.
    const double tCruceSql = Mejor([&] {
        Filas(Db(), QStringLiteral("SELECT s.PacId, substr(s.SalFch, 6, 2), COUNT(*) FROM TblSalidas s JOIN TblPacientes p ON p.PacId = s.PacId "
                                   "WHERE s.SalId > 0 AND s.SalTip IN (1, 2) AND p.PacAct = 1 GROUP BY s.PacId, substr(s.SalFch, 6, 2)"));
    });
    std::printf("Cruce pacientes: %.1f ms (SQL %.1f ms, x%.2f), %lld filas\n", tCruce, tCruceSql, tCruce / tCruceSql,
                static_cast<long long>(filasCruce));

    CriteriosRt rt;
    rt.tipo = QStringLiteral("INGRESOS");
    rt.posicionFuente = 3;
    rt.concepto = QString::fromUtf8("R/R-Servicios y Diagnósticos/PC/DC");
    rt.desde = raa.desde;
    rt.hasta = raa.hasta;
    // ConsultaTransacciones returns an optional, and it is dereferenced directly here. This
    // combined income concept is expected to produce a statement.
    const Sentencia trans = *ConsultaTransacciones(rt);
    // Setting PLUVA_USO_PLANES prints SQLite's query plans for the three report statements. Column
    // 3 of EXPLAIN QUERY PLAN holds the readable detail of each step.
    if (qEnvironmentVariableIsSet("PLUVA_USO_PLANES")) {
        for (const Sentencia* x : {&trans, &cruce}) {
            Consulta q = Db().Consultar(QStringLiteral("EXPLAIN QUERY PLAN ") + x->sql, x->parametros);
            while (q.Siguiente()) std::printf("  %s\n", qPrintable(q.Texto(3)));
        }
        const Sentencia r = ConsultaRaa(raa);
        Consulta q = Db().Consultar(QStringLiteral("EXPLAIN QUERY PLAN ") + r.sql, r.parametros);
        while (q.Siguiente()) std::printf("  %s\n", qPrintable(q.Texto(3)));
    }
    qint64 filasRt = 0;
    const double tRt = Mejor([&] { filasRt = Filas(Db(), trans.sql, trans.parametros); });
    qint64 filasRtSql = 0;
    // The reference is one group per document in four branches. Types 1 to 6, except 3, value
    // services and diagnoses by their catalogue unit cost. Type 7 sums the recorded line costs
    // instead.
    const double tRtSql = Mejor([&] {
        filasRtSql = Filas(
            Db(),
            QStringLiteral("SELECT s.SalId, TOTAL(l.RelNro * Val(k.PreCos)) FROM TblSalidas s JOIN TblRelSalPre l ON l.SalId = s.SalId "
                           "JOIN TblPrestacion p ON p.PreId = l.PreId AND p.FinId = s.FinId AND p.PrgId = s.PrgId "
                           "JOIN TblPrestaciones k ON k.PreCod = p.PreCod AND k.FinId = s.FinId AND k.PrgId = s.PrgId "
                           "WHERE s.SalFch BETWEEN ?1 AND ?2 AND s.FinId < 4 AND s.SalTip BETWEEN 1 AND 6 AND s.SalTip <> 3 GROUP BY s.SalId "
                           "UNION ALL SELECT s.SalId, TOTAL(l.RelNro * Val(d.DiaCos)) FROM TblSalidas s "
                           "JOIN TblRelSalDia l ON l.SalId = s.SalId JOIN TblDiagnosticos d ON d.DiaId = l.DiaId "
                           "WHERE s.SalFch BETWEEN ?1 AND ?2 AND s.FinId < 4 AND s.SalTip BETWEEN 1 AND 6 AND s.SalTip <> 3 GROUP BY s.SalId "
                           "UNION ALL SELECT s.SalId, TOTAL(Val(l.RelCos)) FROM TblSalidas s JOIN TblRelSalPre l ON l.SalId = s.SalId "
                           "WHERE s.SalFch BETWEEN ?1 AND ?2 AND s.FinId < 4 AND s.SalTip = 7 GROUP BY s.SalId "
                           "UNION ALL SELECT s.SalId, TOTAL(Val(l.RelCos)) FROM TblSalidas s JOIN TblRelSalDia l ON l.SalId = s.SalId "
                           "WHERE s.SalFch BETWEEN ?1 AND ?2 AND s.FinId < 4 AND s.SalTip = 7 GROUP BY s.SalId"),
            {desde, hasta});
    });
    // Each document group of the reference must have a matching row in the report.
    EXPECT_EQ(filasRt, filasRtSql);
    std::printf("RT combinado: %.1f ms (SQL %.1f ms, x%.2f), %lld filas\n", tRt, tRtSql, tRt / tRtSql,
                static_cast<long long>(filasRt));

    // Imitates typing "MA" into the patient search; texto2 is the field the list tests below fill
    // with the paternal surname. This report has no reference query and is only timed.
    CriterioUso b;
    b.buscar = true;
    b.columna = QStringLiteral("Paciente");
    b.texto2 = QStringLiteral("MA");
    const Sentencia tecla = ConsultaUso(*BuscarVarianteUso(QStringLiteral("UsoRepPac")), b);
    qint64 filasTecla = 0;
    const double tTecla = Mejor([&] { filasTecla = Filas(Db(), tecla.sql, tecla.parametros); });
    std::printf("Tecla (MA) en la lista de pacientes: %.1f ms, %lld filas\n", tTecla, static_cast<long long>(filasTecla));
}

} // namespace
} // namespace pluva
