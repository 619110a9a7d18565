#include "files/respaldos.h"

#include <QDir>
#include <QFileInfo>
#include <optional>
#include <utility>

#include "core/otras_copias.h"
#include "core/carga.h"
#include "core/comprobacion.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "domain/establecimiento.h"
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

void TomarSesionRestaurada(Conexion& db) {
    CargarGestion(db);
    CargarRestriccion(db);
    CargarVersionSistema(db);
    CargarNombresFuentes(db);
    VerificarProgramasPrestaciones(db);
    std::optional<std::pair<qint64, QString>> usuario;
    const auto tomar = [&](const QString& sql, const QVariantList& parametros) {
        Consulta q = db.Consultar(sql, parametros);
        if (q.Siguiente()) usuario.emplace(q.Entero(0), q.Texto(1));
    };
    if (UsuarioActual > 0)
        tomar(QStringLiteral("SELECT a.UsuId, a.UsuNom FROM TblUsuarios AS a WHERE a.UsuId > 0 AND a.UsuNom = ?1 "
                             "ORDER BY a.UsuId LIMIT 1"),
              {NombreUsuario});
    if (!usuario)
        tomar(QStringLiteral("SELECT a.UsuId, a.UsuNom FROM TblUsuarios AS a WHERE a.UsuId > 0 ORDER BY a.UsuId DESC LIMIT 1"),
              {});
    if (!usuario) return;
    UsuarioActual = static_cast<int>(usuario->first);
    NombreUsuario = usuario->second;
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
