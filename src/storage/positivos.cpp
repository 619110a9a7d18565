/*
 * Saves positive adjustments through GuardarDocumento, and draws their numbers so that PosId 1 is
 * never handed out. The write callback enters the lines into the ledger, tagged 'P' with the final
 * id, and then stores the costs the lines bring. Also restores provider row 0.
 */
#include "storage/positivos.h"

#include <algorithm>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/auditoria.h"
#include "domain/ids.h"
#include "domain/restriccion.h"

namespace pluva {

int GenerarIdPositivo(Conexion& db) {
    // The lower bound of 2 keeps the reserved document 1 out of the draw: an empty table gives 0 +
    // 1, which is raised to 2.
    return std::max(CargarUltimoId(db, QStringLiteral("SELECT a.PosId AS Id FROM TblPositivos AS a ORDER BY 1 DESC LIMIT 1")) + 1, 2);
}

// Stored 0 and unit cost 3.5 gives true; stored 2 gives false whatever the unit cost; stored 0 and
// unit cost 0 gives false.
bool ValorizaPositivo(double costoGuardado, double costoUnitario) {
    return costoGuardado == 0 && costoUnitario > costoGuardado;
}

ResultadoGuardado GuardarPositivo(Conexion& db, const Positivo& p) {
    GuardadoDocumento d;
    d.fecha = p.fecha;
    d.tabla = QStringLiteral("TblPositivos");
    d.columnaId = QStringLiteral("PosId");
    // A reserved id below 2 is dropped, so GuardarDocumento draws a new number instead of writing
    // over document 1.
    d.id = p.id >= 2 ? p.id : 0;
    d.generarId = GenerarIdPositivo;
    d.columnas = {{QStringLiteral("ProId"), p.proId}, {QStringLiteral("RepId"), p.repId}, {QStringLiteral("PosDoc"), p.documento}};
    d.observacion = p.observacion;
    d.escribir = [&p](Conexion& c, int id) {
        // The tag 'P' marks these as positive-adjustment rows for the shared entry writer.
        EscribirLineasIngreso(c, {'P', id, p.mvsId, p.finId, p.prgId, p.fecha}, p.lineas);
        // Costs are stored after the ledger rows are written.
        GuardarCostosIngreso(c, p.lineas);
    };
    d.etapas = {{3, 4}, {9, 10}};
    return GuardarDocumento(db, d);
}

bool RestablecerSinProveedor(Conexion& db) {
    return RestablecerFilaNinguna(db, QStringLiteral("TblProveedores"), QStringLiteral("Pro"), QStringLiteral("Sin Proveedor"),
                                  {{QStringLiteral("ProTip"), 0}});
}

} // namespace pluva
