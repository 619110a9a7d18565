// Timings of the backup window's save road (compaction in place, then the user's checked
// copy) against one bare VACUUM INTO plus PRAGMA quick_check of the same file, and of the
// period opening: the summary the window shows (PrepararApertura) and the opening's one
// transaction (AbrirSiguienteGestion), on the generated facility of 1,000,000 ledger rows.
// Counters: base_s (the bare pair), s (the operation), razon (operation / base).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "admin/gestiones.h"
#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/carga.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "domain/lotes.h"
#include "schema/esquema.h"
#include "support/generador.h"

namespace {

using namespace pluva;

struct Periodo {
    QTemporaryDir carpeta;
    QString base, original, suelta;

    Periodo() {
        base = carpeta.filePath(ArchivoBaseDatos);
        original = carpeta.filePath(QStringLiteral("original.mdb"));
        suelta = carpeta.filePath(QStringLiteral("suelta.mdb"));
        CrearBaseDatosNueva(original);
        {
            Conexion db(original);
            prueba::OpcionesGenerador opciones;
            opciones.movimientos = qEnvironmentVariableIsSet("PLUVA_BENCH_MOVIMIENTOS")
                                       ? qEnvironmentVariableIntValue("PLUVA_BENCH_MOVIMIENTOS")
                                       : 1000000;
            QElapsedTimer reloj;
            reloj.start();
            prueba::GenerarEstablecimiento(db, opciones);
            std::fprintf(stderr, "Establecimiento de %d movimientos generado en %.1f s\n", opciones.movimientos,
                         reloj.elapsed() / 1000.0);
        }
        Reponer();
        FijarCarpetaPrograma(carpeta.path());
    }
    ~Periodo() { FijarCarpetaPrograma(QString()); }

    // bdPluva.mdb as generated.
    void Reponer() {
        LiberarConexion();
        QFile::remove(base);
        if (!QFile::copy(original, base)) throw std::runtime_error("copia");
    }
    double Base() {
        QFile::remove(suelta);
        QElapsedTimer reloj;
        reloj.start();
        {
            Conexion fuente(base, Conexion::Modo::SoloLectura);
            fuente.CopiarA(suelta);
        }
        Conexion copia(suelta, Conexion::Modo::SoloLectura);
        if (!copia.IntegraRapida()) throw std::runtime_error("quick_check");
        return reloj.nsecsElapsed() / 1e9;
    }
};

Periodo& Generado() {
    static std::unique_ptr<Periodo> p;
    if (!p) p = std::make_unique<Periodo>();
    LiberarConexion();
    FijarCarpetaPrograma(p->carpeta.path());
    return *p;
}

void BM_RespaldoCompleto(benchmark::State& estado) {
    Periodo& p = Generado();
    double base = 0, total = 0;
    int n = 0;
    const QString destino = p.carpeta.filePath(QStringLiteral("respaldo.plv"));
    for (auto _ : estado) {
        const double b = p.Base();
        QElapsedTimer reloj;
        reloj.start();
        QString compactacion;
        const ResultadoCopia r = GuardarRespaldo(destino, QString(), {}, &compactacion);
        const double t = reloj.nsecsElapsed() / 1e9;
        if (!r.correcto || !compactacion.isEmpty()) throw std::runtime_error("respaldo");
        estado.SetIterationTime(t);
        base += b;
        total += t;
        ++n;
    }
    estado.counters["base_s"] = base / n;
    estado.counters["s"] = total / n;
    estado.counters["razon"] = total / base;
}

void BM_PrepararApertura(benchmark::State& estado) {
    Periodo& p = Generado();
    p.Reponer();
    for (auto _ : estado) {
        QElapsedTimer reloj;
        reloj.start();
        Conexion& db = AbrirConexion();
        const PreparacionApertura a = PrepararApertura(db, QDate(2026, 12, 31));
        CerrarConexion();
        estado.SetIterationTime(reloj.nsecsElapsed() / 1e9);
        estado.counters["lotes"] = static_cast<double>(a.lotes.size());
    }
}

// The parts of the summary, to see where its time goes.
void BM_PartesApertura(benchmark::State& estado) {
    Periodo& p = Generado();
    p.Reponer();
    for (auto _ : estado) {
        Conexion& db = AbrirConexion();
        CargarGestion(db);
        QElapsedTimer reloj;
        reloj.start();
        ActualizarEstadoLotes(db);
        const double lotes = reloj.nsecsElapsed() / 1e9;
        reloj.restart();
        ContarGestion(db);
        const double contadores = reloj.nsecsElapsed() / 1e9;
        reloj.restart();
        SaldosLotesCierre(db, GestionActual);
        const double saldos = reloj.nsecsElapsed() / 1e9;
        CerrarConexion();
        estado.SetIterationTime(lotes + contadores + saldos);
        estado.counters["estado_lotes_s"] = lotes;
        estado.counters["contadores_s"] = contadores;
        estado.counters["saldos_s"] = saldos;
    }
}

void BM_TransaccionApertura(benchmark::State& estado) {
    Periodo& p = Generado();
    for (auto _ : estado) {
        p.Reponer();
        Conexion& db = AbrirConexion();
        const PreparacionApertura a = PrepararApertura(db, QDate(2026, 12, 31));
        AperturaGestion ap;
        ap.anio = GestionActual;
        ap.gesIdCierre = a.cierre.gesId;
        ap.contadores = a.cierre.contadores;
        ap.gesIdNueva = a.nueva.gesId;
        ap.hoy = QDate(2026, 12, 31);
        ap.usuId = 1;
        QElapsedTimer reloj;
        reloj.start();
        const auto lotes = AbrirSiguienteGestion(db, ap);
        estado.SetIterationTime(reloj.nsecsElapsed() / 1e9);
        CerrarConexion();
        estado.counters["lotes"] = static_cast<double>(lotes.size());
    }
}

const bool registrados = [] {
    benchmark::RegisterBenchmark("BM_RespaldoCompleto", BM_RespaldoCompleto)
        ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PrepararApertura", BM_PrepararApertura)
        ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PartesApertura", BM_PartesApertura)
        ->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_TransaccionApertura", BM_TransaccionApertura)
        ->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
