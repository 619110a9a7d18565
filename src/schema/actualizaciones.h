#pragma once
// Upgrades of a facility database of schema version 15, 16, 17 or 18 to version 19.
//
// Each runs on a connection the caller has opened (and keeps open), in one transaction:
// either the whole upgrade lands, ending with AdmVer = 19 and AdmVSi = the program
// version, or the database is left exactly as it was and the error is thrown
// (ErrorBaseDatos). None compacts; the caller compacts afterwards. On success the login
// context's VersionBaseDatos and VersionSistema take the new values.
//
// `progreso`, when given, is called with (step, total) as the work advances, so the caller
// can move the "Actualizando..." progress window.
#include <functional>

namespace pluva {

class Conexion;

using ProgresoActualizacion = std::function<void(int paso, int total)>;

void ActualizarDesdeVersion15(Conexion& conexion, const ProgresoActualizacion& progreso = {});
void ActualizarDesdeVersion16(Conexion& conexion, const ProgresoActualizacion& progreso = {});
// `anioGestion`: the year of the database's newest period; above 2013 the service
// catalogue TblPrestaciones is rebuilt in the version-19 layout.
void ActualizarDesdeVersion17(Conexion& conexion, int anioGestion, const ProgresoActualizacion& progreso = {});
void ActualizarDesdeVersion18(Conexion& conexion, const ProgresoActualizacion& progreso = {});

// Runs the upgrade that matches `version` (15 to 18); false for any other version
// (nothing is done). `anioGestion` is used by the version-17 upgrade only.
bool ActualizarBaseDatos(Conexion& conexion, int version, int anioGestion,
                         const ProgresoActualizacion& progreso = {});

} // namespace pluva
