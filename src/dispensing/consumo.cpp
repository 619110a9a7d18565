/*
 * Records and reads internal consumptions: supplies taken out of one kit, with the stock drawn
 * either from that kit or, under direct consumption, from the store through an automatic
 * distribution into the kit. LeerSaldosConsumo feeds the line editor. GuardarConsumo re-checks
 * everything inside one transaction and then writes the rows in a fixed order. That order is the
 * observation, the header, the store-ledger rows, the closing of emptied lots, the optional
 * distribution and the kit-ledger rows. TotalConsumo gives the header's stored total.
 */
#include "dispensing/consumo.h"

#include <cmath>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "dispensing/distribuciones.h"
#include "domain/auditoria.h"
#include "domain/existencias.h"
#include "domain/ids.h"
#include "domain/movimientos.h"

namespace pluva {

// The highest SalId is taken over every row of TblSalidas, not only internal consumptions, so
// consumptions share one numbering with all outflow documents.
int GenerarIdSalidaConsumo(Conexion& db) {
    return CargarUltimoId(db, QStringLiteral("SELECT a.SalId AS Id FROM TblSalidas AS a ORDER BY 1 DESC LIMIT 1")) + 1;
}

// Only rows with SalRre 5 count, so the same number typed on another kind of outflow does not
// block a consumption.
bool DocumentoConsumoUsado(Conexion& db, const QString& documento) {
    return ExisteRegistro(db, QStringLiteral("TblSalidas As a"), {{QStringLiteral("a.SalDoc"), documento}},
                          {{QStringLiteral("a.SalRre"), 5}});
}

QString MensajeDocumentoConsumo(const QString& documento) {
    return QStringLiteral("El Nº Doc. (") + documento + QStringLiteral(") ya fue registrado.");
}

bool BotiquinTieneSaldos(Conexion& db, int bqsId) { return TieneSaldoPositivoBotiquin(db, bqsId); }

// Under direct consumption `disponible` keeps its default true, and the figures are the store's
// balance less what all kits hold.
SaldosConsumo LeerSaldosConsumo(Conexion& db, int selId, int bqsId, bool directo) {
    SaldosConsumo s;
    if (directo) {
        const DisponibleDistribucion d = LeerDisponibleDistribucion(db, selId);
        s.saldo = d.saldo;
        s.lotes = d.lotes;
        return s;
    }
    // A kit without the supply returns at once with saldo 0 and no lots, and CargarSaldosLinea is
    // never called for it.
    if (!BotiquinTieneSuministro(db, bqsId, selId)) {
        s.disponible = false;
        return s;
    }
    const SaldosLinea k = CargarSaldosLinea(db, selId, bqsId);
    s.saldo = k.saldo;
    s.lotes = k.lotes;
    return s;
}

QString TotalConsumo(const std::vector<LineaConsumo>& lineas) {
    double total = 0;
    // Each line is rounded to cents before it is added, so the total equals the sum of the printed
    // line totals. For example, 3 × 0.333 = 0.999 gives round(99.9) / 100 = 1.00.
    for (const LineaConsumo& l : lineas) total += std::round(l.cantidad * Val(TextoCosto(l.costo)) * 100.0) / 100.0;
    return FormatoDecimal(total);
}

ResultadoConsumo GuardarConsumo(Conexion& conexion, const Consumo& c) {
    ResultadoConsumo resultado;
    // Any Rechazo thrown inside the lambda ends the save with nothing written.
    resultado.guardado = GuardarEnTransaccion(conexion, [&](Conexion& db) {
        ResultadoGuardado r;
        LanzarSiRechazo(FechaComprobanteRechazada(db, c.fecha));
        // The document check runs inside the transaction, so a number taken by another session
        // since the editor opened is still caught.
        if (DocumentoConsumoUsado(db, c.documento)) throw Rechazo(MensajeDocumentoConsumo(c.documento));
        const std::vector<CantidadLote> lotes = CantidadesLotes(c.lineas);
        SaldosLotesLeidos leidos;
        // `leidos` keeps the store lot balances just read, so the direct-consumption check below
        // reuses them instead of querying each lot again.
        LanzarSiRechazo(VerificarSaldosLotes(db, lotes, &leidos));
        // A real consumption is limited by the chosen kit's own balance. A direct one is limited
        // by the store balance less what every kit already holds, because it first distributes
        // into the kit.
        LanzarSiRechazo(c.directo ? SaldosDistribuiblesInsuficientes(db, c.lineas, &leidos)
                                  : SaldosBotiquinInsuficientes(db, c.bqsId, lotes));

        // The id is drawn only after every check has passed and inside the same transaction as the
        // insert that uses it.
        const int salId = GenerarIdSalidaConsumo(db);
        const int obsId = RegistrarObservacion(db, c.observacion);
        // SalNro repeats SalId. The date fills SalFch, SalAte and SalAlt alike, and SalTot is the
        // rounded text total from TotalConsumo.
        db.Insertar(QStringLiteral("TblSalidas"),
                    {{QStringLiteral("SalId"), salId},       {QStringLiteral("SalRre"), 5},
                     {QStringLiteral("SalNro"), salId},      {QStringLiteral("SalTip"), 3},
                     {QStringLiteral("FinId"), c.finId},     {QStringLiteral("PrgId"), c.prgId},
                     {QStringLiteral("BqsId"), c.bqsId},     {QStringLiteral("PacId"), 0},
                     {QStringLiteral("DsrId"), 0},           {QStringLiteral("PsrId"), 0},
                     {QStringLiteral("RepId"), c.repId},     {QStringLiteral("SalAno"), 0},
                     {QStringLiteral("SalMes"), 0},          {QStringLiteral("SalDia"), 0},
                     {QStringLiteral("SalTot"), TotalConsumo(c.lineas)},
                     {QStringLiteral("SalCos"), QStringLiteral("0")},
                     {QStringLiteral("SalDoc"), c.documento}, {QStringLiteral("ObsId"), obsId},
                     {QStringLiteral("SalFch"), c.fecha},    {QStringLiteral("SalAte"), c.fecha},
                     {QStringLiteral("SalAlt"), c.fecha}});

        const FilaMovimiento f{.mvsId = 32, .finId = c.finId, .prgId = c.prgId, .salId = salId, .fecha = c.fecha,
                               .usuId = UsuarioActual};
        // One store-ledger row is written per line, with the quantity in the `salida` field and
        // every row tied to salId.
        InsertarLineasMovimiento(db, f, &FilaMovimiento::salida, c.lineas);
        // A lot the document leaves without store stock closes (a lot that still holds
        // stock, in the store or in another kit, stays open).
        CerrarLotesAgotados(db, c.lineas);

        // The distribution is written before the kit-ledger consumption rows, so under direct
        // consumption the kit's balance first rises by the lines and then falls back to where it
        // started.
        if (c.directo) {
            const int obsAutomatica = RegistrarObservacion(db, ObservacionDistribucionAutomatica);
            resultado.botId = EscribirDistribucionBotiquin(db, {c.finId, c.prgId, c.bqsId, c.repId, c.fecha}, obsAutomatica,
                                                           c.lineas);
        }
        // FilaBotiquinComo reuses f, so each kit-ledger row carries the same fund, programme,
        // SalId, date and user as the store rows.
        InsertarLineasMovimientoBotiquin(db, FilaBotiquinComo(f, c.bqsId), &FilaMovimientoBotiquin::salida, c.lineas);
        GuardarUltimoRegistro(db);
        r.guardado = true;
        r.id = salId;
        r.obsId = obsId;
        return r;
    });
    // botId is assigned inside the lambda before later steps that can still fail, so it is reset
    // to 0 when the transaction did not commit.
    if (!resultado.guardado.guardado) resultado.botId = 0;
    return resultado;
}

} // namespace pluva
