#include "schema/esquema.h"

#include <QFile>
#include <QFileInfo>

#include "core/basedatos.h"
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
    if (QFileInfo::exists(ruta)) throw ErrorBaseDatos(QStringLiteral("Ya existe ") + ruta);
    try {
        Conexion c(ruta, Conexion::Modo::Crear);
        CrearEsquema(c);
    } catch (...) {
        // A database that could not be completed is not left behind half made.
        QFile::remove(ruta);
        throw;
    }
}

} // namespace pluva
