// Timings of the copies the user waits for, on the generated facility of 1,000,000 ledger
// rows (and of 5,000,000 with PLUVA_BANCO_5M=1 in the environment): the whole exit copy
// (copy, quick check, flush, journals, rename, probe) and the restore, each run as the
// program runs it (through the progress window, which shows once the copy takes more than a
// moment, with the windows painted meanwhile) and against a bare VACUUM INTO plus PRAGMA
// quick_check of the same file in the same iteration.
// Counters: base_s (the bare pair), s (the operation), razon (operation / base),
// progreso (share of the iterations in which the progress window was up).
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
#include "platform/dialogos.h"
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

void Registrar(int movimientos, int iteraciones) {
    for (auto* b : {benchmark::RegisterBenchmark("BM_CopiaDeSalida", BM_CopiaDeSalida),
                    benchmark::RegisterBenchmark("BM_Restauracion", BM_Restauracion)})
        b->Arg(movimientos)->Iterations(iteraciones)->UseManualTime()->Unit(benchmark::kMillisecond);
}

const bool registrados = [] {
    Registrar(1000000, 4);
    if (qEnvironmentVariableIntValue("PLUVA_BANCO_5M") == 1) Registrar(5000000, 2);
    return true;
}();

} // namespace
