// Timings of the report viewer on the synthetic facility (2,000 supplies, five years of monthly
// reports over 1,000,000 ledger rows): opening the list of saved monthly reports, and showing one
// saved monthly report whole, each beside bare SQL reading the same rows.
//
// Times are thread CPU (the machine may be shared); each figure also keeps the wall time in
// "pared_us".
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "core/basedatos.h"
#include "core/grillas.h"
#include "platform/grilla.h"
#include "instalacion.h"
#include "upper_reports/listas_reportes.h"
#include "upper_reports/visor.h"

namespace {

using namespace pluva;
using banco::CpuHilo;
using banco::ParCpu;

int AnioFinal() { return banco::Base().Opciones().anioInicial + banco::Base().Opciones().anios - 1; }

// Every cell as the grid takes it; the count of rows read.
qint64 Leer(Conexion& db, const pluva::Sentencia& s) {
    qint64 filas = 0;
    Consulta q = db.Consultar(s.sql, s.parametros);
    const int n = q.Columnas();
    while (q.Siguiente()) {
        for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(q.Texto(i));
        ++filas;
    }
    return filas;
}

// The list of saved monthly reports as it opens: the newest 50 of the period year.
void BM_ListaImmAbrir(benchmark::State& estado) {
    auto& b = banco::Base();
    const int anio = AnioFinal();
    banco::Sentencia sql(b.Nativa(),
                         "SELECT a.IMMId, a.IMMNro, a.IMMMes, b.GesNro FROM TblIMMs a, TblGestion b "
                         "WHERE a.GesId = b.GesId AND b.GesNro = ?1 ORDER BY a.IMMId DESC LIMIT 50");
    ParCpu(
        estado, [&] { return Leer(b.Db(), ConsultaListaReportes(ReporteGuardado::Imm, anio, nullptr)); },
        [&] {
            qint64 n = 0;
            sql.Entero(1, anio);
            while (sql.Paso()) {
                benchmark::DoNotOptimize(sql.TextoColumna(2));
                ++n;
            }
            sql.Reiniciar();
            return n;
        });
}

// The newest saved monthly report in the viewer: all its lines with the computed columns.
void BM_VistaImmGuardado(benchmark::State& estado) {
    auto& b = banco::Base();
    const int id = b.Db().Escalar(QStringLiteral("SELECT MAX(IMMId) FROM TblIMMs")).toInt();
    banco::Sentencia sql(b.Nativa(),
                         "SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, a.IMMSMS, a.IMMSMP, a.IMMSMV, "
                         "a.IMMSMS + a.IMMSMP + a.IMMSMV, a.IMMRMS, a.IMMRMP, a.IMMRMV, a.IMMRMS + a.IMMRMP + a.IMMRMV, "
                         "a.IMMCMS, a.IMMCMP, a.IMMCMV, a.IMMCMS + a.IMMCMP + a.IMMCMV, a.IMMAPS, a.IMMANS, a.IMMAPP, "
                         "a.IMMANP, a.IMMAPV, a.IMMANV, a.IMMSMS + a.IMMRMS + a.IMMAPS - a.IMMCMS - a.IMMANS, "
                         "a.IMMSMP + a.IMMRMP + a.IMMAPP - a.IMMCMP - a.IMMANP, "
                         "a.IMMSMV + a.IMMRMV + a.IMMAPV - a.IMMCMV - a.IMMANV, "
                         "a.IMMSMS + a.IMMRMS + a.IMMAPS - a.IMMCMS - a.IMMANS + a.IMMSMP + a.IMMRMP + a.IMMAPP - "
                         "a.IMMCMP - a.IMMANP + a.IMMSMV + a.IMMRMV + a.IMMAPV - a.IMMCMV - a.IMMANV, b.SelId, b.SelSal "
                         "FROM TblIMM a, TblSeleccion b WHERE a.SelId = b.SelId AND a.IMMId = ?1 "
                         "ORDER BY b.SelTip, b.SelNom, b.SelFof, b.SelCon");
    ParCpu(
        estado, [&] { return Leer(b.Db(), ConsultaVistaImm(id, nullptr)); },
        [&] {
            qint64 n = 0;
            sql.Entero(1, id);
            while (sql.Paso()) {
                for (int i = 0; i < 28; ++i) benchmark::DoNotOptimize(sql.TextoColumna(i));
                ++n;
            }
            sql.Reiniciar();
            return n;
        });
}

// The rows read and the totals of the six value columns in cents, in one figure both sides
// must agree on.
qint64 Resultado(qint64 filas, const double (&suma)[6]) {
    double total = 0;
    for (double v : suma) total += v;
    return std::llround(total * 100) * 10000 + filas;
}

// The IMM-F "TODAS" view of the newest saved month with "Valorizado": every line with its
// values (the three sources added), then the totals of the value columns. (Filling the
// grid widget itself, the same for any statement, is left out as in the figure above.)
void BM_VistaImoValorizado(benchmark::State& estado) {
    auto& b = banco::Base();
    const int id = b.Db().Escalar(QStringLiteral("SELECT MAX(IMMId) FROM TblIMMs")).toInt();
    const char* q = "(a.IMM%1S + a.IMM%1P + a.IMM%1V)";
    const auto t = [&](const char* r) { return QString::fromLatin1(q).arg(QString::fromLatin1(r)); };
    const QString sf = QStringLiteral("(%1 + %2 + %3 - %4 - %5)").arg(t("SM"), t("RM"), t("AP"), t("CM"), t("AN"));
    QString desnuda = QStringLiteral("SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, b.SelCos");
    for (const QString& c : {t("SM"), t("RM"), t("CM"), t("AP"), t("AN"), sf})
        desnuda += QStringLiteral(", %1, printf('%.2f', CAST(b.SelCos AS REAL) * %1)").arg(c);
    desnuda += QStringLiteral(", b.SelId FROM TblIMM a, TblSeleccion b WHERE a.SelId = b.SelId AND a.IMMId = ?1 "
                              "ORDER BY b.SelTip, b.SelNom, b.SelFof, b.SelCon");
    const QByteArray texto = desnuda.toUtf8();
    banco::Sentencia sql(b.Nativa(), texto.constData());
    const pluva::Sentencia vista = ConsultaVistaImf(FuenteVista::Todas, id, nullptr);
    ParCpu(
        estado,
        [&] {
            // The statement read as the grid takes it (every cell once, as text), and the
            // totals of the value columns as the totals row adds up those cells, each total
            // written once.
            qint64 n = 0;
            double suma[6] = {};
            QString celdas[kColumnasVistaImf];
            const std::vector<int> valores = ColumnasValorImf();
            Consulta c = b.Db().Consultar(vista.sql, vista.parametros);
            while (c.Siguiente()) {
                for (int i = 0; i < kColumnasVistaImf; ++i) celdas[i] = c.Texto(i);
                for (int k = 0; k < 6; ++k) suma[k] += NumeroCeldaValor(celdas[valores[static_cast<size_t>(k)]]);
                benchmark::DoNotOptimize(celdas);
                ++n;
            }
            for (double t : suma) benchmark::DoNotOptimize(TextoTotalValor(t));
            return Resultado(n, suma);
        },
        [&] {
            qint64 n = 0;
            double suma[6] = {};
            sql.Entero(1, id);
            while (sql.Paso()) {
                for (int i = 0; i < kColumnasVistaImf; ++i) benchmark::DoNotOptimize(sql.TextoColumna(i));
                for (int k = 0; k < 6; ++k) suma[k] += std::atof(sql.TextoColumna(6 + 2 * k));
                ++n;
            }
            sql.Reiniciar();
            return Resultado(n, suma);
        });
}

// The same view as the window shows it: the grid loaded from the statement, then the totals
// row of "Valorizado" added from the grid's cells (no bare counterpart: the figure is the
// whole road against its time limit).
void BM_VistaImoValorizadoGrilla(benchmark::State& estado) {
    auto& b = banco::Base();
    const int id = b.Db().Escalar(QStringLiteral("SELECT MAX(IMMId) FROM TblIMMs")).toInt();
    const pluva::Sentencia vista = ConsultaVistaImf(FuenteVista::Todas, id, nullptr);
    Grilla g;
    double pared = 0;
    for (auto _ : estado) {
        QElapsedTimer reloj;
        const double c0 = CpuHilo();
        reloj.start();
        LimpiarGrilla(g, true);
        ConfigurarEncabezadoGrilla(g, kColumnasVistaImf, {});
        CargarGrilla(g, b.Db(), vista.sql, vista.parametros, kColumnasVistaImf);
        AgregarTotalesValores(g, ColumnasValorImf());
        estado.SetIterationTime(CpuHilo() - c0);
        pared += static_cast<double>(reloj.nsecsElapsed()) * 1e-9;
        if (g.Rows() != 2002) {
            estado.SkipWithError("la vista no tiene sus 2,000 líneas y su total");
            break;
        }
    }
    const double k = estado.iterations() > 0 ? 1.0 / static_cast<double>(estado.iterations()) : 0;
    estado.counters["pared_us"] = benchmark::Counter(pared * k * 1e6);
}

PLUVA_PAR(BM_ListaImmAbrir);
PLUVA_PAR_MS(BM_VistaImoValorizado);
PLUVA_PAR_MS(BM_VistaImoValorizadoGrilla);
PLUVA_PAR_MS(BM_VistaImmGuardado);

}  // namespace
