/*
 * Saves and checks the two kinds of internal distribution. Variable-balance distributions hand
 * store lots to a kit through TblBotiquin and kit-ledger rows. Fixed-balance distributions record
 * a supply list with a review date in TblDistribuciones/TblDistribucion. What a variable
 * distribution may give is the store balance less the kits' balances, per supply and per lot.
 * LeerDisponibleDistribucion computes this for the editor, and SaldosDistribuiblesInsuficientes
 * enforces it at save time. EscribirDistribucionBotiquin writes the header and rows on the
 * caller's transaction, so GuardarConsumo in consumo.cpp reuses it. Ids are highest + 1, drawn
 * inside each save's transaction.
 */
#include "dispensing/distribuciones.h"

#include <map>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "domain/auditoria.h"
#include "domain/costos.h"
#include "domain/ids.h"
#include "domain/movimientos.h"
#include "domain/restriccion.h"
#include "domain/saldos.h"
#include "domain/saldos_botiquin.h"
#include "domain/saldos_vivos.h"

namespace pluva {

// ---- variable balance

int GenerarIdBotiquin(Conexion& db) {
    return CargarUltimoId(db, QStringLiteral("SELECT a.BotId AS Id FROM TblBotiquin AS a ORDER BY 1 DESC LIMIT 1")) + 1;
}

// For example, a store balance of 100 with 30 held across kits gives saldo 70. A lot with 60 in
// the store of which kits hold 20 offers 40.
DisponibleDistribucion LeerDisponibleDistribucion(Conexion& db, int selId) {
    const EsquemaFijo esquema(db);
    // bqsId 0 asks CargarSaldosLinea for the store's own balance and lots rather than a kit's.
    const SaldosLinea almacen = CargarSaldosLinea(db, selId, 0);
    DisponibleDistribucion d;
    d.saldo = almacen.saldo - ObtenerSaldoBotiquines(db, selId);
    d.lotes = almacen.lotes;
    // Each lot is reduced separately by what the kits hold of that lot, so the lots' figures need
    // not add up to `saldo`.
    for (LoteLinea& l : d.lotes) l.saldo -= ObtenerSaldoBotiquinesLote(db, selId, l.lotId);
    return d;
}

Veredicto SaldosDistribuiblesInsuficientes(Conexion& db, const std::vector<LineaDistribucionBotiquin>& lineas,
                                           const SaldosLotesLeidos* leidos) {
    std::map<int, int> porSuministro;
    std::map<std::pair<int, int>, int> porLote;
    for (const LineaDistribucionBotiquin& l : lineas) {
        // Lines with zero or negative quantity take no part in either check.
        if (l.cantidad <= 0) continue;
        porSuministro[l.selId] += l.cantidad;
        // Lines are added up per supply and per (supply, lot). For example, two lines of lot 3
        // asking 4 and 5 are tested as 9 against that lot.
        porLote[{l.selId, l.lotId}] += l.cantidad;
    }
    const EsquemaFijo esquema(db);
    bool falta = false;
    // Every supply is tested before any lot. The lot loop below stops at the first shortfall,
    // since one is enough to refuse.
    for (const auto& [selId, cantidad] : porSuministro)
        if (cantidad > ObtenerSaldoSuministro(db, selId) - ObtenerSaldoBotiquines(db, selId)) falta = true;
    for (const auto& [clave, cantidad] : porLote) {
        if (falta) break;
        // Without `leidos` a default iterator is built but never read, because the next line tests
        // `leidos` before comparing it.
        const auto leido = leidos ? leidos->find(clave) : SaldosLotesLeidos::const_iterator();
        // A lot missing from `leidos` is read from the database, so a partial map is also
        // accepted.
        const int saldoLote = leidos && leido != leidos->end() ? leido->second : ObtenerSaldoLote(db, clave.first, clave.second);
        if (cantidad > saldoLote - ObtenerSaldoBotiquinesLote(db, clave.first, clave.second)) falta = true;
    }
    if (!falta) return std::nullopt;
    return Rechazo(QStringLiteral("¡Alguno de los lotes ya no tiene saldo suficiente para distribuir!\n\n"
                                  "Parte de su saldo ya fue entregado a los botiquines; posiblemente esta utilizando "
                                  "múltiples sistemas abiertos que podrían generar saldos negativos.\n"
                                  "Por favor cancele la ventana y vuelva a intentarlo."),
                   TipoRechazo::Error);
}

// This runs no transaction of its own and draws BotId from the current table, so it must be called
// inside the caller's transaction to keep ids and rows consistent.
int EscribirDistribucionBotiquin(Conexion& db, const CabeceraDistribucion& c, int obsId,
                                 const std::vector<LineaDistribucionBotiquin>& lineas) {
    const int botId = GenerarIdBotiquin(db);
    db.Insertar(QStringLiteral("TblBotiquin"), {{QStringLiteral("BotId"), botId},
                                                {QStringLiteral("BqsId"), c.bqsId},
                                                {QStringLiteral("RepId"), c.repId},
                                                {QStringLiteral("ObsId"), obsId}});
    const FilaMovimientoBotiquin f{.mvsId = 11, .finId = c.finId, .prgId = c.prgId, .bqsId = c.bqsId, .botId = botId,
                                   .fecha = c.fecha, .usuId = UsuarioActual};
    // The pointer to member picks the `botiquin` field of each row for the line's quantity.
    InsertarLineasMovimientoBotiquin(db, f, &FilaMovimientoBotiquin::botiquin, lineas);
    return botId;
}

ResultadoGuardado GuardarDistribucionVariable(Conexion& conexion, const DistribucionVariable& d) {
    return GuardarEnTransaccion(conexion, [&d](Conexion& db) {
        ResultadoGuardado r;
        // The checks run in this order (date, store lots, free balance) and each throws before
        // anything is written.
        LanzarSiRechazo(FechaComprobanteRechazada(db, d.cabecera.fecha));
        SaldosLotesLeidos leidos;
        LanzarSiRechazo(VerificarSaldosLotes(db, CantidadesLotes(d.lineas), &leidos));
        LanzarSiRechazo(SaldosDistribuiblesInsuficientes(db, d.lineas, &leidos));
        r.obsId = RegistrarObservacion(db, d.observacion);
        r.id = EscribirDistribucionBotiquin(db, d.cabecera, r.obsId, d.lineas);
        // The stage moves 4 → 5 and 9 → 10; the result is returned in r.etapa for the caller.
        r.etapa = AvanzarRestriccion(db, {{4, 5}, {9, 10}});
        GuardarUltimoRegistro(db);
        r.guardado = true;
        return r;
    });
}

// ---- fixed balance

int GenerarIdDistribucionFija(Conexion& db) {
    return CargarUltimoId(db, QStringLiteral("SELECT a.DisId AS Id FROM TblDistribuciones AS a ORDER BY 1 DESC LIMIT 1")) + 1;
}

SuministroDistribucionFija LeerSuministroDistribucionFija(Conexion& db, int selId) {
    SuministroDistribucionFija s;
    s.costo = ObtenerCostoSuministro(db, selId);
    s.costoPromedio = CalcularCostoPromedioLotes(db, selId);
    s.saldo = ObtenerSaldoSuministro(db, selId);
    return s;
}

ResultadoGuardado GuardarDistribucionFija(Conexion& conexion, const DistribucionFija& d) {
    return GuardarEnTransaccion(conexion, [&d](Conexion& db) {
        ResultadoGuardado r;
        LanzarSiRechazo(FechaComprobanteRechazada(db, d.fecha));
        // The review date must be strictly later: the same day as the distribution is refused.
        if (d.revision <= d.fecha)
            throw Rechazo(QStringLiteral("La fecha de revisión no puede ser menor o igual a la fecha de distribución."));
        const int disId = GenerarIdDistribucionFija(db);
        // A blank or whitespace-only observation is stored as "0"; otherwise the text is stored as
        // typed, untrimmed.
        const QString observacion = d.observacion.trimmed().isEmpty() ? QStringLiteral("0") : d.observacion;
        db.Insertar(QStringLiteral("TblDistribuciones"), {{QStringLiteral("DisId"), disId},
                                                          {QStringLiteral("FinId"), d.finId},
                                                          {QStringLiteral("PrgId"), d.finId == 2 ? d.prgId : 0},
                                                          {QStringLiteral("BqsId"), d.bqsId},
                                                          {QStringLiteral("RepId"), d.repId},
                                                          {QStringLiteral("DisRev"), d.revision},
                                                          {QStringLiteral("DisFch"), d.fecha},
                                                          {QStringLiteral("DisObs"), observacion}});
        // Fixed lines move no stock and are not checked against any balance. Each line's cost is
        // stored through TextoCosto.
        for (const LineaDistribucionFija& l : d.lineas)
            db.Insertar(QStringLiteral("TblDistribucion"), {{QStringLiteral("DisId"), disId},
                                                            {QStringLiteral("SelId"), l.selId},
                                                            {QStringLiteral("DisCan"), l.cantidad},
                                                            {QStringLiteral("DisCos"), TextoCosto(l.costo)}});
        GuardarUltimoRegistro(db);
        r.guardado = true;
        r.id = disId;
        return r;
    });
}

void GuardarFechaRevision(Conexion& db, int disId, const QDate& revision) {
    Transaccion t(db);
    db.Ejecutar(QStringLiteral("UPDATE TblDistribuciones SET DisRev = ? WHERE DisId = ?"), {revision, disId});
    // A count of zero changed rows throws before Confirmar, so the transaction is never confirmed.
    if (db.Cambios() == 0)
        throw ErrorBaseDatos(QStringLiteral("La distribución Nº ") + QString::number(disId) + QStringLiteral(" no existe."));
    t.Confirmar();
}

} // namespace pluva
