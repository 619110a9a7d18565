/*
 * Builds the monthly movement report per supply and source, with sources S, P and V at indices 0
 * to 2 (ledger FinId 1 to 3) and a part for each programme; it also checks which month may be
 * generated and saves the report. GenerarImm chains loaders that share one ReporteImm: supplies
 * and programmes, opening balances from the previous saved report, the month's ledger sums,
 * totals, the ledger balance and programme opening balances. ConciliarProgramasImm then ties the
 * programme lines to the source P closing balances. The kardex checks compare each closing total
 * with the ledger and can shift the gap into an opening balance. GuardarImm writes the header, the
 * non-empty lines and the programme parts in one transaction, and ConsultaImmGuardado reads them
 * back with the closing balances recomputed.
 */
#include "upper_reports/imm.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <unordered_map>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/saldos_enteros.h"
#include "domain/fechas_reglas.h"
#include "domain/conteos.h"
#include "domain/ids.h"
#include "domain/lotes.h"
#include "domain/restriccion.h"
#include "upper_reports/consultas_interno.h"
#include "upper_reports/numeros_interno.h"

namespace pluva {

namespace {

QString T(double v) { return NumeroATexto(v); }

// The three closing balances per supply of the saved report `numero` of `anio`.
QHash<int, PorFuente> SaldosFinalesImm(Conexion& db, int numero, int anio) {
    QHash<int, PorFuente> r;
    auto q = db.Consultar(QStringLiteral(
        "SELECT b.SelId, "
        "IFNULL(b.IMMSMS,0) + IFNULL(b.IMMRMS,0) + IFNULL(b.IMMAPS,0) - IFNULL(b.IMMCMS,0) - IFNULL(b.IMMANS,0) AS SFMS, "
        "IFNULL(b.IMMSMP,0) + IFNULL(b.IMMRMP,0) + IFNULL(b.IMMAPP,0) - IFNULL(b.IMMCMP,0) - IFNULL(b.IMMANP,0) AS SFMP, "
        "IFNULL(b.IMMSMV,0) + IFNULL(b.IMMRMV,0) + IFNULL(b.IMMAPV,0) - IFNULL(b.IMMCMV,0) - IFNULL(b.IMMANV,0) AS SFMV "
        "FROM TblIMMs a JOIN TblIMM b ON a.IMMId = b.IMMId JOIN TblGestion c ON a.GesId = c.GesId "
        "WHERE a.IMMNro = ?1 AND c.GesNro = ?2 ORDER BY a.IMMId"),
        {numero, anio});
    while (q.Siguiente()) {
        const int sel = static_cast<int>(q.Entero(0));
        // Headers are read in IMMId order and only the first line of a supply is kept, so a report
        // saved twice for one period cannot double a balance. Nulls count as 0.
        if (!r.contains(sel)) r.insert(sel, PorFuente{q.Real(1), q.Real(2), q.Real(3)});
    }
    return r;
}

const auto Clave = ClaveDoble;

// Lists supplies with any ledger row at all, not only rows from this month, and skips ids at or
// below 0. Each supply becomes one report line in the grid's order.
void CargarSuministrosImm(Conexion& db, ReporteImm& r) {
    r.lineas = LineasDeSuministros<LineaImm>(
        db, QStringLiteral("SELECT DISTINCT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelTip FROM TblSeleccion a "
                           "WHERE a.SelId > 0 AND EXISTS (SELECT 1 FROM TblMovimiento b WHERE b.SelId = a.SelId) "
                           "ORDER BY a.SelTip, a.SelNom COLLATE ES, a.SelFof COLLATE ES, a.SelCon COLLATE ES"));
}

void CargarSaldosInicialesImm(Conexion& db, ReporteImm& r, int numero, int anio) {
    const auto saldos = SaldosFinalesImm(db, numero, anio);
    // Supplies absent from the previous report open at 0 in every source.
    for (LineaImm& l : r.lineas) l.sim = saldos.value(l.selId, PorFuente{});
}

void CalcularMovimientosFuentes(Conexion& db, ReporteImm& r) {
    // Sums the month's ledger rows per supply and source. The dates compare as ISO text from the
    // first of the month up to, but not including, the first of the next month, so December runs
    // into January of the following year through addMonths. Source index f reads FinId f + 1, and
    // rows of other FinIds are left out.
    const auto m = LeerMovimientos(db, QStringLiteral(
        "SELECT SelId, FinId, IFNULL(SUM(MovEnt),0), IFNULL(SUM(MovSal),0), IFNULL(SUM(MovPos),0), "
        "IFNULL(SUM(MovNeg),0) FROM TblMovimiento WHERE MovFch >= ?1 AND MovFch < ?2 AND FinId IN (1, 2, 3) "
        "GROUP BY SelId, FinId"),
        {InicioMes(r.anio, r.mes), InicioMesSiguiente(r.anio, r.mes)});
    for (LineaImm& l : r.lineas)
        for (int f = 0; f < 3; ++f) {
            const auto it = m.find(Clave(l.selId, f + 1));
            // A supply with no rows for a source in this month gets zeros for that source.
            const Movimientos v = it == m.end() ? Movimientos{} : it->second;
            l.rm[f] = v.rm;
            l.cm[f] = v.cm;
            l.ap[f] = v.ap;
            l.an[f] = v.an;
        }
}

// The totals come from the Contar helpers. The query counts active supplies of kinds 1 to 6 that
// have any ledger row, folding kinds 1 and 4, 2 and 5, and 3 and 6 into three groups.
void ContarSuministrosConMovimiento(Conexion& db, ReporteImm& r) {
    r.medicamentos = ContarMedicamentos(db);
    r.insumos = ContarInsumos(db);
    r.reactivos = ContarReactivos(db);
    auto q = db.Consultar(QStringLiteral(
        "SELECT CASE WHEN a.SelTip IN (1, 4) THEN 1 WHEN a.SelTip IN (2, 5) THEN 2 ELSE 3 END AS Tipo, "
        "COUNT(DISTINCT a.SelId) FROM TblSeleccion a WHERE a.SelAct = 1 AND a.SelTip IN (1, 2, 3, 4, 5, 6) "
        "AND EXISTS (SELECT 1 FROM TblMovimiento b WHERE b.SelId = a.SelId) GROUP BY 1"));
    while (q.Siguiente()) {
        const int n = static_cast<int>(q.Entero(1));
        switch (q.Entero(0)) {
        case 1: r.medicamentosMovidos = n; break;
        case 2: r.insumosMovidos = n; break;
        // Group 3 lands here through default.
        default: r.reactivosMovidos = n; break;
        }
    }
}

void CalcularSaldoKardex(Conexion& db, ReporteImm& r) {
    // Every row up to the end of the month, all sources, no lower bound: the whole ledger
    // less the rows dated after the month (or without a date), each in one pass over an
    // index (the covering supply-and-lot index, then the date index over the few rows left).
    // Ledgers holding values that are not integers take the SUM form, through the table.
    QHash<int, double> saldos;
    const QString hasta = InicioMesSiguiente(r.anio, r.mes);
    std::vector<SaldoClave> total, despues;
    // Both integer reads must succeed; if either one fails, the SUM form below computes every
    // balance again.
    if (LeerSaldosEnteros(db, QStringLiteral("SELECT SaldosEnteros(a.SelId, a.MovEnt, a.MovPos, a.MovSal, a.MovNeg) "
                                             "FROM TblMovimiento AS a"),
                          {}, 1, total) &&
        LeerSaldosEnteros(db, QStringLiteral("SELECT SaldosEnteros(a.SelId, a.MovEnt, a.MovPos, a.MovSal, a.MovNeg) "
                                             "FROM TblMovimiento AS a WHERE a.MovFch >= ?1 OR a.MovFch IS NULL"),
                          {hasta}, 1, despues)) {
        saldos.reserve(static_cast<qsizetype>(total.size()));
        for (const SaldoClave& s : total) saldos.insert(static_cast<int>(s.clave), static_cast<double>(s.saldo));
        // operator[] creates a zero entry for a supply missing from the first read before
        // subtracting from it.
        for (const SaldoClave& s : despues) saldos[static_cast<int>(s.clave)] -= static_cast<double>(s.saldo);
    } else {
        // Rows without a date fail the comparison and stay out, just as the integer form subtracts
        // them.
        auto q = db.Consultar(QStringLiteral(
            "SELECT SelId, IFNULL(SUM(MovEnt),0) + IFNULL(SUM(MovPos),0) - IFNULL(SUM(MovSal),0) - IFNULL(SUM(MovNeg),0) "
            "FROM TblMovimiento WHERE +MovFch < ?1 GROUP BY SelId"),
            {hasta});
        while (q.Siguiente()) saldos.insert(static_cast<int>(q.Entero(0)), q.Real(1));
    }
    // Supplies without ledger rows before the month's end get a ledger balance of 0.
    for (LineaImm& l : r.lineas) l.sdoKar = saldos.value(l.selId, 0.0);
}

// Every active programme gets a part, with or without rows. Its ImpId is provisional, counting up
// from the highest saved one in PrgId order, and GuardarImm draws new ids.
void CargarProgramasImp(Conexion& db, ReporteImm& r) {
    const int ultimo = UltimoIdReporte(db, kPartesImm);
    auto q = db.Consultar(QStringLiteral("SELECT DISTINCT PrgId FROM TblProgramas WHERE PrgAct = 1 ORDER BY PrgId"));
    int id = ultimo;
    while (q.Siguiente()) r.programas.push_back({++id, static_cast<int>(q.Entero(0))});
}

// Adds one programme line per programme and supply with ledger rows this month, in programme order
// and then report-line order. Unlike the per-source sums, these sums cover every FinId. Pairs
// whose supply is not a report line are dropped.
void CalcularMovimientosProgramas(Conexion& db, ReporteImm& r) {
    if (r.programas.empty()) return;
    const auto m = LeerMovimientos(db, QStringLiteral(
        "SELECT PrgId, SelId, IFNULL(SUM(MovEnt),0), IFNULL(SUM(MovSal),0), IFNULL(SUM(MovPos),0), IFNULL(SUM(MovNeg),0) "
        "FROM TblMovimiento WHERE MovFch >= ?1 AND MovFch < ?2 "
        "AND +PrgId IN (SELECT PrgId FROM TblProgramas WHERE PrgAct = 1) GROUP BY PrgId, SelId"),
        {InicioMes(r.anio, r.mes), InicioMesSiguiente(r.anio, r.mes)});
    for (const ProgramaImm& p : r.programas)
        for (const LineaImm& l : r.lineas) {
            const auto it = m.find(Clave(p.prgId, l.selId));
            if (it == m.end()) continue;
            LineaImp li;
            li.prgId = p.prgId;
            li.selId = l.selId;
            li.rm = it->second.rm;
            li.cm = it->second.cm;
            li.ap = it->second.ap;
            li.an = it->second.an;
            r.lineasImp.push_back(li);
        }
}

// Opening balances of the programme lines from the programmes' saved report `numero` of
// `anio`; supplies without movements this month get a line of their own.
void CargarSaldosInicialesImp(Conexion& db, ReporteImm& r, int numero, int anio) {
    // With no programmes there are no programme lines to open.
    if (r.programas.empty()) return;
    QHash<int, std::vector<std::pair<int, double>>> porPrograma;
    auto q = db.Consultar(QStringLiteral(
        "SELECT a.PrgId, b.SelId, "
        "IFNULL(b.IMPSM,0) + IFNULL(b.IMPRM,0) + IFNULL(b.IMPAP,0) - IFNULL(b.IMPCM,0) - IFNULL(b.IMPAN,0) AS SFM "
        "FROM TblIMPs a JOIN TblIMP b ON a.IMPId = b.IMPId JOIN TblGestion c ON a.GesId = c.GesId "
        "WHERE a.IMPNro = ?1 AND c.GesNro = ?2 ORDER BY a.PrgId, b.SelId, a.IMPId"),
        {numero, anio});
    while (q.Siguiente())
        porPrograma[static_cast<int>(q.Entero(0))].emplace_back(static_cast<int>(q.Entero(1)), q.Real(2));
    for (const ProgramaImm& p : r.programas) {
        const auto it = porPrograma.constFind(p.prgId);
        if (it == porPrograma.constEnd()) continue;
        // Maps each supply to its first line in this programme, including lines appended below. A
        // supply repeated in the saved report therefore updates the same line instead of adding
        // another.
        QHash<int, size_t> indice;
        for (size_t i = 0; i < r.lineasImp.size(); ++i)
            if (r.lineasImp[i].prgId == p.prgId && !indice.contains(r.lineasImp[i].selId))
                indice.insert(r.lineasImp[i].selId, i);
        for (const auto& [sel, sfm] : *it) {
            if (const auto f = indice.constFind(sel); f != indice.constEnd()) {
                r.lineasImp[*f].sm = sfm;
            } else {
                LineaImp li;
                li.prgId = p.prgId;
                li.selId = sel;
                li.sm = sfm;
                indice.insert(sel, r.lineasImp.size());
                r.lineasImp.push_back(li);
            }
        }
    }
}

// January without any programme report ever saved: the supply's SIM-P opens its first line.
void AsignarSaldoInicialProgramas(ReporteImm& r) {
    // The first line of each supply, across all programmes, receives the supply's source P opening
    // balance; any further lines keep 0. Supplies with no programme line get nothing here.
    QHash<int, size_t> primera;
    for (size_t i = 0; i < r.lineasImp.size(); ++i)
        if (!primera.contains(r.lineasImp[i].selId)) primera.insert(r.lineasImp[i].selId, i);
    for (const LineaImm& l : r.lineas)
        if (const auto f = primera.constFind(l.selId); f != primera.constEnd()) r.lineasImp[*f].sm = l.sim[1];
}

// Runs at the end of conciliation. A supply with a source P opening balance but no programme line
// moves that balance, opening and closing, to index 0 if source 0 has an opening balance, receipts
// or consumption, and otherwise to index 2. With sim {0, 5, 0} and no index-0 activity, sim
// becomes {0, 0, 5}, and the totals do not change.
void ReasignarSaldoSinPrograma(ReporteImm& r) {
    QSet<int> conLineas;
    for (const LineaImp& li : r.lineasImp) conLineas.insert(li.selId);
    for (LineaImm& l : r.lineas) {
        if (EsCero(l.sim[1]) || conLineas.contains(l.selId)) continue;
        const int destino = (!EsCero(l.sim[0]) || !EsCero(l.rm[0]) || !EsCero(l.cm[0])) ? 0 : 2;
        l.sim[destino] += l.sim[1];
        l.sim[1] = 0;
        l.sfm[destino] += l.sfm[1];
        l.sfm[1] = 0;
    }
}

}  // namespace

// ---------------------------------------------------------------- lines

QStringList LineaImm::Celdas() const {
    // Builds 28 cells: identity 0–4, openings 5–8, receipts 9–12, consumptions 13–16, positive and
    // negative adjustments 17–22 without totals, closings 23–26 and the ledger balance 27.
    QStringList c{QString::number(selId), codigo, nombre, forma, concentracion};
    for (int f = 0; f < 3; ++f) c << T(sim[f]);
    c << T(simT);
    for (int f = 0; f < 3; ++f) c << T(rm[f]);
    c << T(rmT);
    for (int f = 0; f < 3; ++f) c << T(cm[f]);
    c << T(cmT);
    for (int f = 0; f < 3; ++f) c << T(ap[f]);
    for (int f = 0; f < 3; ++f) c << T(an[f]);
    for (int f = 0; f < 3; ++f) c << T(sfm[f]);
    c << T(sfmT) << T(sdoKar);
    return c;
}

// The ledger balance sdoKar is not tested, so a line whose only figure is the ledger balance
// counts as empty and is not saved.
bool LineaImm::Vacia() const {
    for (int f = 0; f < 3; ++f)
        if (!EsCero(sim[f]) || !EsCero(rm[f]) || !EsCero(cm[f]) || !EsCero(ap[f]) || !EsCero(an[f]) || !EsCero(sfm[f]))
            return false;
    return EsCero(simT) && EsCero(rmT) && EsCero(cmT) && EsCero(sfmT);
}

// A number cell shows its value, a mark shows X, and any other cell shows nothing.
QString CeldaImp::Texto() const {
    switch (tipo) {
    case Numero: return NumeroATexto(valor);
    case Marca: return QStringLiteral("X");
    default: return QString();
    }
}

// Linear search; returns 0 when the programme has no part.
int ReporteImm::ImpIdPrograma(int prgId) const {
    for (const ProgramaImm& p : programas)
        if (p.prgId == prgId) return p.impId;
    return 0;
}

// ---------------------------------------------------------------- sequence

int ObtenerMesSecuenciaImm(Conexion& db, const QString& tipo, int anio) {
    // "MOV" asks for the first ledger month of the year and "GES" for the last report of the
    // previous period year; any other kind asks for the last report of this year.
    if (tipo == QLatin1String("MOV")) return PrimerMesConMovimientos(db, anio);
    return UltimoNumeroReporte(db, kReporteImm, tipo == QLatin1String("GES") ? anio - 1 : anio);
}

// The month has rows when the query yields a valid value, meaning one row was found.
bool ExistenMovimientosMes(Conexion& db, int mes, int anio) {
    return db.Escalar(QStringLiteral("SELECT 1 FROM TblMovimiento WHERE MovFch >= ?1 AND MovFch < ?2 LIMIT 1"),
                      {InicioMes(anio, mes), InicioMesSiguiente(anio, mes)})
        .isValid();
}

namespace {

// Returns the reason to refuse, or an empty text. With the last report in month 4, month 5 is due
// and month 6 is refused with a message naming month 5. With no report this year, the first month
// holding ledger rows is due. With no ledger rows either, January passes only when the previous
// year's last report is month 12.
QString MotivoSecuenciaImm(Conexion& db, int mes, int anio) {
    const auto corresponde = [](int m) {
        return QStringLiteral("El (IMM) que corresponde generar es el (IMM) del mes de ") + NombreMes(m) +
               QStringLiteral(".");
    };
    const int ultimo = ObtenerMesSecuenciaImm(db, QStringLiteral("IMM"), anio);
    if (ultimo > 0) {
        if (mes == ultimo) return QStringLiteral("Este mes ya fue reportado.");
        if (mes != ultimo + 1) {
            // After December there is no next month of this period.
            if (ultimo == 12) return QStringLiteral("Este mes ya fue reportado.");
            return corresponde(ultimo + 1);
        }
        return QString();
    }
    const int primero = ObtenerMesSecuenciaImm(db, QStringLiteral("MOV"), anio);
    if (primero > 0) return mes == primero ? QString() : corresponde(primero);
    if (mes == 1 && ObtenerMesSecuenciaImm(db, QStringLiteral("GES"), anio) == 12) return QString();
    return QStringLiteral("No hay movimientos registrados.");
}

} // namespace

// An empty reason means no verdict; any other reason becomes a warning tied to the month selector
// CboMes.
Veredicto VerificarSecuenciaImm(Conexion& db, int mes, int anio) {
    const QString motivo = MotivoSecuenciaImm(db, mes, anio);
    if (motivo.isEmpty()) return std::nullopt;
    return Rechazo(motivo, TipoRechazo::Advertencia, QStringLiteral("CboMes"));
}

// ---------------------------------------------------------------- generation

void CalcularTotalesImm(ReporteImm& reporte) {
    // The closing balance per source is opening + receipts − consumption + positive − negative: 10
    // + 5 − 3 + 1 − 2 = 11. The adjustments have no totals. This must run after the openings and
    // movements are loaded, because the kardex checks and the conciliation read sfm.
    for (LineaImm& l : reporte.lineas) {
        l.simT = l.sim[0] + l.sim[1] + l.sim[2];
        l.rmT = l.rm[0] + l.rm[1] + l.rm[2];
        l.cmT = l.cm[0] + l.cm[1] + l.cm[2];
        for (int f = 0; f < 3; ++f) l.sfm[f] = l.sim[f] + l.rm[f] - l.cm[f] + l.ap[f] - l.an[f];
        l.sfmT = l.sfm[0] + l.sfm[1] + l.sfm[2];
    }
}

// For example, with a source P closing balance of 20 and two lines of one supply closing at 12 and
// 5, the first line's sumSdo is 17 and its dif is 3, so its opening balance rises by 3. The second
// line shows X and a difference of 0.
void ConciliarProgramasImm(ReporteImm& r) {
    // 1. closing balance of each programme line
    for (LineaImp& li : r.lineasImp) li.sdo = li.sm + li.rm - li.cm + li.ap - li.an;
    // 2. the supply's first line holds the sum of its lines; the others are marked
    QHash<int, size_t> primera;
    for (size_t i = 0; i < r.lineasImp.size(); ++i) {
        LineaImp& li = r.lineasImp[i];
        // A later line of an already-seen supply adds its closing balance to the first line's sum.
        if (const auto f = primera.constFind(li.selId); f != primera.constEnd()) {
            r.lineasImp[*f].sumSdo.valor += li.sdo;
            li.sumSdo = CeldaImp::X();
            li.dif = CeldaImp::De(0);
        } else {
            primera.insert(li.selId, i);
            li.sumSdo = CeldaImp::De(li.sdo);
        }
    }
    // 3. the difference with the report's SFM-P
    for (const LineaImm& l : r.lineas)
        if (const auto f = primera.constFind(l.selId); f != primera.constEnd()) {
            LineaImp& li = r.lineasImp[*f];
            // Values equal within MismoNumero count as no difference.
            li.dif = CeldaImp::De(MismoNumero(li.sumSdo.valor, l.sfm[1]) ? 0.0 : l.sfm[1] - li.sumSdo.valor);
        }
    // 4. the difference into the opening balance; a supply without report line is marked
    for (LineaImp& li : r.lineasImp) {
        // A first line whose supply has no report line got no difference in step 3; if it is still
        // Vacia here it is marked X. Only numeric differences move the opening balance.
        if (li.dif.tipo == CeldaImp::Vacia)
            li.dif = CeldaImp::X();
        else if (li.dif.tipo == CeldaImp::Numero)
            li.sm += li.dif.valor;
    }
    ReasignarSaldoSinPrograma(r);
}

ReporteImm GenerarImm(Conexion& db, int mes, int anio) {
    ReporteImm r;
    r.mes = mes;
    r.anio = anio;
    CargarSuministrosImm(db, r);
    CargarProgramasImp(db, r);
    // January opens from December of the previous year.
    if (mes == 1)
        CargarSaldosInicialesImm(db, r, 12, anio - 1);
    else
        CargarSaldosInicialesImm(db, r, mes - 1, anio);
    CalcularMovimientosFuentes(db, r);
    ContarSuministrosConMovimiento(db, r);
    CalcularMovimientosProgramas(db, r);
    CalcularTotalesImm(r);
    CalcularSaldoKardex(db, r);
    // For January, December's programme parts are read when any programme report has ever been
    // saved; otherwise source P openings are copied onto the lines found so far. This must follow
    // CalcularMovimientosProgramas, whose lines these steps match or extend.
    if (mes > 1) {
        CargarSaldosInicialesImp(db, r, mes - 1, anio);
    } else if (db.Escalar(QStringLiteral("SELECT 1 FROM TblIMPs LIMIT 1")).isValid()) {
        CargarSaldosInicialesImp(db, r, 12, anio - 1);
    } else {
        AsignarSaldoInicialProgramas(r);
    }
    // Runs last, because it needs the closing balances from CalcularTotalesImm and every programme
    // line.
    ConciliarProgramasImm(r);
    return r;
}

// ---------------------------------------------------------------- checks

bool ExisteDiferenciaKardex(const ReporteImm& reporte) {
    for (const LineaImm& l : reporte.lineas)
        if (!MismoNumero(l.sfmT, l.sdoKar)) return true;
    return false;
}

// Rounds the gap to the nearest integer and books it on the opening balance of the first source
// whose closing balance is above 0, or on source 0 when none is; the sign follows the ledger. A
// closing total of 40 against a ledger balance of 43, with sfm {0, 40, 0}, adds 3 to sim[1] before
// the totals are recomputed.
void AjustarDiferenciaKardex(ReporteImm& reporte) {
    for (LineaImm& l : reporte.lineas) {
        if (MismoNumero(l.sfmT, l.sdoKar)) continue;
        const double diferencia = std::nearbyint(std::fabs(l.sdoKar - l.sfmT));
        int fuente = 0;
        while (fuente < 3 && !(l.sfm[fuente] > 0 && !EsCero(l.sfm[fuente]))) ++fuente;
        if (fuente == 3) fuente = 0;
        l.sim[fuente] += l.sdoKar > l.sfmT ? diferencia : -diferencia;
    }
    CalcularTotalesImm(reporte);
}

bool ExistenSaldosFinalesNegativos(const ReporteImm& reporte) {
    for (const LineaImm& l : reporte.lineas)
        if (l.sfmT < 0 && !EsCero(l.sfmT)) return true;
    return false;
}

// Only months strictly before today's month count. Month 3 of the current year is finished once
// today is in month 4, but not while it is still month 3; every month of an earlier year is
// finished.
bool MesFinalizado(int anio, int mes, const QDate& hoy) {
    return anio < hoy.year() || (anio == hoy.year() && mes < hoy.month());
}

// ---------------------------------------------------------------- save

ImmGuardado GuardarImm(Conexion& db, const ReporteImm& r, const QString& nombreMes, bool cierre) {
    return ConEtapaRestaurada([&] {
        ImmGuardado g;
        Transaccion t(db);
        // Checked inside the transaction, like the negative-lot test after it, so nothing is
        // written when either test throws.
        if (ReporteGuardado(db, kReporteImm, r.mes, r.anio)) throw ErrorDuplicado(QStringLiteral("Este mes ya fue reportado."));
        if (ExistenLotesNegativos(db))
            throw ErrorDuplicado(QStringLiteral("¡Hay lotes con saldos negativos!\n\nAntes de guardar el (IMM) debe "
                                                "correjir estos saldos en:\nAdministración > Acerca del Sistema PLUVA o "
                                                "presione (F11)."));
        // The period is closed before any report row is written.
        if (cierre) RegistrarRestriccion(db, 8);

        // The report header and every programme part carry this same period id.
        const int gesId = ObtenerUltimoIdGestion(db);
        g.immId = GuardarCabeceraReporte(db, kReporteImm, r.mes, gesId, {{QStringLiteral("IMMMes"), nombreMes}});
        const QString insertarLinea = QStringLiteral(
            "INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, IMMCMP, IMMCMV, "
            "IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)");
        for (const LineaImm& l : r.lineas) {
            if (l.Vacia()) continue;
            QVariantList v{g.immId, l.selId};
            // Writes the stored figures only: opening, receipts, consumption, positive and
            // negative adjustments, each for indices 0 to 2, matching the S, P, V columns of the
            // INSERT. Closing balances are left out because ConsultaImmGuardado recomputes them.
            for (const PorFuente* c : {&l.sim, &l.rm, &l.cm, &l.ap, &l.an})
                for (int f = 0; f < 3; ++f) v << T((*c)[f]);
            db.Ejecutar(insertarLinea, v);
        }

        // Programme parts: ids drawn now, in PrgId order.
        QHash<int, int> idPrograma;
        // Writes one header per programme, with or without lines; the ids are drawn now, in PrgId
        // order.
        for (const ProgramaImm& p : r.programas)
            idPrograma.insert(p.prgId, GuardarCabeceraReporte(db, kPartesImm, r.mes, gesId,
                                                              {{QStringLiteral("PrgId"), p.prgId},
                                                               {QStringLiteral("IMPMes"), nombreMes}}));
        for (const LineaImp& li : r.lineasImp) {
            // Lines that Guardable rejects, and lines whose programme got no header, are left out.
            if (!li.Guardable() || !idPrograma.contains(li.prgId)) continue;
            db.Ejecutar(QStringLiteral("INSERT INTO TblIMP (IMPId, SelId, IMPSM, IMPRM, IMPCM, IMPAP, IMPAN) "
                                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                        {idPrograma.value(li.prgId), li.selId, T(li.sm), T(li.rm), T(li.cm), T(li.ap), T(li.an)});
        }
        g.programas = static_cast<int>(r.programas.size());

        // The three stage checks run in this order within one save.
        if (RestriccionActual == 5) RegistrarRestriccion(db, 6);
        if (RestriccionActual == 9) RegistrarRestriccion(db, 10);
        if (RestriccionActual == 10) RegistrarRestriccion(db, 11);
        GuardarUltimoRegistro(db);
        t.Confirmar();
        return g;
    });
}

// Reads a saved report by IMMId (?1) in the generation order. fuentes expands one figure into its
// three source columns with nulls as 0, sfm builds a source's closing balance the way
// CalcularTotalesImm does, and SFM-T adds the three sources.
QString ConsultaImmGuardado() {
    const auto fuentes = [](const char* c, const char* titulo) {
        return QStringLiteral("IFNULL(b.IMM%1S,0) AS \"%2-S\", IFNULL(b.IMM%1P,0) AS \"%2-P\", IFNULL(b.IMM%1V,0) AS \"%2-V\"")
            .arg(QString::fromLatin1(c), QString::fromLatin1(titulo));
    };
    const auto sfm = [](const char* f) {
        const QString s = QString::fromLatin1(f);
        return QStringLiteral("IFNULL(b.IMMSM%1,0) + IFNULL(b.IMMRM%1,0) - IFNULL(b.IMMCM%1,0) + IFNULL(b.IMMAP%1,0) - "
                              "IFNULL(b.IMMAN%1,0)")
            .arg(s);
    };
    return QStringLiteral("SELECT a.SelCod AS \"Código\", a.SelNom AS \"Suministro\", a.SelFof AS \"Forma F./Pres.\", "
                          "a.SelCon AS \"Con./Unid.\", ") +
           fuentes("SM", "SIM") +
           QStringLiteral(", IFNULL(b.IMMSMS,0) + IFNULL(b.IMMSMP,0) + IFNULL(b.IMMSMV,0) AS \"SIM-T\", ") +
           fuentes("RM", "RM") + QStringLiteral(", IFNULL(b.IMMRMS,0) + IFNULL(b.IMMRMP,0) + IFNULL(b.IMMRMV,0) AS \"RM-T\", ") +
           fuentes("CM", "CM") + QStringLiteral(", IFNULL(b.IMMCMS,0) + IFNULL(b.IMMCMP,0) + IFNULL(b.IMMCMV,0) AS \"CM-T\", ") +
           fuentes("AP", "AP(+)") + QStringLiteral(", ") + fuentes("AN", "AN(-)") + QStringLiteral(", ") + sfm("S") +
           QStringLiteral(" AS \"SFM-S\", ") + sfm("P") + QStringLiteral(" AS \"SFM-P\", ") + sfm("V") +
           QStringLiteral(" AS \"SFM-V\", (") + sfm("S") + QStringLiteral(") + (") + sfm("P") + QStringLiteral(") + (") +
           sfm("V") +
           QStringLiteral(") AS \"SFM-T\" FROM TblSeleccion a JOIN TblIMM b ON a.SelId = b.SelId WHERE b.IMMId = ?1 "
                          "ORDER BY a.SelTip, a.SelNom COLLATE ES, a.SelFof COLLATE ES, a.SelCon COLLATE ES");
}

} // namespace pluva
