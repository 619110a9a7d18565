#pragma once
// Observations (TblObservaciones) and the audit log (TblModificaciones).
#include <QString>

namespace pluva {

class Conexion;

// Empty text: 0, nothing written. Otherwise the row (highest ObsId + 1, ObsTxt) is appended
// and its ObsId returned.
int RegistrarObservacion(Conexion& db, const QString& texto);
// ObsTxt of the observation; "" when there is no row or the text is "0".
QString ObtenerObservacion(Conexion& db, int obsId);
// Appends an audit row: ModId, ModNom, ModTip ("Modificación", "Eliminación", …), ModNro,
// ModFch = today, UsuId = UsuarioActual.
void RegistrarModificacion(Conexion& db, int modId, const QString& nombre, const QString& tipo,
                           const QString& numero);

} // namespace pluva
