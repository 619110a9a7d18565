// Timings of the about window's data work on the large synthetic facility (1,000,000 ledger
// rows by default): the check and repair of "&Nuevo" with the search of negative lots that
// follows it (the safety copy apart), and the correction of 100 lots with negative balances
// in one transaction.
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "admin/lotes_negativos.h"
#include "admin/reparacion.h"
#include "core/basedatos.h"
#include "instalacion.h"

namespace {

using namespace pluva;

// A fresh copy of the shared facility, with a few values a spreadsheet overflowed and outflow
// totals typed with blanks and commas.
std::unique_ptr<Conexion> CopiaConDanos(const QTemporaryDir& carpeta) {
    QFile::remove(carpeta.filePath(QStringLiteral("bdPluva.mdb")));
    auto db = banco::CopiarEstablecimiento(carpeta, "la reparación");
    Transaccion t(*db);
    db->Ejecutar(QStringLiteral("UPDATE TblMovimiento SET MovVal = ?1 WHERE MovId % 10000 = 7"), {kValorDesbordado});
    db->Ejecutar(QStringLiteral("UPDATE TblMovimiento SET MovCos = ?1 WHERE MovId % 10000 = 9"), {kValorDesbordado});
    db->Ejecutar(QStringLiteral("UPDATE TblMovimientoBot SET MvbVal = ?1 WHERE MvbId % 1000 = 3"), {kValorDesbordado});
    db->Ejecutar(QStringLiteral("UPDATE TblSalidas SET SalTot = '1 250.50' WHERE SalId % 1000 = 1"));
    t.Confirmar();
    return db;
}

void BM_RepararBaseDatos(benchmark::State& estado) {
    QTemporaryDir carpeta;
    int lotes = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        auto db = CopiaConDanos(carpeta);
        estado.ResumeTiming();
        RepararBaseDatos(*db);
        lotes = static_cast<int>(BuscarLotesNegativos(*db).size());
        estado.PauseTiming();
        db.reset();
        estado.ResumeTiming();
    }
    estado.counters["lotes_negativos"] = lotes;
}
BENCHMARK(BM_RepararBaseDatos)->Unit(benchmark::kMillisecond)->Iterations(3);

// 100 lots made negative by an outflow dated before today, each in a supply, source and
// programme where another lot holds stock to compensate it.
std::vector<LoteNegativo> HacerLotesNegativos(Conexion& db, std::vector<std::tuple<int, int, int, int>>& libres, int& movId) {
    std::vector<LoteNegativo> lotes;
    Transaccion t(db);
    while (lotes.size() < 100 && !libres.empty()) {
        const auto [selId, lotId, finId, prgId] = libres.back();
        libres.pop_back();
        const qint64 saldo = db.Escalar(QStringLiteral("SELECT Sum(MovEnt + MovPos - MovSal - MovNeg) FROM TblMovimiento "
                                                       "WHERE SelId = ?1 AND LotId = ?2 AND FinId = ?3 AND PrgId = ?4"),
                                        {selId, lotId, finId, prgId})
                                 .toLongLong();
        if (saldo < 0) continue;
        db.Ejecutar(QStringLiteral("INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
                                   "MovEnt, MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
                                   "VALUES (?1, 30, ?2, ?3, ?4, 0, 0, 1, 0, 0, 0, ?5, 0, 0, '1', '0', ?6, 0, '2026-11-30', 1)"),
                    {++movId, selId, finId, prgId, saldo + 5, lotId});
        LoteNegativo l;
        l.selId = selId;
        l.lotId = lotId;
        l.finId = finId;
        l.prgId = prgId;
        l.saldo = -5;
        l.costo = QStringLiteral("1");
        lotes.push_back(l);
    }
    t.Confirmar();
    return lotes;
}

void BM_CorregirCienLotesNegativos(benchmark::State& estado) {
    QTemporaryDir carpeta;
    auto db = banco::CopiarEstablecimiento(carpeta, "la corrección de lotes negativos");
    // Lots with stock in a source and programme where their supply has another such lot.
    std::vector<std::tuple<int, int, int, int>> libres;
    {
        std::map<std::tuple<int, int, int>, std::vector<int>> grupos;
        Consulta c = db->Consultar(QStringLiteral(
            "SELECT SelId, LotId, FinId, PrgId FROM TblMovimiento WHERE SelId > 0 "
            "GROUP BY SelId, LotId, FinId, PrgId HAVING Sum(MovEnt + MovPos - MovSal - MovNeg) > 0"));
        while (c.Siguiente())
            grupos[{static_cast<int>(c.Entero(0)), static_cast<int>(c.Entero(2)), static_cast<int>(c.Entero(3))}].push_back(
                static_cast<int>(c.Entero(1)));
        for (const auto& [clave, lotes] : grupos)
            if (lotes.size() >= 3)  // the first stays to compensate the others
                for (std::size_t i = 1; i < lotes.size(); ++i)
                    libres.push_back({std::get<0>(clave), lotes[i], std::get<1>(clave), std::get<2>(clave)});
    }
    int movId = static_cast<int>(db->Escalar(QStringLiteral("SELECT Max(MovId) FROM TblMovimiento")).toLongLong());
    int incompletos = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        const std::vector<LoteNegativo> lotes = HacerLotesNegativos(*db, libres, movId);
        if (lotes.size() < 100) {
            estado.SkipWithError("no quedan lotes para la prueba");
            break;
        }
        estado.ResumeTiming();
        const ResultadoCorreccion r = CorregirLotesNegativos(*db, lotes, QDate(2026, 12, 14));
        estado.PauseTiming();
        incompletos = r.LotesIncompletos();
        movId = static_cast<int>(db->Escalar(QStringLiteral("SELECT Max(MovId) FROM TblMovimiento")).toLongLong());
        estado.ResumeTiming();
    }
    estado.counters["incompletos"] = incompletos;
}
BENCHMARK(BM_CorregirCienLotesNegativos)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
