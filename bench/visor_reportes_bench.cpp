// Timings of the report viewer on the synthetic facility (2,000 supplies, five years of monthly
// reports over 1,000,000 ledger rows): opening the list of saved monthly reports, and showing one
// saved monthly report whole, each beside bare SQL reading the same rows.
#include <benchmark/benchmark.h>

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

PLUVA_PAR(BM_ListaImmAbrir);
PLUVA_PAR_MS(BM_VistaImmGuardado);

}  // namespace
