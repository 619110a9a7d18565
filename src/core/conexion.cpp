#include "core/conexion.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

#include "core/motivos.h"
#include "core/contexto.h"
#include "core/mensajes.h"
#include "core/nombres_sql.h"
#include "core/otras_copias.h"
#include "core/rutas.h"
#include "platform/escritorio.h"

namespace pluva {
namespace {

// The identity of a file on its volume, to notice one replaced under the same name.
struct IdentidadArchivo {
    bool existe = false;
    quint64 dispositivo = 0;
    quint64 nodo = 0;
    bool operator==(const IdentidadArchivo& o) const {
        return existe == o.existe && dispositivo == o.dispositivo && nodo == o.nodo;
    }
};

IdentidadArchivo Identidad(const QString& ruta) {
    IdentidadArchivo r;
#if defined(Q_OS_UNIX)
    struct stat datos {};
    if (::stat(QFile::encodeName(ruta).constData(), &datos) == 0) {
        r.existe = true;
        r.dispositivo = static_cast<quint64>(datos.st_dev);
        r.nodo = static_cast<quint64>(datos.st_ino);
    }
#else
    // Elsewhere an open database file can't be replaced; its presence is enough.
    r.existe = QFileInfo::exists(ruta);
#endif
    return r;
}

std::unique_ptr<Conexion> compartida;  // the file, kept open across operations
IdentidadArchivo identidad;            // of the file it was opened on
bool abierta = false;                  // open as the callers see it
std::function<void()> accionBaseDanada;
QStringList tablasBaseDatos{QStringLiteral("TblAdministrativos")};

// True when the facility database could not be opened because it is missing or is no sound
// database (not one, or damaged): the restore from the exit copy is offered then. Any other
// reason (no permission, a folder in its place, a full or read-only disk) leaves the file be.
bool EsBaseDanada(const ErrorBaseDatos& e) {
    const int primario = e.Codigo() & 0xff;
    return e.Codigo() == 0 || primario == SQLITE_NOTADB || primario == SQLITE_CORRUPT || primario == SQLITE_ERROR;
}

// A closed period's archive is only consulted, and a reports-only session (or a copy the
// others might not see) only reads: either opens read-only, so that no road can write.
Conexion::Modo Modo() {
    return ModoGestionCerrada || SesionSoloLectura || CopiaSoloConsulta() ? Conexion::Modo::SoloLectura
                                                                          : Conexion::Modo::LecturaEscritura;
}

} // namespace

void FijarAccionBaseDanada(std::function<void()> accion) { accionBaseDanada = std::move(accion); }

void FijarTablasBaseDatos(QStringList tablas) {
    tablasBaseDatos = tablas.isEmpty() ? QStringList{QStringLiteral("TblAdministrativos")} : std::move(tablas);
}

bool TomarCaminoBaseDanada(const ErrorBaseDatos& e) {
    if (ModoGestionCerrada || dynamic_cast<const ErrorOcupada*>(&e) || dynamic_cast<const ErrorConexion*>(&e) ||
        !EsBaseDanada(e))
        return false;
    LiberarConexion();
    if (accionBaseDanada) accionBaseDanada();
    ObtenerEscritorio().Terminar(1);
    return true;
}

QString RutaBaseDatosActual() {
    if (ModoGestionCerrada) {
        QString relativa = RutaGestionCerrada;
        if (relativa.endsWith(QLatin1Char(';'))) relativa.chop(1);
        return RutaPrograma(relativa);
    }
    return RutaPrograma(ArchivoBaseDatos);
}

Conexion& AbrirConexion() {
    const QString ruta = RutaBaseDatosActual();
    // The file kept open is reused while it is still the one to open, in the mode to open it
    // in; a connection in the middle of a transaction or a query is never swapped under its
    // caller.
    if (compartida && !compartida->Ocupada() &&
        (compartida->Ruta() != ruta || compartida->SoloLectura() != (Modo() == Conexion::Modo::SoloLectura) ||
         !(Identidad(ruta) == identidad)))
        LiberarConexion();
    if (compartida) {
        abierta = true;
        return *compartida;
    }
    try {
        if (!QFileInfo::exists(ruta)) throw ErrorBaseDatos(QStringLiteral("No existe ") + NombreParaUsuario(ruta));
        auto nueva = std::make_unique<Conexion>(ruta, Modo());
        // An empty file, or a database without the facility's tables, opens as a database: it
        // is no facility database, and takes the road of a damaged one.
        if (!ModoGestionCerrada) {
            QStringList faltan = tablasBaseDatos;
            Consulta q = nueva->Consultar(
                QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND rootpage > 0"));
            while (q.Siguiente()) {
                const QString tabla = q.Texto(0);
                faltan.removeIf([&tabla](const QString& t) { return MismoNombreSql(t, tabla); });
            }
            if (!faltan.isEmpty())
                throw ErrorBaseDatos(QStringLiteral("El archivo ") + NombreParaUsuario(ruta) +
                                         QStringLiteral(" no es una base de datos del Sistema PLUVA: no tiene la tabla ") +
                                         faltan.first() + QLatin1Char('.'),
                                     SQLITE_NOTADB);
        }
        compartida = std::move(nueva);
        identidad = Identidad(ruta);
    } catch (const ErrorOcupada&) {
        throw;  // another copy kept the file locked: the caller says so, nothing is damaged
    } catch (const ErrorBaseDatos& e) {
        if (ModoGestionCerrada)
            MostrarMensajeAdvertencia(QStringLiteral("La Base de Datos de esta gestión esta dañada."));
        else if (!EsBaseDanada(e))
            // A file this copy may not read, a folder in its place, a full disk: nothing is
            // damaged, and nothing is offered to replace it. The user reads why.
            MostrarMensajeError(e.Mensaje() + QStringLiteral("\n\nNo se cambió nada. Pida al administrador de la "
                                                             "computadora que lo corrija e ingrese nuevamente."));
        else if (accionBaseDanada)
            accionBaseDanada();
        ObtenerEscritorio().Terminar(1);
        throw ErrorConexion(e.Mensaje(), e.Codigo());
    }
    abierta = true;
    return *compartida;
}

void CerrarConexion() {
    if (!compartida) return;
    compartida->DeshacerTodo();
    abierta = false;
}

void LiberarConexion() {
    abierta = false;
    compartida.reset();
    identidad = {};
}

bool TrabajarConConexion(const std::function<void(Conexion&)>& trabajo) {
    try {
        trabajo(AbrirConexion());
        CerrarConexion();
        return true;
    } catch (const ErrorConexion&) {
        return false;
    } catch (const ErrorSoloLectura&) {
        CerrarConexion();
        MostrarMensajeAdvertencia(MensajeSoloConsulta());
        return false;
    } catch (const ErrorOcupada&) {
        CerrarConexion();
        MostrarMensajeAdvertencia(MensajeOtraCopiaGuardando());
        return false;
    } catch (const ErrorBaseDatos&) {
        LiberarConexion();
        MostrarMensajeError(QStringLiteral("ACError"));
        return false;
    }
}

QString MensajeSoloConsulta() {
    if (CopiaSoloConsulta() && !SesionSoloLectura && !ModoGestionCerrada)
        return MotivoCopiaSoloConsulta() + QStringLiteral(" No se guardó ningún cambio.");
    if (SesionSoloLectura && !ModoGestionCerrada)
        return QStringLiteral("En el modo REPORTES la información solo se puede consultar. No se guardó ningún cambio.");
    return QStringLiteral("La gestión abierta está cerrada: su información solo se puede consultar. "
                          "No se guardó ningún cambio.");
}

bool ConexionAbierta() { return abierta; }

Conexion& ConexionBaseDatos() {
    if (!abierta || !compartida) throw ErrorBaseDatos(QStringLiteral("La conexión con la base de datos no está abierta."));
    return *compartida;
}

std::unique_ptr<Conexion> AbrirConexionArchivo(const QString& ruta, bool soloLectura) {
    if (!QFileInfo::exists(ruta)) throw ErrorBaseDatos(QStringLiteral("No existe el archivo ") + NombreParaUsuario(ruta));
    return std::make_unique<Conexion>(ruta, soloLectura ? Conexion::Modo::SoloLectura : Conexion::Modo::LecturaEscritura);
}

} // namespace pluva
