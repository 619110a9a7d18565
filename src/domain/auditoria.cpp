/*
 * Writes and reads observation texts and appends audit rows; RegistrarObservacion hands out the
 * ObsId values that callers store, and ObtenerObservacion reads them back.
 */
#include "domain/auditoria.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/ids.h"
#include "platform/reloj.h"

namespace pluva {

int RegistrarObservacion(Conexion& db, const QString& texto) {
    if (texto.isEmpty()) return 0;
    // ORDER BY 1 DESC LIMIT 1 yields the highest ObsId; an empty table gives no value, which reads
    // as 0, so the first observation gets ObsId 1, and after ObsId 41 the next is 42.
    const int id = static_cast<int>(
        db.Escalar(QStringLiteral("SELECT a.ObsId AS Id FROM TblObservaciones AS a ORDER BY 1 DESC LIMIT 1")).toLongLong());
    db.Insertar(QStringLiteral("TblObservaciones"), {{QStringLiteral("ObsId"), id + 1}, {QStringLiteral("ObsTxt"), texto}});
    return id + 1;
}

QString ObtenerObservacion(Conexion& db, int obsId) {
    const QVariant v = db.Escalar(QStringLiteral("SELECT a.ObsTxt AS Obs FROM TblObservaciones AS a WHERE a.ObsId = ?"), {obsId});
    const QString texto = v.toString();
    // The text "0" counts as no observation, so it comes back empty like a missing row.
    return texto == QStringLiteral("0") ? QString() : texto;
}

void RegistrarModificacion(Conexion& db, int modId, const QString& nombre, const QString& tipo, const QString& numero) {
    db.Insertar(QStringLiteral("TblModificaciones"), {{QStringLiteral("ModId"), modId},
                                                      {QStringLiteral("ModNom"), nombre},
                                                      {QStringLiteral("ModTip"), tipo},
                                                      {QStringLiteral("ModNro"), numero},
                                                      {QStringLiteral("ModFch"), Hoy()},
                                                      {QStringLiteral("UsuId"), UsuarioActual}});
}

} // namespace pluva
