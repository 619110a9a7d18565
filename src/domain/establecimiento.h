#pragma once
#include "core/carga.h"  // GuardarDispensadorUsuario
// The facility record, the current user's row and preferences, reference-list versions.
#include <QString>

#include "core/rechazo.h"

namespace pluva {

class Conexion;

// Loads the facility row (TblAdministrativos joined with its department and responsible
// person) into the login context. Without a joined row it sets FechaUltimoIngreso =
// 01/01/2000, leaves every other value as it was and returns the warning "El Sistema PLUVA
// no tiene la actualización de redes de salud." … for the window to show. MesesMaximo /
// MesesMinimo are taken as stored.
Veredicto CargarEstablecimiento(Conexion& db);
// AdmUlt + " a horas: " + AdmHra of the facility row; "" without a row.
QString ObtenerUltimoRegistro(Conexion& db);
// AdmVer of the facility row; 0 without a row. Errors reach the caller.
int ObtenerVersionBaseDatos(Conexion& db);
// True when some reference list is out of date (ActAct differs from ActFch).
bool ExistenActualizacionesPendientes(Conexion& db);
// ExisteProgramaServicios = an active programme with its own service list (PrgTip 3) exists.
void VerificarProgramasPrestaciones(Conexion& db);

// Re-reads the current user's row into UsuarioActual, PreferenciaBusqueda,
// DispensadorUsuario, PreferenciaRelacionados and AccesoDirecto1..6 (the password is not
// kept). Throws ErrorBaseDatos when the row is missing.
void RecargarUsuario(Conexion& db);
// Stores valor (1: search as the user types) in UsuBus of the current user's row (nothing
// when the row is missing) and in PreferenciaBusqueda. The search bar (ui/busqueda.h)
// enables "?" and moves the focus as the value says.
void GuardarPreferenciaBusqueda(Conexion& db, int valor);

} // namespace pluva
