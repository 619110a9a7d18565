#include "files/respaldos.h"

#include <QDir>
#include <QFileInfo>

#include "core/otras_copias.h"
#include "core/carga.h"
#include "core/comprobacion.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "schema/actualizaciones.h"

namespace pluva {

ResultadoCopia RestaurarRespaldo(const QString& archivo, const QString& seguridad, const AvisoCopia& aviso) {
    // This copy alone from the safety copy to the probe of the restored file; refused,
    // nothing is written (not even the safety copy).
    const AccesoExclusivo acceso;
    if (!acceso.Obtenido()) return CopiaNoHecha(acceso.Motivo());
    CerrarConexion();
    LiberarConexion();
    const QString base = RutaPrograma(ArchivoBaseDatos);
    const int ancho = seguridad.isEmpty() ? 100 : 50;
    if (!seguridad.isEmpty()) {
        if (const QString rechazo = PrepararCarpetaSeguridad(seguridad); !rechazo.isEmpty()) return CopiaNoHecha(rechazo);
        const ResultadoCopia r = CopiarBaseDatos(base, seguridad, [&](int p) { if (aviso) aviso(p / 2); });
        if (!r.correcto) return r;
    }
    // The chosen file passed its full check (RevisarRespaldo) before the questions.
    return CopiarBaseDatosRevisada(archivo, base, [&](int p) {
        if (aviso) aviso(100 - ancho + p * ancho / 100);
    });
}

ResultadoCopia RestaurarRespaldoSobreBaseDanada(const QString& archivo, const QString& seguridad, const AvisoCopia& aviso,
                                                QString* apartada) {
    if (apartada) apartada->clear();
    const AccesoExclusivo acceso;
    if (!acceso.Obtenido()) return CopiaNoHecha(acceso.Motivo());
    CerrarConexion();
    LiberarConexion();
    const QString base = RutaPrograma(ArchivoBaseDatos);
    BaseApartada aparte;
    if (NombreOcupado(base)) {
        if (const QString carpeta = PrepararCarpetaSeguridad(seguridad); !carpeta.isEmpty())
            return CopiaNoHecha(carpeta + QStringLiteral(" No se modificó nada."));
        aparte = ApartarBaseDatos(base, seguridad, QStringLiteral("_bdSeg.plv"));
        if (aparte.ruta.isEmpty())
            return CopiaNoHecha(QStringLiteral("No se pudo dejar aparte la base de datos ") + ArchivoBaseDatos +
                                QStringLiteral(" en la carpeta Seguridad; no se modificó nada."));
    }
    // The chosen file passed its full check (RevisarRespaldo) before the questions.
    const ResultadoCopia r = CopiarBaseDatosRevisada(archivo, base, aviso);
    if (!r.correcto && !r.reemplazado) {
        DevolverBaseDatos(aparte, base);
        return r;
    }
    if (apartada) *apartada = aparte.ruta;
    return r;
}

QString ActualizarRespaldo(int version) {
    // The upgrade and the compaction after it: this copy alone.
    const AccesoExclusivo acceso;
    if (!acceso.Obtenido()) throw ErrorBaseDatos(acceso.Motivo());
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
