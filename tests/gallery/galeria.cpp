/*
 * Saves rendered window images as PNG files and checks a window's widgets for layout faults:
 * frames larger than the area, cut titles, labels, buttons, lists, boxes and grid column titles,
 * hidden grid columns, and text with too little contrast. ProblemasVisibles and GrillasSinTitulos
 * only read the widgets and return one readable string per problem, so an empty list means nothing
 * was found. Invisible widgets are skipped and current sizes are measured, so the checks report
 * only on a window that is shown and laid out.
 */
#include "galeria.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QStyle>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>

#include "platform/colores.h"
#include "platform/grilla.h"

namespace pluva::galeria {

// Empty when the variable is unset.
QString CarpetaPedida() { return qEnvironmentVariable("PLUVA_GALERIA"); }

bool Guardar(const QImage& imagen, const QString& carpeta, const QString& subcarpeta, const QString& nombre) {
    QDir dir(carpeta);
    // mkpath creates the subfolder and any missing parents under carpeta; if that fails, nothing
    // is written.
    if (!dir.mkpath(subcarpeta)) return false;
    QString archivo = nombre;
    // Any character other than an ASCII letter, digit, underscore or hyphen becomes an underscore,
    // so "Datos del año" is saved as "Datos_del_a_o.png".
    archivo.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    return imagen.save(dir.filePath(subcarpeta + QLatin1Char('/') + archivo + QStringLiteral(".png")));
}

bool TieneContenido(const QImage& imagen) {
    if (imagen.isNull()) return false;
    // Every third pixel in each direction is compared with the top-left one, and the first
    // difference counts as content. An image of a single colour returns false.
    const QRgb primero = imagen.pixel(0, 0);
    for (int y = 0; y < imagen.height(); y += 3)
        for (int x = 0; x < imagen.width(); x += 3)
            if (imagen.pixel(x, y) != primero) return true;
    return false;
}

// marco may be ventana itself; the title-width check runs only when it is a separate frame.
QStringList ProblemasVisibles(const QWidget& ventana, const QWidget& marco, const QSize& area) {
    QStringList problemas;
    auto nombre = [](const QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    if (marco.width() > area.width() || marco.height() > area.height())
        problemas << QStringLiteral("ventana %1x%2 mayor que el área %3x%4")
                         .arg(marco.width()).arg(marco.height()).arg(area.width()).arg(area.height());
    if (&marco != &ventana) {
        // The title, measured in the subwindow title-bar font, plus a fixed 60 px must fit the
        // frame. For example, a 200 px title in a 250 px frame gives 260 > 250 and is reported.
        const int titulo = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(ventana.windowTitle());
        if (titulo + 60 > marco.width()) problemas << QStringLiteral("título cortado: ") + ventana.windowTitle();
    }
    for (const QWidget* w : ventana.findChildren<QWidget*>()) {
        // Hidden and zero-width widgets have nothing on screen to measure.
        if (!w->isVisible() || w->width() <= 0) continue;
        const QFontMetrics m(w->font());
        // Coloured boxes and cells: the text keeps its contrast against the background.
        const auto* caja = qobject_cast<const QLineEdit*>(w);
        const auto* lista = qobject_cast<const QComboBox*>(w);
        const auto* rotulo = qobject_cast<const QLabel*>(w);
        const QString mostrado = caja ? caja->text() : lista ? lista->currentText() : rotulo ? rotulo->text() : QString();
        // Boxes painted with a colour of their own (the colour helper marks them) that show a text.
        if ((caja || lista || rotulo) && w->property("colorFondoVB").isValid() && !mostrado.trimmed().isEmpty()) {
            const QPalette::ColorGroup grupo = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
            // Labels paint on the Window role and boxes and lists on Base. A disabled widget is
            // checked with its Disabled colours, because those are the ones it shows.
            const QColor fondo = w->palette().color(grupo, rotulo ? QPalette::Window : QPalette::Base);
            const QColor texto = w->palette().color(grupo, rotulo ? QPalette::WindowText : QPalette::Text);
            if (Contraste(texto, fondo) < ContrasteMinimo)
                problemas << QStringLiteral("contraste bajo: %1 (%2 sobre %3)").arg(nombre(w), texto.name(), fondo.name());
        }
        if (const auto* g = qobject_cast<const Grilla*>(w)) {
            for (int r = 0; r < g->rowCount(); ++r)
                for (int c = 0; c < g->columnCount(); ++c) {
                    const QTableWidgetItem* celda = g->item(r, c);
                    // Only cells that have text and an explicit background are checked. A cell
                    // with no foreground of its own is measured with the grid's palette Text
                    // colour.
                    if (!celda || celda->text().isEmpty() || !celda->data(Qt::BackgroundRole).isValid()) continue;
                    const QColor fondo = celda->background().color();
                    const QColor texto = celda->data(Qt::ForegroundRole).isValid()
                                             ? celda->foreground().color()
                                             : g->palette().color(QPalette::Text);
                    if (Contraste(texto, fondo) < ContrasteMinimo) {
                        problemas << QStringLiteral("contraste bajo: %1 celda (%2, %3)").arg(nombre(w)).arg(r).arg(c);
                        // Setting r to rowCount and breaking leaves both loops, so each grid
                        // reports at most one low-contrast cell.
                        r = g->rowCount();
                        break;
                    }
                }
            // A grid wider than the whole client area scrolls sideways; in a window that could
            // still grow, hidden columns are a fault.
            if (g->horizontalScrollBar()->maximum() > 0 && marco.width() < area.width())
                problemas << QStringLiteral("grilla con columnas ocultas: ") + nombre(w);
            // A grid that only just does not fit (a narrow last column under the edge or the
            // scroll bar) shows that column's title cut: the window had the room.
            // (In pixels: a grid that scrolls by whole columns counts its scroll range in columns.)
            int anchoColumnas = 0;
            for (int c = 0; c < g->Cols(); ++c)
                if (!g->isColumnHidden(c)) anchoColumnas += g->columnWidth(c);
            // sobra is how far the visible columns overrun the viewport. For example, columns
            // totalling 530 px in a 500 px viewport give 30.
            const int sobra = anchoColumnas - g->viewport()->width();
            // An overrun of 1 to 60 px reports the last visible column with a width. A larger
            // overrun is not reported here.
            if (g->horizontalScrollBar()->maximum() > 0 && sobra > 0 && sobra <= 60)
                for (int c = g->Cols() - 1; c >= 0; --c) {
                    if (g->isColumnHidden(c) || g->columnWidth(c) <= 0) continue;
                    problemas << QStringLiteral("título de columna cortado por el borde: ") + nombre(w) +
                                     QStringLiteral(" (") + g->TextMatrix(0, c).trimmed() + QLatin1Char(')');
                    break;
                }
            // Each visible column is checked separately against the width its title needs.
            for (int c = 0; c < g->Cols(); ++c)
                if (!g->isColumnHidden(c) && g->columnWidth(c) > 0 && g->AnchoTitulo(c) > g->columnWidth(c))
                    problemas << QStringLiteral("título de columna cortado: ") + nombre(w) + QStringLiteral(" (") +
                                     g->TextMatrix(0, c).trimmed() + QLatin1Char(')');
        } else if (const auto* l = qobject_cast<const QLabel*>(w)) {
            // '&' is removed because it marks a mnemonic and is not drawn. Word-wrapped labels and
            // labels showing a pixmap are not measured.
            if (!l->wordWrap() && l->pixmap().isNull() && !l->text().isEmpty() &&
                m.horizontalAdvance(l->text().remove(QLatin1Char('&'))) > l->contentsRect().width())
                problemas << QStringLiteral("etiqueta cortada: ") + l->text();
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            // The caption's own width, beside the tick or dot of a check box or option.
            const bool casilla = qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
            // A check box or radio button also needs its indicator width plus 6 px; other buttons
            // get a 4 px margin.
            const int marca = casilla ? b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) + 6 : 4;
            const QString texto = QString(b->text()).remove(QLatin1Char('&'));
            if (!texto.isEmpty() && m.horizontalAdvance(texto) + marca > b->width())
                problemas << QStringLiteral("botón cortado: ") + b->text();
        } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
            // Allows 1 px below the size hint before the list counts as cut; lists with no current
            // item are skipped.
            if (c->currentIndex() >= 0 && c->width() + 1 < c->sizeHint().width())
                problemas << QStringLiteral("lista cortada: ") + nombre(w) + QStringLiteral(" (") + c->currentText() + QLatin1Char(')');
        } else if (const auto* t = qobject_cast<const QLineEdit*>(w)) {
            // Password and hidden-echo boxes are skipped. The text must fit within the contents
            // width less 8 px.
            if (t->echoMode() == QLineEdit::Normal && !t->text().isEmpty() &&
                m.horizontalAdvance(t->text()) > t->contentsRect().width() - 8)
                problemas << QStringLiteral("caja cortada: ") + nombre(w) + QStringLiteral(" (") + t->text() + QLatin1Char(')');
        }
    }
    return problemas;
}

QStringList GrillasSinTitulos(const QWidget& ventana) {
    QStringList problemas;
    for (const Grilla* g : ventana.findChildren<Grilla*>()) {
        if (!g->isVisible()) continue;
        // Two empty rows and columns: a grid that was never laid out (a stub meaning nothing).
        bool vacia = g->Rows() == 2 && g->Cols() == 2;
        // The outer loop stops as soon as any cell has text.
        for (int r = 0; vacia && r < 2; ++r)
            for (int c = 0; c < 2; ++c) vacia = vacia && g->TextMatrix(r, c).isEmpty();
        if (vacia) problemas << QStringLiteral("grilla sin títulos (2×2 vacía): ") + g->objectName();
    }
    return problemas;
}

} // namespace pluva::galeria
