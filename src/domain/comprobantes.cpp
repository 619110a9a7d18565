#include "domain/comprobantes.h"

#include <map>
#include <set>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "domain/fechas_reglas.h"
#include "domain/indicadores.h"
#include "domain/interno.h"
#include "domain/lotes.h"
#include "domain/saldos.h"
#include "domain/saldos_botiquin.h"
#include "domain/saldos_vivos.h"

namespace pluva {

namespace {

// The supply's active lots in the store with their balances, and in `saldo` the supply's
// store balance: every lot's rows, active or not (and rows of no known lot), summed per lot
// in the same pass. When a lot's sum is not an integer, or their total leaves the 64-bit
// range, the supply's balance is read on its own, with SQL's rules.
std::vector<LoteLinea> LotesAlmacen(Conexion& db, int selId, int* saldo = nullptr) {
    // The supply's per-lot sums drive; each lot is looked up by id (the active ones are picked
    // here, from the lot's own row, not by walking the facility's active lots).
    static const QString sql = QStringLiteral("SELECT s.Sdo, l.LotId, l.LotNro, l.LotVto, l.LotCos, l.LotAct = 1, s.LotId "
                                              "FROM (SELECT a.LotId AS LotId, %1 AS Sdo FROM TblMovimiento AS a "
                                              "      WHERE a.SelId = ? GROUP BY a.LotId) AS s "
                                              "LEFT JOIN TblLotes AS l ON l.LotId = s.LotId "
                                              "ORDER BY l.LotVto ASC, CAST(l.LotCos AS TEXT) DESC, l.LotId ASC")
                                   .arg(QLatin1String(interno::kSumaMov));
    std::vector<LoteLinea> lotes;
    long long total = 0;
    bool exacto = true;
    // A lot's sum counts once in the total, however many rows of the lots' table bear its id.
    std::set<qulonglong> vistos;
    Consulta q = db.Consultar(sql, {selId});
    while (q.Siguiente()) {
        if (exacto && !q.EsNulo(6) && !q.EsEntero(6)) exacto = false;
        if (exacto && vistos.insert(q.EsNulo(6) ? ~0ULL : static_cast<qulonglong>(q.Entero(6))).second &&
            (!q.EsEntero(0) || __builtin_add_overflow(total, q.Entero(0), &total)))
            exacto = false;
        if (q.EsNulo(1) || q.Entero(5) != 1) continue;
        LoteLinea l;
        l.lotId = static_cast<int>(q.Entero(1));
        l.numero = q.Texto(2);
        l.vencimiento = IsoAFecha(q.Texto(3));
        l.costo = q.Texto(4);
        l.saldo = static_cast<int>(q.Entero(0));
        lotes.push_back(l);
    }
    if (saldo) *saldo = exacto ? static_cast<int>(total) : ObtenerSaldoSuministro(db, selId);
    return lotes;
}

} // namespace

ResultadoGuardado GuardarEnTransaccion(Conexion& db, const std::function<ResultadoGuardado(Conexion&)>& trabajo) {
    const int etapa = RestriccionActual;
    try {
        Transaccion t(db);
        ResultadoGuardado r = trabajo(db);
        if (r.guardado) {
            t.Confirmar();
            return r;
        }
        RestriccionActual = etapa;
        return r;
    } catch (...) {
        RestriccionActual = etapa;
        throw;
    }
}


Veredicto FechaComprobanteRechazada(Conexion& db, const QDate& fecha) {
    if (Veredicto v = VerificarFechaMovimiento(db, fecha)) return v;
    return VerificarMesMovimiento(db, fecha);
}


std::vector<CantidadLote> CantidadesLotes(const std::vector<LineaMovimiento>& lineas) {
    std::vector<CantidadLote> cantidades;
    for (const LineaMovimiento& l : lineas) cantidades.push_back({l.selId, l.lotId, static_cast<double>(l.cantidad)});
    return cantidades;
}


// The kit's holdings against the lines: the lines of one supply added up against the
// kit's balance of it, and, where the kit's rows name lots, the lines of one lot against
// the kit's balance in that lot. Refused (critical) when short.
Veredicto SaldosBotiquinInsuficientes(Conexion& db, int bqsId, const std::vector<CantidadLote>& lineas) {
    std::map<int, int> porSuministro;
    std::map<std::pair<int, int>, int> porLote;
    for (const CantidadLote& l : lineas) {
        if (l.cantidad <= 0) continue;
        porSuministro[l.selId] += static_cast<int>(l.cantidad);
        porLote[{l.selId, l.lotId}] += static_cast<int>(l.cantidad);
    }
    bool falta = false;
    for (const auto& [selId, cantidad] : porSuministro)
        if (cantidad > ObtenerSaldoBotiquinSuministro(db, bqsId, selId)) falta = true;
    for (const auto& [clave, cantidad] : porLote) {
        if (falta) break;
        if (BotiquinLlevaLotes(db, bqsId, clave.first) &&
            cantidad > ObtenerSaldoBotiquinLote(db, bqsId, clave.first, clave.second))
            falta = true;
    }
    if (!falta) return std::nullopt;
    return Rechazo(QStringLiteral("¡Alguno de los suministros ya no tiene saldo suficiente en este botiquín!\n\n"
                                  "No podrá guardar estos movimientos, posiblemente esta utilizando múltiples "
                                  "sistemas abiertos que podrían generar saldos negativos.\n"
                                  "Por favor cancele la ventana y vuelva a intentarlo."),
                   TipoRechazo::Error);
}




void CerrarLotesAgotados(Conexion& db, const std::vector<LineaMovimiento>& lineas) {
    std::map<int, int> lotes;
    for (const LineaMovimiento& l : lineas)
        if (l.cantidad > 0 && l.lotId > 0) lotes.emplace(l.lotId, l.selId);
    const EsquemaFijo esquema(db);
    for (const auto& [lotId, selId] : lotes)
        if (ObtenerSaldoLote(db, selId, lotId) <= 0) InactivarLote(db, lotId);
}


SaldosLinea CargarSaldosLinea(Conexion& db, int selId, int bqsId, bool soloBotiquin) {
    SaldosLinea s;
    if (bqsId <= 0) {
        s.lotes = LotesAlmacen(db, selId, &s.saldo);
        return s;
    }
    s.saldo = ObtenerSaldoBotiquinSuministro(db, bqsId, selId);
    if (!BotiquinLlevaLotes(db, bqsId, selId)) {
        if (!soloBotiquin) s.lotes = LotesAlmacen(db, selId);
        return s;
    }
    s.porLoteBotiquin = true;
    for (const LoteBotiquin& b : LotesBotiquinSuministro(db, bqsId, selId))
        s.lotes.push_back({b.lotId, b.numero, b.vencimiento, b.costo, b.saldo});
    return s;
}


bool BotiquinTieneSuministro(Conexion& db, int bqsId, int selId) {
    return ObtenerSaldoBotiquinSuministro(db, bqsId, selId) > 0;
}


IndicadoresLinea CalcularIndicadoresLinea(Conexion& db, int selId, int finId, int prgId, const QString& costo,
                                          int saldo, bool conNivel) {
    IndicadoresLinea r;
    if (PreferenciaSaldoFuente == 1 && (finId == 1 || finId == 3 || (finId == 2 && prgId > 0)))
        r.codigo = IndicarSaldoFuente(db, selId, finId, finId == 2 ? prgId : 0);
    if (PreferenciaCosto == 1) r.costo = IndicarCostoReferencial(db, selId, costo, QStringLiteral("Valorizado"));
    if (conNivel && PreferenciaDisponibilidad == 1) r.saldo = IndicarNivelAbastecimiento(db, selId, saldo);
    return r;
}


QString TextoCosto(const QString& costo) {
    QString t = costo.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

} // namespace pluva
