// Timings of the monthly indicators ("Indicadores PLUVA") on a copy of the synthetic facility
// with the headers of its documents (about 870,000 outflow documents over five years, of
// every family, with prescribed quantities): the window's "&Nuevo" as the user presses it,
// and each family of rows beside one bare statement grouped by month giving the same counts.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/rutas.h"
#include "instalacion.h"
#include "platform/grilla.h"
#include "support/generador.h"
#include "support/generador_documentos.h"
#include "upper_reports/FrmAdmInd.h"
#include "upper_reports/indicadores.h"

namespace {

using namespace pluva;

struct Facilidad {
    QTemporaryDir carpeta;
    std::unique_ptr<Conexion> db;
    ParametrosIndicadores p;
    QByteArray desde, hasta;

    Facilidad() {
        db = banco::CopiarEstablecimiento(carpeta, "los indicadores");
        QElapsedTimer t;
        t.start();
        const auto r = prueba::GenerarDocumentos(*db);
        {
            // Every family of outflow documents, patients registered over the years, and
            // prescribed quantities (some dispensed 0, some less).
            Transaccion tr(*db);
            db->Ejecutar(QStringLiteral("UPDATE TblSalidas SET SalTip = CASE SalId % 10 WHEN 0 THEN 3 WHEN 1 THEN 2 "
                                        "WHEN 2 THEN 4 + SalId % 5 ELSE 1 END WHERE SalId > 0"));
            db->Ejecutar(QStringLiteral("UPDATE TblPacientes SET PacReg = date(?1, '+' || (PacId % 1800) || ' days') "
                                        "WHERE PacId > 0"),
                         {QStringLiteral("%1-01-01").arg(GestionActual - 4)});
            db->Ejecutar(QStringLiteral("UPDATE TblMovimiento SET MovRec = MovSal + MovId % 3, "
                                        "MovSal = CASE WHEN MovId % 17 = 0 THEN 0 ELSE MovSal END WHERE SalId > 0"));
            tr.Confirmar();
        }
        db->Ejecutar(QStringLiteral("ANALYZE"));
        std::fprintf(stderr, "Indicadores: %d salidas, %d entradas, preparado en %.1f s\n", r.salidas, r.entradas,
                     t.elapsed() / 1000.0);
        p.anio = GestionActual;
        p.fuente1 = QStringLiteral("SUS");
        p.fuente2 = QStringLiteral("PROGRAMAS");
        p.fuente3 = QStringLiteral("VENTA");
        desde = QStringLiteral("%1-01-01").arg(p.anio).toLatin1();
        hasta = QStringLiteral("%1-12-31").arg(p.anio).toLatin1();
    }
};

Facilidad& Base() {
    static Facilidad f;
    return f;
}

// Σ month × count of a row's twelve cells: what a family and its bare statement must agree on.
qint64 Firma(const FilaIndicador& f) {
    qint64 r = 0;
    for (int m = 0; m < 12; ++m) r += (m + 1) * static_cast<qint64>(Val(f.meses[static_cast<size_t>(m)]) * 100 + 0.5);
    return r;
}
// The same of a bare statement's rows (month as text or number in column 0, count in column 1).
qint64 Firma(banco::Sentencia& s, int escala = 100) {
    qint64 r = 0;
    while (s.Paso()) r += std::atoi(s.TextoColumna(0)) * static_cast<qint64>(s.Real(1) * escala + 0.5);
    s.Reiniciar();
    return r;
}

// A family of rows (its row `fila` checked) beside the bare statement `sql`, bound with the
// period's first and last day.
void Familia(benchmark::State& estado, std::function<FilasIndicador(Conexion&, const ParametrosIndicadores&)> rutina,
             const char* sql, size_t fila = 0) {
    auto& b = Base();
    banco::Sentencia bare(b.db->Nativo(), sql);
    qint64 filas = 0;
    banco::Par(
        estado, [] {},
        [&] {
            const FilasIndicador r = rutina(*b.db, b.p);
            filas = static_cast<qint64>(r.size());
            return r.size() > fila ? Firma(r[fila]) : -1;
        },
        [&] {
            bare.Texto(1, b.desde.constData()).Texto(2, b.hasta.constData());
            return Firma(bare);
        });
    estado.counters["filas"] = static_cast<double>(filas);
}

void BM_IndRecetas(benchmark::State& e) {
    Familia(e, [](Conexion& db, const ParametrosIndicadores& p) { return IndicadoresDocumentos(db, 1, p); },
            "SELECT substr(SalFch, 6, 2), COUNT(*) FROM TblSalidas WHERE SalId > 0 AND SalTip = 1 "
            "AND SalFch BETWEEN ?1 AND ?2 GROUP BY 1");
}
void BM_IndConsumoInterno(benchmark::State& e) {
    Familia(e, [](Conexion& db, const ParametrosIndicadores& p) { return IndicadoresDocumentos(db, 3, p); },
            "SELECT substr(SalFch, 6, 2), COUNT(*) FROM TblSalidas WHERE SalId > 0 AND SalTip = 3 "
            "AND SalFch BETWEEN ?1 AND ?2 GROUP BY 1");
}
void BM_IndRecetasBotiquin(benchmark::State& e) {
    Familia(e, [](Conexion& db, const ParametrosIndicadores& p) { return IndicadoresDocumentos(db, 2, p); },
            "SELECT substr(SalFch, 6, 2), COUNT(*) FROM TblSalidas WHERE SalId > 0 AND SalTip = 2 "
            "AND SalFch BETWEEN ?1 AND ?2 GROUP BY 1");
}
void BM_IndServicios(benchmark::State& e) {
    Familia(e, IndicadoresServicios,
            "SELECT substr(SalFch, 6, 2), COUNT(*) FROM TblSalidas WHERE SalId > 0 AND SalTip > 3 "
            "AND SalFch BETWEEN ?1 AND ?2 GROUP BY 1");
}
void BM_IndEntradas(benchmark::State& e) {
    Familia(e, IndicadoresEntradas,
            "SELECT substr(MovFch, 6, 2), COUNT(DISTINCT EntId) FROM TblMovimiento WHERE EntId > 0 "
            "AND MovFch BETWEEN ?1 AND ?2 GROUP BY 1");
}
void BM_IndAjustesPositivos(benchmark::State& e) {
    Familia(e, [](Conexion& db, const ParametrosIndicadores& p) { return IndicadoresAjustes(db, true, p); },
            "SELECT substr(MovFch, 6, 2), COUNT(DISTINCT PosId) FROM TblMovimiento WHERE PosId > 0 "
            "AND MovFch BETWEEN ?1 AND ?2 GROUP BY 1");
}
void BM_IndAjustesNegativos(benchmark::State& e) {
    Familia(e, [](Conexion& db, const ParametrosIndicadores& p) { return IndicadoresAjustes(db, false, p); },
            "SELECT substr(MovFch, 6, 2), COUNT(DISTINCT NegId) FROM TblMovimiento WHERE NegId > 0 "
            "AND MovFch BETWEEN ?1 AND ?2 GROUP BY 1");
}
void BM_IndDistribuciones(benchmark::State& e) {
    Familia(e, IndicadoresDistribuciones,
            "SELECT substr(MvbFch, 6, 2), COUNT(DISTINCT BotId) FROM TblMovimientoBot WHERE BotId > 0 "
            "AND MvbFch BETWEEN ?1 AND ?2 GROUP BY 1");
}
void BM_IndPacientesRegistrados(benchmark::State& e) {
    Familia(e, IndicadoresPacientesRegistrados,
            "SELECT substr(PacReg, 6, 2), COUNT(*) FROM TblPacientes WHERE PacId > 0 "
            "AND PacReg BETWEEN ?1 AND ?2 GROUP BY 1");
}
void BM_IndPacientesAtendidos(benchmark::State& e) {
    Familia(e, IndicadoresPacientesAtendidos,
            "SELECT substr(SalFch, 6, 2), COUNT(DISTINCT PacId) FROM TblSalidas WHERE PacId > 0 "
            "AND SalFch BETWEEN ?1 AND ?2 GROUP BY 1");
}
// The quarters' lines in the three bands (the bare statement writes the bands' rule for the
// plain numbers, "0" and "00"; the over-stocked row is compared).
void BM_IndAbastecimiento(benchmark::State& e) {
    Familia(e, IndicadoresAbastecimiento,
            "SELECT b.CPTNro * 3, SUM(CASE WHEN a.CPTMED = '00' OR (a.CPTMED <> '0' AND Val(a.CPTMED) > 4.5) THEN 1 ELSE 0 END), "
            "SUM(CASE WHEN a.CPTMED NOT IN ('0', '00') AND Val(a.CPTMED) BETWEEN 1.5 AND 4.5 THEN 1 ELSE 0 END), "
            "SUM(CASE WHEN a.CPTMED = '0' OR (a.CPTMED <> '00' AND Val(a.CPTMED) < 1.5) THEN 1 ELSE 0 END) "
            "FROM TblCPT a JOIN TblCPTs b ON a.CPTId = b.CPTId JOIN TblGestion c ON b.GesId = c.GesId "
            "WHERE c.GesNro = CAST(substr(?1, 1, 4) AS INTEGER) AND ?2 <> '' AND b.CPTNro BETWEEN 1 AND 4 GROUP BY b.CPTNro");
}
void BM_IndDispensacion(benchmark::State& e) {
    Familia(e, IndicadoresDispensacion,
            "SELECT substr(MovFch, 6, 2), COUNT(DISTINCT CASE WHEN MovSal = 0 THEN SelId END) FROM TblMovimiento "
            "WHERE SelId > 0 AND SalId > 0 AND MovFch BETWEEN ?1 AND ?2 GROUP BY 1");
}
void BM_IndPromedioMedicamentos(benchmark::State& e) {
    Familia(e, IndicadoresPromedioMedicamentos,
            "SELECT m, ROUND(AVG(n), 2) FROM (SELECT substr(s.SalFch, 6, 2) AS m, s.PacId, COUNT(*) AS n FROM TblSalidas s "
            "JOIN TblMovimiento a ON a.SalId = s.SalId JOIN TblSeleccion c ON c.SelId = a.SelId "
            "WHERE s.SalId > 0 AND s.PacId > 0 AND c.SelTip IN (1, 4) AND s.SalFch BETWEEN ?1 AND ?2 "
            "GROUP BY m, s.PacId) GROUP BY m");
}
void BM_IndNoEsenciales(benchmark::State& e) {
    Familia(e, IndicadoresNoEsenciales,
            "SELECT substr(a.MovFch, 6, 2), COUNT(DISTINCT a.SalId) FROM TblMovimiento a JOIN TblSalidas s ON s.SalId = a.SalId "
            "JOIN TblSeleccion c ON c.SelId = a.SelId WHERE a.SalId > 0 AND s.SalTip IN (1, 2) AND c.SelTip = 4 "
            "AND a.MovFch BETWEEN ?1 AND ?2 GROUP BY 1");
}

// Every row, as "&Nuevo" computes them (the data work alone).
void BM_IndCalcularTodo(benchmark::State& estado) {
    auto& b = Base();
    size_t filas = 0;
    for (auto _ : estado) {
        const FilasIndicador r = CalcularIndicadores(*b.db, b.p);
        filas = r.size();
        benchmark::DoNotOptimize(filas);
    }
    estado.counters["filas"] = static_cast<double>(filas);
}

// The window's "&Nuevo" as the user presses it (progress window, grid filled), then
// "&Cancelar" outside the timing. The window works on the shared connection: the program
// folder is the copy's for the time of the benchmark.
void BM_IndVentanaNuevo(benchmark::State& estado) {
    auto& b = Base();
    const QString anterior = CarpetaPrograma();
    LiberarConexion();
    FijarCarpetaPrograma(b.carpeta.path());
    {
        FrmAdmInd ventana(QStringLiteral("AdmInd"));
        ventana.show();
        auto* nuevo = ventana.findChild<QPushButton*>(QStringLiteral("CmdNuevo"));
        auto* cancelar = ventana.findChild<QPushButton*>(QStringLiteral("CmdCancelar"));
        for (auto _ : estado) {
            QElapsedTimer t;
            t.start();
            nuevo->click();
            QCoreApplication::processEvents();
            estado.SetIterationTime(t.nsecsElapsed() / 1e9);
            estado.counters["filas"] = static_cast<double>(ventana.Filas().size());
            cancelar->click();
        }
    }
    LiberarConexion();
    FijarCarpetaPrograma(anterior);
    AbrirConexion();
}

#define PLUVA_IND(f) BENCHMARK(f)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(3)->ReportAggregatesOnly(true)
PLUVA_IND(BM_IndRecetas);
PLUVA_IND(BM_IndConsumoInterno);
PLUVA_IND(BM_IndRecetasBotiquin);
PLUVA_IND(BM_IndServicios);
PLUVA_IND(BM_IndEntradas);
PLUVA_IND(BM_IndAjustesPositivos);
PLUVA_IND(BM_IndAjustesNegativos);
PLUVA_IND(BM_IndDistribuciones);
PLUVA_IND(BM_IndPacientesRegistrados);
PLUVA_IND(BM_IndPacientesAtendidos);
PLUVA_IND(BM_IndAbastecimiento);
PLUVA_IND(BM_IndDispensacion);
PLUVA_IND(BM_IndPromedioMedicamentos);
PLUVA_IND(BM_IndNoEsenciales);
BENCHMARK(BM_IndCalcularTodo)->Unit(benchmark::kMillisecond)->Iterations(3);
PLUVA_IND(BM_IndVentanaNuevo)->Iterations(2);

} // namespace
