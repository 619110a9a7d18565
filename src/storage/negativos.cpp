/*
 * Saves a negative adjustment by describing it to GuardarDocumento. That description holds the
 * table, the header columns, a check callback, a write callback and the stages to advance. The
 * check runs before anything is written; the write gets the document id that is finally used. Also
 * draws the next voucher number and restores receiver row 0.
 */
#include "storage/negativos.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/auditoria.h"
#include "domain/ids.h"
#include "domain/movimientos.h"
#include "domain/restriccion.h"

namespace pluva {

int GenerarIdNegativo(Conexion& db) {
    return CargarUltimoId(db, QStringLiteral("SELECT a.NegId AS Id FROM TblNegativos AS a ORDER BY 1 DESC LIMIT 1")) + 1;
}

ResultadoGuardado GuardarNegativo(Conexion& db, const Negativo& n) {
    GuardadoDocumento d;
    d.fecha = n.fecha;
    d.tabla = QStringLiteral("TblNegativos");
    d.columnaId = QStringLiteral("NegId");
    d.id = n.id;
    d.generarId = GenerarIdNegativo;
    // NegTip is 2 when a kit is chosen and 1 for the store.
    d.columnas = {{QStringLiteral("NegTip"), n.bqsId > 0 ? 2 : 1}, {QStringLiteral("RecId"), n.recId},
                  {QStringLiteral("RepId"), n.repId}};
    d.observacion = n.observacion;
    // The store lot balances are checked first. The kit's own balances are checked only in kit
    // mode, and only when the store check passed. A non-empty verdict refuses the save.
    d.revisar = [&n](Conexion& c) {
        const std::vector<CantidadLote> pedidos = CantidadesLotes(n.lineas);
        if (Veredicto v = VerificarSaldosLotes(c, pedidos)) return v;
        return n.bqsId > 0 ? SaldosBotiquinInsuficientes(c, n.bqsId, pedidos) : Veredicto();
    };
    d.escribir = [&n](Conexion& c, int id) {
        // One template row carries the header fields. Each line's quantity is written into the
        // negative member through the pointer-to-member.
        const FilaMovimiento f{.mvsId = n.mvsId, .finId = n.finId, .prgId = n.prgId, .negId = id, .fecha = n.fecha,
                               .usuId = UsuarioActual};
        InsertarLineasMovimiento(c, f, &FilaMovimiento::negativo, n.lineas);
        if (n.bqsId > 0)
            InsertarLineasMovimientoBotiquin(c, FilaBotiquinComo(f, n.bqsId), &FilaMovimientoBotiquin::negativo, n.lineas);
        // Lots are closed after both ledgers are written.
        CerrarLotesAgotados(c, n.lineas);
    };
    // Both stage pairs are passed; which one applies is left to GuardarDocumento.
    d.etapas = {{4, 5}, {9, 10}};
    return GuardarDocumento(db, d);
}

bool RestablecerSinReceptor(Conexion& db) {
    return RestablecerFilaNinguna(db, QStringLiteral("TblReceptores"), QStringLiteral("Rec"), QStringLiteral("Sin Receptor"));
}

} // namespace pluva
