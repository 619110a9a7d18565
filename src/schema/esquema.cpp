#include "schema/esquema.h"

#include <QFileInfo>

#include "core/basedatos.h"

namespace pluva {

void CrearEsquema(Conexion& conexion) {
    Transaccion t(conexion);
    conexion.EjecutarScript(QStringLiteral(
        "CREATE TABLE TblAdministrativos (AdmId INTEGER, AdmCod TEXT, AdmVer INTEGER, AdmVSi TEXT);"
        "INSERT INTO TblAdministrativos (AdmId, AdmCod, AdmVer, AdmVSi) VALUES (1, '0', 19, '0');"));
    t.Confirmar();
}

void CrearBaseDatosNueva(const QString& ruta) {
    if (QFileInfo::exists(ruta)) throw ErrorBaseDatos(QStringLiteral("Ya existe ") + ruta);
    Conexion c(ruta, Conexion::Modo::Crear);
    CrearEsquema(c);
}

} // namespace pluva
