// The data corrections of the configuration window on the large synthetic facility
// (1,000,000 ledger rows): a supply's whole history moved to a supply without movements
// (about 500 ledger rows with their kit rows and report lines, the checks, the cost, the
// inactivation and the audit row, in one transaction). It reports the median of its
// iterations in milliseconds and the ledger rows moved.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "admin/transferencias.h"
#include "core/basedatos.h"
#include "core/rechazo.h"
#include "instalacion.h"
#include "platform/dialogos.h"
#include "platform/reloj.h"

namespace {

using namespace pluva;

struct Correcciones {
    QTemporaryDir carpeta;
    std::unique_ptr<Conexion> db;
    banco::DialogosMudos dialogos;
    banco::RelojBanco reloj;

    Correcciones() {
        FijarDialogos(&dialogos);
        FijarReloj(&reloj);
        db = banco::CopiarEstablecimiento(carpeta, "las correcciones de datos");
    }
    ~Correcciones() {
        db.reset();
        FijarDialogos(nullptr);
        FijarReloj(nullptr);
    }
};

Correcciones& Base() {
    static Correcciones c;
    return c;
}

double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A new supply of the selection without any row: the next destination.
int NuevoSuministro(Conexion& db) {
    const int id = db.Escalar(QStringLiteral("SELECT COALESCE(MAX(SelId), 0) + 1 FROM TblSeleccion")).toInt();
    db.Insertar(QStringLiteral("TblSeleccion"), {{QStringLiteral("SelId"), id},
                                                 {QStringLiteral("SelCod"), QStringLiteral("T%1").arg(id)},
                                                 {QStringLiteral("SelNom"), QStringLiteral("DESTINO %1").arg(id)},
                                                 {QStringLiteral("SelFof"), QStringLiteral("TAB")},
                                                 {QStringLiteral("SelCon"), QStringLiteral("1")},
                                                 {QStringLiteral("SelTip"), 1},
                                                 {QStringLiteral("SelCos"), QStringLiteral("0")},
                                                 {QStringLiteral("SelCla"), 0},
                                                 {QStringLiteral("SelAct"), 1}});
    return id;
}

// A transfer of the supply whose ledger rows are nearest to 500; each iteration moves the
// same history on to a new supply.
void BM_TransferirSuministro500Filas(benchmark::State& estado) {
    Conexion& db = *Base().db;
    int origen = db.Escalar(QStringLiteral("SELECT a.SelId FROM TblMovimiento AS a GROUP BY a.SelId "
                                           "ORDER BY ABS(COUNT(*) - 500), a.SelId LIMIT 1")).toInt();
    db.Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelAct = 1 WHERE SelId = ?1"), {origen});
    const int filas = db.Escalar(QStringLiteral("SELECT count(*) FROM TblMovimiento WHERE SelId = ?1"), {origen}).toInt();
    std::vector<double> tiempos;
    for (auto _ : estado) {
        estado.PauseTiming();
        const int destino = NuevoSuministro(db);
        estado.ResumeTiming();
        QElapsedTimer t;
        t.start();
        try {
            TransferirMovimientos(db, origen, destino);
        } catch (const Rechazo& r) {
            estado.SkipWithError(r.Mensaje().toStdString().c_str());
            break;
        }
        tiempos.push_back(t.nsecsElapsed() / 1e6);
        origen = destino;
    }
    estado.counters["mediana_ms"] = Mediana(tiempos);
    estado.counters["filas"] = filas;
}

} // namespace

BENCHMARK(BM_TransferirSuministro500Filas)->Unit(benchmark::kMillisecond)->Iterations(20);
