/*
 * Sends Alt+letter and Alt+digit keys pressed in the main window to the working window's controls,
 * through an application-wide event filter owned by the main window. The filter sees each key
 * event before its target does. Enabled, visible top menus keep their keys. On ShortcutOverride
 * the filter claims the key when a working-window control or a locked top menu matches it, so the
 * menu bar never acts. The KeyPress that follows then clicks or focuses the matching control.
 */
#include "shell/mnemonicos.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>

namespace pluva {
namespace {

// Compares against the access key Qt derives from the '&' in the text; a text without '&' never
// matches.
bool EsMnemonico(const QString& texto, const QKeySequence& tecla) { return QKeySequence::mnemonic(texto) == tecla; }

class FiltroMnemonicos : public QObject {
public:
    // Parented to the main window, so it is deleted with that window, and the destructor then
    // removes the filter.
    FiltroMnemonicos(QMainWindow* principal, QMdiArea* area) : QObject(principal), principal_(principal), area_(area) {
        qApp->installEventFilter(this);
    }
    ~FiltroMnemonicos() override {
        if (qApp) qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::ShortcutOverride && evento->type() != QEvent::KeyPress) return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Only Shift, Ctrl, Alt and Meta are compared, so Alt must be held alone: Alt+Shift+A
        // passes straight on to Qt.
        const auto modificadores = tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                                         Qt::MetaModifier);
        const int k = tecla->key();
        if (modificadores != Qt::AltModifier || !((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)))
            return false;
        // Keys meant for any other top-level window, or sent while another window is active, pass
        // through untouched.
        if (!principal_ || QApplication::activeWindow() != principal_ || !objeto->isWidgetType() ||
            static_cast<QWidget*>(objeto)->window() != principal_)
            return false;
        const QKeySequence acceso(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(k)));

        // A top menu that can be reached keeps its key.
        bool menuBloqueado = false;
        for (QAction* a : principal_->menuBar()->actions()) {
            if (!a->isVisible() || !EsMnemonico(a->text(), acceso)) continue;
            // An enabled, visible top menu with this key wins, and the event goes on to the menu
            // bar.
            if (a->isEnabled()) return false;
            menuBloqueado = true;
        }
        QWidget* destino = Destino(acceso);
        // A locked menu with no matching control still has its key swallowed, so it never opens.
        if (!destino && !menuBloqueado) return false;
        if (evento->type() == QEvent::ShortcutOverride) {
            // Taken here, so the menu bar's access key never fires; the key press follows.
            tecla->accept();
            return true;
        }
        if (auto* boton = qobject_cast<QAbstractButton*>(destino)) {
            boton->setFocus(Qt::ShortcutFocusReason);
            boton->click();
        } else if (destino) {
            destino->setFocus(Qt::ShortcutFocusReason);
        }
        return true;
    }

private:
    // The working window's enabled, visible button (or labelled box) with that access key.
    QWidget* Destino(const QKeySequence& acceso) const {
        QMdiSubWindow* sub = area_ ? area_->activeSubWindow() : nullptr;
        // With no active sub-window, the first one in the list stands in.
        if (!sub && area_ && !area_->subWindowList().isEmpty()) sub = area_->subWindowList().first();
        QWidget* ventana = sub ? sub->widget() : nullptr;
        if (!ventana) return nullptr;
        const auto controles = ventana->findChildren<QWidget*>();
        for (QWidget* w : controles) {
            if (!w->isVisible() || !w->isEnabled()) continue;
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && EsMnemonico(b->text(), acceso)) return b;
            if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy() && l->buddy()->isEnabled() &&
                                                    l->buddy()->isVisible() && EsMnemonico(l->text(), acceso))
                return l->buddy();
        }
        return nullptr;
    }

    QPointer<QMainWindow> principal_;
    QPointer<QMdiArea> area_;
};

} // namespace

void InstalarMnemonicosVentanaTrabajo(QMainWindow* principal, QMdiArea* area) { new FiltroMnemonicos(principal, area); }

} // namespace pluva
