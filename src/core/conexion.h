#pragma once
// The one shared connection to the facility database (bdPluva.mdb in the program folder,
// or the archive of a closed period while ModoGestionCerrada).
#include <QStringList>
#include <functional>

#include "core/basedatos.h"

namespace pluva {

// Thrown by AbrirConexion when the database could not be opened; the user has already
// been told (and, for a missing or damaged file, offered a restore), and the program is ending.
// What is offered for a damaged facility database is policy, installed at start-up
// (InstalarPoliticaErrores, core/politica_errores.h): the connection only calls it.
class ErrorConexion : public ErrorBaseDatos {
public:
    using ErrorBaseDatos::ErrorBaseDatos;
};

// What AbrirConexion does when the facility database (not a closed period's) is missing or
// damaged, before the program ends; nothing when none is installed. A file that cannot be
// opened for a reason of the system (no permission, a folder in its place, a full disk) is
// only said why.
void FijarAccionBaseDanada(std::function<void()> accion);

// The tables every facility database has, whatever its version (the schema's list): a file in
// bdPluva.mdb's place lacking one of them as an ordinary table (a view or a virtual table of that
// name does not count) is no facility database, and takes the damaged road. The program
// installs them at start; without them only TblAdministrativos is looked for.
void FijarTablasBaseDatos(QStringList tablas);
// Where a read of the facility database (not a closed period's) failed because the file is no
// sound facility database (a table or column missing, pages that cannot be read), that file
// takes the damaged road: the connection lets it go, the installed action offers the exit copy
// or a Back Up, and the program ends (true). False, doing nothing, for any other failure.
bool TomarCaminoBaseDanada(const ErrorBaseDatos& e);

// Opens the shared connection when it is not open and returns it.
Conexion& AbrirConexion();
// Closes the shared connection for its caller: a transaction left open is rolled back and
// ConexionBaseDatos refuses until the next AbrirConexion. The file itself stays open (with
// its prepared statements and page cache) for the next operation; closing one that is not
// open is ignored.
void CerrarConexion();
// Really closes the database file: where the file must be let go (the exit copy, a
// restore, a compaction, a change of database). The next AbrirConexion opens it again.
// AbrirConexion also lets go by itself of a file that was replaced, moved or deleted
// behind the open connection, or when the database to open changed (closed periods).
void LiberarConexion();
bool ConexionAbierta();
// The open shared connection (throws when it is not open).
Conexion& ConexionBaseDatos();

// Runs one piece of data work on the shared connection, then closes it. True when it
// went through. A database that could not be opened was already reported; work that
// would write while a closed period is open (its archive is only for reading) shows
// MensajeSoloConsulta() and writes nothing; any other database error lets the file go
// (LiberarConexion) and shows "ACError". Windows use Trabajo (ui/trabajo.h), which adds the busy
// guard and the typed handlers to this same policy; this one serves code below the window kit.
bool TrabajarConConexion(const std::function<void(Conexion&)>& trabajo);

// What a window says instead of writing while the open database is only for reading.
QString MensajeSoloConsulta();

// Path of the database AbrirConexion opens now (a closed period's archive is opened
// read-only).
QString RutaBaseDatosActual();

// A connection on any database file (update, distribution, backup and archive files).
// Throws ErrorBaseDatos; callers turn it into their own message.
std::unique_ptr<Conexion> AbrirConexionArchivo(const QString& ruta, bool soloLectura = true);

} // namespace pluva
