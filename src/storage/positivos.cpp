#include "storage/positivos.h"

#include <algorithm>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/auditoria.h"
#include "domain/ids.h"
#include "domain/restriccion.h"

namespace pluva {

int GenerarIdPositivo(Conexion& db) {
    CargarUltimoId(db, QStringLiteral("SELECT a.PosId AS Id FROM TblPositivos AS a ORDER BY 1 DESC LIMIT 1"));
    return std::max(UltimoId + 1, 2);
}

bool ValorizaPositivo(double costoGuardado, double costoUnitario) {
    return costoGuardado == 0 && costoUnitario > costoGuardado;
}

ResultadoGuardado GuardarPositivo(Conexion& conexion, const Positivo& p) {
    return GuardarEnTransaccion(conexion, [&p](Conexion& db) {
        ResultadoGuardado r;
        if (FechaComprobanteRechazada(db, p.fecha)) return r;
        const int id = p.id >= 2 ? p.id : GenerarIdPositivo(db);
        if (IdComprobanteOcupado(db, QStringLiteral("TblPositivos As a"), QStringLiteral("a.PosId"), id)) return r;

        RegistrarObservacion(db, p.observacion);
        db.Insertar(QStringLiteral("TblPositivos"), {{QStringLiteral("PosId"), id},
                                                     {QStringLiteral("ProId"), p.proId},
                                                     {QStringLiteral("RepId"), p.repId},
                                                     {QStringLiteral("PosDoc"), p.documento},
                                                     {QStringLiteral("ObsId"), IdObservacion}});
        EscribirLineasIngreso(db, {'P', id, p.mvsId, p.finId, p.prgId, p.fecha}, p.lineas);
        GuardarCostosIngreso(db, p.lineas);
        r.etapa = AvanzarRestriccion(db, {{3, 4}, {9, 10}});
        GuardarUltimoRegistro(db);
        r.guardado = true;
        r.id = id;
        r.obsId = IdObservacion;
        return r;
    });
}

bool RestablecerSinProveedor(Conexion& db) {
    if (ExisteRegistro(db, QStringLiteral("TblProveedores As a"), {{QStringLiteral("a.ProNom"), QStringLiteral("Sin Proveedor")}},
                       {{QStringLiteral("a.ProId"), 0}}))
        return false;
    Transaccion t(db);
    const QString cero = QStringLiteral("0");
    db.Ejecutar(QStringLiteral("UPDATE TblProveedores SET ProNom = 'Sin Proveedor', ProDir = ?1, ProTel = ?1, ProFax = ?1, "
                               "ProCor = ?1, ProSts = 1, ProAct = 1 WHERE ProId = 0"),
                {cero});
    if (db.Cambios() == 0)
        db.Insertar(QStringLiteral("TblProveedores"), {{QStringLiteral("ProId"), 0},
                                                       {QStringLiteral("ProNom"), QStringLiteral("Sin Proveedor")},
                                                       {QStringLiteral("ProDir"), cero},
                                                       {QStringLiteral("ProTel"), cero},
                                                       {QStringLiteral("ProFax"), cero},
                                                       {QStringLiteral("ProCor"), cero},
                                                       {QStringLiteral("ProSts"), 1},
                                                       {QStringLiteral("ProAct"), 1},
                                                       {QStringLiteral("ProTip"), 0}});
    GuardarUltimoRegistro(db);
    t.Confirmar();
    return true;
}

} // namespace pluva
