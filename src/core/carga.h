#pragma once
// Loading the login context and a few single values from the open database, and storing
// the user's own choices. Each takes the open connection; none opens one unless it says so.
#include <QString>
#include <QVariantList>
#include <optional>

namespace pluva {

class Conexion;

// FinNom of sources 1-3 into NombreFuente1-3; "S", "P", "V" when there is no row.
void CargarNombresFuentes(Conexion& conexion);
// GestionActual = GesNro of the highest GesId; the calendar year when the table is empty.
void CargarGestion(Conexion& conexion);
// RestriccionActual = RstCod of the highest RstId; 0 while no stage is recorded.
void CargarRestriccion(Conexion& conexion);
// VersionBaseDatos = AdmVer (0 when the column or the row is missing).
void CargarVersionBaseDatos(Conexion& conexion);
// VersionSistema = AdmVSi ("0" when the column or the row is missing).
void CargarVersionSistema(Conexion& conexion);
// Writes the program version into AdmVSi and VersionSistema (throws when there is no row or
// column to write it in).
void GuardarVersionSistema(Conexion& conexion, const QString& version);
// The dispenser linked to UsuarioActual: NombreDispensadorUsuario and MarcaSts. Without one nothing changes. Returns whether one was found.
bool CargarDispensadorUsuario(Conexion& conexion);
// Stores valor (1: show the related services, 0: not) in UsuRel of the current user's row, in
// its own transaction, and then in PreferenciaRelacionados. On a failure it throws and
// PreferenciaRelacionados keeps its value (the caller puts its box back from it).
void GuardarPreferenciaRelacion(Conexion& conexion, int valor);
// Stores the id as the current user's UsuDsr and in DispensadorUsuario.
void GuardarDispensadorUsuario(Conexion& conexion, int idDispensador);
// The name and stored password (hash) of a user row; nothing when the row is missing.
struct CuentaUsuario {
    QString nombre;
    QString clave;
};
std::optional<CuentaUsuario> LeerCuentaUsuario(Conexion& conexion, int usuId);
// True when at least one user is registered (a row with UsuId > 0; row 0 is the program's).
bool HayUsuariosRegistrados(Conexion& conexion);
// NumeroRegistros = rows of the query (0 when empty); also returned.
int ContarRegistros(Conexion& conexion, const QString& sql, const QVariantList& parametros = {});
// Sets `columna` to 0 on every row of `tabla` that `condicion` selects (program SQL; outside
// values bound from `parametros`), in one transaction.
void DesmarcarDatos(Conexion& conexion, const QString& tabla, const QString& columna, const QString& condicion,
                    const QVariantList& parametros = {});

} // namespace pluva
