#include "storage/entradas.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/auditoria.h"
#include "domain/ids.h"
#include "domain/restriccion.h"

namespace pluva {

int GenerarIdEntrada(Conexion& db) {
    CargarUltimoId(db, QStringLiteral("SELECT a.EntId AS Id FROM TblEntradas AS a ORDER BY 1 DESC LIMIT 1"));
    return UltimoId + 1;
}

bool ValorizaEntrada(double costoGuardado, double costoUnitario) { return costoUnitario > costoGuardado; }

ResultadoGuardado GuardarEntrada(Conexion& conexion, const Entrada& e) {
    return GuardarEnTransaccion(conexion, [&e](Conexion& db) {
        ResultadoGuardado r;
        if (FechaComprobanteRechazada(db, e.fecha)) return r;
        const int id = e.id > 0 ? e.id : GenerarIdEntrada(db);
        if (IdComprobanteOcupado(db, QStringLiteral("TblEntradas As a"), QStringLiteral("a.EntId"), id)) return r;

        RegistrarObservacion(db, e.observacion);
        db.Insertar(QStringLiteral("TblEntradas"), {{QStringLiteral("EntId"), id},
                                                    {QStringLiteral("ProId"), e.proId},
                                                    {QStringLiteral("RepId"), e.repId},
                                                    {QStringLiteral("EntDoc"), e.documento},
                                                    {QStringLiteral("ObsId"), IdObservacion}});
        EscribirLineasIngreso(db, {'E', id, MovimientoEntrada, e.finId, e.prgId, e.fecha}, e.lineas);
        GuardarCostosIngreso(db, e.lineas);
        r.etapa = AvanzarRestriccion(db, {{3, 4}, {9, 10}});
        GuardarUltimoRegistro(db);
        r.guardado = true;
        r.id = id;
        r.obsId = IdObservacion;
        return r;
    });
}

int BuscarEntradaDistribucion(Conexion& db, const QString& documento, int finId, int prgId) {
    const QVariant v = db.Escalar(QStringLiteral("SELECT e.EntId FROM TblEntradas AS e "
                                                 "WHERE e.EntDoc = ? AND EXISTS (SELECT 1 FROM TblMovimiento AS m "
                                                 "  WHERE m.EntId = e.EntId AND m.FinId = ? AND m.PrgId = ?) "
                                                 "ORDER BY e.EntId DESC LIMIT 1"),
                                  {documento, finId, prgId});
    return v.isValid() ? static_cast<int>(v.toLongLong()) : 0;
}

} // namespace pluva
