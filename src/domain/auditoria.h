#pragma once
// Observations (TblObservaciones) and the audit log (TblModificaciones).
#include <QString>

namespace pluva {

class Conexion;

// Empty text: IdObservacion = 0, nothing written. Otherwise IdObservacion = highest ObsId
// + 1 and the row (ObsId, ObsTxt) is appended.
void RegistrarObservacion(Conexion& db, const QString& texto);
// ObsTxt of the observation; "" when there is no row or the text is "0".
QString ObtenerObservacion(Conexion& db, int obsId);
// Appends an audit row: ModId, ModNom, ModTip ("Modificación", "Eliminación", …), ModNro,
// ModFch = today, UsuId = UsuarioActual.
void RegistrarModificacion(Conexion& db, int modId, const QString& nombre, const QString& tipo,
                           const QString& numero);

} // namespace pluva
