/*
 * Opens windows where they fit the screen or the main window's client area while keeping their
 * designed size where there is room. Both functions hand the sizing to AbrirAlTamanoDisenado and
 * then correct the position. A client-area window is bounded by the area's viewport. A window of
 * its own is bounded by its screen's free room minus the frame the window system adds around it.
 */
#include "ui/apertura.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "ui/tamano.h"

namespace pluva {

void AbrirEnAreaCliente(QWidget* ventana, QMdiSubWindow* marco) {
    QSize area = AreaClienteDisenada();
    // An empty viewport, as before the main window is laid out, would bound the size to nothing,
    // so only the designed area applies then.
    if (QMdiArea* cliente = marco->mdiArea(); cliente && !cliente->viewport()->size().isEmpty())
        area = area.boundedTo(cliente->viewport()->size());
    AbrirAlTamanoDisenado(ventana, marco, area);
    // A frame reaching past the allowed area in any direction goes back to the corner, so it is
    // whole in sight.
    if (!QRect(QPoint(0, 0), area).contains(marco->geometry())) marco->move(0, 0);
}

void AbrirVentanaPropia(QWidget* ventana) {
    const QWidget* dueno = ventana->parentWidget() ? ventana->parentWidget()->window() : ventana;
    // The screen is that of the owner's top-level window, or the primary screen for a window
    // without a screen. With no screen at all, the designed client area at the origin stands for
    // the free room.
    const QScreen* pantalla = dueno->screen() ? dueno->screen() : QGuiApplication::primaryScreen();
    const QRect libre = pantalla ? pantalla->availableGeometry() : QRect(QPoint(0, 0), AreaClienteDisenada());
    // The frame the window system puts around it: known once it is shown, until then a title
    // bar and thin borders.
    QMargins borde(4, ventana->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8, 4, 4);
    if (ventana->isVisible()) {
        const QRect f = ventana->frameGeometry(), g = ventana->geometry();
        // Once shown, the frame's real margins replace the estimate; each margin is the distance
        // between the outer and inner rectangles on that side.
        if (f != g) borde = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    }
    const QSize marco(borde.left() + borde.right(), borde.top() + borde.bottom());
    AbrirAlTamanoDisenado(ventana, ventana, AreaClienteDisenada().boundedTo(libre.size() - marco));
    // An 800x600 window with an 8x38 frame in a free 1920x1040 screen at the origin is 808x638
    // whole, centred at (960,520), and opens at (556,201).
    QRect todo(QPoint(0, 0), ventana->size() + marco);
    todo.moveCenter(libre.center());
    // For a window larger than the room, centring gives negative corners; clamping keeps the title
    // bar and left edge on screen.
    todo.moveTopLeft(QPoint(std::max(libre.left(), todo.left()), std::max(libre.top(), todo.top())));
    // A window's position is its frame's.
    ventana->move(todo.topLeft());
}

} // namespace pluva
