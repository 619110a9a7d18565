#include "core/respaldo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <future>
#include <optional>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/otras_copias.h"
#include "core/archivos_ajenos.h"
#include "core/permisos.h"
#include "core/archivos.h"
#include "core/comprobacion.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/copia_progreso.h"
#include "core/mensajes.h"
#include "core/rutas.h"
#include "core/validadores.h"
#include "platform/reloj.h"

namespace pluva {

const QString kColaBaseDanada = QStringLiteral("_bdDañada.mdb");

QString CodigoEnNombre(const QString& codigo) {
    return EsCodigoEstablecimiento(codigo) ? codigo : QStringLiteral("0");
}

namespace {

RevisionCopiaSalida revisionCopiaSalida;
std::function<void(const QString&)> ganchoPasoRecuperacion;
bool sinSegundosNombres = false;
bool seguridadEnOtroDisco = false;
RecuperacionSinCopiaSalida recuperacionSinCopia;

const char* const kDiarios[] = {"-journal", "-wal", "-shm"};

// The installed check of the exit copy, run in a thread of its own while the windows paint.
QString RevisarCopiaSalida(const QString& ruta, const AvisoCopia& aviso) {
    if (!revisionCopiaSalida || !QFileInfo::exists(ruta)) return QString();
    auto tarea = std::async(std::launch::async,
                            [revision = revisionCopiaSalida, ruta, codigo = CodigoEstablecimiento] {
                                return revision(ruta, codigo);
                            });
    while (tarea.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        if (aviso) aviso(0);
    return tarea.get();
}

#if defined(Q_OS_UNIX)
// A folder opened for the *at calls: without following a link at its last step, unless it is
// the program folder itself (which may be reached through one) or a folder this copy holds open
// already (/proc/self/fd/<n>, opened the same way).
class Carpeta {
public:
    explicit Carpeta(const QString& ruta) {
        int banderas = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
        if (QDir::cleanPath(QFileInfo(ruta).absoluteFilePath()) != QDir::cleanPath(QFileInfo(CarpetaPrograma()).absoluteFilePath()) &&
            !ruta.startsWith(QLatin1String("/proc/self/fd/")))
            banderas |= O_NOFOLLOW;
        descriptor_ = ::open(QFile::encodeName(ruta).constData(), banderas);
    }
    ~Carpeta() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    Carpeta(const Carpeta&) = delete;
    Carpeta& operator=(const Carpeta&) = delete;
    int Descriptor() const { return descriptor_; }

private:
    int descriptor_ = -1;
};
#endif

// True when `carpeta` is the program's Seguridad folder.
bool EnSeguridad(const QString& carpeta) {
    return QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(RutaPrograma(QStringLiteral("Seguridad"))).absoluteFilePath());
}

// 0 when `origen` took the name `destino`; otherwise why not (an errno value; EEXIST: the name
// is taken). Renamed, or given as a second name (`segundoNombre`, a hard link), never copied.
int Nombrar(const QString& origen, const QString& destino, bool segundoNombre) {
#if defined(Q_OS_UNIX)
    const QFileInfo o(origen), d(destino);
    const Carpeta desde(o.absolutePath()), hacia(d.absolutePath());
    if (desde.Descriptor() < 0 || hacia.Descriptor() < 0) return EACCES;  // a folder reached through a link too
    const QByteArray nombreOrigen = QFile::encodeName(o.fileName());
    const QByteArray nombreDestino = QFile::encodeName(d.fileName());
    if (segundoNombre && sinSegundosNombres) return EPERM;
    if (seguridadEnOtroDisco && EnSeguridad(o.absolutePath()) != EnSeguridad(d.absolutePath())) return EXDEV;
    if (segundoNombre)  // no flag: a link at `origen` is named itself, not what it leads to
        return ::linkat(desde.Descriptor(), nombreOrigen.constData(), hacia.Descriptor(), nombreDestino.constData(), 0) == 0
                   ? 0
                   : errno;
    return RenombrarSinReemplazar(desde.Descriptor(), nombreOrigen.constData(), hacia.Descriptor(), nombreDestino.constData());
#else
    if (segundoNombre) return 1;
    if (NombreOcupado(destino)) return 2;
    return QDir().rename(origen, destino) ? 0 : 1;
#endif
}

#if defined(Q_OS_UNIX)
constexpr int kNombreOcupado = EEXIST;
#else
constexpr int kNombreOcupado = 2;
#endif

// The `n`th name offered for `destino` (which ends with `cola`): itself, then "_2", "_3"...
// before `cola`.
QString Candidato(const QString& destino, const QString& cola, int n) {
    if (n <= 1) return destino;
    return destino.left(destino.size() - cola.size()) + QLatin1Char('_') + QString::number(n) + cola;
}

// True when neither the name nor one of its journals' is taken in any form.
bool NombresLibres(const QString& ruta) {
    if (NombreOcupado(ruta)) return false;
    for (const char* sufijo : kDiarios)
        if (NombreOcupado(ruta + QLatin1String(sufijo))) return false;
    return true;
}

// How many names are tried before giving up (a folder whose names cannot be looked at).
constexpr int kNombresProbados = 10000;

QString PrimerNombreLibre(const QString& destino, const QString& cola) {
    int n = 1;
    while (n < kNombresProbados && !NombresLibres(Candidato(destino, cola, n))) ++n;
    return Candidato(destino, cola, n);
}

// Puts `base` with its journals under the first free name from `destino` on; "" when it stays
// (why in `error`, when given: an errno value).
BaseApartada Apartar(const QString& base, const QString& destino, const QString& cola, bool segundoNombre,
                     int* error = nullptr) {
    BaseApartada r;
    if (error) *error = 0;
    if (!NombreOcupado(base)) return r;
    for (int n = 1; n < kNombresProbados; ++n) {
        const QString candidato = Candidato(destino, cola, n);
        if (!NombresLibres(candidato)) continue;
        bool segundo = false;
        if (segundoNombre) {
            const int error = Nombrar(base, candidato, true);
            if (error == kNombreOcupado) continue;  // taken meanwhile
            segundo = error == 0;
        }
        if (!segundo) {
            // No second name here (another file system, a folder that does not take them).
            const int fallo = Nombrar(base, candidato, false);
            if (fallo == kNombreOcupado) continue;
            if (fallo != 0) {
                if (error) *error = fallo;
                return r;
            }
        }
        r.ruta = candidato;
        r.renombrada = !segundo;
        for (const char* sufijo : kDiarios) {
            const QString diario = base + QLatin1String(sufijo);
            if (NombreOcupado(diario)) Nombrar(diario, candidato + QLatin1String(sufijo), segundo);
        }
        return r;
    }
    return r;
}

#if defined(Q_OS_UNIX)
// True when both names are of one file (not following links).
bool MismoArchivo(const QString& a, const QString& b) {
    struct stat da {}, db {};
    return ::lstat(QFile::encodeName(a).constData(), &da) == 0 && ::lstat(QFile::encodeName(b).constData(), &db) == 0 &&
           da.st_dev == db.st_dev && da.st_ino == db.st_ino;
}
#endif

// Moves the refused exit copy, with the journal files beside it, aside (RutaCopiaSalidaApartada);
// the name it went to, "" when it stays.
QString ApartarCopiaSalida(const QString& respaldo, const QDateTime& momento) {
    const QString nombre = RutaPrograma(QStringLiteral("bdRespaldo_Rechazado_") +
                                        momento.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QStringLiteral(".mdb"));
    return Apartar(respaldo, nombre, QStringLiteral(".mdb"), false).ruta;
}

// Where no sound exit copy is at hand: the recovery installed, or why and what to do.
bool SinCopiaSalida(const QString& motivo) {
    if (recuperacionSinCopia) return recuperacionSinCopia(motivo);
    MostrarMensajeError(motivo + QStringLiteral("\n\nPara recuperar la información consulte al soporte técnico."));
    return false;
}

} // namespace

void FijarGanchoPasoRecuperacion(std::function<void(const QString&)> gancho) { ganchoPasoRecuperacion = std::move(gancho); }

void FijarSinSegundosNombres(bool sinSegundos) { sinSegundosNombres = sinSegundos; }

void FijarSeguridadEnOtroDisco(bool otroDisco) { seguridadEnOtroDisco = otroDisco; }

void PasoRecuperacion(const char* paso) {
    if (ganchoPasoRecuperacion) ganchoPasoRecuperacion(QString::fromLatin1(paso));
}

void FijarRevisionCopiaSalida(RevisionCopiaSalida revision) { revisionCopiaSalida = std::move(revision); }

void FijarRecuperacionSinCopiaSalida(RecuperacionSinCopiaSalida recuperacion) {
    recuperacionSinCopia = std::move(recuperacion);
}

bool NombreOcupado(const QString& ruta) {
#if defined(Q_OS_UNIX)
    struct stat datos {};
    // Whatever cannot be looked at counts as taken.
    return ::lstat(QFile::encodeName(ruta).constData(), &datos) == 0 || errno != ENOENT;
#else
    return QFileInfo::exists(ruta) || QFileInfo(ruta).isSymLink();
#endif
}

bool RenombrarSinEnlaces(const QString& origen, const QString& destino) { return Nombrar(origen, destino, false) == 0; }

QString RenombrarANombreLibre(const QString& origen, const QString& destino) {
    // A restore's safety copy keeps the end that tells it ("_2_bdSeg.plv"); others number
    // before the extension.
    const QString sufijo = QFileInfo(destino).suffix();
    const QString cola = EsCopiaSeguridad(destino)            ? QStringLiteral("_bdSeg.plv")
                         : sufijo.isEmpty()                   ? QString()
                                                              : QLatin1Char('.') + sufijo;
    // The file alone takes the name: whatever lies at its journals' names stays where it is.
    for (int n = 1; n < kNombresProbados; ++n) {
        const QString candidato = Candidato(destino, cola, n);
        if (!NombresLibres(candidato)) continue;
        const int error = Nombrar(origen, candidato, false);
        if (error == kNombreOcupado) continue;  // taken meanwhile
        return error == 0 ? candidato : QString();
    }
    return {};
}

BaseApartada ApartarBaseDatos(const QString& base, const QString& destino, const QString& cola) {
    if (!destino.endsWith(cola)) return {};
    // The folder made as every safety copy's is, shared with the database's group.
    if (!PrepararCarpetaSeguridad(destino).isEmpty()) return {};
    int error = 0;
    BaseApartada r = Apartar(base, destino, cola, true, &error);
    // Seguridad on another disk (a mount of its own): no rename reaches it, and a copy of a file
    // that cannot be opened would be no copy. Kept under that name in the database's own folder.
    if (r.ruta.isEmpty() && error == EXDEV)
        r = Apartar(base, QFileInfo(base).absoluteDir().filePath(QFileInfo(destino).fileName()), cola, true);
    return r;
}

std::function<QString()> PasoApartarBase(const QString& base, const QString& destino, BaseApartada& apartada) {
    return [base, destino, &apartada]() -> QString {
        if (!NombreOcupado(base)) return {};
        PasoRecuperacion("apartar");
        apartada = ApartarBaseDatos(base, destino, kColaBaseDanada);
        if (apartada.ruta.isEmpty())
            return QStringLiteral("No se pudo dejar aparte la base de datos ") + ArchivoBaseDatos +
                   QStringLiteral(" en la carpeta Seguridad; no se modificó nada.");
        PasoRecuperacion("apartada");
        return {};
    };
}

QString LugarBaseApartada(const QString& ruta) {
    return (EnSeguridad(QFileInfo(ruta).absolutePath()) ? QStringLiteral("en la carpeta Seguridad como ")
                                                         : QStringLiteral("en la carpeta del programa como ")) +
           QFileInfo(ruta).fileName();
}

void DevolverBaseDatos(const BaseApartada& apartada, const QString& base) {
    if (apartada.ruta.isEmpty()) return;
    for (const QString& sufijo : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString aparte = apartada.ruta + sufijo;
        if (!NombreOcupado(aparte)) continue;
        if (apartada.renombrada) {
            RenombrarSinEnlaces(aparte, base + sufijo);
            continue;
        }
#if defined(Q_OS_UNIX)
        // Only a second name of a file still in place goes.
        if (MismoArchivo(aparte, base + sufijo)) ::unlink(QFile::encodeName(aparte).constData());
#endif
    }
}

QString RutaCopiaSalidaApartada(const QDateTime& momento) {
    return PrimerNombreLibre(RutaPrograma(QStringLiteral("bdRespaldo_Rechazado_") +
                                          momento.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QStringLiteral(".mdb")),
                             QStringLiteral(".mdb"));
}

namespace {

// The facility whose code names the safety copy of the database the exit copy at `ruta`
// replaces: the one the exit copy tells (read only, as it stands), or, where it tells none the
// facility window would take, the session's.
QString CodigoSeguridadCopiaSalida(const QString& ruta) {
    try {
        if (!QFileInfo(ruta).isFile()) return CodigoEstablecimiento;
        const AperturaInmutable inmutable;
        Conexion db(ruta, Conexion::Modo::SoloLectura);
        db.ProtegerArchivoAjeno(1 << 16);
        const QVariant v = db.Escalar(QStringLiteral("SELECT a.AdmCod FROM TblAdministrativos AS a LIMIT 1"));
        const QString codigo = v.isValid() && !v.isNull() ? v.toString().trimmed() : QString();
        if (EsCodigoEstablecimiento(codigo) && codigo != QLatin1String("0")) return codigo;
    } catch (const ErrorBaseDatos&) {
    }
    return CodigoEstablecimiento;
}

} // namespace

bool RestaurarBaseDatosRespaldo() {
    const QString respaldo = RutaPrograma(ArchivoRespaldo);
    const QString base = RutaPrograma(ArchivoBaseDatos);
    if (!QFileInfo::exists(respaldo)) {
        // Nothing to offer from the last exit.
        return SinCopiaSalida((QFileInfo::exists(base) ? QStringLiteral("La base de datos del Sistema PLUVA (") +
                                                             ArchivoBaseDatos + QStringLiteral(") esta dañada")
                                                       : QStringLiteral("No existe la base de datos del Sistema PLUVA (") +
                                                             ArchivoBaseDatos + QLatin1Char(')')) +
                              QStringLiteral(" y en la carpeta del programa no hay una copia ") + ArchivoRespaldo +
                              QStringLiteral(" para restaurarla.\n(") + QDir::toNativeSeparators(CarpetaPrograma()) +
                              QStringLiteral(")"));
    }
    const QString frase =
        QStringLiteral("restaurar el Sistema PLUVA con la información guardada hasta la última vez que cerro el sistema?");
    if (!MostrarMensajePregunta(QStringLiteral("La base de datos del Sistema PLUVA esta dañada\n¿Desea ") + frase,
                                QStringLiteral("Cri")))
        return false;
    if (!MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea ") + frase, QStringLiteral("Que")))
        return false;
    QString rechazo;
    QString aparte;
    bool alLado = false;
    BaseApartada apartada;
    ResultadoCopia r;
    {
        // The database is replaced: by this copy alone, from the check to the probe.
        const AccesoExclusivo acceso;
        if (!acceso.Obtenido()) {
            MostrarMensajeError(QStringLiteral("No se pudo restaurar la base de datos: ") + acceso.Motivo());
            return false;
        }
        LiberarConexion();
        r = CopiarConProgreso(QStringLiteral("Restaurando la base de datos..."), [&](const AvisoCopia& aviso) {
            rechazo = RevisarCopiaSalida(respaldo, aviso);
            if (!rechazo.isEmpty()) return CopiaNoHecha(rechazo);
            // The database that could not be opened is kept in Seguridad, never deleted: it goes
            // aside only once the checked copy is ready, right before the copy takes its name.
            const QString seguridad = RutaBaseDanadaApartada(Ahora(), CodigoSeguridadCopiaSalida(respaldo));
            if (NombreOcupado(base)) {
                if (const QString carpeta = PrepararCarpetaSeguridad(seguridad); !carpeta.isEmpty())
                    return CopiaNoHecha(carpeta + QStringLiteral(" No se modificó nada."));
            }
            // A copy that passed the full check is read as it stands and not checked again; only
            // its copy is.
            std::optional<AperturaInmutable> inmutable;
            if (revisionCopiaSalida) inmutable.emplace();
            const ResultadoCopia copia = CopiarBaseDatosApartando(respaldo, base, PasoApartarBase(base, seguridad, apartada), aviso,
                                                                  !revisionCopiaSalida);
            if (!copia.correcto && !copia.reemplazado) {
                DevolverBaseDatos(apartada, base);
                apartada = {};
            }
            return copia;
        });
        // Refused for what lies beside it (a journal's name that holds no journal), the copy was
        // not judged: it stays where it is, for the retry once that is removed. Refused itself,
        // it is left in the folder under another name: the next exit writes a sound one, and
        // nobody restores this one by mistake.
        alLado = !rechazo.isEmpty() && MotivoArchivoNoComun(respaldo, false).isEmpty() &&
                 !MotivoArchivoNoComun(respaldo).isEmpty();
        if (!rechazo.isEmpty() && !alLado) aparte = ApartarCopiaSalida(respaldo, Ahora());
    }
    if (!rechazo.isEmpty()) {
        const QString inicio = QStringLiteral("No se pudo restaurar la base de datos: la copia ") + ArchivoRespaldo +
                               QStringLiteral(" no se puede usar.\n") + rechazo + QStringLiteral("\n\n");
        if (alLado)
            return SinCopiaSalida(inicio + QStringLiteral("La copia ") + ArchivoRespaldo +
                                  QStringLiteral(" quedó en su lugar y no se restauró nada."));
        if (!aparte.isEmpty())
            return SinCopiaSalida(inicio + QStringLiteral("Se la dejó aparte como ") + QFileInfo(aparte).fileName() +
                                  QStringLiteral(" y no se restauró nada."));
        return SinCopiaSalida(inicio + QStringLiteral("No se restauró nada. Quite la copia ") + ArchivoRespaldo +
                              QStringLiteral(" de la carpeta del programa.\n(") +
                              QDir::toNativeSeparators(CarpetaPrograma()) + QStringLiteral(")"));
    }
    if (r.origenDanado) {
        MostrarMensajeError(QStringLiteral("No se pudo restaurar la base de datos: la copia ") + ArchivoRespaldo +
                            QStringLiteral(" no existe o esta dañada."));
        return false;
    }
    // Where the damaged database was kept, once it went aside.
    const QString guardada = apartada.ruta.isEmpty() ? QString()
                                                     : QStringLiteral("\nLa base de datos dañada quedó ") +
                                                           LugarBaseApartada(apartada.ruta) + QLatin1Char('.');
    if (!r.correcto) {
        MostrarMensajeError(QStringLiteral("No se pudo restaurar la base de datos: ") + r.error + guardada);
        return false;
    }
    MostrarMensajeInformacion(
        QStringLiteral("La base de datos se restauró correctamente, por favor ingrese nuevamente al sistema.") + guardada);
    return true;
}

QString RutaPropuestaRespaldoCierre(int anio, const QString& codigoEstablecimiento) {
    return QDir(CarpetaPrograma()).filePath(QStringLiteral("AntesCerrarGestión-") + QString::number(anio) +
                                            QStringLiteral("_ES-") + CodigoEnNombre(codigoEstablecimiento));
}

QString RutaSeguridadCierre(int anio, const QString& codigoEstablecimiento) {
    return RutaPrograma(QStringLiteral("Seguridad/bdPluvaAntesCerrar") + QString::number(anio) + QStringLiteral("_ES-") +
                        CodigoEnNombre(codigoEstablecimiento) + QStringLiteral(".plv"));
}

QString RutaRespaldoConExtension(const QString& ruta) {
    return QFileInfo(ruta).suffix().isEmpty() ? ruta + QStringLiteral(".plv") : ruta;
}

ResultadoCopia GuardarRespaldoCierre(const QString& ruta, int anio, const QString& codigoEstablecimiento,
                                     const AvisoCopia& aviso, QString* errorCompactacion) {
    // The one backup production: compacted, the safety copy, then the user's file.
    return GuardarRespaldo(ruta, RutaSeguridadCierre(anio, codigoEstablecimiento), aviso, errorCompactacion);
}

ResultadoCopia GuardarRespaldo(const QString& ruta, const QString& seguridad, const AvisoCopia& aviso,
                               QString* errorCompactacion) {
    CerrarConexion();
    LiberarConexion();
    const QString base = RutaPrograma(ArchivoBaseDatos);
    const int copias = seguridad.isEmpty() ? 1 : 2;
    // The compaction weighs a third, the copies share the rest.
    const auto tramo = [&aviso](int desde, int ancho) {
        return [&aviso, desde, ancho](int p) {
            if (aviso) aviso(desde + p * ancho / 100);
        };
    };
    const ResultadoCopia compactacion = CompactarBaseDatos(base, RutaPrograma(ArchivoTemporal), tramo(0, 34));
    if (errorCompactacion) *errorCompactacion = compactacion.correcto ? QString() : compactacion.error;
    const int ancho = 66 / copias;
    if (!seguridad.isEmpty()) {
        if (const QString rechazo = PrepararCarpetaSeguridad(seguridad); !rechazo.isEmpty()) return CopiaNoHecha(rechazo);
        const ResultadoCopia r = CopiarBaseDatosSeguridad(base, seguridad, tramo(34, ancho));
        if (!r.correcto) return r;
    }
    return CopiarBaseDatos(base, ruta, tramo(34 + ancho * (copias - 1), ancho));
}

QString NombrePropuestoRespaldo(const QDate& ultimoIngreso, const QString& codigoEstablecimiento, const QDate& hoy) {
    // The zero date (1899-12-30) or none: nothing was ever recorded.
    if (!ultimoIngreso.isValid() || ultimoIngreso == QDate(1899, 12, 30))
        return hoy.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("_ES-0");
    return ultimoIngreso.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("_ES-") + CodigoEnNombre(codigoEstablecimiento);
}

QString FiltroRespaldo() { return QStringLiteral("Back Up Sistema PLUVA (*.plv)"); }

QString RutaSeguridadRestauracion(const QDateTime& momento, const QString& codigoEstablecimiento) {
    return RutaPrograma(QStringLiteral("Seguridad/") + momento.toString(QStringLiteral("yyyy-MM-dd_HH-mm")) +
                        QStringLiteral("_ES-") + CodigoEnNombre(codigoEstablecimiento) + QStringLiteral("_bdSeg.plv"));
}

QString RutaBaseDanadaApartada(const QDateTime& momento, const QString& codigoEstablecimiento) {
    return RutaPrograma(QStringLiteral("Seguridad/") + momento.toString(QStringLiteral("yyyy-MM-dd_HH-mm")) +
                        QStringLiteral("_ES-") + CodigoEnNombre(codigoEstablecimiento) + kColaBaseDanada);
}

bool EsBaseDanadaApartada(const QString& ruta) { return ruta.endsWith(kColaBaseDanada, Qt::CaseSensitive); }

QString RutaSeguridadActualizacion(const QDateTime& momento, const QString& codigoEstablecimiento) {
    return RutaPrograma(QStringLiteral("Seguridad/") + momento.toString(QStringLiteral("yyyy-MM-dd_HH-mm")) +
                        QStringLiteral("_ES-") + CodigoEnNombre(codigoEstablecimiento) + QStringLiteral("_AntesActualizar.plv"));
}

ResultadoCopia GuardarSeguridadActualizacion(const QString& base, const QString& seguridad, const AvisoCopia& aviso) {
    if (const QString rechazo = PrepararCarpetaSeguridad(seguridad); !rechazo.isEmpty()) return CopiaNoHecha(rechazo);
    return CopiarBaseDatosSeguridadComprobada(base, seguridad, aviso);
}

bool EsCopiaSeguridad(const QString& ruta) { return ruta.endsWith(QStringLiteral("_bdSeg.plv"), Qt::CaseSensitive); }

QString RutaPropuestaRespaldoApertura(int anio, const QString& codigoEstablecimiento) {
    return QDir(CarpetaPrograma()).filePath(QStringLiteral("AntesAbrirGestión-") + QString::number(anio) +
                                            QStringLiteral("_ES-") + CodigoEnNombre(codigoEstablecimiento));
}

QString RutaSeguridadApertura(int anio, const QString& codigoEstablecimiento) {
    return RutaPrograma(QStringLiteral("Seguridad/bdPluvaAntesAbrir") + QString::number(anio) + QStringLiteral("_ES-") +
                        CodigoEnNombre(codigoEstablecimiento) + QStringLiteral(".plv"));
}

QString RutaPropuestaRespaldoMovimiento(const QString& origen, const QString& destino,
                                        const QString& codigoEstablecimiento) {
    return QDir(CarpetaPrograma()).filePath(QStringLiteral("AntesMoverInformacion_") + origen + QLatin1Char('-') + destino +
                                            QStringLiteral("_ES-") + CodigoEnNombre(codigoEstablecimiento));
}

QString RutaSeguridadMovimiento(const QString& origen, const QString& codigoEstablecimiento) {
    return RutaPrograma(QStringLiteral("Seguridad/AntesMoverInformacion") + origen + QStringLiteral("_ES-") +
                        CodigoEnNombre(codigoEstablecimiento) + QStringLiteral(".plv"));
}

} // namespace pluva
