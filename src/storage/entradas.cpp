/*
 * Numbers and saves entry vouchers and finds the entry already saved for a distribution delivery.
 * GuardarEntrada hands the shared document saver the table, the header columns, the id generator
 * and a writer that puts down the ledger rows and then the raised costs.
 */
#include "storage/entradas.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/auditoria.h"
#include "domain/ids.h"
#include "domain/restriccion.h"

namespace pluva {

int GenerarIdEntrada(Conexion& db) {
    // Highest EntId plus one: with EntIds 3 and 7 saved, the next is 8.
    return CargarUltimoId(db, QStringLiteral("SELECT a.EntId AS Id FROM TblEntradas AS a ORDER BY 1 DESC LIMIT 1")) + 1;
}

// Strictly above: a stored 1.5 and a read 1.50 do not valorize.
bool ValorizaEntrada(double costoGuardado, double costoUnitario) { return costoUnitario > costoGuardado; }

ResultadoGuardado GuardarEntrada(Conexion& db, const Entrada& e) {
    GuardadoDocumento d;
    d.fecha = e.fecha;
    d.tabla = QStringLiteral("TblEntradas");
    d.columnaId = QStringLiteral("EntId");
    d.id = e.id;
    d.generarId = GenerarIdEntrada;
    d.columnas = {{QStringLiteral("ProId"), e.proId}, {QStringLiteral("RepId"), e.repId}, {QStringLiteral("EntDoc"), e.documento}};
    d.observacion = e.observacion;
    d.escribir = [&e](Conexion& c, int id) {
        // The ledger rows are written before the costs are raised from the same lines.
        EscribirLineasIngreso(c, {'E', id, MovimientoEntrada, e.finId, e.prgId, e.fecha}, e.lineas);
        GuardarCostosIngreso(c, e.lineas);
    };
    d.etapas = {{3, 4}, {9, 10}};
    return GuardarDocumento(db, d);
}

int BuscarEntradaDistribucion(Conexion& db, const QString& documento, int finId, int prgId) {
    const QVariant v = db.Escalar(QStringLiteral("SELECT e.EntId FROM TblEntradas AS e "
                                                 "WHERE e.EntDoc = ? AND EXISTS (SELECT 1 FROM TblMovimiento AS m "
                                                 "  WHERE m.EntId = e.EntId AND m.FinId = ? AND m.PrgId = ?) "
                                                 "ORDER BY e.EntId DESC LIMIT 1"),
                                  {documento, finId, prgId});
    // The newest matching entry wins, and a missing result gives 0.
    return v.isValid() ? static_cast<int>(v.toLongLong()) : 0;
}

} // namespace pluva
