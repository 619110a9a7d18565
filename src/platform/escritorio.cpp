#include "platform/escritorio.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QShortcut>
#include <QPrinter>
#include <QToolBar>
#include <QUrl>

#include "platform/modal.h"

namespace pluva {
namespace {

// The program's main window: the visible top-level main window, when there is one.
QWidget* VentanaPrincipal() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QMainWindow")) return w;
    return nullptr;
}

// The window the preview is asked from: the active one. Right after a window of the program
// closed (the progress window of a long report) the window system may not have given the
// activation back yet; the main window stands in for it then.
QWidget* Duenio() {
    QWidget* activa = QApplication::activeWindow();
    if (activa && activa->isVisible()) return activa;
    return VentanaPrincipal();
}

// The preview over the window it was asked from, as large as the main window (that window's
// own top-level window when there is no main window) within the screen's free room, and no
// larger, centred on it: the pages are zoomed to the room there is, wide or tall.
void AcomodarVista(QDialog& vista) {
    vista.ensurePolished();
    QRect libre;
    if (const QScreen* pantalla = vista.screen()) libre = pantalla->availableGeometry();
    const QWidget* medida = VentanaPrincipal();
    if (!medida && vista.parentWidget()) medida = vista.parentWidget()->window();
    QRect sobre = libre;
    if (medida) {
        sobre = medida->frameGeometry();
        if (!libre.isEmpty()) sobre = sobre.intersected(libre);
    }
    if (sobre.isEmpty()) return;
    // The frame the window system adds around it, as its owner has it.
    QSize borde(0, 0);
    if (medida) borde = medida->frameGeometry().size() - medida->geometry().size();
    const QSize tamano = (sobre.size() - borde).expandedTo(vista.minimumSizeHint());
    vista.resize(tamano);
    QRect todo(QPoint(0, 0), tamano + borde);
    todo.moveCenter(sobre.center());
    vista.move(todo.topLeft());
}

class EscritorioQt final : public Escritorio {
public:
    bool Abrir(const QString& ruta) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
    }
    void VistaPrevia(const QString& titulo, const std::function<void(QPrinter*)>& pintar,
                     const std::function<void()>& guardar) override {
        QPrinter impresora(QPrinter::HighResolution);
        QPrintPreviewDialog vista(&impresora, Duenio());
        vista.setWindowTitle(titulo);
        // Esc closes the preview wherever its focus is (the page view and the zoom box keep
        // the key for themselves).
        auto* cerrar = new QShortcut(QKeySequence(Qt::Key_Escape), &vista);
        cerrar->setContext(Qt::WindowShortcut);
        QObject::connect(cerrar, &QShortcut::activated, &vista, &QDialog::reject);
        QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, [&](QPrinter* p) { pintar(p); });
        if (guardar) {
            if (auto* barra = vista.findChild<QToolBar*>()) {
                barra->addSeparator();
                QAction* accion = barra->addAction(QStringLiteral("Guardar como libro de Excel..."));
                accion->setObjectName(QStringLiteral("AccGuardarLibro"));
                QObject::connect(accion, &QAction::triggered, &vista, [guardar] { guardar(); });
            }
        }
        AcomodarVista(vista);
        MostrarModal(vista);
    }
    void Terminar(int codigo) override {
        QCoreApplication::exit(codigo);
    }
};

EscritorioQt produccion;
Escritorio* actual = &produccion;

} // namespace

Escritorio& ObtenerEscritorio() { return *actual; }
void FijarEscritorio(Escritorio* escritorio) { actual = escritorio ? escritorio : &produccion; }

} // namespace pluva
