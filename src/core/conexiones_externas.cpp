/*
 * Opens the side databases of the program folder, each on its own connection, through one helper;
 * a missing file or a failed open or probe gives nullptr.
 */
#include "core/conexiones_externas.h"

#include <QFileInfo>

#include "core/rutas.h"

namespace pluva {

static std::unique_ptr<Conexion> AbrirLateral(const QString& archivo) {
    const QString ruta = RutaPrograma(archivo);
    if (!QFileInfo::exists(ruta)) return nullptr;
    try {
        auto c = std::make_unique<Conexion>(ruta);
        c->Escalar(QStringLiteral("Select Count(*) From sqlite_master"));  // fails on a file that is no database
        return c;
    } catch (const ErrorBaseDatos&) {
        return nullptr;
    }
}

std::unique_ptr<Conexion> AbrirConexionPrescripcion() { return AbrirLateral(ArchivoPrescripcion); }
std::unique_ptr<Conexion> AbrirConexionExterna() { return AbrirLateral(ArchivoExterna); }

} // namespace pluva
