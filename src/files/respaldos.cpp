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

ResultadoCopia RestaurarRespaldo(CopiaTraida& traida, const QString& seguridad, const AvisoCopia& aviso, QString* escrita) {
    if (escrita) escrita->clear();
    // This copy alone from the safety copy to the probe of the restored file; refused,
    // nothing is written (not even the safety copy).
    const AccesoExclusivo acceso;
    if (!acceso.Obtenido()) return CopiaNoHecha(acceso.Motivo());
    CerrarConexion();
    LiberarConexion();
    const QString base = RutaPrograma(ArchivoBaseDatos);
    const int ancho = seguridad.isEmpty() ? 100 : 80;
    if (!seguridad.isEmpty()) {
        if (const QString rechazo = PrepararCarpetaSeguridad(seguridad); !rechazo.isEmpty()) return CopiaNoHecha(rechazo);
        const ResultadoCopia r = CopiarBaseDatosSeguridad(base, seguridad, [&](int p) { if (aviso) aviso(p * 80 / 100); });
        if (!r.correcto) return r;
        if (escrita) *escrita = r.ruta;
    }
    // The copy that passed its full check before the questions is the one put in place.
    return ColocarCopiaTraida(traida, base, {}, [&](int p) {
        if (aviso) aviso(100 - ancho + p * ancho / 100);
    });
}

ResultadoCopia RestaurarRespaldoSobreBaseDanada(CopiaTraida& traida, const QString& seguridad, const AvisoCopia& aviso,
                                                QString* apartada) {
    if (apartada) apartada->clear();
    const AccesoExclusivo acceso;
    if (!acceso.Obtenido()) return CopiaNoHecha(acceso.Motivo());
    CerrarConexion();
    LiberarConexion();
    const QString base = RutaPrograma(ArchivoBaseDatos);
    if (NombreOcupado(base)) {
        if (const QString carpeta = PrepararCarpetaSeguridad(seguridad); !carpeta.isEmpty())
            return CopiaNoHecha(carpeta + QStringLiteral(" No se modificó nada."));
    }
    // Once the checked copy is flushed and has the old file's mode and group: the old file
    // goes aside and the copy takes its name, back to back.
    BaseApartada aparte;
    const ResultadoCopia r = ColocarCopiaTraida(traida, base, PasoApartarBase(base, seguridad, aparte), aviso);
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
