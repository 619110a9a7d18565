// Timings of the backup window's save road (compaction in place, then the user's checked
// copy) against one bare VACUUM INTO plus PRAGMA quick_check of the same file, and of the
// period opening: the summary the window shows (PrepararApertura) and the opening's one
// transaction (AbrirSiguienteGestion), on the generated facility of 1,000,000 ledger rows.
// Counters: base_s (the bare pair), s (the operation), razon (operation / base).
// The recovery of a closed period's archive from a backup (its full check under the progress
// window, then the copy into the program folder) is measured against a bare PRAGMA
// integrity_check plus VACUUM INTO with the page cache the program gives a full check;
// hueco_s is the longest the windows went unpainted meanwhile (the target: at most 0.5 s).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "admin/gestiones.h"
#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/comprobacion.h"
#include "core/copia_progreso.h"
#include "core/carga.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "domain/lotes.h"
#include "schema/esquema.h"
#include "schema/base_respaldo.h"
#include "support/generador.h"

namespace {

using namespace pluva;

// original.mdb is generated once; base is the program's working file copied from it, and suelta
// receives the bare copy.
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
            // The row count comes from PLUVA_BENCH_MOVIMIENTOS when set (a non-numeric value reads
            // as 0), otherwise 1,000,000.
            opciones.movimientos = qEnvironmentVariableIsSet("PLUVA_BENCH_MOVIMIENTOS")
                                       ? qEnvironmentVariableIntValue("PLUVA_BENCH_MOVIMIENTOS")
                                       : 1000000;
            QElapsedTimer reloj;
            reloj.start();
            // Generation time goes to stderr only and belongs to no benchmark.
            prueba::GenerarEstablecimiento(db, opciones);
            std::fprintf(stderr, "Establecimiento de %d movimientos generado en %.1f s\n", opciones.movimientos,
                         reloj.elapsed() / 1000.0);
        }
        Reponer();
        // Points the program's paths at the temporary folder, where the working file sits.
        FijarCarpetaPrograma(carpeta.path());
    }
    ~Periodo() { FijarCarpetaPrograma(QString()); }

    // bdPluva.mdb as generated.
    void Reponer() {
        // The program's connection is released before its file is removed and copied over.
        LiberarConexion();
        QFile::remove(base);
        if (!QFile::copy(original, base)) throw std::runtime_error("copia");
    }
    // The bare reference: a read-only copy of the working file into suelta, then a quick check of
    // that copy, returning seconds, with both connections' opening included in the time.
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

// Created on the first call, but every call releases the program connection and points the program
// folder at the temporary folder again, so a benchmark does not start with a connection left by
// the one before.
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
        // The bare pair is measured first and kept out of the iteration time, which is set
        // manually to the save alone.
        const double b = p.Base();
        QElapsedTimer reloj;
        reloj.start();
        QString compactacion;
        const ResultadoCopia r = GuardarRespaldo(destino, QString(), {}, &compactacion);
        const double t = reloj.nsecsElapsed() / 1e9;
        // A failed copy, or any text left in the compaction message, aborts the run.
        if (!r.correcto || !compactacion.isEmpty()) throw std::runtime_error("respaldo");
        estado.SetIterationTime(t);
        base += b;
        total += t;
        ++n;
    }
    estado.counters["base_s"] = base / n;
    estado.counters["s"] = total / n;
    // The ratio of the sums: saves of 6 s in total against 4 s of bare pairs give 1.5.
    estado.counters["razon"] = total / base;
}

void BM_PrepararApertura(benchmark::State& estado) {
    Periodo& p = Generado();
    // Restored once before the loop, so every iteration reads the same generated file; opening and
    // closing the connection are inside the timed span.
    p.Reponer();
    for (auto _ : estado) {
        QElapsedTimer reloj;
        reloj.start();
        Conexion& db = AbrirConexion();
        const PreparacionApertura a = PrepararApertura(db, QDate(2026, 12, 31));
        CerrarConexion();
        estado.SetIterationTime(reloj.nsecsElapsed() / 1e9);
        // Overwritten on each iteration, so the counter shows the last iteration's lot count.
        estado.counters["lotes"] = static_cast<double>(a.lotes.size());
    }
}

// The parts of the summary, to see where its time goes.
void BM_PartesApertura(benchmark::State& estado) {
    Periodo& p = Generado();
    p.Reponer();
    for (auto _ : estado) {
        Conexion& db = AbrirConexion();
        // CargarGestion runs before the timer starts and is not counted; the iteration time is the
        // sum of the three timed parts.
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
        // The opening transaction changes the file, so each iteration starts from a fresh copy;
        // the preparation runs untimed and only AbrirSiguienteGestion is timed.
        p.Reponer();
        Conexion& db = AbrirConexion();
        const PreparacionApertura a = PrepararApertura(db, QDate(2026, 12, 31));
        AperturaGestion ap;
        // The opening is built from the preparation: closing period id and counters, the new
        // period id, 31 December 2026 and user 1.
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

// The recovery of the open year's archive from a backup of the facility, as the closed
// periods window runs it: TraerArchivoGestion under the progress window, then
// ColocarArchivoGestion of the checked copy.
void BM_RecuperarGestion(benchmark::State& estado) {
    Periodo& p = Generado();
    p.Reponer();
    const QString respaldo = p.carpeta.filePath(QStringLiteral("r.plv"));
    // The backup is made only when absent, so later runs in the same folder reuse it; a failed
    // copy aborts.
    if (!QFile::exists(respaldo) && !CopiarBaseDatos(p.base, respaldo).correcto) throw std::runtime_error("respaldo");
    int anio = 0;
    QString codigo;
    {
        Conexion c(respaldo, Conexion::Modo::SoloLectura);
        // The year of the newest active period and the first administrative code are read from the
        // backup itself and passed to TraerArchivoGestion.
        anio = c.Escalar(QStringLiteral("SELECT GesNro FROM TblGestion WHERE GesAct = 1 ORDER BY GesId DESC LIMIT 1")).toInt();
        codigo = c.Escalar(QStringLiteral("SELECT AdmCod FROM TblAdministrativos LIMIT 1")).toString();
    }
    double base = 0, total = 0, hueco = 0;
    int n = 0;
    for (auto _ : estado) {
        // Removes the archive placed by the previous iteration, so each recovery writes it anew.
        QFile::remove(RutaArchivoGestion(anio));
        double b = 0;
        {
            QFile::remove(p.suelta);
            QElapsedTimer reloj;
            reloj.start();
            Conexion fuente(respaldo, Conexion::Modo::SoloLectura);
            // The bare check gets the cache size the program computes for a full check of a file
            // this size, negated because SQLite reads a negative cache_size in kibibytes.
            const QByteArray cache =
                "PRAGMA cache_size = " +
                QByteArray::number(-CachePaginasComprobacionEquipo(Comprobacion::Completa, QFileInfo(respaldo).size()));
            sqlite3_exec(fuente.Nativo(), cache.constData(), nullptr, nullptr, nullptr);
            if (!fuente.Integra()) throw std::runtime_error("integrity_check");
            fuente.CopiarA(p.suelta);
            b = reloj.nsecsElapsed() / 1e9;
        }
        QElapsedTimer reloj;
        QTimer latido;
        qint64 ultimo = 0, mayor = 0;
        latido.setInterval(10);
        // Ticks every 10 ms and records the longest gap between ticks; ticks only arrive while an
        // event loop runs, so a tick at 10 ms followed by one at 610 ms gives a 600 ms gap.
        QObject::connect(&latido, &QTimer::timeout, [&] {
            mayor = std::max(mayor, reloj.elapsed() - ultimo);
            ultimo = reloj.elapsed();
        });
        reloj.start();
        latido.start();
        RevisionArchivoGestion r;
        CopiaTraida traida;
        // A false return is taken as a cancelled check and aborts the run.
        if (!ComprobarConProgreso(QStringLiteral("Verificando..."),
                                  [&] { r = TraerArchivoGestion(respaldo, anio, codigo, VersionEsquemaActual, traida); }))
            throw std::runtime_error("cancelada");
        // Only the invalid and damaged rejections abort; any other outcome goes on to the copy.
        if (r.rechazo == RechazoArchivoGestion::Invalido || r.rechazo == RechazoArchivoGestion::Danado)
            throw std::runtime_error(("revisión: " + r.detalle).toStdString());
        const ResultadoCopia c = CopiarConProgreso(QStringLiteral("Copiando..."), [&](const AvisoCopia& aviso) {
            return ColocarArchivoGestion(traida, anio, VersionEsquemaActual, aviso);
        });
        if (!c.correcto) throw std::runtime_error(c.error.toStdString());
        const double t = reloj.nsecsElapsed() / 1e9;
        // The time after the last tick counts as a gap as well; milliseconds become seconds, and
        // the largest gap over all iterations is kept.
        hueco = std::max<double>(hueco, std::max(mayor, reloj.elapsed() - ultimo) / 1000.0);
        estado.SetIterationTime(t);
        base += b;
        total += t;
        ++n;
    }
    QFile::remove(p.suelta);
    estado.counters["base_s"] = base / n;
    estado.counters["s"] = total / n;
    estado.counters["razon"] = total / base;
    estado.counters["hueco_s"] = hueco;
}

// Registered from a namespace-scope initializer that runs before main, with manual time, so only
// the values given to SetIterationTime are reported.
const bool registrados = [] {
    benchmark::RegisterBenchmark("BM_RecuperarGestion", BM_RecuperarGestion)
        ->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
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
