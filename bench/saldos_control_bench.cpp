// Timings of the balance controls and the administration lists on the generated facility
// (1,000,000 ledger rows unless PLUVA_BENCH_MOVIMIENTOS says otherwise): the capture list
// that "&Nuevo" loads (every supply's ledger balance and mean lot cost), the save of a
// control with one line per listed supply (one transaction, rolled back after timing), the
// print view's lines with their summary, and the first load of the four administration lists.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "admin/listas_administracion.h"
#include "admin/saldos_control.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/rutas.h"
#include "schema/esquema.h"
#include "support/generador.h"

namespace {

using namespace pluva;

// Creates a new database file in a temporary folder and fills it with the generated facility. The
// local connection closes when the constructor ends; the folder lives as long as the object.
struct Instalacion {
    QTemporaryDir carpeta;
    Instalacion() {
        const QString base = carpeta.filePath(ArchivoBaseDatos);
        CrearBaseDatosNueva(base);
        Conexion db(base);
        prueba::OpcionesGenerador opciones;
        // qEnvironmentVariableIntValue gives 0 for a value that is not a number, so a set but
        // malformed variable means 0 movements, not the default.
        opciones.movimientos = qEnvironmentVariableIsSet("PLUVA_BENCH_MOVIMIENTOS")
                                   ? qEnvironmentVariableIntValue("PLUVA_BENCH_MOVIMIENTOS")
                                   : 1000000;
        QElapsedTimer reloj;
        reloj.start();
        prueba::GenerarEstablecimiento(db, opciones);
        std::fprintf(stderr, "Establecimiento de %d movimientos generado en %.1f s\n", opciones.movimientos,
                     reloj.elapsed() / 1000.0);
    }
};

// The installation is built once, on the first call. Every call then releases the current
// connection, points the program folder at the temporary one and opens a new connection, so each
// benchmark starts from a freshly opened database.
Conexion& Abierta() {
    static std::unique_ptr<Instalacion> i;
    if (!i) i = std::make_unique<Instalacion>();
    LiberarConexion();
    FijarCarpetaPrograma(i->carpeta.path());
    return AbrirConexion();
}

// Reads the first `columnas` columns of every row as text; the count must not exceed the
// statement's columns.
FilasLista Leer(Conexion& db, const Sentencia& s, int columnas) {
    FilasLista filas;
    Consulta q = db.Consultar(s.sql, s.parametros);
    while (q.Siguiente()) {
        QStringList f;
        for (int c = 0; c < columnas; ++c) f << q.Texto(c);
        filas.push_back(f);
    }
    return filas;
}

void BM_ListaCapturaControl(benchmark::State& estado) {
    Conexion& db = Abierta();
    size_t filas = 0;
    for (auto _ : estado) {
        QElapsedTimer reloj;
        reloj.start();
        filas = Leer(db, ConsultaSuministrosControl(), kColumnasSuministrosControl).size();
        // Registered with manual time, so only the read is reported.
        estado.SetIterationTime(reloj.nsecsElapsed() / 1e9);
    }
    estado.counters["suministros"] = static_cast<double>(filas);
}

// The control as a user saves it: every listed supply counted (one short of the system
// balance), then the lines and the summary of its print view.
void BM_GuardarYMostrarControl(benchmark::State& estado) {
    Conexion& db = Abierta();
    // The capture list is read once, outside any timing.
    const FilasLista lista = Leer(db, ConsultaSuministrosControl(), kColumnasSuministrosControl);
    ControlSaldos c;
    c.tipo = kTipoControlPersonal;
    c.nombre = NombreTipoControl(c.tipo);
    c.dsrId = 0;
    c.fecha = QDate(2026, 12, 14);
    for (const QStringList& f : lista)
        c.lineas.push_back({f[0].toInt(), f[6], QString::number(std::max<qint64>(0, f[6].toLongLong() - 1)), f[5]});
    double guardar = 0, mostrar = 0;
    int n = 0;
    for (auto _ : estado) {
        // The save and the view's reads happen inside this transaction, and the rollback after
        // timing leaves the database as it was, so every iteration saves the same control into the
        // same data.
        db.Comenzar();
        QElapsedTimer reloj;
        reloj.start();
        const int id = GuardarControlSaldos(db, c);
        const double g = reloj.nsecsElapsed() / 1e9;
        reloj.restart();
        const FilasLista lineas = Leer(db, ConsultaLineasControl(id, nullptr), kColumnasLineasControl);
        std::vector<LineaResumen> resumen;
        // Columns 5, 6, 4, 7 and 9 are passed in the order LineaResumen takes them.
        for (const QStringList& l : lineas) resumen.push_back({l[5], l[6], l[4], l[7], l[9]});
        const ResumenControl r = CalcularResumenControl(resumen);
        const double m = reloj.nsecsElapsed() / 1e9;
        db.Deshacer();
        // Every positive balance is counted one short, so a missing line or an empty adjustment
        // list means the save or the view did not work; the exception is not caught here.
        if (lineas.size() != c.lineas.size() || r.ajustes.isEmpty()) throw std::runtime_error("control");
        estado.SetIterationTime(g + m);
        guardar += g;
        mostrar += m;
        ++n;
    }
    estado.counters["lineas"] = static_cast<double>(c.lineas.size());
    // With three fixed iterations, n is 3 and these are per-iteration means.
    estado.counters["guardar_s"] = guardar / n;
    estado.counters["vista_s"] = mostrar / n;
}

void BM_ListasAdministracion(benchmark::State& estado) {
    Conexion& db = Abierta();
    const ListaAdministracion listas[] = {ListaAdministracion::Programas, ListaAdministracion::Suministros,
                                          ListaAdministracion::Gestiones, ListaAdministracion::Modificaciones};
    for (auto _ : estado) {
        QElapsedTimer reloj;
        reloj.start();
        size_t filas = 0;
        // The four lists are read back to back, and their total time is one iteration.
        for (ListaAdministracion l : listas) filas += Leer(db, ConsultaListaAdministracion(l, nullptr), DisenoListaAdm(l).columnas).size();
        estado.SetIterationTime(reloj.nsecsElapsed() / 1e9);
        estado.counters["filas"] = static_cast<double>(filas);
    }
}

// Runs during static initialisation, before main, so the three benchmarks are registered when the
// runner starts. They use manual time and three iterations each.
const bool registrados = [] {
    benchmark::RegisterBenchmark("BM_ListaCapturaControl", BM_ListaCapturaControl)
        ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_GuardarYMostrarControl", BM_GuardarYMostrarControl)
        ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ListasAdministracion", BM_ListasAdministracion)
        ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
