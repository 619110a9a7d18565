#pragma once
// Installation settings that are not facility data: kept in "pluva.ini" in the program
// folder (section [PLUVA]). Each has a default, so a missing file changes nothing.
#include <QString>

namespace pluva {

QString LeerAjuste(const QString& clave, const QString& porDefecto);
void GuardarAjuste(const QString& clave, const QString& valor);

// The settings the program uses, with their defaults.
QString UsuarioInstalacion();        // "CuentaInstalacion/Usuario", default "PLUVA"
QString ClaveInstalacion();          // "CuentaInstalacion/Clave", default "GRUTO"
QString UsuarioReportes();           // "ModoReportes/Usuario", default "KWENT"
QString ClaveReportes();             // "ModoReportes/Clave", default "KWENT"
QString ClaveProteccionLibros();     // "Reportes/ClaveProteccion", default as the templates had it

} // namespace pluva
