#include "core/comprobacion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

#include "core/FrmOtrPrg.h"
#include "core/archivos_ajenos.h"
#include "core/basedatos.h"
#include "core/contexto.h"

namespace pluva {
namespace {

// Statement steps between two calls of the progress handler while a check matches indexes.
constexpr int kPasosAviso = 10000;
// How often the window's thread looks at the check and paints (ms).
constexpr int kIntervaloMs = 50;
// SQLite's own page cache (KiB): the least a full check takes.
constexpr qint64 kCacheSqliteKiB = 2000;
// The largest page cache a full check takes (KiB), and the largest when the machine's
// memory is not known.
constexpr qint64 kCacheMaximaKiB = qint64(512) * 1024;
constexpr qint64 kCacheSinMemoriaKiB = qint64(64) * 1024;

// The memory this machine can give now without swapping (MemAvailable), 0 when unknown.
qint64 MemoriaDisponible() {
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray datos = f.read(1 << 16);
    for (const QByteArray& linea : datos.split('\n'))
        if (linea.startsWith("MemAvailable:")) {
            bool ok = false;
            const qint64 kib = linea.mid(13).trimmed().split(' ').value(0).toLongLong(&ok);
            return ok && kib > 0 ? kib * 1024 : 0;
        }
    return 0;
}

// The physical memory of this machine (bytes), 0 when unknown.
qint64 MemoriaFisica() {
    const long paginas = sysconf(_SC_PHYS_PAGES), tamano = sysconf(_SC_PAGE_SIZE);
    return paginas > 0 && tamano > 0 ? qint64(paginas) * qint64(tamano) : 0;
}

// What the window's thread and the checking thread share while a check runs. A check goes
// through two phases: first every page is read and its cells checked (SQLite calls no
// handler meanwhile: the bar follows the bytes the checking thread has read, against the
// file's pages in use), then every row is matched with its index entries (the bar follows
// the statement's steps, against the steps its rows and indexes take).
struct Seguimiento {
    std::atomic<bool> cancelada{false};
    std::atomic<pid_t> hilo{0};
    std::atomic<qint64> leidosInicio{-1};    // the checking thread's bytes read when the check began
    std::atomic<qint64> bytesEsperados{0};   // the pages the first phase reads
    std::atomic<qint64> avisos{0};           // progress-handler calls in the second phase
    std::atomic<qint64> avisosEsperados{0};
    std::atomic<int> pesoPaginas{100};       // the first phase's share of the check's time (%)
    std::mutex mutex;
    sqlite3* db = nullptr;  // the connection being checked, while the check runs
};

thread_local Seguimiento* seguimientoHilo = nullptr;
std::function<void(Comprobacion)> ganchoComprobacion;

// Bytes read so far by the thread `hilo` of this process (its I/O count), -1 when unknown.
qint64 BytesLeidos(pid_t hilo) {
    if (hilo <= 0) return -1;
    QFile f(QStringLiteral("/proc/self/task/%1/io").arg(hilo));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray datos = f.read(4096);
    for (const QByteArray& linea : datos.split('\n'))
        if (linea.startsWith("rchar:")) {
            bool ok = false;
            const qint64 n = linea.mid(6).trimmed().toLongLong(&ok);
            return ok ? n : -1;
        }
    return -1;
}

// How far the check got, 0-1.
double Fraccion(const Seguimiento& s) {
    const qint64 esperados = s.bytesEsperados;
    if (esperados <= 0) return 0;
    const qint64 inicio = s.leidosInicio, ahora = BytesLeidos(s.hilo);
    const double paginas = inicio >= 0 && ahora >= inicio
                               ? std::clamp(double(ahora - inicio) / double(esperados), 0.0, 1.0)
                               : (s.avisos > 0 ? 1.0 : 0.0);
    const qint64 avisosEsperados = s.avisosEsperados;
    const double filas = avisosEsperados > 0 ? std::clamp(double(s.avisos) / double(avisosEsperados), 0.0, 1.0) : 0;
    const double peso = s.pesoPaginas / 100.0;
    return peso * paginas + (1 - peso) * filas;
}

int AvisoCheck(void* datos) {
    auto* s = static_cast<Seguimiento*>(datos);
    ++s->avisos;
    return s->cancelada ? 1 : 0;
}

// The statement steps the second phase takes: per row of each table, a few steps of its own
// and a few for each of its indexes (none in a quick check). Rows are counted by the highest
// rowid, a seek per table (the program's ids are highest + 1).
qint64 PasosFilas(Conexion& c, Comprobacion comprobacion) {
    qint64 pasos = 0;
    std::vector<std::pair<QString, int>> tablas;
    {
        Consulta q = c.Consultar(QStringLiteral(
            "SELECT t.name, (SELECT count(*) FROM sqlite_master AS i WHERE i.type = 'index' AND i.tbl_name = t.name) "
            "FROM sqlite_master AS t WHERE t.type = 'table' AND t.rootpage > 0"));
        while (q.Siguiente()) tablas.emplace_back(q.Texto(0), static_cast<int>(q.Entero(1)));
    }
    for (const auto& [tabla, indices] : tablas) {
        // Only names that are plain identifiers go into the statement.
        if (!EsIdentificador(tabla)) continue;
        qint64 filas = 0;
        try {
            filas = c.Escalar(QStringLiteral("SELECT max(rowid) FROM ") + tabla).toLongLong();
        } catch (const ErrorBaseDatos&) {
            continue;  // a table without rowid
        }
        pasos += std::max<qint64>(filas, 0) * (comprobacion == Comprobacion::Completa ? 8 + 9 * indices / 2 : 8);
    }
    return pasos;
}

// Reads the progress of the second phase and lets a cancel interrupt the check.
class CheckSeguido {
public:
    CheckSeguido(Conexion& c, Seguimiento* s, Comprobacion comprobacion) : c_(c), s_(s) {
        if (!s_) return;
        const qint64 paginas = c.Escalar(QStringLiteral("PRAGMA page_count")).toLongLong() -
                               c.Escalar(QStringLiteral("PRAGMA freelist_count")).toLongLong();
        const qint64 bytes = std::max<qint64>(paginas, 1) * c.Escalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        const qint64 pasos = PasosFilas(c, comprobacion);
        // Measured: reading and checking 4 KB of pages takes about as long as 400 steps of the
        // statement that matches rows with their index entries.
        const double tiempoPaginas = double(bytes) / 4096.0 * 400.0, tiempoFilas = double(pasos);
        s_->pesoPaginas = static_cast<int>(100 * tiempoPaginas / std::max(tiempoPaginas + tiempoFilas, 1.0));
        s_->avisos = 0;
        s_->avisosEsperados = pasos / kPasosAviso;
        s_->leidosInicio = BytesLeidos(s_->hilo);
        s_->bytesEsperados = bytes;
        {
            const std::lock_guard<std::mutex> cierre(s_->mutex);
            s_->db = c.Nativo();
        }
        sqlite3_progress_handler(c.Nativo(), kPasosAviso, AvisoCheck, s_);
    }
    ~CheckSeguido() {
        if (!s_) return;
        sqlite3_progress_handler(c_.Nativo(), 0, nullptr, nullptr);
        const std::lock_guard<std::mutex> cierre(s_->mutex);
        s_->db = nullptr;
    }
    CheckSeguido(const CheckSeguido&) = delete;
    CheckSeguido& operator=(const CheckSeguido&) = delete;

private:
    Conexion& c_;
    Seguimiento* s_;
};

// While a check runs the windows are painted, but only the progress window takes input:
// its "&Cancelar" (which the check adds under the bar), and Esc or a close request, which
// cancel too. Clicks, keys and close requests to any other window wait.
class SoloProgreso : public QObject {
public:
    explicit SoloProgreso(std::function<void()> cancelar) : cancelar_(std::move(cancelar)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~SoloProgreso() override { QCoreApplication::instance()->removeEventFilter(this); }

    // The check's "&Cancelar" under the bar of the progress window.
    void PonerCancelar(FrmOtrPrg& ventana) {
        auto* boton = new QPushButton(QStringLiteral("&Cancelar"), &ventana);
        boton->setObjectName(QStringLiteral("CmdCancelar"));
        boton->setAutoDefault(false);
        QObject::connect(boton, &QPushButton::clicked, boton, [this, boton] {
            boton->setEnabled(false);
            Cancelar();
        });
        if (ventana.layout()) ventana.layout()->addWidget(boton);
        ventana.adjustSize();
        boton->show();
        boton->setFocus();
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Close: break;
        default: return false;
        }
        auto* widget = qobject_cast<QWidget*>(objeto);
        if (!widget) return false;
        const FrmOtrPrg* progreso = ProgresoActual();
        if (progreso && (widget == progreso || progreso->isAncestorOf(widget))) {
            const bool esc = evento->type() == QEvent::KeyPress &&
                             static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape;
            if (!esc && evento->type() != QEvent::Close) return false;
            if (esc || widget == progreso) Cancelar();
        }
        evento->ignore();
        return true;
    }

private:
    void Cancelar() {
        if (const auto cancelar = std::exchange(cancelar_, {})) cancelar();
    }

    std::function<void()> cancelar_;
};

} // namespace

namespace {
thread_local int aperturasInmutables = 0;
}

AperturaInmutable::AperturaInmutable() { ++aperturasInmutables; }
AperturaInmutable::~AperturaInmutable() { --aperturasInmutables; }
bool AperturaInmutable::Activa() { return aperturasInmutables > 0; }

ResultadoCopia CopiarBaseDatosRevisada(const QString& origen, const QString& destino, const AvisoCopia& aviso) {
    const AperturaInmutable inmutable;
    return CopiarBaseDatos(origen, destino, aviso);
}

bool TieneDiarioPendiente(const QString& ruta) {
    // Only a journal that begins as SQLite writes one holds changes of the file: a rollback
    // journal's header, or a write-ahead log's (either byte order). Zeros or a journal cut
    // before its header hold none.
    const auto comienza = [](const QString& diario, std::initializer_list<QByteArray> cabeceras) {
        // Read without waiting: what is no plain file holds no changes (MotivoArchivoNoComun
        // tells it).
        QByteArray inicio;
        if (!LeerArchivoComun(diario, 8, inicio)) return false;
        for (const QByteArray& c : cabeceras)
            if (inicio.startsWith(c)) return true;
        return false;
    };
    return comienza(ruta + QStringLiteral("-journal"), {QByteArray::fromHex("d9d505f920a163d7")}) ||
           comienza(ruta + QStringLiteral("-wal"), {QByteArray::fromHex("377f0682"), QByteArray::fromHex("377f0683")});
}

bool ComprobacionCancelada() { return seguimientoHilo && seguimientoHilo->cancelada; }

void FijarGanchoComprobacion(std::function<void(Comprobacion)> gancho) { ganchoComprobacion = std::move(gancho); }

qint64 CachePaginasComprobacion(Comprobacion comprobacion, qint64 bytesArchivo, qint64 memoriaFisica,
                                qint64 memoriaDisponible) {
    if (comprobacion == Comprobacion::Rapida) return 0;
    qint64 kib = std::min(std::max<qint64>(bytesArchivo, 0) / 1024 + 1024, kCacheMaximaKiB);
    kib = std::min(kib, memoriaFisica > 0 ? memoriaFisica / 8 / 1024 : kCacheSinMemoriaKiB);
    if (memoriaDisponible > 0) kib = std::min(kib, memoriaDisponible / 2 / 1024);
    return std::max(kib, kCacheSqliteKiB);
}

qint64 CachePaginasComprobacionEquipo(Comprobacion comprobacion, qint64 bytesArchivo) {
    if (comprobacion == Comprobacion::Rapida) return 0;
    return CachePaginasComprobacion(comprobacion, bytesArchivo, MemoriaFisica(), MemoriaDisponible());
}

bool ComprobarBaseDatos(Conexion& c, Comprobacion comprobacion, bool* paginasDanadas) {
    bool paginas = false;
    const auto informar = qScopeGuard([&] {
        if (paginasDanadas) *paginasDanadas = paginas;
    });
    if (ganchoComprobacion) ganchoComprobacion(comprobacion);
    try {
        // A full check's index phase finds the pages it needs in memory the more of the file
        // the cache holds, as far as the machine can spare; the cache is the connection's
        // own again afterwards. A quick check keeps the cache as it is.
        const qint64 kib = CachePaginasComprobacionEquipo(comprobacion, QFileInfo(c.Ruta()).size());
        const auto fijarCache = [&c](qint64 valor) {
            const QByteArray cache = "PRAGMA cache_size = " + QByteArray::number(valor);
            sqlite3_exec(c.Nativo(), cache.constData(), nullptr, nullptr, nullptr);
        };
        std::optional<qint64> anterior;
        if (kib > 0) {
            anterior = c.Escalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
            fijarCache(-kib);
        }
        const auto restaurar = qScopeGuard([&] {
            if (anterior) fijarCache(*anterior);
        });
        const CheckSeguido seguido(c, seguimientoHilo, comprobacion);
        if (ComprobacionCancelada()) return false;
        Consulta q = c.Consultar(comprobacion == Comprobacion::Completa ? QStringLiteral("PRAGMA integrity_check")
                                                                         : QStringLiteral("PRAGMA quick_check"));
        for (bool primera = true; q.Siguiente(); primera = false) {
            const QString mensaje = q.Texto(0);
            if (primera && mensaje == QLatin1String("ok")) return true;
            // What the page walk finds comes under this heading; the rest is about rows.
            if (mensaje.startsWith(QLatin1String("*** in database"))) paginas = true;
        }
        return false;
    } catch (const ErrorBaseDatos&) {
        paginas = !ComprobacionCancelada();
        return false;
    }
}

bool ComprobarConProgreso(const QString& titulo, const std::function<void()>& trabajo, QWidget* padre, int momento) {
    Seguimiento s;
    const auto cancelar = [&s] {
        s.cancelada = true;
        const std::lock_guard<std::mutex> cierre(s.mutex);
        if (s.db) sqlite3_interrupt(s.db);
    };
    QElapsedTimer reloj;
    reloj.start();
    std::future<void> tarea = std::async(std::launch::async, [&s, &trabajo] {
        s.hilo = static_cast<pid_t>(gettid());
        seguimientoHilo = &s;
        const auto fin = qScopeGuard([] { seguimientoHilo = nullptr; });
        trabajo();
    });
    bool mostrado = false;
    {
        SoloProgreso soloProgreso(cancelar);
        const auto cerrar = qScopeGuard([&] {
            if (!mostrado) return;
            CerrarProgreso();
            ProgresoBarra.clear();
            ProgresoPorcentaje = 0;
        });
        while (tarea.wait_for(std::chrono::milliseconds(kIntervaloMs)) != std::future_status::ready) {
            if (!mostrado && !s.cancelada && reloj.elapsed() >= momento) {
                PrepararProgreso(titulo);
                ProgresoPasos = 0;
                FrmOtrPrg* ventana = MostrarProgresoSinModo(padre);
                // The bar follows the check, not the window's timer.
                ventana->Temporizador().stop();
                soloProgreso.PonerCancelar(*ventana);
                ventana->activateWindow();
                mostrado = true;
            }
            if (FrmOtrPrg* ventana = mostrado ? ProgresoActual() : nullptr) {
                const int porcentaje = std::min(99, static_cast<int>(100 * Fraccion(s)));
                while (ProgresoPorcentaje < porcentaje) ventana->Avanzar();
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, kIntervaloMs / 2);
        }
    }
    tarea.get();
    return !s.cancelada;
}

bool VistazoBaseDatos(const QString& ruta, qint64 bytesComprobados) {
    // The header, read without waiting: SQLite's, a page size it writes, and a file that holds
    // whole pages, at least as many as the header counts where that count holds.
    QByteArray cabecera;
    if (!LeerArchivoComun(ruta, 100, cabecera) || cabecera.size() < 100 ||
        !cabecera.startsWith(QByteArray("SQLite format 3", 16)))
        return false;
    const auto byte = [&cabecera](int i) { return static_cast<quint32>(static_cast<quint8>(cabecera.at(i))); };
    const auto entero = [&byte](int i) { return (byte(i) << 24) | (byte(i + 1) << 16) | (byte(i + 2) << 8) | byte(i + 3); };
    qint64 pagina = (byte(16) << 8) | byte(17);
    if (pagina == 1) pagina = 65536;
    if (pagina < 512 || pagina > 65536 || (pagina & (pagina - 1)) != 0) return false;
    const qint64 tamano = QFileInfo(ruta).size();
    if (tamano < pagina || tamano % pagina != 0) return false;
    // The count in the header holds only while the change counter matches its own.
    if (const quint32 paginas = entero(28); paginas != 0 && entero(24) == entero(92) && qint64(paginas) * pagina > tamano)
        return false;
    if (tamano > bytesComprobados) return true;
    try {
        const AperturaInmutable inmutable;
        Conexion c(ruta, Conexion::Modo::SoloLectura);
        c.ProtegerArchivoAjeno(1 << 16);
        return ComprobarBaseDatos(c, Comprobacion::Rapida);
    } catch (const ErrorBaseDatos&) {
        return false;
    }
}

} // namespace pluva
