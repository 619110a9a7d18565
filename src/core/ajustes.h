#pragma once
// Installation settings that are not facility data: kept by the administrator in "pluva.ini"
// in the program folder (section [PLUVA], in QSettings' INI format: "CuentaInstalacion/Clave" is
// the line "CuentaInstalacion\Clave=..." under "[PLUVA]"). The program only reads the file, never
// writes it. Each setting has a default, so a missing file changes nothing.
#include <QString>

namespace pluva {

// The setting `clave` ("CuentaInstalacion/Clave"), as QSettings reads it; `porDefecto` when the
// file does not give it. The file is read without ever waiting: what lies at its name and is no
// plain file (a FIFO, a folder, a socket, a device) reads as no file.
QString LeerAjuste(const QString& clave, const QString& porDefecto);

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
// Whether `clave` opens the installation account, as the login and every later request of
// its password check it: while no user is registered (`hayUsuarios` false) with its
// password (pluva.ini's, or the default); once users exist only with a password of its own
// (ClaveInstalacionPropia), never the default.
enum class IngresoInstalacion { Abierta, Cerrada, ClaveIncorrecta };
IngresoInstalacion ComprobarClaveInstalacion(const QString& clave, bool hayUsuarios);
// Why the installation account is refused once users exist, and how it is enabled.
QString MensajeCuentaInstalacionCerrada();
// A password setting may hold the password itself or its hash: true when `escrita` is it.
bool CoincideClaveAjuste(const QString& escrita, const QString& guardada);
QString UsuarioReportes();           // "ModoReportes/Usuario", default "KWENT"
QString ClaveReportes();             // "ModoReportes/Clave", default "KWENT"
QString ClaveProteccionLibros();     // "Reportes/ClaveProteccion", default as the templates had it

} // namespace pluva
