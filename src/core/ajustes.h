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
// True when pluva.ini gives the installation account a password of its own (not the
// default; in clear, one the login box can take: up to ten capitals, Ñ and digits; or as a
// hash): once users exist only such a password opens it.
bool ClaveInstalacionPropia();
// The installation account's default password (public: it works only while no user is
// registered and no password of its own is set).
QString ClaveInstalacionPredeterminada();
QString UsuarioReportes();           // "ModoReportes/Usuario", default "KWENT"
QString ClaveReportes();             // "ModoReportes/Clave", default "KWENT"
QString ClaveProteccionLibros();     // "Reportes/ClaveProteccion", default as the templates had it

} // namespace pluva
