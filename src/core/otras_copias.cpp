#include "core/otras_copias.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <memory>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "core/archivos.h"
#include "core/conexion.h"
#include "core/contexto.h"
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

int AbrirCerrojo(const QString& ruta) {
    return ::open(QFile::encodeName(ruta).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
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
void CerrarCerrojo(int) {}
bool Bloquear(int, bool) { return true; }
#endif

std::unique_ptr<AnuncioCopia> propia;  // this copy's announcement
// The exclusive hold now open: its depth, the file, and whether it is this copy's
// announcement changed to exclusive (else a descriptor of its own).
int nivel = 0;
QString rutaExclusiva;
bool convertido = false;
int descriptorExclusivo = -1;

} // namespace

AnuncioCopia::AnuncioCopia(int esperaMs) : ruta_(RutaCerrojo()) {
    descriptor_ = AbrirCerrojo(ruta_);
    if (descriptor_ < 0) return;
    QElapsedTimer reloj;
    reloj.start();
    while (!(tomado_ = Bloquear(descriptor_, false)) && reloj.elapsed() < esperaMs) QThread::msleep(50);
}

AnuncioCopia::~AnuncioCopia() { CerrarCerrojo(descriptor_); }

bool AnunciarCopia(int esperaMs) {
    propia.reset();
    auto anuncio = std::make_unique<AnuncioCopia>(esperaMs);
    if (!anuncio->ConArchivo()) return true;
    if (!anuncio->Tomado()) return false;
    propia = std::move(anuncio);
    return true;
}

void RetirarCopia() { propia.reset(); }

AccesoExclusivo::AccesoExclusivo(Para para) {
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

void BarrerCopiasInterrumpidas() {
    const AccesoExclusivo sola(AccesoExclusivo::Para::Barrer);
    if (!sola.Obtenido()) return;
    EliminarRestosCopias(RestosCopiasA(RutaPrograma(ArchivoBaseDatos)) + RestosCopiasA(RutaPrograma(ArchivoRespaldo)) +
                         RestosCopiasA(RutaPrograma(QStringLiteral("Seguridad/*.plv"))) +
                         QStringList{RutaPrograma(ArchivoTemporal)});
    // And the scratch files of copies to any other place (a user's backup or closing copy).
    EliminarCopiasInterrumpidas();
}

namespace {

// The turns' bytes of the lock file (the announcements hold byte 0), and how many turns of
// each kind this thread holds.
int ByteTurno(TurnoCopias::Para para) { return para == TurnoCopias::Para::ListaCopias ? 1 : 2; }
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

QString MensajeOtraCopiaAbierta() {
    return QStringLiteral("Otra copia del Sistema PLUVA tiene abierta la base de datos. Ciérrela e intente "
                          "nuevamente; no se cambió nada.");
}

QString MensajeOtraCopiaReemplazando() {
    return QStringLiteral("Otra copia del Sistema PLUVA está reemplazando la base de datos. Intente nuevamente en "
                          "unos momentos.");
}

} // namespace pluva
