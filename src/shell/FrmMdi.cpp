/*
 * Builds the main window around an MDI area with a painted background panel, builds its menu bar
 * from ArbolMenu and enables its entries by stage profile. A command goes from EjecutarComando
 * through the Alcanzable test to AbrirVentana. AbrirVentana locks the bar with Desactivar, records
 * VentanaActual and creates the window with CrearVentana. When that window is destroyed,
 * VentanaCerrada applies a profile again unless the window already applied one. The file-level
 * instancia and destruyendo are shared by every method, and the constructor installs the
 * restriction and window-opening hooks that the destructor removes. Salir is the only path that
 * sets saliendo_, which closeEvent needs before it lets the window close.
 */
#include "shell/FrmMdi.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <algorithm>

#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/copia_progreso.h"
#include "core/menus_emergentes.h"
#include "core/mensajes.h"
#include "core/rutas.h"
#include "core/ventanas.h"
#include "platform/colores.h"
#include "platform/escritorio.h"
#include "platform/icono.h"
#include "shell/arbol_menu.h"
#include "shell/mnemonicos.h"
#include "ui/apertura.h"
#include "ui/tamano.h"

namespace pluva {
namespace {

// The window Instancia returns. The constructor sets it, and the destructor clears it only while
// it still points at the window being destroyed.
FrmMdi* instancia = nullptr;
// Set while the main window is being destroyed, so the destroyed handlers fired by the
// destructor's deletes neither close sub-windows nor apply profiles on a window that is going
// away.
bool destruyendo = false;

// The bar menus that Desactivar disables and AbrirVentana records before locking. A name with no
// entry in the tree is skipped through the null result of Entrada.
const char* const kMenusBarra[] = {"MnuSel", "MnuPro", "MnuAdq", "MnuAlm", "MnuDis",
                                   "MnuUso", "MnuBex", "MnuAdm", "MnuSal"};

// The background of the client area: it holds the focus while no working window is open,
// takes the keys of the main window and pops the information menu.
class PanelFondo : public QWidget {
public:
    // Named PicSho and given strong focus so it can take keyboard focus and get key presses while
    // no working window holds it.
    PanelFondo(FrmMdi* mdi, QWidget* padre) : QWidget(padre), mdi_(mdi) {
        setObjectName(QStringLiteral("PicSho"));
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Every key goes to ProcesarTecla and is accepted, so no key press travels on to the parent
    // widgets.
    void keyPressEvent(QKeyEvent* e) override {
        mdi_->ProcesarTecla(e->key(), e->modifiers());
        e->accept();
    }
    // Any click gives the background the focus again, so ProcesarTecla receives the following
    // keys.
    void mousePressEvent(QMouseEvent* e) override {
        setFocus();
        if (e->button() == Qt::RightButton) mdi_->MostrarMenuInformacion(e->globalPosition().toPoint());
    }
    // The background picture: the program's mark, faint, in the middle of the client area.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setOpacity(0.25);
        // The side is a third of the shorter dimension, capped at 192 pixels. For example, a
        // 900x600 area gives min(192, 200) = 192, and a 450x300 area gives 100. The mark is drawn
        // centred either way.
        const int lado = std::min(192, std::min(width(), height()) / 3);
        IconoPrograma().paint(&p, QRect((width() - lado) / 2, (height() - lado) / 2, lado, lado));
    }

private:
    FrmMdi* mdi_;
};

// Keeps the background panel as large as the client area.
class AjusteFondo : public QObject {
public:
    AjusteFondo(QWidget* fondo, QObject* padre) : QObject(padre), fondo_(fondo) {}
    // Installed on the viewport. On each resize the panel is stretched to the viewport and lowered
    // so the sub-windows stay above it. It returns false, so the viewport still handles the event
    // itself.
    bool eventFilter(QObject* objeto, QEvent* e) override {
        if (e->type() == QEvent::Resize) {
            auto* w = static_cast<QWidget*>(objeto);
            fondo_->setGeometry(w->rect());
            fondo_->lower();
        }
        return false;
    }

private:
    QWidget* fondo_;
};

// Packs the modifiers into bits: Shift 1, Ctrl 2, Alt 4. Ctrl+Shift gives 3 and Shift alone gives
// 1, while Ctrl+Alt+Shift gives 7 and so matches no row that asks for 3.
int MascaraModificadores(Qt::KeyboardModifiers m) {
    int r = 0;
    if (m & Qt::ShiftModifier) r |= 1;
    if (m & Qt::ControlModifier) r |= 2;
    if (m & Qt::AltModifier) r |= 4;
    return r;
}

} // namespace

FrmMdi::FrmMdi(QWidget* padre) : QMainWindow(padre) {
    setObjectName(QStringLiteral("FrmMdi"));
    setWindowTitle(QStringLiteral("PLUVA"));
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("MdiArea"));
    area_->setBackground(QColor(0x4A, 0x6F, 0x8A));
    setCentralWidget(area_);
    // The panel is a child of the viewport, and the filter installed on the next line keeps it the
    // size of the viewport.
    picSho_ = new PanelFondo(this, area_->viewport());
    area_->viewport()->installEventFilter(new AjusteFondo(picSho_, this));
    ConstruirMenus();
    InstalarMnemonicosVentanaTrabajo(this, area_);
    // Fixed outer size by the family of the system (in twips).
    const int ancho = WindowsReciente ? 15450 : 15330;
    const int alto = WindowsReciente ? 10350 : 10280;
    setFixedSize(TwipsAPixeles(ancho), TwipsAPixeles(alto));
    // destruyendo is reset here so that a main window made after an earlier one was destroyed
    // handles its windows' closing again.
    instancia = this;
    destruyendo = false;
    // These hooks let code outside this class apply the stage profile and open working windows
    // through this instance. The destructor clears them.
    FijarAplicadorRestriccion([this] { AplicarPerfilRestriccion(); });
    FijarAbridorVentanas([this](const QString& clave, const Peticion& peticion) { return AbrirVentana(clave, peticion); });
}

FrmMdi::~FrmMdi() {
    // This flag must be set before the sub-windows are deleted, so that their destroyed handlers
    // return at once.
    destruyendo = true;
    const auto subventanas = area_->subWindowList();
    for (QMdiSubWindow* s : subventanas) delete s;
    // Only the registered instance clears the globals, so destroying an older window does not
    // unhook a newer one.
    if (instancia == this) {
        instancia = nullptr;
        FijarAplicadorRestriccion({});
        FijarAbridorVentanas({});
    }
}

FrmMdi* FrmMdi::Instancia() { return instancia; }

// Walks ArbolMenu in order, and a parent menu must come before its children because submenus_ is
// looked up at that moment. Entries with an empty parent go on the menu bar. padres_ records every
// entry's parent for MenuRaiz.
void FrmMdi::ConstruirMenus() {
    for (const EntradaMenu& e : ArbolMenu()) {
        padres_.insert(e.nombre, e.padre);
        QMenu* padre = e.padre.isEmpty() ? nullptr : submenus_.value(e.padre);
        switch (e.tipo) {
        case TipoEntrada::Menu:
        case TipoEntrada::Submenu: {
            QMenu* m = padre ? padre->addMenu(e.titulo) : menuBar()->addMenu(e.titulo);
            m->setObjectName(e.nombre);
            // The menu's own action carries the same name, so Entrada finds it and a profile can
            // enable or disable the whole menu.
            m->menuAction()->setObjectName(e.nombre);
            submenus_.insert(e.nombre, m);
            entradas_.insert(e.nombre, m->menuAction());
            break;
        }
        case TipoEntrada::Separador: {
            QAction* a = padre->addSeparator();
            a->setObjectName(e.nombre);
            entradas_.insert(e.nombre, a);
            break;
        }
        case TipoEntrada::Comando: {
            QAction* a = padre ? padre->addAction(e.titulo) : menuBar()->addAction(e.titulo);
            a->setObjectName(e.nombre);
            if (!e.atajo.isEmpty()) a->setShortcut(QKeySequence::fromString(e.atajo));
            const QString nombre = e.nombre;
            // Clicks on help and error report call their windows directly. Every other command
            // goes through EjecutarComando, so the reachability test also applies to mouse clicks.
            if (nombre == QLatin1String("MnuAyuAyu"))
                connect(a, &QAction::triggered, this, [this] { MostrarAyuda(); });
            else if (nombre == QLatin1String("MnuAyuRep"))
                connect(a, &QAction::triggered, this, [this] { MostrarReporteError(); });
            else
                connect(a, &QAction::triggered, this, [this, nombre] { EjecutarComando(nombre); });
            entradas_.insert(e.nombre, a);
            break;
        }
        }
    }
}

QAction* FrmMdi::Entrada(const QString& nombre) const { return entradas_.value(nombre); }
QMenu* FrmMdi::Submenu(const QString& nombre) const { return submenus_.value(nombre); }

// Climbs padres_ until the parent is empty. A command inside a submenu of a bar menu climbs two
// steps and returns the bar menu's name. A name not in the tree has an empty parent and is
// returned unchanged.
QString FrmMdi::MenuRaiz(const QString& nombre) const {
    QString actual = nombre;
    while (!padres_.value(actual).isEmpty()) actual = padres_.value(actual);
    return actual;
}

// Checks only the entry itself and its bar menu: a disabled submenu between them is not consulted.
bool FrmMdi::Alcanzable(const QString& nombreEntrada) const {
    QAction* a = Entrada(nombreEntrada);
    if (!a || !a->isEnabled()) return false;
    QAction* raiz = Entrada(MenuRaiz(nombreEntrada));
    return raiz && raiz->isEnabled();
}

// ---- profiles

void FrmMdi::Bloqueado() { AplicarPerfil(0); }
// PerfilActualizacion is the top of the range AplicarPerfil accepts.
void FrmMdi::Actualizacion() { AplicarPerfil(PerfilActualizacion); }
void FrmMdi::Primera() { AplicarPerfil(1); }
void FrmMdi::Segunda() { AplicarPerfil(2); }
void FrmMdi::Tercera() { AplicarPerfil(3); }
void FrmMdi::Cuarta() { AplicarPerfil(4); }
void FrmMdi::Quinta() { AplicarPerfil(5); }
void FrmMdi::Sexta() { AplicarPerfil(6); }
void FrmMdi::Septima() { AplicarPerfil(7); }
void FrmMdi::Octava() { AplicarPerfil(8); }
void FrmMdi::Novena() { AplicarPerfil(9); }
void FrmMdi::Decima() { AplicarPerfil(10); }
void FrmMdi::Decimaprimera() { AplicarPerfil(11); }
void FrmMdi::Decimasegunda() { AplicarPerfil(12); }

// The caption, saying so while a closed period's archive is open in place of the current
// year: every window then reads that year, and nothing in it can be changed.
namespace {
QString TituloPrincipal(const QString& titulo) {
    if (!ModoGestionCerrada) return titulo;
    return titulo + QStringLiteral(" - [Gestión cerrada ") + QString::number(GestionActual) +
           QStringLiteral(": solo lectura]");
}
} // namespace

// Values below 0 or above PerfilActualizacion are ignored without any change. Only entries marked
// gobernada are switched by HabilitadaEnPerfil, and the other entries keep whatever state they
// had.
void FrmMdi::AplicarPerfil(int perfil) {
    if (perfil < 0 || perfil > PerfilActualizacion) return;
    // Profiles 0 and 1, and any value above 12, show the plain caption without a user name.
    const bool conUsuario = perfil >= 2 && perfil <= 12;
    setWindowTitle(TituloPrincipal(conUsuario ? QStringLiteral("PLUVA - [Usuario:") + NombreUsuario + QStringLiteral("]")
                                              : QStringLiteral("PLUVA")));
    const int admCt4 = ConfiguracionEstablecimiento[4];
    for (const EntradaMenu& e : ArbolMenu()) {
        if (!e.gobernada) continue;
        if (QAction* a = Entrada(e.nombre)) a->setEnabled(HabilitadaEnPerfil(e, perfil, admCt4));
    }
    // This runs after the loop so its renames, and its disabling when
    // ConfiguracionEstablecimiento[4] is 1, win over what the profile just enabled.
    AjustarMenus();
    ultimoPerfil_ = perfil;
    // VentanaCerrada compares this counter with its value at the moment a window opened, to tell
    // whether the window applied a profile itself.
    ++perfilesAplicados_;
}

void FrmMdi::AplicarPerfilRestriccion() {
    // Stages 0 to 12 map straight onto profiles of the same number.
    if (RestriccionActual >= 0 && RestriccionActual <= 12) {
        AplicarPerfil(RestriccionActual);
        return;
    }
    MostrarMensajeError(QStringLiteral("ACError"));
    // A stage the program does not know must not leave the menu bar locked: the blocked
    // profile keeps the users, the configuration, the about window (check and repair),
    // help and exit.
    AplicarPerfil(0);
}

// Shows the caption without the user name and disables only the bar menus, so every entry beneath
// them becomes unreachable through Alcanzable.
void FrmMdi::Desactivar() {
    setWindowTitle(TituloPrincipal(QStringLiteral("PLUVA")));
    for (const char* nombre : kMenusBarra)
        if (QAction* a = Entrada(QString::fromLatin1(nombre))) a->setEnabled(false);
}

void FrmMdi::FijarTitulo(const QString& nombre, const QString& titulo) {
    if (QAction* a = Entrada(nombre)) a->setText(titulo);
}

void FrmMdi::FijarVisible(const QString& nombre, bool visible) {
    if (QAction* a = Entrada(nombre)) a->setVisible(visible);
}

void FrmMdi::FijarHabilitado(const QString& nombre, bool habilitado) {
    if (QAction* a = Entrada(nombre)) a->setEnabled(habilitado);
}

// Puts the current source names into the titles, and hides the second-source entries while
// ExisteProgramaServicios is false. MnuAdmHerGes is titled with GestionActual plus one.
void FrmMdi::AjustarMenus() {
    const QString servicios = QStringLiteral("Servicios ");
    const QString listaSeleccion = QStringLiteral("Lista de Selección de Servicios ");
    const QString recetario = QStringLiteral("Recetario/Recibo ");
    const QString listaServicios = QStringLiteral("Lista de Servicios ");
    FijarTitulo(QStringLiteral("MnuSelPrePrs"), servicios + NombreFuente1);
    FijarTitulo(QStringLiteral("MnuSelPrePrp"), servicios + NombreFuente2);
    FijarVisible(QStringLiteral("MnuSelPrePrp"), ExisteProgramaServicios);
    FijarTitulo(QStringLiteral("MnuSelRepPrs"), listaSeleccion + NombreFuente1);
    FijarTitulo(QStringLiteral("MnuSelRepPrp"), listaSeleccion + NombreFuente2);
    FijarVisible(QStringLiteral("MnuSelRepPrp"), ExisteProgramaServicios);
    // Because AjustarMenus runs after every profile, these entries stay disabled whatever the
    // profile enabled.
    if (ConfiguracionEstablecimiento[4] == 1) {
        for (const char* n : {"MnuDisDsv", "MnuDisDesRrs", "MnuDisDesRrp", "MnuDisDesRrv", "MnuDisDesNeg",
                              "MnuDisRepDsv", "MnuDisRepRre", "MnuDisRepNeg", "MnuDisRepSal", "MnuDisRepKar"})
            FijarHabilitado(QString::fromLatin1(n), false);
    }
    FijarTitulo(QStringLiteral("MnuDisDesRrs"), recetario + NombreFuente1);
    FijarTitulo(QStringLiteral("MnuDisDesRrp"), recetario + NombreFuente2);
    FijarTitulo(QStringLiteral("MnuDisDesRrv"), recetario + NombreFuente3);
    FijarTitulo(QStringLiteral("MnuUsoRrs"), recetario + NombreFuente1);
    FijarTitulo(QStringLiteral("MnuUsoRrp"), recetario + NombreFuente2);
    FijarTitulo(QStringLiteral("MnuUsoRrv"), recetario + NombreFuente3);
    FijarTitulo(QStringLiteral("MnuAdmActPre"), servicios + NombreFuente1);
    FijarTitulo(QStringLiteral("MnuAdmActPrp"), servicios + NombreFuente2);
    FijarVisible(QStringLiteral("MnuAdmActPrp"), ExisteProgramaServicios);
    FijarTitulo(QStringLiteral("MnuAdmHerGes"), QStringLiteral("Abrir Gestión ") + QString::number(GestionActual + 1));
    FijarTitulo(QStringLiteral("MnuAdmRefPrs"), listaServicios + NombreFuente1);
    FijarTitulo(QStringLiteral("MnuAdmRefPrp"), listaServicios + NombreFuente2);
    FijarVisible(QStringLiteral("MnuAdmRefPrp"), ExisteProgramaServicios);
}

// ---- commands

bool FrmMdi::EjecutarComando(const QString& nombreEntrada) {
    // Order of tests: the entry must be a command of the tree, then it must be reachable. Exit,
    // help and error report are handled here. Any other command needs a registered window key.
    const EntradaMenu* e = BuscarEntrada(nombreEntrada);
    if (!e || e->tipo != TipoEntrada::Comando) return false;
    if (!Alcanzable(nombreEntrada)) return false;
    if (nombreEntrada == QLatin1String("MnuSal")) {
        Salir();
        return true;
    }
    if (nombreEntrada == QLatin1String("MnuAyuAyu")) {
        MostrarAyuda();
        return true;
    }
    if (nombreEntrada == QLatin1String("MnuAyuRep")) {
        MostrarReporteError();
        return true;
    }
    if (e->clave.isEmpty() || !ExisteVentana(e->clave)) return false;
    // Opening either of these two entries clears ActualizacionPendiente before the window is
    // created.
    if (nombreEntrada == QLatin1String("MnuAdmInd") || nombreEntrada == QLatin1String("MnuAdmAce"))
        ActualizacionPendiente = false;
    return AbrirVentana(e->clave);
}

bool FrmMdi::AbrirVentana(const QString& clave) { return AbrirVentana(clave, Peticion()) != nullptr; }

// Records the profile counter, the previous window key, the caption and the enabled state of each
// bar menu before locking, so that a failed creation can put all of them back.
QWidget* FrmMdi::AbrirVentana(const QString& clave, const Peticion& peticion) {
    if (!ExisteVentana(clave)) return nullptr;
    const int marca = perfilesAplicados_;
    const QString clavePrevia = VentanaActual;
    const QString tituloPrevio = windowTitle();
    QHash<QString, bool> barraPrevia;
    for (const char* nombre : kMenusBarra)
        if (QAction* a = Entrada(QString::fromLatin1(nombre))) barraPrevia.insert(a->objectName(), a->isEnabled());
    Desactivar();
    VentanaActual = clave;
    QWidget* w = CrearVentana(clave, nullptr, peticion);
    if (!w) {
        // The window could not be made: everything stays as it was.
        VentanaActual = clavePrevia;
        setWindowTitle(tituloPrevio);
        for (auto it = barraPrevia.cbegin(); it != barraPrevia.cend(); ++it) FijarHabilitado(it.key(), it.value());
        return nullptr;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    // CrearVentana may already have placed the widget in a sub-window of this area. Otherwise the
    // widget is wrapped in a new sub-window.
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    if (!sub || sub->mdiArea() != area_) sub = area_->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The sub-window may be deleted before the widget's destroyed signal arrives, so it is held
    // through a QPointer. marca carries the profile counter from the moment of opening.
    QPointer<QMdiSubWindow> subventana(sub);
    connect(w, &QObject::destroyed, this, [this, subventana, marca] {
        if (destruyendo) return;
        if (subventana) subventana->close();
        VentanaCerrada(marca);
    });
    w->show();
    sub->show();
    // At the size its contents were designed for, inside the client area.
    AbrirEnAreaCliente(w, sub);
    return w;
}

// If the counter is unchanged (for example 5 at opening and still 5 at closing), the window
// applied no profile. The update profile is then applied again when it was the last one and
// RestriccionActual is 0; otherwise the stage dispatcher decides. If the counter is 6, the
// window's own choice is left alone.
void FrmMdi::VentanaCerrada(int perfilesAlAbrir) {
    // A working window that closed without applying a profile would leave the menu bar
    // locked: apply the road the windows themselves take.
    if (perfilesAplicados_ == perfilesAlAbrir) {
        if (ultimoPerfil_ == PerfilActualizacion && RestriccionActual == 0)
            Actualizacion();
        else
            AplicarRestriccion();
    }
    // With no sub-window left, the background takes the focus back so the function keys work
    // again.
    if (area_->subWindowList().isEmpty() && picSho_) picSho_->setFocus();
}

bool FrmMdi::AbrirDesdeInformacion(const QString& clave) {
    // Acts only while the background is current, and only when the menu command with the same key
    // exists and is reachable.
    if (VentanaActual != QLatin1String("Mdi")) return false;
    const EntradaMenu* e = BuscarComandoPorClave(clave);
    if (!e || !Alcanzable(e->nombre)) return false;
    return AbrirVentana(clave);
}

void FrmMdi::EjecutarAccesoDirecto(const QString& codigo) {
    // An unknown code maps to an empty entry, and nothing runs.
    const QString entrada = EntradaDeAccesoDirecto(codigo);
    if (!entrada.isEmpty()) EjecutarComando(entrada);
}

void FrmMdi::ProcesarTecla(int tecla, Qt::KeyboardModifiers modificadores) {
    // Function keys, whatever the modifiers.
    switch (tecla) {
    case Qt::Key_F1: MostrarAyuda(); return;
    case Qt::Key_F2: EjecutarAccesoDirecto(AccesoDirecto1); return;
    case Qt::Key_F3: EjecutarAccesoDirecto(AccesoDirecto2); return;
    case Qt::Key_F4: EjecutarAccesoDirecto(AccesoDirecto3); return;
    case Qt::Key_F5: EjecutarAccesoDirecto(AccesoDirecto4); return;
    case Qt::Key_F6: EjecutarAccesoDirecto(AccesoDirecto5); return;
    case Qt::Key_F7:
        // F7 alone files an error report (the help menu's item); with Shift or Ctrl it is the
        // user's sixth shortcut.
        if (modificadores & (Qt::ShiftModifier | Qt::ControlModifier)) EjecutarAccesoDirecto(AccesoDirecto6);
        else EjecutarComando(QStringLiteral("MnuAyuRep"));
        return;
    case Qt::Key_F8: EjecutarComando(QStringLiteral("MnuAdmInd")); return;
    case Qt::Key_F11: EjecutarComando(QStringLiteral("MnuAdmAce")); return;
    case Qt::Key_F12: EjecutarComando(QStringLiteral("MnuAdmRepAdm")); return;
    default: break;
    }
    // Letters and Delete with Ctrl+Shift or Shift, in this order.
    const int m = MascaraModificadores(modificadores);
    struct Combinacion {
        int tecla;
        int mascara;  // -1: any
        const char* entrada;
    };
    static const Combinacion kCombinaciones[] = {
        {Qt::Key_H, 3, "MnuProRepCon"},  {Qt::Key_Q, 3, "MnuAdqRepCot"},  {Qt::Key_S, 3, "MnuDisDesRrs"},
        {Qt::Key_P, 3, "MnuDisDesRrp"},  {Qt::Key_V, 3, "MnuDisDesRrv"},  {Qt::Key_N, 3, "MnuDisDesNeg"},
        {Qt::Key_D, 1, "MnuDisRepDsv"},  {Qt::Key_I, 1, "MnuDisRepDsf"},  {Qt::Key_L, 1, "MnuDisRepRre"},
        {Qt::Key_F, 1, "MnuDisRepFra"},  {Qt::Key_N, 1, "MnuDisRepNeg"},  {Qt::Key_S, 1, "MnuDisRepSal"},
        {Qt::Key_K, 1, "MnuDisRepKar"},  {Qt::Key_F, -1, "MnuDisDesFra"}, {Qt::Key_L, 3, "MnuUsoRepRre"},
        {Qt::Key_I, 3, "MnuBexRepImf"},  {Qt::Key_C, 3, "MnuBexRepCpf"},
    };
    for (const Combinacion& c : kCombinaciones) {
        if (c.tecla == tecla && (c.mascara < 0 || c.mascara == m)) {
            EjecutarComando(QString::fromLatin1(c.entrada));
            return;
        }
    }
    if (tecla == Qt::Key_Delete && m == 3) ObtenerEscritorio().Terminar(0);  // at once: no question, no copy
}

void FrmMdi::MostrarMenuInformacion(const QPoint& global) {
    // The connection is opened just for the menu. On ErrorConexion the method returns without
    // CerrarConexion. On ErrorBaseDatos an error message is shown and the connection is still
    // closed.
    try {
        AbrirConexion();
        ElegirEnMenu(PropietarioMenu::Variable, QStringLiteral("MnuDer"), global, {}, QStringLiteral("Fondo"));
    } catch (const ErrorConexion&) {
        return;  // the user has been told and the program is ending
    } catch (const ErrorBaseDatos&) {
        MostrarMensajeError(QStringLiteral("ACError"));
    }
    CerrarConexion();
}

namespace {
// Shows the top-level window of a key, reusing the one already open.
void MostrarVentanaSuelta(QPointer<QWidget>& ventana, const QString& clave) {
    // The QPointer becomes null once the delete-on-close window is gone, so the next call creates
    // a new one. If creation fails, nothing is shown.
    if (!ventana) {
        ventana = CrearVentana(clave, nullptr);
        if (!ventana) return;
        ventana->setAttribute(Qt::WA_DeleteOnClose);
    }
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
}
} // namespace

void FrmMdi::MostrarAyuda() {
    MostrarVentanaSuelta(ayuda_, ClaveVentanaAyuda);
    if (ayuda_) {
        // The help window's own child named PicSho takes the focus, when the help window has one.
        if (QWidget* pic = ayuda_->findChild<QWidget*>(QStringLiteral("PicSho"))) pic->setFocus();
    }
}

void FrmMdi::MostrarReporteError() { MostrarVentanaSuelta(reporteError_, ClaveVentanaReporteError); }

void FrmMdi::MostrarHerramientaUsb() { MostrarVentanaSuelta(usb_, ClaveVentanaUsb); }

void FrmMdi::Salir() {
    // Answering no leaves everything as it was.
    if (!MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea salir?"), QStringLiteral("Que"))) return;
    const ResultadoCopia copia = CopiarBaseDatosRespaldo();
    // The first message covers a backup that was replaced but could not be verified. The second
    // covers a copy that failed with the old backup kept, and it adds copy.error when that text is
    // not empty.
    if (copia.reemplazado && !copia.correcto)
        MostrarMensajeError(QStringLiteral("No se pudo comprobar la copia de la base de datos guardada en ") +
                            ArchivoRespaldo + QStringLiteral("; la copia anterior ya fue reemplazada."));
    else if (!copia.correcto)
        MostrarMensajeError(QStringLiteral("No se pudo copiar la base de datos a ") + ArchivoRespaldo +
                            QStringLiteral("; se conserva la copia anterior.") +
                            (copia.error.isEmpty() ? QString() : QStringLiteral("\n\n") + copia.error));
    // This must be set before Terminar, because closeEvent refuses every close while it is false.
    saliendo_ = true;
    ObtenerEscritorio().Terminar(0);
}

ResultadoCopia FrmMdi::CopiarBaseDatosRespaldo() {
    // The connection is released before the database file is copied.
    LiberarConexion();
    const QString base = RutaPrograma(ArchivoBaseDatos);
    const QString respaldo = RutaPrograma(ArchivoRespaldo);
    // The lambda captures base and respaldo by reference. This holds because CopiarConProgreso
    // runs the copy within this call, with its progress window parented on the main window.
    return CopiarConProgreso(QStringLiteral("Copiando la base de datos..."),
                             [&](const AvisoCopia& aviso) { return CopiarBaseDatos(base, respaldo, aviso); }, this);
}

// ---- window behaviour

void FrmMdi::closeEvent(QCloseEvent* evento) {
    // Only the program's own end closes the main window.
    if (saliendo_)
        evento->accept();
    else
        evento->ignore();
}

void FrmMdi::changeEvent(QEvent* evento) {
    QMainWindow::changeEvent(evento);
    // A maximize is undone as soon as it happens, so the window keeps the fixed size the
    // constructor set.
    if (evento->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        setWindowState(windowState() & ~Qt::WindowMaximized);
}

} // namespace pluva
