/*
 * Computes balances of the store and kit ledgers. The whole-supply, lot and all-kits balances
 * first ask the kept sums of the saldos_vivos functions, and fall back to a FormaSaldo sum over
 * the ledger rows when those give nothing. Source balances start from a saved report closing (the
 * newest monthly line, or the previous December) and add the ledger movements after it. These read
 * the global GestionActual, and ObtenerUltimoSaldoMovimiento writes the global
 * SaldoUltimoMovimiento. Query texts are built once into function statics.
 */
#include "domain/saldos.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/saldos_enteros.h"
#include "domain/interno.h"
#include "domain/parametros.h"
#include "domain/saldos_vivos.h"

namespace pluva {

using namespace interno;

namespace {

// The kit-ledger sum, null (no rows) kept apart from 0.
#define SUMA_BOTIQUIN "SELECT SUM(a.MvbBot) + SUM(a.MvbPos) - SUM(a.MvbSal) - SUM(a.MvbNeg) FROM TblMovimientoBot AS a WHERE "

// A null sum (no rows), an invalid result and 0 all count as no balance. A negative sum such as -2
// counts.
bool NoNuloNiCero(const QVariant& v) { return !v.isNull() && v.isValid() && v.toLongLong() != 0; }

// Closing balance of a monthly report line and the last day of its month.
struct CierreReporte {
    // Stays false when no line exists or its year and month do not form a valid date.
    bool existe = false;
    int saldo = 0;
    QDate finMes;
};

// The closing figure of a report line in source S, P or V (SM + RM - CM + AP - AN).
QString CierreImm(const char* fuente) {
    // For example, "S" gives "l.IMMSMS + l.IMMRMS - l.IMMCMS + l.IMMAPS - l.IMMANS".
    return QStringLiteral("l.IMMSM%1 + l.IMMRM%1 - l.IMMCM%1 + l.IMMAP%1 - l.IMMAN%1").arg(QLatin1String(fuente));
}

// The programme report (TblIMP) is used only for source 2 with prgId > 0. Otherwise the monthly
// report columns are picked by source: 1 gives S, 2 gives P, any other value gives V. The newest
// line is chosen by year, then month, then report id.
CierreReporte UltimoCierre(Conexion& db, int selId, int finId, int prgId) {
    static const QString programa = QStringLiteral(
        "SELECT l.IMPSM + l.IMPRM - l.IMPCM + l.IMPAP - l.IMPAN AS Sdo, h.IMPNro AS Mes, g.GesNro AS Ges "
        "FROM TblIMP AS l JOIN TblIMPs AS h ON h.IMPId = l.IMPId JOIN TblGestion AS g ON g.GesId = h.GesId "
        "WHERE l.SelId = ? AND h.PrgId = ? "
        "ORDER BY g.GesNro DESC, h.IMPNro DESC, h.IMPId DESC LIMIT 1");
    auto porFuente = [](const char* f) {
        return QStringLiteral("SELECT %1 AS Sdo, h.IMMNro AS Mes, g.GesNro AS Ges "
                              "FROM TblIMM AS l JOIN TblIMMs AS h ON h.IMMId = l.IMMId JOIN TblGestion AS g ON g.GesId = h.GesId "
                              "WHERE l.SelId = ? "
                              "ORDER BY g.GesNro DESC, h.IMMNro DESC, h.IMMId DESC LIMIT 1")
            .arg(CierreImm(f));
    };
    static const QString fuentes[3] = {porFuente("S"), porFuente("P"), porFuente("V")};
    CierreReporte c;
    const bool conPrograma = finId == 2 && prgId > 0;
    Consulta q = conPrograma ? db.Consultar(programa, {selId, prgId})
                             : db.Consultar(fuentes[finId == 1 ? 0 : finId == 2 ? 1 : 2], {selId});
    if (q.Siguiente()) {
        // Column 2 is the year and column 1 the month. Year 2024, month 2 gives 2024-02-01, and
        // addMonths(1).addDays(-1) gives 2024-02-29. Month 12 gives 31 December.
        const QDate primero(static_cast<int>(q.Entero(2)), static_cast<int>(q.Entero(1)), 1);
        // A month outside 1..12 makes the date invalid, and the line is then treated as no closing
        // at all.
        if (primero.isValid()) {
            c.existe = true;
            c.saldo = static_cast<int>(q.Entero(0));
            c.finMes = primero.addMonths(1).addDays(-1);
        }
    }
    return c;
}

// December closing of a year: source 1 S columns, 3 V columns, 2 the programme's line.
int CierreDiciembre(Conexion& db, int selId, int finId, int prgId, int anio) {
    // From the period to its December report to the supply's line (CROSS JOIN keeps that
    // order: a few seeks instead of every report line of the supply).
    auto porFuente = [](const char* f) {
        // Only the December report (IMMNro = 12) of the given year counts. The newest IMMId wins
        // when several exist.
        return QStringLiteral("SELECT l.IMMSM%1 + l.IMMRM%1 + l.IMMAP%1 - l.IMMCM%1 - l.IMMAN%1 "
                              "FROM TblGestion AS g CROSS JOIN TblIMMs AS h ON g.GesId = h.GesId "
                              "CROSS JOIN TblIMM AS l ON h.IMMId = l.IMMId "
                              "WHERE l.SelId = ? AND h.IMMNro = 12 AND g.GesNro = ? "
                              "ORDER BY h.IMMId DESC LIMIT 1")
            .arg(QLatin1String(f));
    };
    static const QString s = porFuente("S"), v = porFuente("V");
    static const QString programa = QStringLiteral("SELECT l.IMPSM + l.IMPRM + l.IMPAP - l.IMPCM - l.IMPAN "
                                                   "FROM TblIMP AS l JOIN TblIMPs AS h ON h.IMPId = l.IMPId "
                                                   "JOIN TblGestion AS g ON g.GesId = h.GesId "
                                                   "WHERE l.SelId = ? AND h.PrgId = ? AND h.IMPNro = 12 AND g.GesNro = ? "
                                                   "ORDER BY h.IMPId DESC LIMIT 1");
    QVariant r;
    // A source other than 1, 2 or 3, or no December report, leaves r invalid or null, which
    // toLongLong turns into 0.
    if (finId == 1 || finId == 3)
        r = db.Escalar(finId == 1 ? s : v, {selId, anio});
    else if (finId == 2)
        r = db.Escalar(programa, {selId, prgId, anio});
    return static_cast<int>(r.toLongLong());
}

} // namespace

int ObtenerSaldoSuministro(Conexion& db, int selId) {
    // A nullopt from the kept sums (they cannot be kept, a quantity is not an integer, or the sum
    // overflows) falls back to summing the ledger rows.
    if (const auto vivo = SaldoVivoSuministro(db, selId)) return static_cast<int>(*vivo);
    static const FormaSaldo forma(QStringLiteral("FROM TblMovimiento AS a WHERE a.SelId = ?"));
    return forma.Saldo(db, {selId});
}

int ObtenerSaldoLote(Conexion& db, int selId, int lotId) {
    if (const auto vivo = SaldoVivoLote(db, selId, lotId)) return static_cast<int>(*vivo);
    static const FormaSaldo forma(QStringLiteral("FROM TblMovimiento AS a WHERE a.SelId = ? AND a.LotId = ?"));
    return forma.Saldo(db, {selId, lotId});
}

int ObtenerSaldoBotiquines(Conexion& db, int selId) {
    if (const auto vivo = SaldoVivoBotiquines(db, selId)) return static_cast<int>(*vivo);
    static const FormaSaldo forma(QStringLiteral("FROM TblMovimientoBot AS a WHERE a.SelId = ?"), true);
    return forma.Saldo(db, {selId});
}

QHash<int, int> ObtenerSaldosSuministros(Conexion& db) {
    QHash<int, int> saldos;
    // One pass over the covering index of the ledger, summed per supply as it goes.
    std::vector<SaldoClave> filas;
    // LeerSaldosEnteros feeds every ledger row through the SaldosEnteros aggregate. When it
    // returns false, the GROUP BY query with kSumaMov below computes the same map instead.
    if (LeerSaldosEnteros(db, QStringLiteral("SELECT SaldosEnteros(a.SelId, a.MovEnt, a.MovPos, a.MovSal, a.MovNeg) "
                                             "FROM TblMovimiento AS a"),
                          {}, 1, filas)) {
        saldos.reserve(static_cast<qsizetype>(filas.size()));
        for (const SaldoClave& f : filas) saldos.insert(static_cast<int>(f.clave), static_cast<int>(f.saldo));
        return saldos;
    }
    Consulta q = db.Consultar(
        QStringLiteral("SELECT a.SelId AS Id, %1 AS Sdo FROM TblMovimiento AS a GROUP BY a.SelId").arg(kSumaMov));
    while (q.Siguiente()) saldos.insert(static_cast<int>(q.Entero(0)), static_cast<int>(q.Entero(1)));
    return saldos;
}

bool TieneSaldoBotiquin(Conexion& db, int bqsId) {
    // The macro and the condition are adjacent literals, so they join into one statement at
    // compile time.
    return NoNuloNiCero(db.Escalar(QStringLiteral(SUMA_BOTIQUIN "a.BqsId = ?"), {bqsId}));
}

bool TieneSaldoBotiquinSuministro(Conexion& db, int bqsId, int selId) {
    return NoNuloNiCero(db.Escalar(QStringLiteral(SUMA_BOTIQUIN "a.BqsId = ? AND a.SelId = ?"), {bqsId, selId}));
}

bool TieneSaldoPrograma(Conexion& db, int prgId) {
    // SUM over no rows is null, so a programme without ledger rows gives false.
    return NoNuloNiCero(db.Escalar(QStringLiteral("SELECT SUM(a.MovEnt) + SUM(a.MovPos) - SUM(a.MovSal) - SUM(a.MovNeg) "
                                                  "FROM TblMovimiento AS a WHERE a.PrgId = ?"),
                                   {prgId}));
}

int CalcularSaldoFuente(Conexion& db, int selId, int finId, int prgId) {
    static const FormaSaldo fuente(QStringLiteral("FROM TblMovimiento AS a WHERE a.SelId = ? AND a.FinId = ? AND a.MovFch > ?"));
    static const FormaSaldo programa(
        QStringLiteral("FROM TblMovimiento AS a WHERE a.SelId = ? AND a.FinId = ? AND a.MovFch > ? AND a.PrgId = ?"));
    const CierreReporte cierre = UltimoCierre(db, selId, finId, prgId);
    // With no report and GestionActual 2024, only movements after 2023-12-31 count. With a
    // February 2024 report, only movements after 2024-02-29 count. MovFch > ? leaves the closing
    // day itself out, since the report already holds it.
    const QDate desde = cierre.existe ? cierre.finMes : QDate(GestionActual - 1, 12, 31);
    // Only source 2 with a programme filters by PrgId; every other case sums the whole source.
    if (finId == 2 && prgId > 0) return cierre.saldo + programa.Saldo(db, {selId, finId, desde, prgId});
    return cierre.saldo + fuente.Saldo(db, {selId, finId, desde});
}

int CalcularSaldoFuenteGestion(Conexion& db, int selId, int finId, int prgId) {
    static const FormaSaldo forma(QStringLiteral("FROM TblMovimiento AS a WHERE a.SelId = ? AND a.FinId = ? AND a.PrgId = ? "
                                                 "AND a.MovFch >= ? AND a.MovFch < ?"));
    const int cierre = CierreDiciembre(db, selId, finId, prgId, GestionActual - 1);
    // The dates form a half-open year, from 1 January up to but not including the next 1 January.
    // PrgId is bound for every source, so only rows of that programme id are summed.
    return cierre + forma.Saldo(db, {selId, finId, prgId, QDate(GestionActual, 1, 1), QDate(GestionActual + 1, 1, 1)});
}

bool ObtenerUltimoSaldoMovimiento(Conexion& db, int selId) {
    // ORDER BY 1 sorts by MovId, so the newest row by id is read, not the newest by date.
    Consulta q = db.Consultar(QStringLiteral("SELECT a.MovId AS Mov, a.SelId AS Id, a.MovSdo AS Sdo "
                                             "FROM TblMovimiento AS a WHERE a.SelId = ? ORDER BY 1 DESC LIMIT 1"),
                              {selId});
    if (q.Siguiente()) {
        SaldoUltimoMovimiento = static_cast<int>(q.Entero(2));
        return true;
    }
    // The global is reset to 0 so no balance of a previous supply remains.
    SaldoUltimoMovimiento = 0;
    return false;
}

bool ExistenMovimientosBotiquinPosteriores(Conexion& db, int botId) {
    // MAX over no rows is null, which gives false.
    const QVariant ultimo = db.Escalar(QStringLiteral("SELECT MAX(a.MvbId) FROM TblMovimientoBot AS a WHERE a.BotId = ?"), {botId});
    if (ultimo.isNull() || !ultimo.isValid()) return false;
    // Any newer kit-ledger row counts, whatever its distribution. An empty result is taken as an
    // invalid value.
    return db.Escalar(QStringLiteral("SELECT 1 FROM TblMovimientoBot AS a WHERE a.MvbId > ? LIMIT 1"), {ultimo.toLongLong()})
        .isValid();
}

} // namespace pluva
