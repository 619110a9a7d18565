#include "storage/negativos.h"

#include <map>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/mensajes.h"
#include "domain/auditoria.h"
#include "domain/ids.h"
#include "domain/lotes.h"
#include "domain/movimientos.h"
#include "domain/restriccion.h"
#include "domain/saldos.h"
#include "domain/saldos_botiquin.h"

namespace pluva {

namespace {

const char* const kSumaMov = "COALESCE(SUM(a.MovEnt),0) + COALESCE(SUM(a.MovPos),0) - COALESCE(SUM(a.MovSal),0) "
                             "- COALESCE(SUM(a.MovNeg),0)";

// The kit's holdings against the lines: the lines of one supply added up against the
// kit's balance of it, and, where the kit's rows name lots, the lines of one lot against
// the kit's balance in that lot. The critical box and true when refused.
bool SaldosBotiquinInsuficientes(Conexion& db, int bqsId, const std::vector<LineaNegativo>& lineas) {
    std::map<int, int> porSuministro;
    std::map<std::pair<int, int>, int> porLote;
    for (const LineaNegativo& l : lineas) {
        if (l.cantidad <= 0) continue;
        porSuministro[l.selId] += l.cantidad;
        porLote[{l.selId, l.lotId}] += l.cantidad;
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
    if (!falta) return false;
    MostrarMensajeError(QStringLiteral("¡Alguno de los suministros ya no tiene saldo suficiente en este botiquín!\n\n"
                                       "No podrá guardar estos movimientos, posiblemente esta utilizando múltiples "
                                       "sistemas abiertos que podrían generar saldos negativos.\n"
                                       "Por favor cancele la ventana y vuelva a intentarlo."));
    return true;
}

std::vector<LoteLinea> LotesAlmacen(Conexion& db, int selId) {
    std::vector<LoteLinea> lotes;
    Consulta q = db.Consultar(QStringLiteral("SELECT l.LotId, l.LotNro, l.LotVto, l.LotCos, s.Sdo "
                                             "FROM (SELECT a.LotId AS LotId, %1 AS Sdo FROM TblMovimiento AS a "
                                             "      WHERE a.SelId = ? GROUP BY a.LotId) AS s "
                                             "JOIN TblLotes AS l ON l.LotId = s.LotId "
                                             "WHERE l.LotAct = 1 "
                                             "ORDER BY l.LotVto ASC, CAST(l.LotCos AS TEXT) DESC, l.LotId ASC")
                                  .arg(QLatin1String(kSumaMov)),
                              {selId});
    while (q.Siguiente()) {
        LoteLinea l;
        l.lotId = static_cast<int>(q.Entero(0));
        l.numero = q.Texto(1);
        l.vencimiento = IsoAFecha(q.Texto(2));
        l.costo = q.Texto(3);
        l.saldo = static_cast<int>(q.Entero(4));
        lotes.push_back(l);
    }
    return lotes;
}

} // namespace

int GenerarIdNegativo(Conexion& db) {
    CargarUltimoId(db, QStringLiteral("SELECT a.NegId AS Id FROM TblNegativos AS a ORDER BY 1 DESC LIMIT 1"));
    return UltimoId + 1;
}

ResultadoGuardado GuardarNegativo(Conexion& db, const Negativo& n) {
    GuardadoDocumento d;
    d.fecha = n.fecha;
    d.tabla = QStringLiteral("TblNegativos");
    d.columnaId = QStringLiteral("NegId");
    d.id = n.id;
    d.generarId = GenerarIdNegativo;
    d.columnas = {{QStringLiteral("NegTip"), n.bqsId > 0 ? 2 : 1}, {QStringLiteral("RecId"), n.recId},
                  {QStringLiteral("RepId"), n.repId}};
    d.observacion = n.observacion;
    d.revisar = [&n](Conexion& c) {
        std::vector<CantidadLoteComprobante> pedidos;
        for (const LineaNegativo& l : n.lineas) pedidos.push_back({l.selId, l.lotId, static_cast<double>(l.cantidad)});
        return SaldosLotesInsuficientes(c, pedidos) || (n.bqsId > 0 && SaldosBotiquinInsuficientes(c, n.bqsId, n.lineas));
    };
    d.escribir = [&n](Conexion& c, int id) {
        int movId = ObtenerUltimoIdMovimiento(c);
        for (const LineaNegativo& l : n.lineas) {
            FilaMovimiento f;
            f.movId = ++movId;
            f.mvsId = n.mvsId;
            f.selId = l.selId;
            f.finId = n.finId;
            f.prgId = n.prgId;
            f.negId = id;
            f.negativo = l.cantidad;
            f.saldo = ObtenerSaldoSuministro(c, l.selId) - l.cantidad;
            f.costo = TextoCosto(l.costo);
            f.valor = NumeroATexto(f.saldo * Val(f.costo));
            f.lotId = l.lotId;
            f.fecha = n.fecha;
            f.usuId = UsuarioActual;
            InsertarFilaMovimiento(c, f);
        }
        if (n.bqsId > 0) {
            int mvbId = ObtenerUltimoIdMovimientoBotiquin(c);
            for (const LineaNegativo& l : n.lineas) {
                FilaMovimientoBotiquin f;
                f.mvbId = ++mvbId;
                f.mvsId = n.mvsId;
                f.selId = l.selId;
                f.finId = n.finId;
                f.prgId = n.prgId;
                f.bqsId = n.bqsId;
                f.negId = id;
                f.negativo = l.cantidad;
                f.saldo = ObtenerSaldoBotiquines(c, l.selId) - l.cantidad;
                f.costo = TextoCosto(l.costo);
                f.valor = NumeroATexto(f.saldo * Val(f.costo));
                f.lotId = l.lotId;
                f.fecha = n.fecha;
                f.usuId = UsuarioActual;
                InsertarFilaMovimientoBotiquin(c, f);
            }
        }
        // A lot that the voucher leaves without stock closes (its balance is read after the
        // rows, so a lot that gained stock meanwhile stays open).
        std::map<int, int> lotes;
        for (const LineaNegativo& l : n.lineas) lotes.emplace(l.lotId, l.selId);
        for (const auto& [lotId, selId] : lotes)
            if (ObtenerSaldoLote(c, selId, lotId) == 0) InactivarLote(c, lotId);
    };
    d.etapas = {{4, 5}, {9, 10}};
    return GuardarDocumento(db, d);
}

SaldosLinea CargarSaldosLinea(Conexion& db, int selId, int bqsId) {
    SaldosLinea s;
    if (bqsId <= 0) {
        s.saldo = ObtenerSaldoSuministro(db, selId);
        s.lotes = LotesAlmacen(db, selId);
        return s;
    }
    s.saldo = ObtenerSaldoBotiquinSuministro(db, bqsId, selId);
    if (!BotiquinLlevaLotes(db, bqsId, selId)) {
        s.lotes = LotesAlmacen(db, selId);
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

bool RestablecerSinReceptor(Conexion& db) {
    return RestablecerFilaNinguna(db, QStringLiteral("TblReceptores"), QStringLiteral("Rec"), QStringLiteral("Sin Receptor"));
}

} // namespace pluva
