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
        return SaldosLotesInsuficientes(c, pedidos) || (n.bqsId > 0 && SaldosBotiquinInsuficientes(c, n.bqsId, pedidos));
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

bool RestablecerSinReceptor(Conexion& db) {
    return RestablecerFilaNinguna(db, QStringLiteral("TblReceptores"), QStringLiteral("Rec"), QStringLiteral("Sin Receptor"));
}

} // namespace pluva
