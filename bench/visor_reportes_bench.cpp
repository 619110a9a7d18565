// Timings of the report viewer on the synthetic facility (2,000 supplies, five years of monthly
// reports over 1,000,000 ledger rows): opening the list of saved monthly reports, and showing one
// saved monthly report whole, each beside bare SQL reading the same rows.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "core/basedatos.h"
#include "instalacion.h"
#include "upper_reports/listas_reportes.h"
#include "upper_reports/visor.h"

namespace {

using namespace pluva;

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
    banco::Par(
        estado, [] {}, [&] { return Leer(b.Db(), ConsultaListaReportes(ReporteGuardado::Imm, anio, nullptr)); },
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
    banco::Par(
        estado, [] {}, [&] { return Leer(b.Db(), ConsultaVistaImm(id, nullptr)); },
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
    banco::Par(
        estado, [] {},
        [&] {
            // The statement read as the grid takes it (every cell as text), and the totals of
            // the value columns as the totals row adds them up.
            qint64 n = 0;
            double suma[6] = {};
            Consulta c = b.Db().Consultar(vista.sql, vista.parametros);
            while (c.Siguiente()) {
                for (int i = 0; i < kColumnasVistaImf; ++i) benchmark::DoNotOptimize(c.Texto(i));
                for (int k = 0; k < 6; ++k) suma[k] += c.Texto(6 + 2 * k).toDouble();
                ++n;
            }
            benchmark::DoNotOptimize(suma);
            return n;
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
            benchmark::DoNotOptimize(suma);
            sql.Reiniciar();
            return n;
        });
}

PLUVA_PAR(BM_ListaImmAbrir);
PLUVA_PAR_MS(BM_VistaImoValorizado);
PLUVA_PAR_MS(BM_VistaImmGuardado);

}  // namespace
