// Timings of the copies the user waits for, on the generated facility of 1,000,000 ledger
// rows (and of 5,000,000 with PLUVA_BANCO_5M=1 in the environment), each run as the program
// runs it (through the progress window, which shows once the work takes more than a moment,
// with the windows painted meanwhile) and against the bare SQL doing the same work on the
// same file in the same iteration, with SQLite's own page cache:
// - the whole exit copy (copy, quick check, flush, journals, rename, probe) and the restore
//   from it, against a bare VACUUM INTO plus PRAGMA quick_check;
// - the backup the user saves from the backup window (compaction in place, then the user's
//   file, each a checked copy), against a bare VACUUM INTO a scratch file renamed over the
//   database, then VACUUM INTO plus PRAGMA quick_check;
// - a second opening of a closed year's archive that has not changed since its full check
//   (its quick check and the look at its facility and year under the progress window),
//   against a bare PRAGMA quick_check of the archive.
// The backup window's restore (the chosen file's full check under the progress window, then
// its copy over bdPluva.mdb, checked and probed) is measured against a bare PRAGMA
// integrity_check plus VACUUM INTO of the same file with the page cache the program gives a
// full check; hueco_s is the longest the windows went unpainted meanwhile (the target: at
// most 0.5 s).
// Counters: base_s (the bare work), s (the operation), razon (operation / base), progreso
// (share of the iterations in which the progress window was up), and the memory of the
// process (MB): rss_mb its own before the operation, pico_mb its peak while the operation
// ran, extra_mb the difference, base_extra_mb the same for the bare work (the largest of the
// iterations). The summary shows base_s and razon as the bare figure and its ratio.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <stdexcept>

#include "admin/gestiones.h"
#include "core/FrmOtrPrg.h"
#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/comprobacion.h"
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

// A figure of /proc/self/status (kB), in MB; 0 when it cannot be read.
double EstadoMb(const char* campo) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linea : f.readAll().split('\n'))
        if (linea.startsWith(campo)) return linea.mid(int(qstrlen(campo))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// What one run of a piece of work took: seconds, the process's own memory before it and
// its peak while it ran (MB).
struct Medida {
    double s = 0, rss = 0, pico = 0;
};

// Runs `trabajo` (which returns its seconds) with the process's peak memory reset to what
// it holds now, what earlier work freed given back to the system first.
Medida Medir(const std::function<double()>& trabajo) {
    malloc_trim(0);
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
    Medida m;
    m.rss = EstadoMb("VmRSS:");
    m.s = trabajo();
    m.pico = std::max(EstadoMb("VmHWM:"), m.rss);
    return m;
}

// The figures of a row over its iterations.
struct Cuenta {
    double base = 0, total = 0, rss = 0, pico = 0, extra = 0, baseExtra = 0;
    int n = 0;

    void Sumar(const Medida& operacion, const Medida& desnuda) {
        base += desnuda.s;
        total += operacion.s;
        rss = std::max(rss, operacion.rss);
        pico = std::max(pico, operacion.pico);
        extra = std::max(extra, operacion.pico - operacion.rss);
        baseExtra = std::max(baseExtra, desnuda.pico - desnuda.rss);
        ++n;
    }
    void Informar(benchmark::State& estado) const {
        estado.counters["base_s"] = base / n;
        estado.counters["s"] = total / n;
        estado.counters["razon"] = total / base;
        // As the summary shows a routine beside its bare SQL.
        estado.counters["sql_us"] = base / n * 1e6;
        estado.counters["x"] = total / base;
        estado.counters["rss_mb"] = rss;
        estado.counters["pico_mb"] = pico;
        estado.counters["extra_mb"] = extra;
        estado.counters["base_extra_mb"] = baseExtra;
    }
};

// Runs `operacion` and the bare work `desnuda` in each iteration, in alternating order, and
// reports both, their ratio and their memory. With `progreso`, the share of the iterations
// in which the progress window was up once the copy was written.
template <class Operacion, class Desnuda>
void Comparar(benchmark::State& estado, Operacion operacion, Desnuda desnuda, bool progreso = true) {
    Cuenta cuenta;
    int conVentana = 0;
    bool ventana = false;
    if (progreso) FijarGanchoAntesDeComprobar([&](const QString&) { ventana = ventana || ProgresoActual(); });
    for (auto _ : estado) {
        ventana = false;
        Medida b, t;
        if (cuenta.n % 2 == 0) {
            b = Medir(desnuda);
            t = Medir(operacion);
        } else {
            t = Medir(operacion);
            b = Medir(desnuda);
        }
        estado.SetIterationTime(t.s);
        cuenta.Sumar(t, b);
        conVentana += ventana ? 1 : 0;
    }
    FijarGanchoAntesDeComprobar({});
    cuenta.Informar(estado);
    if (progreso) estado.counters["progreso"] = double(conVentana) / cuenta.n;
}

// The exit copy as "Sali&r" runs it.
void BM_CopiaDeSalida(benchmark::State& estado) {
    Facilidad& f = Generada(static_cast<int>(estado.range(0)));
    Comparar(
        estado,
        [&] {
            QElapsedTimer reloj;
            reloj.start();
            const ResultadoCopia r =
                CopiarConProgreso(QStringLiteral("Copiando la base de datos..."),
                                  [&](const AvisoCopia& aviso) { return CopiarBaseDatos(f.base, f.respaldo, aviso); });
            if (!r.correcto) throw std::runtime_error(r.error.toStdString());
            return reloj.nsecsElapsed() / 1e9;
        },
        [&] { return f.Base(); });
    QFile::remove(f.suelta);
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
    Comparar(
        estado,
        [&] {
            QElapsedTimer reloj;
            reloj.start();
            if (!RestaurarBaseDatosRespaldo()) throw std::runtime_error("restauración");
            return reloj.nsecsElapsed() / 1e9;
        },
        [&] { return f.Base(); });
    QFile::remove(f.suelta);
    FijarCarpetaPrograma(QString());
    FijarDialogos(anteriores);
}

// The backup the user saves from the backup window ("Guardando el Back Up..."): the
// database compacted in place, then the user's file.
void BM_GuardarRespaldo(benchmark::State& estado) {
    Facilidad& f = Generada(static_cast<int>(estado.range(0)));
    const QString destino = f.carpeta.filePath(QStringLiteral("2026-12-01_ES-0.plv"));
    const QString temporal = f.carpeta.filePath(QStringLiteral("compactada.tmp"));
    FijarCarpetaPrograma(f.carpeta.path());
    Comparar(
        estado,
        [&] {
            QElapsedTimer reloj;
            reloj.start();
            QString compactacion;
            const ResultadoCopia r = CopiarConProgreso(QStringLiteral("Guardando el Back Up..."), [&](const AvisoCopia& aviso) {
                return GuardarRespaldo(destino, QString(), aviso, &compactacion);
            });
            if (!r.correcto || !compactacion.isEmpty()) throw std::runtime_error((r.error + compactacion).toStdString());
            return reloj.nsecsElapsed() / 1e9;
        },
        [&] {
            // The same work in bare SQL: VACUUM INTO a scratch file renamed over the
            // database, then VACUUM INTO the user's file and its quick check.
            QFile::remove(temporal);
            QFile::remove(f.suelta);
            QElapsedTimer reloj;
            reloj.start();
            {
                Conexion base(f.base, Conexion::Modo::SoloLectura);
                base.CopiarA(temporal);
            }
            if (!ReemplazarArchivo(temporal, f.base)) throw std::runtime_error("renombrar");
            {
                Conexion base(f.base, Conexion::Modo::SoloLectura);
                base.CopiarA(f.suelta);
            }
            Conexion copia(f.suelta, Conexion::Modo::SoloLectura);
            if (!copia.IntegraRapida()) throw std::runtime_error("quick_check");
            return reloj.nsecsElapsed() / 1e9;
        });
    QFile::remove(f.suelta);
    QFile::remove(destino);
    FijarCarpetaPrograma(QString());
}

// A closed year's archive opened again, unchanged since its full check, as the closed
// periods window opens it: the program's note of checked archives asks for the quick
// check, run with the look at the archive's facility and year under the progress window.
void BM_GestionCerradaReabierta(benchmark::State& estado) {
    Facilidad& f = Generada(static_cast<int>(estado.range(0)));
    FijarCarpetaPrograma(f.carpeta.path());
    int anio = 0;
    QString codigo;
    {
        Conexion c(f.base, Conexion::Modo::SoloLectura);
        anio = c.Escalar(QStringLiteral("SELECT GesNro FROM TblGestion WHERE GesAct = 1 ORDER BY GesId DESC LIMIT 1")).toInt();
        codigo = c.Escalar(QStringLiteral("SELECT AdmCod FROM TblAdministrativos LIMIT 1")).toString();
    }
    const QString archivo = RutaArchivoGestion(anio);
    if (!QFile::exists(archivo) && !CopiarBaseDatos(f.base, archivo).correcto) throw std::runtime_error("archivo");
    // Its first opening passed the full check.
    AnotarArchivoGestionComprobado(anio);
    Comparar(
        estado,
        [&] {
            QElapsedTimer reloj;
            reloj.start();
            const Comprobacion comprobacion = ArchivoGestionComprobado(anio) ? Comprobacion::Rapida : Comprobacion::Completa;
            if (comprobacion != Comprobacion::Rapida) throw std::runtime_error("el archivo no figura comprobado");
            RevisionArchivoGestion r;
            if (!ComprobarConProgreso(
                    QStringLiteral("Verificando la base de datos de la gestión ") + QString::number(anio) + QStringLiteral("..."),
                    [&] { r = RevisarArchivoGestion(archivo, anio, codigo, VersionEsquemaActual, comprobacion); }))
                throw std::runtime_error("cancelada");
            if (r.rechazo == RechazoArchivoGestion::Invalido || r.rechazo == RechazoArchivoGestion::Danado)
                throw std::runtime_error(("revisión: " + r.detalle).toStdString());
            return reloj.nsecsElapsed() / 1e9;
        },
        [&] {
            QElapsedTimer reloj;
            reloj.start();
            Conexion c(archivo, Conexion::Modo::SoloLectura);
            if (!c.IntegraRapida()) throw std::runtime_error("quick_check");
            return reloj.nsecsElapsed() / 1e9;
        },
        false);
    FijarCarpetaPrograma(QString());
}

// The bare pair a restore of a file from outside is measured against: PRAGMA integrity_check
// of the file with the page cache the program gives a full check of it, then VACUUM INTO.
double BaseCompleta(const QString& origen, const QString& destino) {
    QFile::remove(destino);
    QElapsedTimer reloj;
    reloj.start();
    Conexion fuente(origen, Conexion::Modo::SoloLectura);
    const QByteArray cache =
        "PRAGMA cache_size = " +
        QByteArray::number(-CachePaginasComprobacionEquipo(Comprobacion::Completa, QFileInfo(origen).size()));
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

// The backup window's restore of a safety copy (no further safety copy is written): the copy
// into the program folder and its check under the progress window, then that copy put in place
// under its own.
void BM_AbrirRespaldo(benchmark::State& estado) {
    Facilidad& f = Generada(static_cast<int>(estado.range(0)));
    const QString elegido = f.carpeta.filePath(QStringLiteral("2026-12-01_08-00_ES-0_bdSeg.plv"));
    if (!QFile::exists(elegido) && !CopiarBaseDatos(f.base, elegido).correcto) throw std::runtime_error("respaldo");
    FijarCarpetaPrograma(f.carpeta.path());
    double hueco = 0;
    Cuenta cuenta;
    for (auto _ : estado) {
        const auto restaurar = [&] {
            Latido latido;
            // The chosen file brought into the folder and checked there; that copy is put in place.
            CopiaTraida traida;
            const RevisionRespaldo r = TraerRespaldoConProgreso(elegido, RutaPrograma(ArchivoBaseDatos), VersionEsquemaActual,
                                                                traida, QStringLiteral("Verificando el Back Up..."));
            if (!r.Valido()) throw std::runtime_error(("revisión: " + r.detalle).toStdString());
            const ResultadoCopia c = CopiarConProgreso(QStringLiteral("Abriendo el Back Up..."), [&](const AvisoCopia& aviso) {
                return RestaurarRespaldo(traida, QString(), aviso);
            });
            if (!c.correcto) throw std::runtime_error(c.error.toStdString());
            hueco = std::max(hueco, latido.Hueco());
            return latido.reloj.nsecsElapsed() / 1e9;
        };
        const auto desnuda = [&] { return BaseCompleta(elegido, f.suelta); };
        Medida b, t;
        if (cuenta.n % 2 == 0) {
            b = Medir(desnuda);
            t = Medir(restaurar);
        } else {
            t = Medir(restaurar);
            b = Medir(desnuda);
        }
        estado.SetIterationTime(t.s);
        cuenta.Sumar(t, b);
    }
    QFile::remove(f.suelta);
    FijarCarpetaPrograma(QString());
    cuenta.Informar(estado);
    estado.counters["hueco_s"] = hueco;
}

void Registrar(int movimientos, int iteraciones) {
    for (auto* b : {benchmark::RegisterBenchmark("BM_CopiaDeSalida", BM_CopiaDeSalida),
                    benchmark::RegisterBenchmark("BM_Restauracion", BM_Restauracion),
                    benchmark::RegisterBenchmark("BM_GuardarRespaldo", BM_GuardarRespaldo),
                    benchmark::RegisterBenchmark("BM_GestionCerradaReabierta", BM_GestionCerradaReabierta)})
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
