// Timings of the copies the user waits for, on the generated facility of 1,000,000 ledger
// rows (and of 5,000,000 with PLUVA_BANCO_5M=1 in the environment): the whole exit copy
// (copy, quick check, flush, journals, rename, probe) and the restore, each run as the
// program runs it (through the progress window, which shows once the copy takes more than a
// moment, with the windows painted meanwhile) and against a bare VACUUM INTO plus PRAGMA
// quick_check of the same file in the same iteration.
// Counters: base_s (the bare pair), s (the operation), razon (operation / base),
// progreso (share of the iterations in which the progress window was up).
//
// The backup window's restore (the chosen file's full check under the progress window, then
// its copy over bdPluva.mdb, checked and probed) is measured against a bare PRAGMA
// integrity_check plus VACUUM INTO of the same file with the same page cache; hueco_s is the
// longest the windows went unpainted meanwhile (the target: at most 0.5 s).
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

#include "core/FrmOtrPrg.h"
#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/copia_progreso.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "files/respaldos.h"
#include "platform/dialogos.h"
#include "schema/base_respaldo.h"
#include "schema/esquema.h"
#include "support/generador.h"

namespace {

using namespace pluva;

// Answers Yes to the restore's two questions and keeps quiet otherwise.
class DialogosSi : public Dialogos {
public:
    void Mensaje(TipoMensaje, const QString&) override {}
    bool Pregunta(TipoMensaje, const QString&) override { return true; }
    QString AbrirArchivo(const QString&, const QString&, const QString&) override { return {}; }
    QString GuardarArchivo(const QString&, const QString&, const QString&) override { return {}; }
    QString ElegirCarpeta(const QString&, const QString&) override { return {}; }
};

// A program folder holding the generated facility as bdPluva.mdb.
struct Facilidad {
    QTemporaryDir carpeta;
    QString base, respaldo, suelta;

    explicit Facilidad(int movimientos) {
        base = carpeta.filePath(ArchivoBaseDatos);
        respaldo = carpeta.filePath(ArchivoRespaldo);
        suelta = carpeta.filePath(QStringLiteral("suelta.mdb"));
        CrearBaseDatosNueva(base);
        Conexion db(base);
        prueba::OpcionesGenerador opciones;
        opciones.movimientos = movimientos;
        QElapsedTimer reloj;
        reloj.start();
        prueba::GenerarEstablecimiento(db, opciones);
        std::fprintf(stderr, "Establecimiento de %d movimientos: %.0f MB, generado en %.1f s\n", movimientos,
                     QFile(base).size() / 1048576.0, reloj.elapsed() / 1000.0);
    }

    // The bare pair the copies are measured against: VACUUM INTO, then quick_check.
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

Facilidad& Generada(int movimientos) {
    static std::map<int, std::unique_ptr<Facilidad>> facilidades;
    auto& f = facilidades[movimientos];
    if (!f) f = std::make_unique<Facilidad>(movimientos);
    return *f;
}

// Runs `operacion` and the bare pair in each iteration, in alternating order, and reports
// both and their ratio.
template <class Operacion>
void Comparar(benchmark::State& estado, Facilidad& f, Operacion operacion) {
    double base = 0, total = 0;
    int n = 0, conVentana = 0;
    // Once the copy is written: is the progress window up?
    bool ventana = false;
    FijarGanchoAntesDeComprobar([&](const QString&) { ventana = ventana || ProgresoActual(); });
    for (auto _ : estado) {
        ventana = false;
        double b = 0, t = 0;
        if (n % 2 == 0) {
            b = f.Base();
            t = operacion();
        } else {
            t = operacion();
            b = f.Base();
        }
        estado.SetIterationTime(t);
        base += b;
        total += t;
        conVentana += ventana ? 1 : 0;
        ++n;
    }
    FijarGanchoAntesDeComprobar({});
    QFile::remove(f.suelta);
    estado.counters["base_s"] = base / n;
    estado.counters["s"] = total / n;
    estado.counters["razon"] = total / base;
    estado.counters["progreso"] = double(conVentana) / n;
}

// The exit copy as "Sali&r" runs it.
void BM_CopiaDeSalida(benchmark::State& estado) {
    Facilidad& f = Generada(static_cast<int>(estado.range(0)));
    Comparar(estado, f, [&] {
        QElapsedTimer reloj;
        reloj.start();
        const ResultadoCopia r =
            CopiarConProgreso(QStringLiteral("Copiando la base de datos..."),
                              [&](const AvisoCopia& aviso) { return CopiarBaseDatos(f.base, f.respaldo, aviso); });
        if (!r.correcto) throw std::runtime_error(r.error.toStdString());
        return reloj.nsecsElapsed() / 1e9;
    });
}

// The restore as the user runs it (the exit copy checked, copied over bdPluva.mdb,
// checked and probed, under its progress window), from an exit copy of the same facility.
void BM_Restauracion(benchmark::State& estado) {
    Facilidad& f = Generada(static_cast<int>(estado.range(0)));
    if (!QFile::exists(f.respaldo) && !CopiarBaseDatos(f.base, f.respaldo).correcto) throw std::runtime_error("respaldo");
    DialogosSi si;
    Dialogos* anteriores = &ObtenerDialogos();
    FijarDialogos(&si);
    FijarCarpetaPrograma(f.carpeta.path());
    Comparar(estado, f, [&] {
        QElapsedTimer reloj;
        reloj.start();
        if (!RestaurarBaseDatosRespaldo()) throw std::runtime_error("restauración");
        return reloj.nsecsElapsed() / 1e9;
    });
    FijarCarpetaPrograma(QString());
    FijarDialogos(anteriores);
}

// The bare pair a restore of a file from outside is measured against: PRAGMA integrity_check
// of the file with a page cache as large as it, then VACUUM INTO.
double BaseCompleta(const QString& origen, const QString& destino) {
    QFile::remove(destino);
    QElapsedTimer reloj;
    reloj.start();
    Conexion fuente(origen, Conexion::Modo::SoloLectura);
    const QByteArray cache = "PRAGMA cache_size = " + QByteArray::number(-(QFileInfo(origen).size() / 1024 + 1024));
    sqlite3_exec(fuente.Nativo(), cache.constData(), nullptr, nullptr, nullptr);
    if (!fuente.Integra()) throw std::runtime_error("integrity_check");
    fuente.CopiarA(destino);
    return reloj.nsecsElapsed() / 1e9;
}

// The longest time the window's thread went without a turn while it lives (a 10 ms timer).
struct Latido {
    QElapsedTimer reloj;
    QTimer temporizador;
    qint64 ultimo = 0, mayor = 0;
    Latido() {
        temporizador.setInterval(10);
        QObject::connect(&temporizador, &QTimer::timeout, [this] {
            mayor = std::max(mayor, reloj.elapsed() - ultimo);
            ultimo = reloj.elapsed();
        });
        reloj.start();
        temporizador.start();
    }
    double Hueco() { return std::max(mayor, reloj.elapsed() - ultimo) / 1000.0; }
};

// The backup window's restore of a safety copy (no further safety copy is written): the
// check under its progress window, then the copy under its own.
void BM_AbrirRespaldo(benchmark::State& estado) {
    Facilidad& f = Generada(static_cast<int>(estado.range(0)));
    const QString elegido = f.carpeta.filePath(QStringLiteral("2026-12-01_08-00_ES-0_bdSeg.plv"));
    if (!QFile::exists(elegido) && !CopiarBaseDatos(f.base, elegido).correcto) throw std::runtime_error("respaldo");
    FijarCarpetaPrograma(f.carpeta.path());
    double base = 0, total = 0, hueco = 0;
    int n = 0;
    for (auto _ : estado) {
        double b = 0, t = 0;
        const auto restaurar = [&] {
            Latido latido;
            const RevisionRespaldo r =
                RevisarRespaldoConProgreso(elegido, VersionEsquemaActual, QStringLiteral("Verificando el Back Up..."));
            if (!r.Valido()) throw std::runtime_error(("revisión: " + r.detalle).toStdString());
            const ResultadoCopia c = CopiarConProgreso(QStringLiteral("Abriendo el Back Up..."), [&](const AvisoCopia& aviso) {
                return RestaurarRespaldo(elegido, QString(), aviso);
            });
            if (!c.correcto) throw std::runtime_error(c.error.toStdString());
            hueco = std::max(hueco, latido.Hueco());
            return latido.reloj.nsecsElapsed() / 1e9;
        };
        if (n % 2 == 0) {
            b = BaseCompleta(elegido, f.suelta);
            t = restaurar();
        } else {
            t = restaurar();
            b = BaseCompleta(elegido, f.suelta);
        }
        estado.SetIterationTime(t);
        base += b;
        total += t;
        ++n;
    }
    QFile::remove(f.suelta);
    FijarCarpetaPrograma(QString());
    estado.counters["base_s"] = base / n;
    estado.counters["s"] = total / n;
    estado.counters["razon"] = total / base;
    estado.counters["hueco_s"] = hueco;
}

void Registrar(int movimientos, int iteraciones) {
    for (auto* b : {benchmark::RegisterBenchmark("BM_CopiaDeSalida", BM_CopiaDeSalida),
                    benchmark::RegisterBenchmark("BM_Restauracion", BM_Restauracion)})
        b->Arg(movimientos)->Iterations(iteraciones)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AbrirRespaldo", BM_AbrirRespaldo)
        ->Arg(movimientos)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
}

const bool registrados = [] {
    Registrar(1000000, 4);
    if (qEnvironmentVariableIntValue("PLUVA_BANCO_5M") == 1) Registrar(5000000, 2);
    return true;
}();

} // namespace
