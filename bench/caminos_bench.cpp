// The hot paths as a user meets them, each beside bare SQLite doing the same work on the
// same facility in the same run: a 20-line entry, negative adjustment, R/R and variable
// distribution saved (the bare form writes the same rows in one BEGIN IMMEDIATE … COMMIT,
// one statement prepared once per table), the monthly and quarterly reports generated (the
// bare form: their figure families, one set-based statement each, every value read), the
// line editors' reads, and a 20,000 × 12 query report filled and saved as .xlsx (the bare
// form: libxlsxwriter writing straight from sqlite3_step).
//
// Times are thread CPU (the machine may be loaded); each figure also keeps the wall time
// in "pared_us". Run at several sizes (PLUVA_BENCH_MOVIMIENTOS, or `make bench-crecimiento`)
// for the growth of each routine with the ledger.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "dispensing/distribuciones.h"
#include "dispensing/recetas.h"
#include "domain/comprobantes.h"
#include "instalacion.h"
#include "platform/libro.h"
#include "platform/libro_xlsx.h"
#include "reports/escritor.h"
#include "storage/entradas.h"
#include "storage/negativos.h"
#include "upper_reports/cpt.h"
#include "upper_reports/imm.h"

namespace {

using namespace pluva;
using banco::CpuHilo;
using banco::ParCpu;

// Two copies of the shared synthetic facility (the saves' rows stay out of the shared
// one), with the session of user 1 in the open period at stage 10: the routines work on
// one through the program's connection, the bare SQL on the other through a connection of
// its own (so neither pays for what the other's connection keeps or changes).
struct Camino {
    // One folder per copy, so the routines and the bare SQL never share a file.
    QTemporaryDir carpeta, carpetaDesnuda;
    std::unique_ptr<Conexion> db, desnuda;
    // The open period's year; the report benchmarks build their date ranges and GesNro filters
    // from it.
    int anio = 0;

    Camino() {
        db = banco::CopiarEstablecimiento(carpeta, "las rutinas");
        desnuda = banco::CopiarEstablecimiento(carpetaDesnuda, "el SQL desnudo");
        anio = GestionActual;
    }
    // The raw handle of the bare copy. Every banco::Sentencia below is prepared on it, never on
    // db.
    sqlite3* Nativa() { return desnuda->Nativo(); }
};

// A function-local static, built on the first call; every benchmark in this file then writes into
// the same two copies.
Camino& Base() {
    static Camino c;
    return c;
}

// Lines per document. The save forms return it as their row count, and the routine forms return -1
// when the save fails.
constexpr int kLineas = 20;
// The date every bare ledger row and stamp is written with.
const char* const kFecha = "2026-12-14";

// ---------------------------------------------------------------- bare writing

const char* const kInsertarMovimiento =
    "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, MovSal, "
    "MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
    "VALUES (?1, ?2, ?3, 1, 0, ?4, 0, ?5, ?6, ?7, 0, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, 1)";

// The statements every bare save shares: the transaction, the ledger row, the stamp.
struct Desnudo {
    // Prepared once per benchmark and reused on every iteration; only the bindings change.
    sqlite3* db;
    banco::Sentencia comenzar, confirmar, mayorMov, movimiento, sello;
    // The highest ledger id is read inside the open transaction, and each new row takes the next
    // one.
    explicit Desnudo(sqlite3* d)
        : db(d),
          comenzar(d, "BEGIN IMMEDIATE"),
          confirmar(d, "COMMIT"),
          mayorMov(d, "SELECT MovId FROM TblMovimiento ORDER BY MovId DESC LIMIT 1"),
          movimiento(d, kInsertarMovimiento),
          sello(d, "UPDATE TblAdministrativos SET AdmUlt = ?1, AdmHra = '10:00:00' "
                   "WHERE rowid = (SELECT rowid FROM TblAdministrativos LIMIT 1)") {}
    // One step runs the write, and the reset readies the statement for the next binding and run.
    void Ejecutar(banco::Sentencia& s) {
        s.Paso();
        s.Reiniciar();
    }
    // The stamp updates the first administrative row, as the routines' saves are compared against.
    void Sellar() {
        sello.Texto(1, kFecha);
        Ejecutar(sello);
    }
};

// ---------------------------------------------------------------- lines with stock

struct LoteConSaldo {
    // The supply and the lot a bare row writes, and the lot's cost text as the ledger stores it.
    int selId, lotId;
    QString costo;
};

// Twenty lots of twenty supplies that hold stock enough for every iteration, in the store
// and, for distributions, beyond what the kits hold of them.
std::vector<LoteConSaldo> LotesConSaldo(Conexion& db, int minimo, bool libreDeBotiquines) {
    // Only lots of distinct supplies are kept, at most kLineas of them.
    std::vector<LoteConSaldo> r;
    std::set<int> vistos;
    // The lot's balance from the ledger, minus what the kits hold when ?1 is 1. When ?1 is 0 the
    // subquery's WHERE is false, its SUM is NULL, and IFNULL turns that into 0, so Libre equals
    // the ledger balance. Rows come by Libre descending, and at most 400 are read.
    Consulta q = db.Consultar(QStringLiteral(
        "SELECT s.SelId, s.LotId, l.LotCos, s.Sdo - IFNULL((SELECT SUM(b.MvbBot) + SUM(b.MvbPos) - SUM(b.MvbSal) - "
        "SUM(b.MvbNeg) FROM TblMovimientoBot AS b WHERE ?1 AND b.SelId = s.SelId AND b.LotId = s.LotId), 0) AS Libre "
        "FROM (SELECT a.SelId AS SelId, a.LotId AS LotId, SUM(a.MovEnt) + SUM(a.MovPos) - SUM(a.MovSal) - SUM(a.MovNeg) AS Sdo "
        "      FROM TblMovimiento AS a WHERE a.SelId > 0 AND a.LotId > 0 GROUP BY a.SelId, a.LotId) AS s "
        "JOIN TblLotes AS l ON l.LotId = s.LotId WHERE l.LotAct = 1 ORDER BY Libre DESC LIMIT 400"),
        {libreDeBotiquines ? 1 : 0});
    while (q.Siguiente() && static_cast<int>(r.size()) < kLineas) {
        // Rows come by free stock descending, so the first lot under minimo means every later one
        // is too. The result can then hold fewer than 20 lots, and callers skip when it does.
        if (q.Entero(3) < minimo) break;
        const int sel = static_cast<int>(q.Entero(0));
        // A second lot of a supply already taken is passed over, so each line is a different
        // supply.
        if (!vistos.insert(sel).second) continue;
        r.push_back({sel, static_cast<int>(q.Entero(1)), q.Texto(2)});
    }
    return r;
}

// ---------------------------------------------------------------- saves

void BM_CaminoGuardarEntrada(benchmark::State& estado) {
    auto& b = Base();
    // A fixed seed, so every run saves the same sequence of supplies.
    std::mt19937 azar(31);
    Desnudo d(b.Nativa());
    banco::Sentencia mayorEnt(b.Nativa(), "SELECT EntId FROM TblEntradas ORDER BY EntId DESC LIMIT 1");
    banco::Sentencia mayorLot(b.Nativa(), "SELECT LotId FROM TblLotes ORDER BY LotId DESC LIMIT 1");
    banco::Sentencia cabecera(b.Nativa(), "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (?1, 1, 1, ?2, 0)");
    banco::Sentencia lote(b.Nativa(), "INSERT INTO TblLotes (LotId, LotNro, LotGen, LotNac, LotVto, LotCos, LotAct) "
                                      "VALUES (?1, ?2, 1, 0, '2028-06-30', '1.5', 1)");
    // Static, so the count goes on across the three repetitions; document numbers and lot names
    // stay new in both copies.
    static int serie = 0;
    Entrada e;
    std::vector<QByteArray> numeros;
    ParCpu(
        estado,
        [&] {
            // The entry is rebuilt from nothing each time, so lines from the previous iteration
            // never carry over.
            e = Entrada{};
            e.proId = 1;
            e.repId = 1;
            // The first document is "700000", then "700001", and so on.
            e.documento = QString::number(700000 + serie);
            e.finId = 1;
            e.fecha = QDate(2026, 12, 14);
            numeros.clear();
            for (int i = 0; i < kLineas; ++i) {
                LineaIngreso l;
                // Any supply from 1 to 2000; a document may repeat a supply, each repeat under its
                // own lot name.
                l.selId = std::uniform_int_distribution<int>(1, 2000)(azar);
                l.lote = QStringLiteral("CAM-%1-%2").arg(serie).arg(i);
                l.generico = QStringLiteral("SI");
                l.nacional = QStringLiteral("NO");
                l.vencimiento = QDate(2028, 6, 30);
                l.cantidad = 10;
                l.costo = QStringLiteral("1.5");
                l.costoValorizado = QStringLiteral("1.5");
                e.lineas.push_back(l);
                // The bare form's lot names, e.g. "DES-3-7". They are kept as bytes in numeros, so
                // the text bound to the statement outlives the binding.
                numeros.push_back(QStringLiteral("DES-%1-%2").arg(serie).arg(i).toLatin1());
                // The line editor read the supply when the line was typed.
                benchmark::DoNotOptimize(CargarSaldosLinea(*b.db, l.selId, 0));
            }
            // Incremented after both names of this document are built, so the routine and the bare
            // form use the same number.
            ++serie;
        },
        [&]() -> qint64 { return GuardarEntrada(*b.db, e).guardado ? kLineas : -1; },
        [&]() -> qint64 {
            d.Ejecutar(d.comenzar);
            // The new ids are read under BEGIN IMMEDIATE, so nothing else can write between the
            // read and the inserts.
            const qint64 ent = mayorEnt.Escalar() + 1;
            qint64 mov = d.mayorMov.Escalar();
            qint64 lot = mayorLot.Escalar();
            const QByteArray doc = e.documento.toLatin1();
            cabecera.Entero(1, ent).Texto(2, doc.constData());
            d.Ejecutar(cabecera);
            for (int i = 0; i < kLineas; ++i) {
                // Each line writes its lot first, then a ledger row that points at it through ?13.
                lote.Entero(1, ++lot).Texto(2, numeros[static_cast<size_t>(i)].constData());
                d.Ejecutar(lote);
                // MvsId 10 with the quantity 10 in MovEnt (?7), tied to the entry through EntId
                // (?4).
                d.movimiento.Entero(1, ++mov).Entero(2, 10).Entero(3, e.lineas[static_cast<size_t>(i)].selId);
                d.movimiento.Entero(4, ent).Entero(5, 0).Entero(6, 0).Entero(7, 10).Entero(8, 0).Entero(9, 0);
                d.movimiento.Entero(10, 0).Texto(11, "1.5").Texto(12, "0").Entero(13, lot).Entero(14, 0).Texto(15, kFecha);
                d.Ejecutar(d.movimiento);
            }
            // The stamp and the commit close the transaction the routine's save also writes in.
            d.Sellar();
            d.Ejecutar(d.confirmar);
            return kLineas;
        });
}

// What the line editor read when the lines were typed.
void LeerLineas(Conexion& db, const std::vector<LoteConSaldo>& lotes) {
    // Keeps every read from being dropped by the optimizer.
    for (const auto& l : lotes) benchmark::DoNotOptimize(CargarSaldosLinea(db, l.selId, 0));
}

// The lines of a document that takes one unit from each of twenty lots.
std::vector<LineaMovimiento> LineasSalida(const std::vector<LoteConSaldo>& lotes) {
    std::vector<LineaMovimiento> r;
    // One line per lot, in the order LotesConSaldo returned them.
    for (const auto& l : lotes) r.push_back({l.selId, l.lotId, 1, l.costo, 1});
    return r;
}

// The bare form of a save that takes one unit from each line's lot: the header by `cabecera`
// (its id bound as ?1), the ledger rows with the quantity in MovSal (salida) or MovNeg.
qint64 GuardarSalidaDesnuda(Desnudo& d, banco::Sentencia& mayor, banco::Sentencia& cabecera,
                            const std::vector<LoteConSaldo>& lotes, bool salida) {
    d.Ejecutar(d.comenzar);
    // The header id is the highest plus one, read after BEGIN IMMEDIATE.
    const qint64 id = mayor.Escalar() + 1;
    cabecera.Entero(1, id);
    d.Ejecutar(cabecera);
    qint64 mov = d.mayorMov.Escalar();
    std::vector<QByteArray> costos;
    // The costs are held as bytes for as long as they stay bound.
    for (const auto& l : lotes) costos.push_back(l.costo.toLatin1());
    for (size_t i = 0; i < lotes.size(); ++i) {
        // Outputs use MvsId 30, id in SalId (?5) and the unit in MovSal (?8). Negatives use MvsId
        // 41, id in NegId (?6) and the unit in MovNeg (?9). An output thus binds ?5 = id, ?6 = 0,
        // ?8 = 1, ?9 = 0.
        d.movimiento.Entero(1, ++mov).Entero(2, salida ? 30 : 41).Entero(3, lotes[i].selId).Entero(4, 0);
        d.movimiento.Entero(5, salida ? id : 0).Entero(6, salida ? 0 : id).Entero(7, 0);
        d.movimiento.Entero(8, salida ? 1 : 0).Entero(9, salida ? 0 : 1).Entero(10, 0);
        // MovRec is 1 here, where the entry's bare rows write 0.
        d.movimiento.Texto(11, costos[i].constData()).Texto(12, "0").Entero(13, lotes[i].lotId).Entero(14, 1).Texto(15, kFecha);
        d.Ejecutar(d.movimiento);
    }
    d.Sellar();
    d.Ejecutar(d.confirmar);
    return static_cast<qint64>(lotes.size());
}

void BM_CaminoGuardarNegativo(benchmark::State& estado) {
    auto& b = Base();
    // Chosen once on the routine's copy, on the first call. Each form takes one unit per lot per
    // iteration, so 30 iterations × 3 repetitions take 90 of the at least 400 units.
    static const std::vector<LoteConSaldo> lotes = LotesConSaldo(*b.db, 400, false);
    // Fewer than 20 qualifying lots skips the benchmark rather than timing a shorter document.
    if (lotes.size() < kLineas) {
        estado.SkipWithError("no hay 20 lotes con saldo");
        return;
    }
    Desnudo d(b.Nativa());
    banco::Sentencia mayor(b.Nativa(), "SELECT NegId FROM TblNegativos ORDER BY NegId DESC LIMIT 1");
    banco::Sentencia cabecera(b.Nativa(),
                              "INSERT INTO TblNegativos (NegId, NegTip, RecId, RepId, ObsId) VALUES (?1, 1, 0, 1, 0)");
    Negativo n;
    // The same MvsId 41 the bare form writes for negatives.
    n.mvsId = 41;
    n.repId = 1;
    n.finId = 1;
    n.fecha = QDate(2026, 12, 14);
    n.lineas = LineasSalida(lotes);
    ParCpu(
        estado, [] {}, [&]() -> qint64 { return GuardarNegativo(*b.db, n).guardado ? kLineas : -1; },
        [&] { return GuardarSalidaDesnuda(d, mayor, cabecera, lotes, false); });
}

void BM_CaminoGuardarReceta(benchmark::State& estado) {
    auto& b = Base();
    // A static of its own, chosen on its first call after the negatives have already taken units
    // from the routine's copy.
    static const std::vector<LoteConSaldo> lotes = LotesConSaldo(*b.db, 400, false);
    if (lotes.size() < kLineas) {
        estado.SkipWithError("no hay 20 lotes con saldo");
        return;
    }
    Desnudo d(b.Nativa());
    banco::Sentencia mayor(b.Nativa(), "SELECT SalId FROM TblSalidas ORDER BY SalId DESC LIMIT 1");
    banco::Sentencia cabecera(
        b.Nativa(),
        "INSERT INTO TblSalidas (SalId, SalRre, SalNro, SalTip, FinId, PrgId, BqsId, PacId, DsrId, PsrId, RepId, SalAno, "
        "SalMes, SalDia, SalTot, SalCos, SalDoc, ObsId, SalFch, SalAte, SalAlt) "
        "VALUES (?1, 1, ?1, 1, 1, 0, 0, 1, 1, 1, 0, 30, 0, 0, '0.00', '0', 'D' || ?1, 0, '2026-12-14', '2026-12-14', '2026-12-14')");
    // Static, so receipt document numbers stay new across repetitions.
    static int serie = 0;
    Receta r;
    r.clave = QStringLiteral("UsoRrs");
    r.salRre = 1;
    r.pacId = 1;
    r.anios = 30;
    r.dsrId = 1;
    r.psrId = 1;
    r.fecha = r.atencion = r.alta = QDate(2026, 12, 14);
    // Each lot gives one line with its supply, cost and lot id.
    for (const auto& l : lotes) r.lineas.push_back({l.selId, 1, 1, l.costo, l.lotId});
    ParCpu(
        estado,
        [&] {
            // A new document number per iteration, e.g. "CAM-0" then "CAM-1".
            r.documento = QStringLiteral("CAM-%1").arg(serie++);
            LeerLineas(*b.db, lotes);
        },
        [&]() -> qint64 { return GuardarReceta(*b.db, r).guardado.guardado ? kLineas : -1; },
        [&] { return GuardarSalidaDesnuda(d, mayor, cabecera, lotes, true); });
}

void BM_CaminoGuardarDistribucionVariable(benchmark::State& estado) {
    auto& b = Base();
    // With libreDeBotiquines true, what the kits hold is subtracted first, so every chosen lot can
    // still be handed out beyond them.
    static const std::vector<LoteConSaldo> lotes = LotesConSaldo(*b.db, 400, true);
    if (lotes.size() < kLineas) {
        estado.SkipWithError("no hay 20 lotes con saldo libre");
        return;
    }
    Desnudo d(b.Nativa());
    banco::Sentencia mayor(b.Nativa(), "SELECT BotId FROM TblBotiquin ORDER BY BotId DESC LIMIT 1");
    banco::Sentencia cabecera(b.Nativa(), "INSERT INTO TblBotiquin (BotId, BqsId, RepId, ObsId) VALUES (?1, 1, 1, 0)");
    banco::Sentencia mayorMvb(b.Nativa(), "SELECT MvbId FROM TblMovimientoBot ORDER BY MvbId DESC LIMIT 1");
    banco::Sentencia fila(b.Nativa(),
                          "INSERT INTO TblMovimientoBot (MvbId, MvsId, SelId, FinId, PrgId, BqsId, BotId, PosId, SalId, NegId, "
                          "MvbBot, MvbPos, MvbSal, MvbNeg, MvbSdo, MvbCos, MvbVal, LotId, MvbRec, MvbFch, UsuId) "
                          "VALUES (?1, 11, ?2, 1, 0, 1, ?3, 0, 0, 0, 1, 0, 0, 0, 0, ?4, '0', ?5, 0, '2026-12-14', 1)");
    DistribucionVariable dv;
    dv.cabecera = {1, 0, 1, 1, QDate(2026, 12, 14)};
    dv.lineas = LineasSalida(lotes);
    std::vector<QByteArray> costos;
    for (const auto& l : lotes) costos.push_back(l.costo.toLatin1());
    ParCpu(
        estado, [&] { LeerLineas(*b.db, lotes); }, [&]() -> qint64 { return GuardarDistribucionVariable(*b.db, dv).guardado ? kLineas : -1; },
        [&]() -> qint64 {
            d.Ejecutar(d.comenzar);
            const qint64 bot = mayor.Escalar() + 1;
            cabecera.Entero(1, bot);
            d.Ejecutar(cabecera);
            qint64 mvb = mayorMvb.Escalar();
            for (size_t i = 0; i < lotes.size(); ++i) {
                // ?3 ties each row to the header just inserted.
                fila.Entero(1, ++mvb).Entero(2, lotes[i].selId).Entero(3, bot).Texto(4, costos[i].constData());
                fila.Entero(5, lotes[i].lotId);
                d.Ejecutar(fila);
            }
            d.Sellar();
            d.Ejecutar(d.confirmar);
            return kLineas;
        });
}

// ---------------------------------------------------------------- periodic reports

// Reads every row of a prepared statement, every column as a number.
qint64 LeerTodo(banco::Sentencia& s, int columnas) {
    // Reads every row and every requested column as a real, then resets the statement for the next
    // iteration. It returns the row count.
    qint64 n = 0;
    double suma = 0;
    while (s.Paso()) {
        ++n;
        for (int i = 0; i < columnas; ++i) suma += s.Real(i);
    }
    s.Reiniciar();
    benchmark::DoNotOptimize(suma);
    return n;
}

// December of the open period is the month that is due.
void BM_CaminoGenerarImm(benchmark::State& estado) {
    auto& b = Base();
    // A half-open range: for the year 2026 it is 2026-12-01 ≤ MovFch < 2027-01-01.
    const QByteArray desde = QDate(b.anio, 12, 1).toString(Qt::ISODate).toLatin1();
    const QByteArray hasta = QDate(b.anio + 1, 1, 1).toString(Qt::ISODate).toLatin1();
    sqlite3* n = b.Nativa();
    // Only supplies with at least one ledger row, in the report's order.
    banco::Sentencia suministros(n, "SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelTip FROM TblSeleccion a "
                                    "WHERE a.SelId > 0 AND EXISTS (SELECT 1 FROM TblMovimiento b WHERE b.SelId = a.SelId) "
                                    "ORDER BY a.SelTip, a.SelNom, a.SelFof, a.SelCon");
    // The stock, store and value closings of report number 11 of the same year, combined per
    // supply.
    banco::Sentencia cierre(n, "SELECT b.SelId, b.IMMSMS + b.IMMRMS + b.IMMAPS - b.IMMCMS - b.IMMANS, "
                               "b.IMMSMP + b.IMMRMP + b.IMMAPP - b.IMMCMP - b.IMMANP, "
                               "b.IMMSMV + b.IMMRMV + b.IMMAPV - b.IMMCMV - b.IMMANV "
                               "FROM TblIMMs a JOIN TblIMM b ON a.IMMId = b.IMMId JOIN TblGestion c ON a.GesId = c.GesId "
                               "WHERE a.IMMNro = 11 AND c.GesNro = ?1");
    banco::Sentencia mes(n, "SELECT SelId, FinId, SUM(MovEnt), SUM(MovSal), SUM(MovPos), SUM(MovNeg) FROM TblMovimiento "
                            "WHERE MovFch >= ?1 AND MovFch < ?2 GROUP BY SelId, FinId");
    // The unary plus on m.PrgId keeps SQLite from using an index on that column for the IN test.
    banco::Sentencia programas(n, "SELECT m.PrgId, m.SelId, SUM(m.MovEnt), SUM(m.MovSal), SUM(m.MovPos), SUM(m.MovNeg) "
                                  "FROM TblMovimiento AS m WHERE m.MovFch >= ?1 AND m.MovFch < ?2 AND +m.PrgId IN "
                                  "(SELECT PrgId FROM TblProgramas WHERE PrgAct = 1) GROUP BY m.PrgId, m.SelId");
    banco::Sentencia cierrePrg(n, "SELECT a.PrgId, b.SelId, b.IMPSM + b.IMPRM + b.IMPAP - b.IMPCM - b.IMPAN FROM TblIMPs a "
                                  "JOIN TblIMP b ON a.IMPId = b.IMPId JOIN TblGestion c ON a.GesId = c.GesId "
                                  "WHERE a.IMPNro = 11 AND c.GesNro = ?1");
    // Every supply's balance over all rows before the end of December.
    banco::Sentencia kardex(n, "SELECT SelId, SUM(MovEnt) + SUM(MovPos) - SUM(MovSal) - SUM(MovNeg) FROM TblMovimiento "
                               "WHERE MovFch < ?1 GROUP BY SelId");
    ParCpu(
        estado, [] {}, [&] { return static_cast<qint64>(GenerarImm(*b.db, 12, b.anio).lineas.size()); },
        [&] {
            // The supplies' row count is the figure returned; the other statements are read for
            // their cost only.
            const qint64 lineas = LeerTodo(suministros, 1);
            cierre.Entero(1, b.anio);
            LeerTodo(cierre, 4);
            mes.Texto(1, desde.constData()).Texto(2, hasta.constData());
            LeerTodo(mes, 6);
            programas.Texto(1, desde.constData()).Texto(2, hasta.constData());
            LeerTodo(programas, 6);
            cierrePrg.Entero(1, b.anio);
            LeerTodo(cierrePrg, 3);
            kardex.Texto(1, hasta.constData());
            LeerTodo(kardex, 2);
            return lineas;
        });
}

// Reads every row of the supplies' statement: id and kind as numbers, code, name, form and
// concentration as their texts.
qint64 LeerSuministros(banco::Sentencia& s) {
    qint64 n = 0;
    double suma = 0;
    std::size_t largo = 0;
    while (s.Paso()) {
        ++n;
        // The id and the kind are read as numbers; code, name, form and concentration are measured
        // by length.
        suma += s.Real(0) + s.Real(5);
        for (int i = 1; i <= 4; ++i) largo += std::strlen(s.TextoColumna(i));
    }
    s.Reiniciar();
    benchmark::DoNotOptimize(suma);
    benchmark::DoNotOptimize(largo);
    return n;
}

void BM_CaminoGenerarCpt(benchmark::State& estado) {
    auto& b = Base();
    sqlite3* n = b.Nativa();
    banco::Sentencia suministros(n, "SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelTip FROM TblSeleccion a "
                                    "WHERE EXISTS (SELECT 1 FROM TblIMM b WHERE b.SelId = a.SelId) "
                                    "ORDER BY a.SelTip, a.SelNom, a.SelFof, a.SelCon");
    banco::Sentencia programas(n, "SELECT a.PrgId FROM TblProgramas a WHERE a.PrgAct = 1 "
                                  "AND EXISTS (SELECT 1 FROM TblMovimiento b WHERE b.PrgId = a.PrgId)");
    // Reports 7 to 9 of the year: each supply's closing figures and its three consumptions.
    banco::Sentencia lineas(n, "SELECT b.SelId, a.IMMNro, b.IMMSMS + b.IMMRMS - b.IMMCMS + b.IMMAPS - b.IMMANS, "
                               "b.IMMSMP + b.IMMRMP - b.IMMCMP + b.IMMAPP - b.IMMANP, "
                               "b.IMMSMV + b.IMMRMV - b.IMMCMV + b.IMMAPV - b.IMMANV, b.IMMCMS, b.IMMCMP, b.IMMCMV "
                               "FROM TblIMMs a JOIN TblIMM b ON a.IMMId = b.IMMId JOIN TblGestion c ON a.GesId = c.GesId "
                               "WHERE a.IMMNro BETWEEN 7 AND 9 AND c.GesNro = ?1");
    // The same three reports per program: closing and consumption.
    banco::Sentencia partes(n, "SELECT a.PrgId, b.SelId, a.IMPNro, b.IMPSM + b.IMPRM - b.IMPCM + b.IMPAP - b.IMPAN, b.IMPCM "
                               "FROM TblIMPs a JOIN TblIMP b ON a.IMPId = b.IMPId JOIN TblGestion c ON a.GesId = c.GesId "
                               "WHERE a.IMPNro BETWEEN 7 AND 9 AND c.GesNro = ?1");
    ParCpu(
        estado, [] {},
        [&] {
            // The routine is asked for quarter 3 of the open year, with "4.5" and "1.5" as its
            // text parameters.
            return static_cast<qint64>(
                GenerarCpt(*b.db, 3, b.anio, QStringLiteral("4.5"), QStringLiteral("1.5")).lineas.size());
        },
        [&] {
            const qint64 r = LeerSuministros(suministros);
            LeerTodo(programas, 1);
            lineas.Entero(1, b.anio);
            LeerTodo(lineas, 8);
            partes.Entero(1, b.anio);
            LeerTodo(partes, 5);
            return r;
        });
}

// ---------------------------------------------------------------- line editors

const char* const kSaldoSuministro = "SELECT SUM(MovEnt) + SUM(MovPos) - SUM(MovSal) - SUM(MovNeg) FROM TblMovimiento "
                                     "WHERE SelId = ?1";
// The supply's rows summed per lot, then each lot by its id (CROSS JOIN keeps that order).
const char* const kLotesSuministro =
    "SELECT l.LotId, l.LotNro, l.LotVto, l.LotCos, s.Sdo "
    "FROM (SELECT a.LotId AS LotId, SUM(a.MovEnt) + SUM(a.MovPos) - SUM(a.MovSal) - SUM(a.MovNeg) AS Sdo "
    "      FROM TblMovimiento AS a WHERE a.SelId = ?1 GROUP BY a.LotId) AS s "
    "CROSS JOIN TblLotes AS l ON l.LotId = s.LotId WHERE l.LotAct = 1 ORDER BY l.LotVto, l.LotCos DESC";

// The seed is fixed at 32. The first callable draws one supply per iteration, and both forms read
// that same supply.
void BM_CaminoCargarSaldosLinea(benchmark::State& estado) {
    auto& b = Base();
    std::mt19937 azar(32);
    banco::Sentencia saldo(b.Nativa(), kSaldoSuministro);
    banco::Sentencia lotes(b.Nativa(), kLotesSuministro);
    int sel = 0;
    ParCpu(
        estado, [&] { sel = std::uniform_int_distribution<int>(1, 2000)(azar); },
        [&] { return static_cast<qint64>(CargarSaldosLinea(*b.db, sel, 0).lotes.size()); },
        [&] {
            // The balance, then each lot's balance ordered by expiry and descending cost.
            saldo.Entero(1, sel);
            LeerTodo(saldo, 1);
            lotes.Entero(1, sel);
            return LeerTodo(lotes, 5);
        });
}

void BM_CaminoLeerSuministroLinea(benchmark::State& estado) {
    auto& b = Base();
    // The seed is fixed at 33, different from the previous benchmark's.
    std::mt19937 azar(33);
    banco::Sentencia saldo(b.Nativa(), kSaldoSuministro);
    banco::Sentencia lotes(b.Nativa(), kLotesSuministro);
    banco::Sentencia costo(b.Nativa(), "SELECT SelCos FROM TblSeleccion WHERE SelId = ?1");
    // The latest four CPT rows of the supply, each with its three consumption sums.
    banco::Sentencia consumo(b.Nativa(), "SELECT CPTCS1 + CPTCP1 + CPTCV1, CPTCS2 + CPTCP2 + CPTCV2, CPTCS3 + CPTCP3 + CPTCV3 "
                                         "FROM TblCPT WHERE SelId = ?1 ORDER BY CPTId DESC LIMIT 4");
    int sel = 0;
    ParCpu(
        estado, [&] { sel = std::uniform_int_distribution<int>(1, 2000)(azar); },
        [&] { return static_cast<qint64>(LeerSuministroLinea(*b.db, sel, 0, 1, 0, 0).lotes.size()); },
        [&] {
            saldo.Entero(1, sel);
            LeerTodo(saldo, 1);
            costo.Entero(1, sel);
            LeerTodo(costo, 1);
            consumo.Entero(1, sel);
            LeerTodo(consumo, 3);
            lotes.Entero(1, sel);
            return LeerTodo(lotes, 5);
        });
}

// ---------------------------------------------------------------- query report to workbook

void BM_CaminoReporteConsulta(benchmark::State& estado) {
    QTemporaryDir dir;
    // The report's source is a database of its own, separate from the facility copies.
    Conexion con(dir.filePath(QStringLiteral("reporte.db")), Conexion::Modo::Crear);
    // 20,000 rows: Cod runs M00001 … M20000, Cnt is i % 500, Tot is i × 0.35 with two decimals (i
    // = 3 gives "1.05"), and Sal is i % 97.
    con.EjecutarScript(QStringLiteral(
        "CREATE TABLE T (Cod TEXT, Nom TEXT, Fof TEXT, Con TEXT, Lot TEXT, Vto TEXT, Cnt INTEGER, Cos TEXT, "
        "Tot TEXT, Sal INTEGER, Prg TEXT, Obs TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO T SELECT printf('M%05d', i), 'Suministro de prueba ' || i, 'TAB', '500 mg', 'L-' || i, "
        "'2027-06-30', i % 500, '0.35', printf('%.2f', i * 0.35), i % 97, 'TB', 'Sin observación' FROM n;"));
    // A global read by the report routine, set here before the first fill.
    NombreDepartamento = QStringLiteral("La Paz");
    const QString ruta = dir.filePath(QStringLiteral("reporte.xlsx"));
    const QByteArray rutaDesnuda = QFile::encodeName(dir.filePath(QStringLiteral("desnudo.xlsx")));
    banco::Sentencia consulta(con.Nativo(), "SELECT * FROM T");
    ParCpu(
        estado, [] {},
        [&]() -> qint64 {
            // The routine fills from row 10, the figure the counting loop below starts at.
            Libro libro = LlenarReporteConsulta(con, {QStringLiteral("SELECT * FROM T"), {}, QStringLiteral("\\Reportes\\AlmRepGmoEnt.kvx"),
                                                      10, true, true, QStringLiteral("AlmRepGmo"), false});
            qint64 filas = 0;  // the data rows, from row 10
            // Only rows whose first column starts with 'M' count, which matches the generated
            // codes.
            for (int f = 10; f <= libro.UltimaFila(); ++f)
                if (libro.Texto(f, 1).startsWith(QLatin1Char('M'))) ++filas;
            // The row count is returned only if the workbook saved, and -1 otherwise.
            return GuardarLibroXlsx(libro, ruta, QStringLiteral("clave")) ? filas : -1;
        },
        [&]() -> qint64 {
            lxw_workbook* wb = workbook_new(rutaDesnuda.constData());
            lxw_worksheet* ws = workbook_add_worksheet(wb, "PLUVA");
            lxw_format* borde = workbook_add_format(wb);
            format_set_border(borde, LXW_BORDER_THIN);
            // libxlsxwriter rows are zero-based, so 9 is the sheet's row 10, where the routine's
            // data starts.
            lxw_row_t fila = 9;
            while (consulta.Paso()) {
                for (lxw_col_t c = 0; c < 12; ++c) {
                    // NULL cells are left empty rather than written.
                    if (consulta.Nula(c)) continue;
                    const char* t = consulta.TextoColumna(c);
                    // Cnt and Sal (columns 6 and 9) are written as numbers; every other column as
                    // text.
                    if (c == 6 || c == 9) worksheet_write_number(ws, fila, c, consulta.Real(c), borde);
                    else worksheet_write_string(ws, fila, c, t, borde);
                }
                ++fila;
            }
            consulta.Reiniciar();
            // Protected with the same password the routine saves with.
            worksheet_protect(ws, "clave", nullptr);
            workbook_close(wb);
            // Rows written since row 9: 20,000 for this table.
            return static_cast<qint64>(fila - 9);
        });
}

// ---------------------------------------------------------------- start-up

// The program started as a user starts it (a copy of the executable in a folder of its
// own, which is its program folder, with its database made by a first start not timed),
// until its login window first paints: exec → main() and main() → window, in wall time.
void BM_CaminoInicio(benchmark::State& estado) {
    QTemporaryDir carpeta;
    const QString origen = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/app/pluva");
    const QString programa = carpeta.filePath(QStringLiteral("pluva"));
    // Without the built program beside the benchmark, the start-up is skipped.
    if (!QFile::copy(origen, programa)) {
        estado.SkipWithError("no se encontró el programa junto al banco");
        return;
    }
    // Owner read, write and execute, so posix_spawn can run the copy.
    QFile::setPermissions(programa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray ruta = QFile::encodeName(programa);
    auto correr = [&](long long& exec, long long& ventana) {
        int tubo[2];
        if (pipe(tubo) != 0) return false;
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        // The child's standard output goes into the pipe.
        posix_spawn_file_actions_adddup2(&acciones, tubo[1], 1);
        // The child's copy of the read end is closed.
        posix_spawn_file_actions_addclose(&acciones, tubo[0]);
        // Set just before the spawn and removed just after, so only the child inherits it.
        setenv("PLUVA_MEDIR_INICIO", "1", 1);
        char* argv[] = {const_cast<char*>(ruta.constData()), nullptr};
        timespec t0{};
        // The monotonic clock is read just before the spawn; exec is measured from this moment.
        clock_gettime(CLOCK_MONOTONIC, &t0);
        pid_t hijo = 0;
        const int rc = posix_spawn(&hijo, ruta.constData(), &acciones, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&acciones);
        unsetenv("PLUVA_MEDIR_INICIO");
        // The parent closes its write end; otherwise the read below would never see end of file
        // after the child exits.
        close(tubo[1]);
        if (rc != 0) {
            close(tubo[0]);
            return false;
        }
        std::string salida;
        char buf[512];
        ssize_t n;
        while ((n = read(tubo[0], buf, sizeof buf)) > 0) salida.append(buf, static_cast<size_t>(n));
        close(tubo[0]);
        int estadoHijo = 0;
        // Reaps the child once its output has ended.
        waitpid(hijo, &estadoHijo, 0);
        long long main = 0, fin = 0;
        // The child prints "pluva-inicio <main> <fin>". Both are taken as nanoseconds on t0's
        // clock: t0 = 1,000,000,000, main = 1,050,000,000 and fin = 1,350,000,000 give exec 50 ms
        // and ventana 300 ms.
        const auto pos = salida.find("pluva-inicio ");
        if (pos == std::string::npos || std::sscanf(salida.c_str() + pos, "pluva-inicio %lld %lld", &main, &fin) != 2)
            return false;
        const long long inicio = static_cast<long long>(t0.tv_sec) * 1000000000LL + t0.tv_nsec;
        exec = main - inicio;
        ventana = fin - main;
        return true;
    };
    long long exec = 0, ventana = 0;
    // This untimed first start makes the database, so the timed starts find it in place.
    if (!correr(exec, ventana)) {  // the first start makes the database
        estado.SkipWithError("el programa no mostró su ventana de ingreso");
        return;
    }
    std::vector<double> execs, ventanas;
    for (auto _ : estado) {
        // A failed start stops the loop, so the medians keep only completed starts.
        if (!correr(exec, ventana)) {
            estado.SkipWithError("el programa no mostró su ventana de ingreso");
            break;
        }
        execs.push_back(static_cast<double>(exec) / 1e6);
        ventanas.push_back(static_cast<double>(ventana) / 1e6);
        // Manual time is exec + ventana in seconds, the figure reported for each iteration.
        estado.SetIterationTime(static_cast<double>(exec + ventana) / 1e9);
    }
    // The upper median, as in the other files; an empty list gives 0.
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    estado.counters["exec_main_ms"] = mediana(execs);
    estado.counters["main_ventana_ms"] = mediana(ventanas);
}

} // namespace

// Every registration uses manual time, so the figure reported is the one the benchmark sets, and
// only aggregates of the three repetitions are shown.
BENCHMARK(BM_CaminoInicio)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_CaminoGuardarEntrada)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_CaminoGuardarNegativo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_CaminoGuardarReceta)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_CaminoGuardarDistribucionVariable)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30)->Repetitions(3)->ReportAggregatesOnly(true);
// Only four iterations per repetition for the monthly report.
BENCHMARK(BM_CaminoGenerarImm)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_CaminoGenerarCpt)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30)->Repetitions(3)->ReportAggregatesOnly(true);
// The line editors are timed in microseconds over 300 iterations per repetition.
BENCHMARK(BM_CaminoCargarSaldosLinea)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_CaminoLeerSuministroLinea)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_CaminoReporteConsulta)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
