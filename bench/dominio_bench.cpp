// Timings of the domain's hot routines on a large synthetic facility (about 2,000
// supplies, 20,000 lots and 1,000,000 ledger rows over five years), generated once into
// a temporary folder.
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/costos.h"
#include "domain/fechas_reglas.h"
#include "domain/indicadores.h"
#include "domain/lotes.h"
#include "domain/saldos.h"
#include "platform/dialogos.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "schema/esquema.h"
#include "support/generador.h"

namespace {

using namespace pluva;

// Messages are counted, never shown.
class DialogosMudos : public Dialogos {
public:
    void Mensaje(TipoMensaje, const QString&) override { ++mensajes; }
    bool Pregunta(TipoMensaje, const QString&) override { return false; }
    QString AbrirArchivo(const QString&, const QString&, const QString&) override { return {}; }
    QString GuardarArchivo(const QString&, const QString&, const QString&) override { return {}; }
    QString ElegirCarpeta(const QString&, const QString&) override { return {}; }
    int mensajes = 0;
};

class RelojBanco : public Reloj {
public:
    QDateTime Ahora() const override { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); }
};

struct Instalacion {
    QTemporaryDir carpeta;
    std::unique_ptr<Conexion> db;
    prueba::OpcionesGenerador opciones;
    DialogosMudos dialogos;
    RelojBanco reloj;

    Instalacion() {
        FijarDialogos(&dialogos);
        FijarReloj(&reloj);
        const QString ruta = carpeta.filePath(QStringLiteral("bdPluva.mdb"));
        CrearBaseDatosNueva(ruta);
        db = std::make_unique<Conexion>(ruta);
        QElapsedTimer reloj;
        reloj.start();
        const auto r = prueba::GenerarEstablecimiento(*db, opciones);
        std::fprintf(stderr, "Establecimiento sintético: %d suministros, %d lotes, %d movimientos, %d de botiquín, "
                             "%d reportes mensuales, generado en %.1f s\n",
                     r.suministros, r.lotes, r.movimientos, r.movimientosBotiquin, r.reportesMensuales,
                     reloj.elapsed() / 1000.0);
        GestionActual = opciones.anioInicial + opciones.anios - 1;
        MesesMaximo = QStringLiteral("4.5");
        MesesMinimo = QStringLiteral("1.5");
    }
    ~Instalacion() {
        db.reset();
        FijarDialogos(nullptr);
        FijarReloj(nullptr);
    }
    int Suministro(std::mt19937& azar) const { return std::uniform_int_distribution<int>(1, opciones.suministros)(azar); }
    int Lote(std::mt19937& azar) const {
        return std::uniform_int_distribution<int>(1, opciones.suministros * opciones.lotesPorSuministro)(azar);
    }
    int SuministroDeLote(int lote) const { return (lote - 1) / opciones.lotesPorSuministro + 1; }
};

Instalacion& Base() {
    static Instalacion instalacion;
    return instalacion;
}

void BM_SaldoSuministro(benchmark::State& estado) {
    auto& b = Base();
    std::mt19937 azar(1);
    for (auto _ : estado) benchmark::DoNotOptimize(ObtenerSaldoSuministro(*b.db, b.Suministro(azar)));
}

void BM_SaldoLote(benchmark::State& estado) {
    auto& b = Base();
    std::mt19937 azar(2);
    for (auto _ : estado) {
        const int lote = b.Lote(azar);
        benchmark::DoNotOptimize(ObtenerSaldoLote(*b.db, b.SuministroDeLote(lote), lote));
    }
}

void BM_SaldoBotiquines(benchmark::State& estado) {
    auto& b = Base();
    std::mt19937 azar(3);
    for (auto _ : estado) benchmark::DoNotOptimize(ObtenerSaldoBotiquines(*b.db, b.Suministro(azar)));
}

void BM_LotesActivosDeUnSuministro(benchmark::State& estado) {
    auto& b = Base();
    std::mt19937 azar(4);
    for (auto _ : estado) benchmark::DoNotOptimize(LotesDisponibles(*b.db, b.Suministro(azar)));
}

void BM_GuardarLoteExistente(benchmark::State& estado) {
    auto& b = Base();
    std::mt19937 azar(5);
    for (auto _ : estado) {
        estado.PauseTiming();
        const int lote = b.Lote(azar);
        Consulta q = b.db->Consultar(QStringLiteral("SELECT LotNro, LotVto, LotCos FROM TblLotes WHERE LotId = ?"), {lote});
        q.Siguiente();
        const QString nro = q.Texto(0), cos = q.Texto(2);
        const QDate vto = QDate::fromString(q.Texto(1), Qt::ISODate);
        estado.ResumeTiming();
        benchmark::DoNotOptimize(GuardarLote(*b.db, b.SuministroDeLote(lote), nro, QStringLiteral("NO"), QStringLiteral("NO"), vto, cos));
    }
}

void BM_VerificarSaldosLotes(benchmark::State& estado) {
    auto& b = Base();
    std::mt19937 azar(6);
    Grilla grilla;
    grilla.SetCols(3);
    grilla.SetRows(1);
    for (int i = 0; i < 10; ++i) {
        const int lote = b.Lote(azar);
        grilla.AddItem(QStringLiteral("%1\t%2\t1").arg(b.SuministroDeLote(lote)).arg(lote));
    }
    for (auto _ : estado) benchmark::DoNotOptimize(VerificarSaldosLotes(*b.db, grilla, 0, 1, 2));
}

void BM_VerificarFechaMovimiento(benchmark::State& estado) {
    auto& b = Base();
    for (auto _ : estado) benchmark::DoNotOptimize(VerificarFechaMovimiento(*b.db, QDate(2026, 12, 14)));
}

void BM_VerificarMesMovimiento(benchmark::State& estado) {
    auto& b = Base();
    for (auto _ : estado) benchmark::DoNotOptimize(VerificarMesMovimiento(*b.db, QDate(2026, 12, 14)));
}

void BM_UltimaFechaMovimiento(benchmark::State& estado) {
    auto& b = Base();
    for (auto _ : estado) benchmark::DoNotOptimize(ObtenerUltimaFechaMovimiento(*b.db));
}

void BM_CalcularSaldoFuente(benchmark::State& estado) {
    auto& b = Base();
    std::mt19937 azar(7);
    for (auto _ : estado) {
        const int fuente = static_cast<int>(azar() % 3) + 1;
        benchmark::DoNotOptimize(CalcularSaldoFuente(*b.db, b.Suministro(azar), fuente, fuente == 2 ? 1 : 0));
    }
}

void BM_SaldoFuenteGestion(benchmark::State& estado) {
    auto& b = Base();
    std::mt19937 azar(8);
    for (auto _ : estado) {
        const int fuente = static_cast<int>(azar() % 3) + 1;
        benchmark::DoNotOptimize(CalcularSaldoFuenteGestion(*b.db, b.Suministro(azar), fuente, fuente == 2 ? 1 : 0));
    }
}

void BM_ConsumoPromedio(benchmark::State& estado) {
    auto& b = Base();
    std::mt19937 azar(9);
    for (auto _ : estado) benchmark::DoNotOptimize(CalcularConsumoPromedio(*b.db, b.Suministro(azar)));
}

void BM_SaldosDeTodaLaSeleccion(benchmark::State& estado) {
    auto& b = Base();
    for (auto _ : estado) benchmark::DoNotOptimize(ObtenerSaldosSuministros(*b.db));
}

void BM_ContarAlertaSaldo(benchmark::State& estado) {
    auto& b = Base();
    for (auto _ : estado) benchmark::DoNotOptimize(ContarAlertaSaldo(*b.db, QStringLiteral("Min")));
}

void BM_ExistenLotesNegativos(benchmark::State& estado) {
    auto& b = Base();
    for (auto _ : estado) benchmark::DoNotOptimize(ExistenLotesNegativos(*b.db));
}

void BM_ActualizarEstadoLotes(benchmark::State& estado) {
    auto& b = Base();
    for (auto _ : estado) ActualizarEstadoLotes(*b.db);
}

} // namespace

#define PLUVA_BENCH(f) BENCHMARK(f)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true)
PLUVA_BENCH(BM_SaldoSuministro);
PLUVA_BENCH(BM_SaldoLote);
PLUVA_BENCH(BM_SaldoBotiquines);
PLUVA_BENCH(BM_LotesActivosDeUnSuministro);
PLUVA_BENCH(BM_GuardarLoteExistente);
PLUVA_BENCH(BM_VerificarSaldosLotes);
PLUVA_BENCH(BM_VerificarFechaMovimiento);
PLUVA_BENCH(BM_VerificarMesMovimiento);
PLUVA_BENCH(BM_UltimaFechaMovimiento);
PLUVA_BENCH(BM_CalcularSaldoFuente);
PLUVA_BENCH(BM_SaldoFuenteGestion);
PLUVA_BENCH(BM_ConsumoPromedio);
BENCHMARK(BM_SaldosDeTodaLaSeleccion)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ContarAlertaSaldo)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ExistenLotesNegativos)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ActualizarEstadoLotes)->Unit(benchmark::kMillisecond)->Iterations(2);
