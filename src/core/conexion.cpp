#include "core/conexion.h"

#include <QFileInfo>

#include "core/contexto.h"
#include "core/mensajes.h"
#include "core/rutas.h"
#include "platform/escritorio.h"

namespace pluva {
namespace {
std::unique_ptr<Conexion> compartida;
std::function<void()> accionBaseDanada;
}

void FijarAccionBaseDanada(std::function<void()> accion) { accionBaseDanada = std::move(accion); }

QString RutaBaseDatosActual() {
    if (ModoGestionCerrada) {
        QString relativa = RutaGestionCerrada;
        if (relativa.endsWith(QLatin1Char(';'))) relativa.chop(1);
        return RutaPrograma(relativa);
    }
    return RutaPrograma(ArchivoBaseDatos);
}

Conexion& AbrirConexion() {
    if (compartida) return *compartida;
    const QString ruta = RutaBaseDatosActual();
    try {
        if (!QFileInfo::exists(ruta)) throw ErrorBaseDatos(QStringLiteral("No existe ") + ruta);
        compartida = std::make_unique<Conexion>(ruta);
    } catch (const ErrorBaseDatos& e) {
        if (ModoGestionCerrada)
            MostrarMensajeAdvertencia(QStringLiteral("La Base de Datos de esta gestión esta dañada."));
        else if (accionBaseDanada)
            accionBaseDanada();
        ObtenerEscritorio().Terminar(1);
        throw ErrorConexion(e.Mensaje(), e.Codigo());
    }
    return *compartida;
}

void CerrarConexion() { compartida.reset(); }

bool TrabajarConConexion(const std::function<void(Conexion&)>& trabajo) {
    try {
        trabajo(AbrirConexion());
        CerrarConexion();
        return true;
    } catch (const ErrorConexion&) {
        return false;
    } catch (const ErrorBaseDatos&) {
        CerrarConexion();
        MostrarMensajeError(QStringLiteral("ACError"));
        return false;
    }
}

bool ConexionAbierta() { return static_cast<bool>(compartida); }

Conexion& ConexionBaseDatos() {
    if (!compartida) throw ErrorBaseDatos(QStringLiteral("La conexión con la base de datos no está abierta."));
    return *compartida;
}

std::unique_ptr<Conexion> AbrirConexionArchivo(const QString& ruta, bool soloLectura) {
    if (!QFileInfo::exists(ruta)) throw ErrorBaseDatos(QStringLiteral("No existe el archivo ") + ruta);
    return std::make_unique<Conexion>(ruta, soloLectura ? Conexion::Modo::SoloLectura : Conexion::Modo::LecturaEscritura);
}

} // namespace pluva
