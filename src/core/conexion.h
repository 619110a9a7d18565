#pragma once
// The one shared connection to the facility database (bdPluva.mdb in the program folder,
// or the archive of a closed period while ModoGestionCerrada).
#include <functional>

#include "core/basedatos.h"

namespace pluva {

// Thrown by AbrirConexion when the database could not be opened; the user has already
// been told (and offered the restore from bdRespaldo.mdb), and the program is ending.
// What is offered for a damaged facility database is policy, installed at start-up
// (InstalarPoliticaErrores, core/politica_errores.h): the connection only calls it.
class ErrorConexion : public ErrorBaseDatos {
public:
    using ErrorBaseDatos::ErrorBaseDatos;
};

// What AbrirConexion does when the facility database (not a closed period's) cannot be
// opened, before the program ends; nothing when none is installed.
void FijarAccionBaseDanada(std::function<void()> accion);

// Opens the shared connection when it is not open and returns it.
Conexion& AbrirConexion();
// Closes the shared connection; closing one that is not open is ignored.
void CerrarConexion();
bool ConexionAbierta();
// The open shared connection (throws when it is not open).
Conexion& ConexionBaseDatos();

// Runs one piece of data work on the shared connection, then closes it. True when it
// went through. A database that could not be opened was already reported; any other
// database error closes the connection and shows "ACError". Windows use Trabajo
// (ui/trabajo.h), which adds the busy guard and the typed handlers to this same policy;
// this one serves code below the window kit.
bool TrabajarConConexion(const std::function<void(Conexion&)>& trabajo);

// Path of the database AbrirConexion opens now.
QString RutaBaseDatosActual();

// A connection on any database file (update, distribution, backup and archive files).
// Throws ErrorBaseDatos; callers turn it into their own message.
std::unique_ptr<Conexion> AbrirConexionArchivo(const QString& ruta, bool soloLectura = true);

} // namespace pluva
