#include "schema/esquema.h"

#include <QFile>
#include <QFileInfo>

#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/motivos.h"
#include "core/permisos.h"
#include "core/respaldo.h"
#include "schema/filas_fijas.h"
#include "schema/tablas.h"

namespace pluva {

void CrearEsquema(Conexion& conexion) {
    Transaccion t(conexion);
    for (const auto& tabla : TablasEsquema()) conexion.Ejecutar(SqlCrearTabla(tabla));
    CrearIndicesEsquema(conexion);
    InsertarFilasFijas(conexion);
    t.Confirmar();
}

void CrearBaseDatosNueva(const QString& ruta) {
    if (NombreOcupado(ruta)) throw ErrorBaseDatos(QStringLiteral("Ya existe ") + NombreParaUsuario(ruta));
    // Made whole in a scratch file of its own beside it, then given its name by a rename that
    // follows no link and replaces nothing: never half made, never through a link.
    const QString temporal = RutaTemporalCopia(ruta);
    const CopiaAnotada anotada(temporal);
    if (!anotada.Anotada()) throw ErrorBaseDatos(anotada.Motivo());
    QFile::remove(temporal);
    EliminarDiarios(temporal);
    try {
        {
            Conexion c(temporal, Conexion::Modo::Crear);
            CrearEsquema(c);
        }
        // Nothing was there to model it on: it takes what its folder gives the files of every
        // user in its group, not this user's own group.
        PermisosDeCarpeta(QFileInfo(ruta).absolutePath(), temporal);
        if (!Sincronizar(temporal) || !RenombrarSinEnlaces(temporal, ruta))
            throw ErrorBaseDatos(QStringLiteral("No se pudo crear ") + NombreParaUsuario(ruta));
    } catch (...) {
        // A database that could not be completed is not left behind half made.
        QFile::remove(temporal);
        EliminarDiarios(temporal);
        throw;
    }
}

} // namespace pluva
