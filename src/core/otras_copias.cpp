#include "core/otras_copias.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <thread>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/ajustes.h"
#include "core/archivos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/motivos.h"
#include "core/permisos.h"
#include "core/notas.h"
#include "core/rutas.h"

namespace pluva {
namespace {

QString RutaCerrojo() { return QFileInfo(RutaPrograma(ArchivoCopiasAbiertas)).absoluteFilePath(); }

#if defined(Q_OS_UNIX)
// Locks of an open file description (not of the process): two holds in one process, as a
// test makes them, are two holders; the system lets them go when the copy ends.
#if defined(F_OFD_SETLK)
constexpr int kBloquear = F_OFD_SETLK;
#else
constexpr int kBloquear = F_SETLK;
#endif

// The lock file is opened without waiting (a FIFO at its name would hold the open): the
// descriptor when it is a plain file, else -1 with errno ENXIO (or the open's own).
int SoloArchivo(int descriptor) {
    if (descriptor < 0) return descriptor;
    struct stat datos {};
    if (::fstat(descriptor, &datos) != 0 || !S_ISREG(datos.st_mode)) {
        ::close(descriptor);
        errno = ENXIO;
        return -1;
    }
    return descriptor;
}

// Opens the lock file for writing; -1 (errno set) when it cannot be. Its owner gives it the
// database file's mode and group, made now or left by an older version, so that the copies of
// every user who may write the database open it too.
int AbrirCerrojo(const QString& ruta) {
    const int descriptor = SoloArchivo(::open(QFile::encodeName(ruta).constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
    if (descriptor >= 0) {
        const QString base = QFileInfo(ruta).absoluteDir().filePath(ArchivoBaseDatos);
        if (QFileInfo::exists(base)) ConservarPermisos(base, descriptor);
        else PermisosDeCarpeta(QFileInfo(ruta).absolutePath(), descriptor);
    }
    return descriptor;
}

// The same file only for reading (its shared lock needs no more): a copy that cannot write it
// is still seen by the others.
int AbrirCerrojoLectura(const QString& ruta) {
    return SoloArchivo(::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
}

void CerrarCerrojo(int descriptor) {
    if (descriptor >= 0) ::close(descriptor);
}

// Takes (or changes to) a shared or an exclusive lock at once; false when another holds it.
bool Bloquear(int descriptor, bool exclusivo) {
    struct flock f {};
    f.l_type = exclusivo ? F_WRLCK : F_RDLCK;
    f.l_whence = SEEK_SET;
    f.l_start = 0;
    f.l_len = 1;
    return ::fcntl(descriptor, kBloquear, &f) == 0;
}
#else
// Elsewhere an open database file cannot be replaced: the system refuses by itself.
int AbrirCerrojo(const QString&) { return 0; }
int AbrirCerrojoLectura(const QString&) { return 0; }
void CerrarCerrojo(int) {}
bool Bloquear(int, bool) { return true; }
#endif

std::unique_ptr<AnuncioCopia> propia;  // this copy's announcement
QString motivoSoloConsulta;            // why this copy may not write ("" when it may)
// The exclusive hold now open: its depth, the file, and whether it is this copy's
// announcement changed to exclusive (else a descriptor of its own).
int nivel = 0;
QString rutaExclusiva;
bool convertido = false;
int descriptorExclusivo = -1;

} // namespace

AnuncioCopia::AnuncioCopia(int esperaMs) : ruta_(RutaCerrojo()) {
    descriptor_ = AbrirCerrojo(ruta_);
    if (descriptor_ < 0) {
        error_ = errno;
        descriptor_ = AbrirCerrojoLectura(ruta_);
        if (descriptor_ < 0) return;
    }
    QElapsedTimer reloj;
    reloj.start();
    while (!(tomado_ = Bloquear(descriptor_, false)) && reloj.elapsed() < esperaMs) QThread::msleep(50);
}

AnuncioCopia::~AnuncioCopia() { CerrarCerrojo(descriptor_); }

bool AnunciarCopia(int esperaMs) {
    propia.reset();
    motivoSoloConsulta.clear();
    auto anuncio = std::make_unique<AnuncioCopia>(esperaMs);
    if (!anuncio->Escribe()) motivoSoloConsulta = MensajeCopiaSinCerrojo(anuncio->ruta_, anuncio->error_);
    if (!anuncio->ConArchivo()) return true;
    if (!anuncio->Tomado()) return false;
    propia = std::move(anuncio);
    return true;
}

void RetirarCopia() {
    propia.reset();
    motivoSoloConsulta.clear();
}

bool CopiaSoloConsulta() { return !motivoSoloConsulta.isEmpty(); }

const QString& MotivoCopiaSoloConsulta() { return motivoSoloConsulta; }

AccesoExclusivo::AccesoExclusivo(Para para) {
    if (para == Para::Escribir && CopiaSoloConsulta()) {
        motivo_ = motivoSoloConsulta;
        return;
    }
    if (para == Para::Escribir && (SesionSoloLectura || ModoGestionCerrada)) {
        motivo_ = MensajeSoloConsulta();
        return;
    }
    const QString ruta = RutaCerrojo();
    if (nivel > 0 && rutaExclusiva == ruta) {
        ++nivel;
        obtenido_ = true;
        return;
    }
    if (nivel > 0) {
        motivo_ = MensajeOtraCopiaAbierta();
        return;
    }
    if (propia && propia->Tomado() && propia->ruta_ == ruta) {
        // A refused change leaves the shared lock as it was.
        if (!Bloquear(propia->descriptor_, true)) {
            motivo_ = MensajeOtraCopiaAbierta();
            return;
        }
        convertido = true;
    } else {
        const int descriptor = AbrirCerrojo(ruta);
        if (descriptor < 0) {
            motivo_ = QStringLiteral("No se pudo abrir el archivo ") + ruta + QStringLiteral("; no se cambió nada.");
            return;
        }
        if (!Bloquear(descriptor, true)) {
            CerrarCerrojo(descriptor);
            motivo_ = MensajeOtraCopiaAbierta();
            return;
        }
        convertido = false;
        descriptorExclusivo = descriptor;
    }
    rutaExclusiva = ruta;
    nivel = 1;
    obtenido_ = true;
}

AccesoExclusivo::~AccesoExclusivo() {
    if (!obtenido_ || --nivel > 0) return;
    if (convertido) {
        if (propia && propia->ruta_ == rutaExclusiva) Bloquear(propia->descriptor_, false);
    } else {
        CerrarCerrojo(descriptorExclusivo);
    }
    descriptorExclusivo = -1;
    convertido = false;
    rutaExclusiva.clear();
}

// ---- the turn to write the facility database
namespace {

#if defined(Q_OS_UNIX)
// Bytes of the lock file besides the copies' (0): the turn to write (1) and the door to it
// (2). A copy waits for the turn holding the door, so the copy that has just written cannot
// take the turn again before it: copies that save without pause let each other in, one save
// each. The waits block in the system, which hands the byte over as soon as it is let go.
constexpr off_t kByteTurno = 1;
constexpr off_t kBytePuerta = 2;
#if defined(F_OFD_SETLKW)
constexpr int kEsperar = F_OFD_SETLKW;
#else
constexpr int kEsperar = F_SETLKW;
#endif

bool CerrojoByte(int descriptor, off_t byte, short tipo, int orden) {
    struct flock f {};
    f.l_type = tipo;
    f.l_whence = SEEK_SET;
    f.l_start = byte;
    f.l_len = 1;
    int r = 0;
    do r = ::fcntl(descriptor, orden, &f);
    while (r != 0 && errno == EINTR);
    return r == 0;
}
bool TomarByte(int descriptor, off_t byte) { return CerrojoByte(descriptor, byte, F_WRLCK, kBloquear); }
bool EsperarByte(int descriptor, off_t byte) { return CerrojoByte(descriptor, byte, F_WRLCK, kEsperar); }
void SoltarByte(int descriptor, off_t byte) { CerrojoByte(descriptor, byte, F_UNLCK, kBloquear); }

// A wait in line runs in a thread of its own, on a descriptor of its own, so that the copy
// can give it up after EsperaOcupadaMs; a wait given up lets the turn go as soon as it gets it.
struct EsperaTurno {
    std::mutex cierre;
    std::condition_variable cambio;
    int descriptor = -1;
    enum class Estado { Esperando, Tomado, Fallido } estado = Estado::Esperando;
    bool abandonada = false;
};

struct TurnoTomado {
    int nivel = 0;        // turns of this copy's connections, one inside another
    int descriptor = -1;  // where the turn is held
    bool propio = false;  // the descriptor of a wait in line, closed when the turn goes
};
TurnoTomado turno;
int descriptorTurno = -1;  // kept open for the turns taken at once
QString rutaTurno;

bool EsBaseCompartida(const QString& ruta) {
    const QString base = RutaPrograma(ArchivoBaseDatos);
    return ruta == base || QFileInfo(ruta).absoluteFilePath() == QFileInfo(base).absoluteFilePath();
}

// Waits in line for the turn; `puerta` says whether the door is already held (through
// descriptorTurno). The descriptor holding the turn, -1 when the wait failed; throws
// ErrorOcupada after EsperaOcupadaMs.
int EsperarTurno(const QString& ruta, bool puerta) {
    auto espera = std::make_shared<EsperaTurno>();
    espera->descriptor = AbrirCerrojo(ruta);
    if (espera->descriptor < 0) return -1;
    std::thread([espera, puerta] {
        const int d = espera->descriptor;
        const bool tomado = (puerta || EsperarByte(d, kBytePuerta)) && EsperarByte(d, kByteTurno);
        if (!puerta) SoltarByte(d, kBytePuerta);
        const std::lock_guard<std::mutex> guarda(espera->cierre);
        if (espera->abandonada) {
            CerrarCerrojo(d);
            return;
        }
        espera->estado = tomado ? EsperaTurno::Estado::Tomado : EsperaTurno::Estado::Fallido;
        espera->cambio.notify_one();
    }).detach();
    std::unique_lock<std::mutex> guarda(espera->cierre);
    if (!espera->cambio.wait_for(guarda, std::chrono::milliseconds(EsperaOcupadaMs),
                                 [&] { return espera->estado != EsperaTurno::Estado::Esperando; })) {
        espera->abandonada = true;
        throw ErrorOcupada(MensajeOtraCopiaGuardando(), SQLITE_BUSY);
    }
    if (espera->estado == EsperaTurno::Estado::Tomado) return espera->descriptor;
    CerrarCerrojo(espera->descriptor);
    return -1;
}
#endif

} // namespace

bool TomarTurnoEscritura(const QString& rutaBase) {
#if defined(Q_OS_UNIX)
    if (turno.nivel > 0) {
        ++turno.nivel;
        return true;
    }
    if (!EsBaseCompartida(rutaBase)) return false;
    const QString ruta = RutaCerrojo();
    if (ruta != rutaTurno) {
        CerrarCerrojo(descriptorTurno);
        descriptorTurno = AbrirCerrojo(ruta);
        rutaTurno = descriptorTurno >= 0 ? ruta : QString();
    }
    // Without the lock file SQLite's own wait orders the saves.
    if (descriptorTurno < 0) return false;
    const bool puerta = TomarByte(descriptorTurno, kBytePuerta);
    if (puerta && TomarByte(descriptorTurno, kByteTurno)) {
        SoltarByte(descriptorTurno, kBytePuerta);
        turno = {1, descriptorTurno, false};
        return true;
    }
    int descriptor = -1;
    try {
        descriptor = EsperarTurno(ruta, puerta);
    } catch (...) {
        if (puerta) SoltarByte(descriptorTurno, kBytePuerta);
        throw;
    }
    if (puerta) SoltarByte(descriptorTurno, kBytePuerta);
    if (descriptor < 0) return false;
    turno = {1, descriptor, true};
    return true;
#else
    Q_UNUSED(rutaBase);
    return false;
#endif
}

void DejarTurnoEscritura() {
#if defined(Q_OS_UNIX)
    if (turno.nivel == 0 || --turno.nivel > 0) return;
    if (turno.propio) CerrarCerrojo(turno.descriptor);
    else SoltarByte(turno.descriptor, kByteTurno);
    turno = {};
#endif
}

void BarrerCopiasInterrumpidas() {
    const AccesoExclusivo sola(AccesoExclusivo::Para::Barrer);
    if (!sola.Obtenido()) return;
    EliminarRestosCopias(RestosCopiasA(RutaPrograma(ArchivoBaseDatos)) + RestosCopiasA(RutaPrograma(ArchivoRespaldo)) +
                         RestosCopiasA(RutaPrograma(QStringLiteral("Seguridad/*.plv"))) +
                         QStringList{RutaPrograma(ArchivoTemporal)});
    // And the scratch files of copies to any other place (a user's backup or closing copy).
    EliminarCopiasInterrumpidas();
    BarrerNotasInterrumpidas();
}

namespace {

// The turns' bytes of the lock file (the announcements hold byte 0, the turn to write the
// database and its door bytes 1 and 2), and how many turns of each kind this thread holds.
int ByteTurno(TurnoCopias::Para para) { return para == TurnoCopias::Para::ListaCopias ? 3 : 4; }
thread_local int turnosTomados[2] = {0, 0};

#if defined(Q_OS_UNIX)
bool TomarTurno(int descriptor, int byte) {
    struct flock f {};
    f.l_type = F_WRLCK;
    f.l_whence = SEEK_SET;
    f.l_start = byte;
    f.l_len = 1;
    return ::fcntl(descriptor, kBloquear, &f) == 0;
}
#else
bool TomarTurno(int, int) { return true; }
#endif

} // namespace

TurnoCopias::TurnoCopias(Para para) : para_(para) {
    int& tomados = turnosTomados[static_cast<int>(para)];
    if (tomados == 0) {
        descriptor_ = AbrirCerrojo(RutaCerrojo());
        if (descriptor_ >= 0) {
            QElapsedTimer reloj;
            reloj.start();
            unsigned long pausa = 1;
            while (!TomarTurno(descriptor_, ByteTurno(para))) {
                if (reloj.elapsed() >= EsperaOcupadaMs) {
                    CerrarCerrojo(descriptor_);
                    descriptor_ = -1;
                    return;
                }
                QThread::msleep(pausa);
                pausa = std::min<unsigned long>(pausa * 2, 20);
            }
        }
    }
    ++tomados;
    obtenido_ = true;
}

TurnoCopias::~TurnoCopias() {
    if (!obtenido_) return;
    --turnosTomados[static_cast<int>(para_)];
    CerrarCerrojo(descriptor_);  // the system lets the turn go with it
}

QString MensajeOtraCopiaGuardando() {
    return QStringLiteral("Otra copia de PLUVA está guardando información en la base de datos. No se guardó ningún "
                          "cambio: intente nuevamente en unos momentos.");
}

QString MensajeCopiaSinCerrojo(const QString& ruta, int error) {
    const bool permiso = error == EACCES || error == EPERM || error == EROFS;
    return QStringLiteral("Esta copia del Sistema PLUVA no pudo abrir para escritura el archivo ") +
           NombreParaUsuario(ruta) + QStringLiteral(": ") + MotivoSistema(error) +
           QStringLiteral(". Con ese archivo cada copia avisa a las demás que la base de datos está en uso; sin él, "
                          "solo se puede ingresar en el modo REPORTES, con el usuario ") +
           UsuarioReportes() +
           QStringLiteral(", y no se guardará ningún cambio. ") +
           (permiso ? QStringLiteral("Pida al administrador de la computadora permiso de escritura sobre ese archivo.")
                    : QStringLiteral("Pida al administrador de la computadora que corrija ese archivo."));
}

QString MensajeOtraCopiaAbierta() {
    return QStringLiteral("Otra copia del Sistema PLUVA tiene abierta la base de datos. Ciérrela e intente "
                          "nuevamente; no se cambió nada.");
}

QString MensajeOtraCopiaReemplazando() {
    return QStringLiteral("Otra copia del Sistema PLUVA está reemplazando la base de datos. Intente nuevamente en "
                          "unos momentos.");
}

} // namespace pluva
