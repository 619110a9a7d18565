#include "files/respaldos.h"

#include <QDir>
#include <QFileInfo>

#include "core/carga.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/rutas.h"
#include "schema/actualizaciones.h"

namespace pluva {

ResultadoCopia RestaurarRespaldo(const QString& archivo, const QString& seguridad, const AvisoCopia& aviso) {
    CerrarConexion();
    LiberarConexion();
    const QString base = RutaPrograma(ArchivoBaseDatos);
    const int ancho = seguridad.isEmpty() ? 100 : 50;
    if (!seguridad.isEmpty()) {
        QDir().mkpath(QFileInfo(seguridad).absolutePath());
        const ResultadoCopia r = CopiarBaseDatos(base, seguridad, [&](int p) { if (aviso) aviso(p / 2); });
        if (!r.correcto) return r;
    }
    return CopiarBaseDatosComprobada(archivo, base, [&](int p) {
        if (aviso) aviso(100 - ancho + p * ancho / 100);
    });
}

QString ActualizarRespaldo(int version) {
    {
        Conexion& db = AbrirConexion();
        try {
            CargarGestion(db);
            ActualizarBaseDatos(db, version, GestionActual);
        } catch (...) {
            CerrarConexion();
            throw;
        }
        CerrarConexion();
    }
    LiberarConexion();
    const ResultadoCopia r = CompactarBaseDatos(RutaPrograma(ArchivoBaseDatos), RutaPrograma(ArchivoTemporal));
    return r.correcto ? QString() : r.error;
}

} // namespace pluva
