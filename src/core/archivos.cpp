#include "core/archivos.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

#include <QSaveFile>
#include <QScopeGuard>
#include <sys/stat.h>

#include "core/archivos_ajenos.h"
#include "core/basedatos.h"
#include "core/comprobacion.h"
#include "core/conexion.h"
#include "core/motivos.h"
#include "core/otras_copias.h"
#include "core/permisos.h"
#include "core/respaldo.h"
#include "core/rutas.h"

namespace pluva {
namespace {

std::function<void(const QString&)> ganchoAntesDeComprobar;
std::function<void(const QString&)> ganchoDespuesDeReemplazar;

// Files SQLite keeps beside a database while it writes to it.
const char* const kDiarios[] = {"-journal", "-wal", "-shm"};

// Steps of the statements between two looks at the clock while a copy reports progress.
constexpr int kInstruccionesAviso = 20000;
// Least time between two reports (ms).
constexpr qint64 kIntervaloAviso = 50;

// ---- copies in progress
// Each scratch file of a copy is named in a small list in the program folder before the
// copy writes it, and taken off once the copy is done (whether it worked or not): a copy
// killed half-way leaves its scratch file named there, wherever the user's target was, and
// the next start removes it.

QString RutaListaCopias() { return RutaPrograma(ArchivoCopiasEnCurso); }

// The lines of the list (none when there is no list); nothing when it is there but cannot
// be read.
std::optional<QStringList> LeerListaCopias() {
    if (!NombreOcupado(RutaListaCopias())) return QStringList();
    // A list is a few lines; anything larger is no list of ours. Read without waiting.
    QByteArray datos;
    if (!LeerArchivoComun(RutaListaCopias(), 1 << 20, datos)) return std::nullopt;
    QStringList r;
    for (const QByteArray& linea : datos.split('\n'))
        if (!linea.trimmed().isEmpty()) r << QString::fromUtf8(linea);
    return r;
}

// Rewrites the list (removes it when empty). The copies of every user who may write the
// database rewrite it: the new list takes the database's mode and group, as the lock file
// does, before it takes the old one's place. A list this copy may not rewrite (left by
// another user with that user's own mode and group) is replaced by a new one; its lines were
// read under the same turn.
bool EscribirListaCopias(const QStringList& rutas) {
    const QString ruta = RutaListaCopias();
    if (rutas.isEmpty()) return !QFileInfo::exists(ruta) || QFile::remove(ruta);
    if (const QFileInfo info(ruta); info.isFile() && !info.isWritable()) QFile::remove(ruta);
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QString base = RutaPrograma(ArchivoBaseDatos);
    if (QFileInfo::exists(base)) ConservarPermisos(base, f.handle());
    else PermisosDeCarpeta(QFileInfo(ruta).absolutePath(), f.handle());
    for (const QString& r : rutas) f.write(r.toUtf8() + '\n');
    return f.commit();
}

// Why a copy did not begin when its scratch file could not be named in the list.
QString MensajeCopiaNoAnotada(const QString& porque) {
    return QStringLiteral("No se comenzó la copia: ") + porque +
           QStringLiteral(" En ese archivo cada copia anota su archivo temporal, para que se borre si la copia se "
                          "interrumpe. No se escribió nada.");
}

// Frees the journal names of the scratch file `temporal`. Whatever lies there is none of this
// copy's (SQLite's own journal of the copy is gone once its write is done): it may have been put
// there by somebody who saw the scratch file's name (a FIFO, a folder, a link to another place).
// Its name is removed, never followed; a folder only when it is empty. Another name of a file (a
// hard link) is left as it is. False when one of the names is still taken.
bool LiberarDiariosTemporal(const QString& temporal) {
    bool libres = true;
    for (const char* sufijo : kDiarios) {
        const QString diario = temporal + QLatin1String(sufijo);
        if (EsOtroNombre(diario)) {
            libres = false;
            continue;
        }
        const QByteArray nombre = QFile::encodeName(diario);
        if (::unlink(nombre.constData()) != 0 && (errno == EISDIR || errno == EPERM)) ::rmdir(nombre.constData());
        if (NombreOcupado(diario)) libres = false;
    }
    return libres;
}

// Why a copy to `destino` did not go on: what lies at the name of its scratch file `temporal` or
// at one of its journals' names (as the user finds them); "" when nothing but plain files, or
// nothing, lies there.
QString MotivoTemporalNoComun(const QString& temporal, const QString& destino) {
    QString motivo = MotivoArchivoNoComun(temporal);
    if (motivo.isEmpty()) return {};
    return QStringLiteral("No se copió la base de datos a ") + NombreParaUsuario(destino) + QStringLiteral(". ") + motivo;
}

// The same when a journal name of the scratch file could not be freed (LiberarDiariosTemporal).
QString MotivoDiariosTemporal(const QString& temporal, const QString& destino) {
    if (const QString motivo = MotivoTemporalNoComun(temporal, destino); !motivo.isEmpty()) return motivo;
    for (const char* sufijo : kDiarios) {
        const QString diario = temporal + QLatin1String(sufijo);
        if (!NombreOcupado(diario)) continue;
        return QStringLiteral("No se copió la base de datos a ") + NombreParaUsuario(destino) +
               QStringLiteral(". El archivo ") + NombreParaUsuario(temporal) + QStringLiteral(" no se puede usar: a su lado, ") +
               QFileInfo(diario).fileName() + QStringLiteral(", el nombre de su diario de cambios, ") +
               (EsOtroNombre(diario)                                          ? QStringLiteral("es ") + kOtroNombre
                : QFileInfo(diario).isDir() && !QFileInfo(diario).isSymLink() ? QStringLiteral("es una carpeta y no un archivo")
                                                                              : QStringLiteral("no se pudo quitar")) +
               QStringLiteral(". Quítelo de esa carpeta e intente nuevamente.");
    }
    return {};
}

// A failed copy leaves no scratch file behind, and nothing at its journals' names.
ResultadoCopia Fallo(const QString& temporal, const QString& error) {
    QFile::remove(temporal);
    LiberarDiariosTemporal(temporal);
    return CopiaNoHecha(error);
}

// Reports the progress of a copy: while SQLite writes the scratch file, by its size
// against the pages in use of the original (0-80 %); while the copy is checked, by the
// time it has taken against the time the check of a copy of that size takes (80-98 %).
class Avance {
public:
    explicit Avance(const AvisoCopia& aviso) : aviso_(aviso) { reloj_.start(); }

    bool Activo() const { return static_cast<bool>(aviso_); }

    void Copiando(const QString& temporal, qint64 bytesEsperados) {
        if (!Toca()) return;
        const double parte = bytesEsperados > 0 ? double(QFileInfo(temporal).size()) / double(bytesEsperados) : 0;
        Informar(static_cast<int>(80 * std::clamp(parte, 0.0, 1.0)));
    }
    void FinCopia() {
        duracionCopia_ = std::max<qint64>(reloj_.elapsed(), 1);
        inicioComprobacion_ = reloj_.elapsed();
        Informar(80);
    }
    void Comprobando() {
        if (!Toca()) return;
        // A quick check takes about half as long as the copy it checks.
        const double parte = double(reloj_.elapsed() - inicioComprobacion_) / (0.5 * double(duracionCopia_));
        Informar(80 + static_cast<int>(18 * std::clamp(parte, 0.0, 1.0)));
    }
    // Work whose length is not known: the windows keep painting, the bar stays.
    void Esperando() {
        if (Toca()) Informar(porcentaje_);
    }
    void Informar(int porcentaje) {
        if (!aviso_) return;
        porcentaje_ = std::max(porcentaje_, porcentaje);
        ultimo_ = reloj_.elapsed();
        aviso_(porcentaje_);
    }

private:
    bool Toca() const { return aviso_ && reloj_.elapsed() - ultimo_ >= kIntervaloAviso; }

    const AvisoCopia& aviso_;
    QElapsedTimer reloj_;
    qint64 ultimo_ = 0;
    qint64 duracionCopia_ = 1;
    qint64 inicioComprobacion_ = 0;
    int porcentaje_ = 0;
};

// After the rename: the target opens as a database and is the file that was checked.
bool Sondear(const QString& ruta, qint64 paginas) {
    for (const char* sufijo : kDiarios)
        if (QFileInfo::exists(ruta + QLatin1String(sufijo))) return false;
    try {
        Conexion c(ruta, Conexion::Modo::SoloLectura);
        c.Escalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        return c.Escalar(QStringLiteral("PRAGMA page_count")).toLongLong() == paginas;
    } catch (const ErrorBaseDatos&) {
        return false;
    }
}

// Runs `paso` (a step on the disk that may take seconds) while the windows keep painting.
bool Esperando(const std::function<bool()>& paso, Avance* avance) {
    if (!avance || !avance->Activo()) return paso();
    auto tarea = std::async(std::launch::async, paso);
    while (tarea.wait_for(std::chrono::milliseconds(kIntervaloAviso)) != std::future_status::ready) avance->Esperando();
    return tarea.get();
}

// Flushes a file while the windows keep painting.
bool SincronizarEsperando(const QString& ruta, Avance* avance) {
    return Esperando([ruta] { return Sincronizar(ruta); }, avance);
}

bool EsBaseDelPrograma(const QString& destino);

// True when `destino` is the exit copy, bdRespaldo.mdb in the program folder.
bool EsCopiaSalida(const QString& destino) {
    return QFileInfo(destino).absoluteFilePath() == QFileInfo(RutaPrograma(ArchivoRespaldo)).absoluteFilePath();
}

// Whose mode and group a copy put at `destino` takes: the file it replaces, or the facility
// database for a new database of the program (a closed year's archive); "" for none.
// The exit copy is the facility database's: it takes the database's mode and group whether it
// is new or replaces an earlier one.
QString ModeloPermisos(const QString& destino) {
    const QString base = RutaPrograma(ArchivoBaseDatos);
    if (EsCopiaSalida(destino) && QFileInfo::exists(base)) return base;
    if (QFileInfo::exists(destino)) return destino;
    return EsBaseDelPrograma(destino) && QFileInfo::exists(base) ? base : QString();
}

// The scratch file takes the mode and group of what it will replace. Without them it does not
// take the place of one of the program's databases or of the exit copy: the copies of another
// system user could no longer use them. Empty when it may go on.
QString DarPermisos(const QString& temporal, const QString& destino) {
    const QString modelo = ModeloPermisos(destino);
    const bool delPrograma = EsBaseDelPrograma(destino) || EsCopiaSalida(destino);
    if (modelo.isEmpty()) {
        // Nothing to model it on (no database in the folder): it takes what its folder gives
        // the files of every user in its group, as Seguridad does, not this user's own. Where
        // the folder's group is not this user's to give, the file is still placed: the data
        // comes first.
        if (delPrograma) PermisosDeCarpeta(QFileInfo(destino).absolutePath(), temporal);
        return {};
    }
    if (ConservarPermisos(modelo, temporal) || !delPrograma) return {};
    return QStringLiteral("No se pudieron dar a la copia los permisos y el grupo de ") + NombreParaUsuario(modelo) +
           QStringLiteral("; no se reemplazó ") + NombreParaUsuario(destino) + QStringLiteral(".");
}

// Where the last step of a copy puts it: over the target, or, for a safety copy, under the
// first free name of the target's pattern (never replacing a file).
enum class Lugar { Reemplazar, Libre };

// A folder this copy writes into, held open without following a link at its last step: its
// scratch files are made and used through that descriptor (this process's /proc/self/fd), so
// that a link put in the folder's place after it was opened leads nothing anywhere else.
class CarpetaRetenida {
public:
    explicit CarpetaRetenida(const QString& carpeta) {
        descriptor_ = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        error_ = descriptor_ < 0 ? errno : 0;
        const QString propia = QStringLiteral("/proc/self/fd/") + QString::number(descriptor_);
        // Without /proc the folder is named by its path, which was no link when it was opened.
        via_ = descriptor_ >= 0 && QFileInfo(propia).isDir() ? propia : carpeta;
    }
    ~CarpetaRetenida() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    CarpetaRetenida(const CarpetaRetenida&) = delete;
    CarpetaRetenida& operator=(const CarpetaRetenida&) = delete;

    bool Abierta() const { return descriptor_ >= 0; }
    int Error() const { return error_; }
    // The file `nombre` of the folder, reached through the descriptor.
    QString Ruta(const QString& nombre) const { return via_ + QLatin1Char('/') + nombre; }
    // Makes the empty file `nombre` in the folder (owner's read and write bits only), replacing
    // nothing and following no link.
    bool CrearVacio(const QString& nombre) {
        const int f = ::openat(descriptor_, QFile::encodeName(nombre).constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (f < 0) {
            error_ = errno;
            return false;
        }
        ::close(f);
        return true;
    }

private:
    int descriptor_ = -1;
    int error_ = 0;
    QString via_;
};

// The last step of every copy: the checked scratch file is flushed and takes the target's
// place. `paginas` (a database's page count, -1 for any other file) asks for the journals
// of the target to go first and for the probe after the rename. `antes` runs right before
// the rename (see ColocarCopiaTraida).
ResultadoCopia Colocar(const QString& temporal, const QString& destino, qint64 paginas = -1, Avance* avance = nullptr,
                       Lugar lugar = Lugar::Reemplazar, const std::function<QString()>& antes = {}) {
    if (!SincronizarEsperando(temporal, avance))
        return Fallo(temporal, QStringLiteral("No se pudo escribir en el disco la copia de ") + NombreParaUsuario(destino) + QStringLiteral("."));
    // Another copy writing the same target puts its copy in place before or after this one.
    const TurnoCopias turno(TurnoCopias::Para::Reemplazo);
    if (!turno.Obtenido())
        return Fallo(temporal, QStringLiteral("No se pudo reemplazar el archivo ") + NombreParaUsuario(destino) +
                                   QStringLiteral(": otra copia del Sistema PLUVA lo está reemplazando."));
    if (lugar == Lugar::Reemplazar) {
        if (const QString error = DarPermisos(temporal, destino); !error.isEmpty()) return Fallo(temporal, error);
    } else if (const QString base = RutaPrograma(ArchivoBaseDatos); QFileInfo::exists(base)) {
        // A safety copy holds what the database holds: it is for the same users.
        ConservarPermisos(base, temporal);
    } else {
        PermisosDeCarpeta(QFileInfo(destino).absolutePath(), temporal);
    }
    // A journal name of the target that is another name of a file is neither removed nor
    // replaced: the copy does not take the target's place beside it.
    if (lugar == Lugar::Reemplazar && paginas >= 0)
        for (const char* sufijo : kDiarios)
            if (const QString diario = destino + QLatin1String(sufijo); EsOtroNombre(diario))
                return Fallo(temporal, QStringLiteral("No se copió la base de datos a ") + NombreParaUsuario(destino) +
                                           QStringLiteral(". ") + MotivoDiarioNoComun(destino, diario, kOtroNombre));
    if (antes) {
        if (const QString error = antes(); !error.isEmpty()) return Fallo(temporal, error);
    }
    // Second names of its journals now are those `antes` gave them, setting the target aside.
    if (lugar == Lugar::Reemplazar && paginas >= 0 && !EliminarDiarios(destino, true))
        return Fallo(temporal, QStringLiteral("No se pudo quitar el diario de ") + NombreParaUsuario(destino) + QStringLiteral("."));
    // The rename frees the blocks of the file it replaces, which takes a while for a large
    // database; then the folder is flushed, so that the rename itself is on the disk.
    QString puesta;
    const bool reemplazado = Esperando(
        [&] {
            // The scratch file alone takes the name: nothing at its journals' names goes with it.
            if (lugar == Lugar::Libre) {
                puesta = RenombrarANombreLibre(temporal, destino);
                if (puesta.isEmpty()) return false;
            } else {
                if (!ReemplazarArchivo(temporal, destino)) return false;
                puesta = destino;
            }
            Sincronizar(QFileInfo(puesta).absolutePath(), true);
            return true;
        },
        avance);
    if (!reemplazado)
        return Fallo(temporal, (lugar == Lugar::Libre ? QStringLiteral("No se pudo escribir el archivo ")
                                                      : QStringLiteral("No se pudo reemplazar el archivo ")) +
                                   NombreParaUsuario(destino) + QStringLiteral("."));
    LiberarDiariosTemporal(temporal);
    ResultadoCopia r;
    r.reemplazado = true;
    r.ruta = puesta;
    if (ganchoDespuesDeReemplazar) ganchoDespuesDeReemplazar(puesta);
    if (paginas >= 0 && !Sondear(puesta, paginas)) {
        r.error = QStringLiteral("La copia puesta en ") + NombreParaUsuario(puesta) + QStringLiteral(" no se pudo abrir para comprobarla.");
        return r;
    }
    r.correcto = true;
    return r;
}

// The check of an original the program did not just write, run beside its copy.
class ComprobacionOrigen {
public:
    ComprobacionOrigen(const QString& origen, bool activa) {
        if (activa) tarea_ = std::async(std::launch::async, [origen] { return VerificarBaseDatos(origen); });
    }
    ~ComprobacionOrigen() {
        if (tarea_.valid()) tarea_.wait();
    }
    // True when the original passed (or is not checked); waits with the windows painted.
    bool Sano(Avance& avance) {
        if (!tarea_.valid()) return sano_;
        while (tarea_.wait_for(std::chrono::milliseconds(kIntervaloAviso)) != std::future_status::ready) avance.Esperando();
        sano_ = tarea_.get();
        return sano_;
    }

private:
    std::future<bool> tarea_;
    bool sano_ = true;
};

// True when `destino` is a database of the program's own: bdPluva.mdb, the database open
// now, or a closed period's archive (bdPluva_<year>.mdb) in the program folder.
bool EsBaseDelPrograma(const QString& destino) {
    const QFileInfo info(destino);
    const QString ruta = info.absoluteFilePath();
    if (ruta == QFileInfo(RutaPrograma(ArchivoBaseDatos)).absoluteFilePath() ||
        ruta == QFileInfo(RutaBaseDatosActual()).absoluteFilePath())
        return true;
    return info.absolutePath() == QFileInfo(RutaPrograma(ArchivoBaseDatos)).absolutePath() &&
           info.fileName().startsWith(QLatin1String("bdPluva_"), Qt::CaseInsensitive) &&
           info.fileName().endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive);
}

// A copy that would replace one of the program's databases holds it alone for its whole
// length, and is refused, writing nothing, in a session that only reads or while another
// copy of the program runs. Empty when the copy may go on (`acceso` then holds it).
QString ReservarDestino(const QString& destino, std::optional<AccesoExclusivo>& acceso) {
    if (!EsBaseDelPrograma(destino)) return {};
    acceso.emplace();
    return acceso->Obtenido() ? QString() : acceso->Motivo();
}

ResultadoCopia CopiarVerificado(const QString& origen, const QString& destino, const QString& rutaTemporal,
                                const AvisoCopia& aviso, bool comprobarOrigen = false, Lugar lugar = Lugar::Reemplazar,
                                const std::function<QString()>& antes = {}) {
    std::optional<AccesoExclusivo> acceso;
    if (const QString rechazo = ReservarDestino(destino, acceso); !rechazo.isEmpty())
        return CopiaNoHecha(rechazo);
    // A safety copy is written through its folder held open (Seguridad may be shared): a link
    // put in the folder's place meanwhile leads nothing of the database anywhere else.
    std::optional<CarpetaRetenida> carpeta;
    QString temporal = rutaTemporal;
    if (lugar == Lugar::Libre) {
        carpeta.emplace(QFileInfo(rutaTemporal).absolutePath());
        if (!carpeta->Abierta())
            return CopiaNoHecha(QStringLiteral("No se pudo escribir la copia de seguridad en ") +
                                NombreParaUsuario(QFileInfo(rutaTemporal).absolutePath()) + QStringLiteral(": ") +
                                MotivoSistema(carpeta->Error()) + QLatin1Char('.'));
        temporal = carpeta->Ruta(QFileInfo(rutaTemporal).fileName());
    }
    const CopiaAnotada anotada(rutaTemporal);
    if (!anotada.Anotada()) return CopiaNoHecha(anotada.Motivo());
    QFile::remove(temporal);
    // SQLite writes the copy's journal beside the scratch file: nothing else may lie there.
    if (!LiberarDiariosTemporal(temporal)) return CopiaNoHecha(MotivoDiariosTemporal(rutaTemporal, destino));
    // Made empty for the copy, readable by its owner alone until it takes the database's mode.
    if (carpeta && !carpeta->CrearVacio(QFileInfo(rutaTemporal).fileName()))
        return Fallo(temporal, QStringLiteral("No se pudo escribir la copia de seguridad en ") +
                                   NombreParaUsuario(QFileInfo(rutaTemporal).absolutePath()) + QStringLiteral(": ") +
                                   MotivoSistema(carpeta->Error()) + QLatin1Char('.'));
    Avance avance(aviso);
    ComprobacionOrigen comprobacion(origen, comprobarOrigen);
    // A failure is told as the original's when the original did not pass its own check; one
    // met beside what lies at a journal name of the scratch file, as that.
    const auto Falla = [&](const QString& error) {
        const QString noComun = MotivoTemporalNoComun(rutaTemporal, destino);
        ResultadoCopia r = Fallo(temporal, noComun.isEmpty() ? error : noComun);
        r.origenDanado = !comprobacion.Sano(avance);
        return r;
    };
    try {
        Conexion fuente(origen, Conexion::Modo::SoloLectura);
        if (avance.Activo()) {
            const qint64 enUso = fuente.Escalar(QStringLiteral("PRAGMA page_count")).toLongLong() -
                                 fuente.Escalar(QStringLiteral("PRAGMA freelist_count")).toLongLong();
            const qint64 bytes = enUso * fuente.Escalar(QStringLiteral("PRAGMA page_size")).toLongLong();
            // Called while the copy runs, after this block: it keeps its own figure.
            fuente.FijarAviso(kInstruccionesAviso, [&avance, &temporal, bytes] { avance.Copiando(temporal, bytes); });
        }
        // The copy is flushed to the disk off the window's thread before it takes the
        // target's place (Colocar): the copy itself does not wait for the disk at its end,
        // which would hold the windows unpainted for as long as the flush takes.
        sqlite3_exec(fuente.Nativo(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
        fuente.CopiarA(temporal);
    } catch (const ErrorBaseDatos& e) {
        return Falla(e.Mensaje());
    }
    avance.FinCopia();
    if (ganchoAntesDeComprobar) ganchoAntesDeComprobar(temporal);
    // The copy is written and its journal gone: what lies at the journal names now was put
    // there since (a hot journal would be read into the check, a FIFO or a folder fail it).
    if (!LiberarDiariosTemporal(temporal)) return Falla(MotivoDiariosTemporal(rutaTemporal, destino));

    qint64 paginas = 0;
    bool sana = false;
    const auto comprobar = [&temporal, &paginas, &sana] {
        try {
            Conexion copia(temporal, Conexion::Modo::SoloLectura);
            sana = ComprobarBaseDatos(copia, Comprobacion::Rapida);
            if (sana) paginas = copia.Escalar(QStringLiteral("PRAGMA page_count")).toLongLong();
        } catch (const ErrorBaseDatos&) {
            sana = false;
        }
    };
    if (avance.Activo()) {
        // The check's walk over the pages calls no handler: it runs on a thread of its own
        // while the windows keep painting.
        auto tarea = std::async(std::launch::async, comprobar);
        while (tarea.wait_for(std::chrono::milliseconds(kIntervaloAviso)) != std::future_status::ready)
            avance.Comprobando();
        tarea.get();
    } else {
        comprobar();
    }
    if (!sana) return Falla(QStringLiteral("La copia de la base de datos no pasó la verificación."));
    if (!comprobacion.Sano(avance)) return Falla(QStringLiteral("La base de datos ") + NombreParaUsuario(origen) + QStringLiteral(" está dañada."));
    avance.Informar(98);
    ResultadoCopia r = Colocar(temporal, destino, paginas, &avance, lugar, antes);
    if (r.correcto) avance.Informar(100);
    return r;
}

} // namespace

bool VerificarBaseDatos(const QString& ruta, Comprobacion comprobacion, const AvisoCopia& aviso) {
    if (!QFileInfo::exists(ruta)) return false;
    try {
        Conexion c(ruta, Conexion::Modo::SoloLectura);
        Avance avance(aviso);
        if (avance.Activo()) c.FijarAviso(kInstruccionesAviso, [&] { avance.Esperando(); });
        return ComprobarBaseDatos(c, comprobacion);
    } catch (const ErrorBaseDatos&) {
        return false;
    }
}

ResultadoCopia CopiaNoHecha(const QString& motivo) {
    ResultadoCopia r;
    r.error = motivo;
    return r;
}

bool Sincronizar(const QString& ruta, bool carpeta) {
    const QByteArray nombre = QFile::encodeName(ruta);
    const int fd = ::open(nombre.constData(), (carpeta ? (O_RDONLY | O_DIRECTORY) : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool EliminarDiarios(const QString& ruta, bool otrosNombres) {
    bool ok = true;
    for (const char* sufijo : kDiarios) {
        const QString diario = ruta + QLatin1String(sufijo);
        if (!otrosNombres && EsOtroNombre(diario)) ok = false;
        else if (QFileInfo::exists(diario) && !QFile::remove(diario)) ok = false;
    }
    return ok;
}

bool ReemplazarArchivo(const QString& origen, const QString& destino) {
    return std::rename(QFile::encodeName(origen).constData(), QFile::encodeName(destino).constData()) == 0;
}

QString PrepararCarpetaSeguridad(const QString& copia) {
    const QFileInfo info(QFileInfo(copia).absolutePath());
    const QString carpeta = info.absoluteFilePath();
    const QString nombre = info.absolutePath() == QFileInfo(CarpetaPrograma()).absoluteFilePath()
                               ? QStringLiteral("la carpeta ") + info.fileName() + QStringLiteral(" de la carpeta del programa")
                               : QStringLiteral("la carpeta ") + QDir::toNativeSeparators(carpeta);
    const auto motivo = [&nombre](const QString& porque) {
        return QStringLiteral("No se pudo escribir la copia de seguridad en ") + nombre + QStringLiteral(": ") + porque;
    };
    // A link in the folder's place (to a folder anywhere, or leading nowhere) is not followed:
    // the copy would hold the whole facility database wherever it leads.
    if (struct stat datos {}; ::lstat(QFile::encodeName(carpeta).constData(), &datos) == 0 && S_ISLNK(datos.st_mode))
        return motivo(MotivoSistema(ELOOP) + QStringLiteral(". Quite ese enlace e intente nuevamente."));
    const bool estaba = info.exists();
    if (estaba && !info.isDir()) return motivo(QStringLiteral("en su lugar hay un archivo con ese nombre."));
    // Made when missing; either way what a copy killed while making it left beside it goes.
    switch (CrearCarpetaCompartida(carpeta, RutaPrograma(ArchivoBaseDatos))) {
    case 0: break;
    case EACCES:
    case EPERM: return motivo(QStringLiteral("no tiene permiso para crearla."));
    case ENOTDIR:
    case EEXIST: return motivo(QStringLiteral("en su lugar hay un archivo con ese nombre."));
    case ENOSPC: return motivo(QStringLiteral("el disco está lleno."));
    case EROFS: return motivo(QStringLiteral("el disco solo se puede leer."));
    default: return motivo(QStringLiteral("no se pudo crear."));
    }
    if (::access(QFile::encodeName(carpeta).constData(), W_OK | X_OK) != 0)
        return motivo(QStringLiteral("no tiene permiso para escribir en ella."));
    return {};
}

QString RutaTemporalCopia(const QString& destino) {
    // This process's id and a random part drawn for each copy (two machines on a shared folder
    // may share an id): nobody can tell the scratch file's name, or its journals', before the
    // copy makes it.
    return destino + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
           QString::number(QRandomGenerator::system()->generate64(), 16) + QStringLiteral(".tmp");
}

QStringList RestosCopiasA(const QString& destino) {
    const QFileInfo info(destino);
    const QDir carpeta = info.absoluteDir();
    const QString nombre = info.fileName();
    QStringList filtros;
    for (const QString& temporal : {nombre + QStringLiteral(".tmp"), nombre + QStringLiteral(".*.tmp")}) {
        filtros << temporal;
        for (const char* sufijo : kDiarios) filtros << temporal + QLatin1String(sufijo);
    }
    QStringList r;
    for (QString archivo : carpeta.entryList(filtros, QDir::Files | QDir::Hidden)) {
        for (const char* sufijo : kDiarios)
            if (archivo.endsWith(QLatin1String(sufijo))) archivo.chop(int(qstrlen(sufijo)));
        const QString ruta = carpeta.filePath(archivo);
        if (!r.contains(ruta)) r << ruta;
    }
    return r;
}

void EliminarRestosCopias(const QStringList& temporales) {
    for (const QString& temporal : temporales) {
        QFile::remove(temporal);
        EliminarDiarios(temporal);
    }
}

CopiaAnotada::CopiaAnotada(const QString& temporal) : temporal_(QFileInfo(temporal).absoluteFilePath()) {
    const QString archivo = QStringLiteral("el archivo ") + ArchivoCopiasEnCurso + QStringLiteral(" de la carpeta del programa");
    const TurnoCopias turno(TurnoCopias::Para::ListaCopias);
    if (!turno.Obtenido()) {
        motivo_ = MensajeCopiaNoAnotada(QStringLiteral("otra copia del Sistema PLUVA no terminó de escribir ") + archivo +
                                        QStringLiteral(". Intente nuevamente en unos momentos."));
        return;
    }
    std::optional<QStringList> lista = LeerListaCopias();
    if (!lista) {
        motivo_ = MensajeCopiaNoAnotada(QStringLiteral("no se pudo leer ") + archivo + QStringLiteral(" (") +
                                        RutaListaCopias() + QStringLiteral(")."));
        return;
    }
    if (!lista->contains(temporal_)) *lista << temporal_;
    if (!EscribirListaCopias(*lista)) {
        motivo_ = MensajeCopiaNoAnotada(QStringLiteral("no se pudo escribir ") + archivo + QStringLiteral(" (") +
                                        RutaListaCopias() + QStringLiteral(")."));
        return;
    }
    anotada_ = true;
}

CopiaAnotada::~CopiaAnotada() {
    if (!anotada_) return;
    const TurnoCopias turno(TurnoCopias::Para::ListaCopias);
    if (!turno.Obtenido()) return;
    std::optional<QStringList> lista = LeerListaCopias();
    if (!lista) return;
    lista->removeAll(temporal_);
    EscribirListaCopias(*lista);
}

QStringList CopiasEnCurso() { return LeerListaCopias().value_or(QStringList()); }

void EliminarCopiasInterrumpidas() {
    const TurnoCopias turno(TurnoCopias::Para::ListaCopias);
    if (!turno.Obtenido()) return;
    const std::optional<QStringList> leida = LeerListaCopias();
    if (!leida) return;  // left for a copy that can read it
    const QStringList& lista = *leida;
    if (lista.isEmpty()) {
        EscribirListaCopias({});  // an empty list left behind goes too
        return;
    }
    const QStringList propias = {QFileInfo(RutaPrograma(ArchivoTemporal)).absoluteFilePath(),
                                 QFileInfo(RutaPrograma(ArchivoTemporalGestion)).absoluteFilePath()};
    QStringList quedan;
    for (const QString& ruta : lista) {
        // Only scratch files: a list changed by hand removes nothing else.
        const QFileInfo info(ruta);
        if (!info.isAbsolute() || (!ruta.endsWith(QLatin1String(".tmp")) && !propias.contains(ruta))) continue;
        if (info.isDir()) continue;
        QFile::remove(ruta);
        if (!EliminarDiarios(ruta) || QFileInfo::exists(ruta)) quedan << ruta;
    }
    EscribirListaCopias(quedan);
}

void FijarGanchoAntesDeComprobar(std::function<void(const QString&)> gancho) {
    ganchoAntesDeComprobar = std::move(gancho);
}

void FijarGanchoDespuesDeReemplazar(std::function<void(const QString&)> gancho) {
    ganchoDespuesDeReemplazar = std::move(gancho);
}

ResultadoCopia CopiarBaseDatos(const QString& origen, const QString& destino, const AvisoCopia& aviso) {
    return CopiarVerificado(origen, destino, RutaTemporalCopia(destino), aviso);
}

ResultadoCopia CopiarBaseDatosComprobada(const QString& origen, const QString& destino, const AvisoCopia& aviso) {
    return CopiarVerificado(origen, destino, RutaTemporalCopia(destino), aviso, true);
}

namespace {
std::function<int()> ganchoTraerArchivo;
}  // namespace

void FijarGanchoTraerArchivo(std::function<int()> gancho) { ganchoTraerArchivo = std::move(gancho); }

namespace {

// Not a system error: the file changed while it was copied.
constexpr int kArchivoCambiado = -1;

// True when the file open at `fuente`, chosen as `ruta`, is still as `antes` found it when it
// was opened: not written since (its size and the time of its last change) and still the file
// at its name (its device and inode). Else what was copied may be part one file, part another,
// even where the size stayed.
bool SinCambios(int fuente, const QString& ruta, const struct stat& antes) {
    const auto igual = [&antes](const struct stat& d) {
        return d.st_dev == antes.st_dev && d.st_ino == antes.st_ino && d.st_size == antes.st_size &&
               d.st_mtim.tv_sec == antes.st_mtim.tv_sec && d.st_mtim.tv_nsec == antes.st_mtim.tv_nsec;
    };
    struct stat abierto {}, nombrado {};
    // stat only looks at the name: whatever lies there now is not opened.
    return ::fstat(fuente, &abierto) == 0 && igual(abierto) &&
           ::stat(QFile::encodeName(ruta).constData(), &nombrado) == 0 && igual(nombrado);
}

// Copies the bytes of the file open at `fuente` into the one open at `copia` (in the kernel
// where the file systems allow it, block by block where not); `total` gets how many. 0 when
// done; ECANCELED when `cancelada` said so between blocks; EFBIG past `maximo` bytes; else the
// system's error number.
int CopiarBytes(int fuente, int copia, qint64 maximo, const std::function<bool()>& cancelada, qint64& total) {
    constexpr qint64 kBloqueNucleo = qint64(8) << 20;
    bool enNucleo = true;
    QByteArray bloque;
    total = 0;
    while (total <= maximo) {
        if (cancelada && cancelada()) return ECANCELED;
        if (const int falla = ganchoTraerArchivo ? ganchoTraerArchivo() : 0; falla != 0) return falla;
        ssize_t n = 0;
        if (enNucleo) {
            n = ::copy_file_range(fuente, nullptr, copia, nullptr, kBloqueNucleo, 0);
            if (n < 0 && total == 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                enNucleo = false;
                continue;
            }
        } else {
            if (bloque.isEmpty()) bloque.resize(1 << 20);
            n = ::read(fuente, bloque.data(), bloque.size());
            for (ssize_t hecho = 0; n > 0 && hecho < n;) {
                const ssize_t escritos = ::write(copia, bloque.constData() + hecho, n - hecho);
                if (escritos < 0 && errno == EINTR) continue;
                if (escritos <= 0) return escritos < 0 ? errno : ENOSPC;
                hecho += escritos;
            }
        }
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        total += n;
    }
    return EFBIG;
}

} // namespace

CopiaTraida::CopiaTraida() = default;

CopiaTraida::~CopiaTraida() { Descartar(); }

void CopiaTraida::Descartar() {
    if (!ruta_.isEmpty()) {
        QFile::remove(ruta_);
        EliminarDiarios(ruta_);
        ruta_.clear();
    }
    anotada_.reset();
}

ResultadoCopia TraerArchivo(const QString& origen, const QString& destino, qint64 maximo, CopiaTraida& traida,
                            const std::function<bool()>& cancelada) {
    traida.Descartar();
    // A name of its own for each brought copy of this program (still a scratch name of `destino`).
    static int traidas = 0;
    const QString temporal = RutaTemporalCopia(destino + QLatin1Char('.') + QString::number(++traidas));
    auto anotada = std::make_unique<CopiaAnotada>(temporal);
    if (!anotada->Anotada()) return CopiaNoHecha(anotada->Motivo());
    const QString nombre = NombreParaUsuario(origen);
    // Opened without waiting, its kind checked on that descriptor: a FIFO put at the chosen name
    // since the user chose it is refused at once.
    QString motivo;
    const int fuente = AbrirArchivoComun(origen, O_RDONLY, &motivo);
    if (fuente < 0)
        return CopiaNoHecha(QStringLiteral("No se pudo leer el archivo ") + nombre + QStringLiteral(": ") + motivo + QLatin1Char('.'));
    const auto cerrarFuente = qScopeGuard([fuente] { ::close(fuente); });
    struct stat datos {};
    if (::fstat(fuente, &datos) != 0)
        return CopiaNoHecha(QStringLiteral("El archivo ") + nombre + QStringLiteral(" no es un archivo que se pueda copiar."));
    if (datos.st_size > maximo) return CopiaNoHecha(QStringLiteral("El archivo es demasiado grande."));
    QFile::remove(temporal);
    EliminarDiarios(temporal);
    // Readable by those the folder's files are for; the restored database then takes the
    // mode and group of the one it replaces.
    // Read and written: its header is read back once copied.
    const int copia = ::open(QFile::encodeName(temporal).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (copia < 0) {
        const int error = errno;
        return CopiaNoHecha(QStringLiteral("No se pudo escribir la copia del archivo en la carpeta del programa: ") +
                            MotivoSistema(error) + QLatin1Char('.'));
    }
    int error = 0;
    {
        const auto cerrarCopia = qScopeGuard([copia] { ::close(copia); });
        qint64 total = 0;
        error = CopiarBytes(fuente, copia, maximo, cancelada, total);
        if (error == 0 && (total != datos.st_size || !SinCambios(fuente, origen, datos))) error = kArchivoCambiado;
        // A file in the write-ahead mode whose log is empty holds all its data: the copy has no
        // log beside it and is marked as a file with a rollback journal, as SQLite marks it.
        unsigned char modo[2] = {0, 0};
        if (error == 0 && ::pread(copia, modo, 2, 18) == 2 && modo[0] == 2 && modo[1] == 2) {
            const unsigned char rollback[2] = {1, 1};
            if (::pwrite(copia, rollback, 2, 18) != 2) error = errno;
        }
    }
    if (error != 0) {
        QFile::remove(temporal);
        switch (error) {
        case ECANCELED: return CopiaNoHecha(QStringLiteral("Se canceló la copia."));
        case EFBIG: return CopiaNoHecha(QStringLiteral("El archivo es demasiado grande."));
        case kArchivoCambiado:
            return CopiaNoHecha(QStringLiteral("No se pudo copiar el archivo ") + nombre +
                                QStringLiteral(": el archivo cambió mientras se copiaba."));
        case ENOSPC:
#if defined(EDQUOT)
        case EDQUOT:
#endif
            // Reading takes no room: the disk that is full is the one the copy is written to.
            return CopiaNoHecha(QStringLiteral("No se pudo copiar el archivo ") + nombre +
                                QStringLiteral(" a la carpeta del programa: el disco de la carpeta del programa (") +
                                QDir::toNativeSeparators(QFileInfo(destino).absolutePath()) + QStringLiteral(") está lleno."));
        default:
            return CopiaNoHecha(QStringLiteral("No se pudo copiar el archivo ") + nombre + QStringLiteral(": ") +
                                MotivoSistema(error) + QLatin1Char('.'));
        }
    }
    traida.ruta_ = temporal;
    traida.anotada_ = std::move(anotada);
    ResultadoCopia r;
    r.correcto = true;
    r.ruta = temporal;
    return r;
}

ResultadoCopia ColocarCopiaTraida(CopiaTraida& traida, const QString& destino, const std::function<QString()>& antes,
                                  const AvisoCopia& aviso) {
    if (!traida.Traida()) return CopiaNoHecha(QStringLiteral("No hay una copia del archivo elegido para colocar."));
    std::optional<AccesoExclusivo> acceso;
    if (const QString rechazo = ReservarDestino(destino, acceso); !rechazo.isEmpty()) return CopiaNoHecha(rechazo);
    qint64 paginas = 0;
    try {
        Conexion copia(traida.Ruta(), Conexion::Modo::SoloLectura);
        paginas = copia.Escalar(QStringLiteral("PRAGMA page_count")).toLongLong();
    } catch (const ErrorBaseDatos& e) {
        return CopiaNoHecha(e.Mensaje());
    }
    Avance avance(aviso);
    avance.Informar(50);
    const QString temporal = traida.Ruta();
    // From here the scratch file is Colocar's: removed on failure, the target's on success.
    traida.ruta_.clear();
    ResultadoCopia r = Colocar(temporal, destino, paginas, &avance, Lugar::Reemplazar, antes);
    traida.anotada_.reset();
    if (r.correcto) avance.Informar(100);
    return r;
}

ResultadoCopia CopiarBaseDatosApartando(const QString& origen, const QString& destino,
                                        const std::function<QString()>& antes, const AvisoCopia& aviso,
                                        bool comprobarOrigen) {
    return CopiarVerificado(origen, destino, RutaTemporalCopia(destino), aviso, comprobarOrigen, Lugar::Reemplazar, antes);
}

ResultadoCopia CopiarBaseDatosSeguridad(const QString& origen, const QString& destino, const AvisoCopia& aviso) {
    return CopiarVerificado(origen, destino, RutaTemporalCopia(destino), aviso, false, Lugar::Libre);
}

ResultadoCopia CopiarBaseDatosSeguridadComprobada(const QString& origen, const QString& destino, const AvisoCopia& aviso) {
    return CopiarVerificado(origen, destino, RutaTemporalCopia(destino), aviso, true, Lugar::Libre);
}

ResultadoCopia CompactarBaseDatos(const QString& ruta, const QString& rutaTemporal, const AvisoCopia& aviso) {
    return CopiarVerificado(ruta, ruta, rutaTemporal, aviso);
}

ResultadoCopia CopiarArchivo(const QString& origen, const QString& destino) {
    if (!QFileInfo(origen).isFile())
        return CopiaNoHecha(QStringLiteral("No existe el archivo ") + NombreParaUsuario(origen) + QStringLiteral("."));
    std::optional<AccesoExclusivo> acceso;
    if (const QString rechazo = ReservarDestino(destino, acceso); !rechazo.isEmpty())
        return CopiaNoHecha(rechazo);
    const QString temporal = RutaTemporalCopia(destino);
    const CopiaAnotada anotada(temporal);
    if (!anotada.Anotada()) return CopiaNoHecha(anotada.Motivo());
    QFile::remove(temporal);
    if (!QFile::copy(origen, temporal))
        return Fallo(temporal, QStringLiteral("No se pudo copiar el archivo ") + NombreParaUsuario(origen) + QStringLiteral("."));
    if (QFileInfo(temporal).size() != QFileInfo(origen).size())
        return Fallo(temporal, QStringLiteral("La copia del archivo ") + NombreParaUsuario(origen) + QStringLiteral(" está incompleta."));
    return Colocar(temporal, destino);
}

} // namespace pluva
