#include "ui/tamano.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QMetaObject>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "platform/colores.h"
#include "platform/grilla.h"

namespace pluva {
namespace {

const char* const kTamanoFijo = "pluvaTamanoDisenado";
const char* const kAnchoDisenado = "pluvaAnchoDisenado";
const char* const kCrece = "pluvaCreceConSusGrillas";

// Room the caption needs in a title bar: the text, the icon and the three buttons.
int AnchoTitulo(const QWidget* ventana) {
    if (ventana->windowTitle().isEmpty()) return 0;
    const QFont fuente = QApplication::font("QMdiSubWindowTitleBar");
    const int texto = QFontMetrics(fuente).horizontalAdvance(ventana->windowTitle());
    const int boton = ventana->style()->pixelMetric(QStyle::PM_TitleBarButtonSize);
    return texto + 4 * std::max(boton, 20) + 40;
}

} // namespace

QSize AreaClienteDisenada() { return {TwipsAPixeles(15210), TwipsAPixeles(9465)}; }

void FijarTamanoDisenado(QWidget* ventana, int anchoTwips, int altoTwips) {
    ventana->setProperty(kTamanoFijo, QSize(TwipsAPixeles(anchoTwips), TwipsAPixeles(altoTwips)));
}

void FijarAnchoDisenado(Grilla* grilla, int twips) { grilla->setProperty(kAnchoDisenado, TwipsAPixeles(twips)); }

void FijarAnchoDisenado(Grilla* grilla, const std::vector<int>& anchosTwips) {
    int total = 0;
    for (int a : anchosTwips) total += std::max(0, a);
    FijarAnchoDisenado(grilla, total);
}

void FijarCaracteres(QWidget* caja, int caracteres) {
    const QFontMetrics m(caja->font());
    // The average character of upper-case text, plus the box's frame and margins.
    const int ancho = m.horizontalAdvance(QString(caracteres, QLatin1Char('N'))) * 9 / 10 + 16;
    caja->setMinimumWidth(std::max(caja->minimumWidth(), ancho));
}

int AnchoNecesarioGrilla(const Grilla& grilla) {
    int columnas = 0;
    for (int c = 0; c < grilla.Cols(); ++c) columnas += TwipsAPixeles(grilla.ColWidth(c));
    const QVariant disenado = grilla.property(kAnchoDisenado);
    if (disenado.isValid()) columnas = std::max(columnas, disenado.toInt());
    if (columnas <= 0) return 0;
    const int titulos = grilla.verticalHeader()->isVisible() ? grilla.verticalHeader()->width() : 0;
    const int barra = grilla.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return columnas + titulos + barra + 2 * grilla.frameWidth();
}

QSize TamanoDisenado(QWidget* ventana, const QSize& area) {
    const QVariant fijo = ventana->property(kTamanoFijo);
    if (fijo.isValid()) return fijo.toSize().boundedTo(area);
    if (QLayout* capa = ventana->layout()) capa->activate();
    QSize tamano = ventana->sizeHint().expandedTo(ventana->minimumSizeHint());
    // Each visible grid with its columns: the window is as much wider than the grid's own
    // request as the grid needs (what stands beside and around it stays).
    const int base = tamano.width();
    for (Grilla* g : ventana->findChildren<Grilla*>()) {
        if (!g->isVisibleTo(ventana)) continue;
        const int alrededor = std::max(0, base - g->sizeHint().width());
        tamano.setWidth(std::max(tamano.width(), AnchoNecesarioGrilla(*g) + alrededor));
    }
    tamano.setWidth(std::max(tamano.width(), AnchoTitulo(ventana)));
    // A window as wide as the client area was designed for the whole of it (the designs
    // that span it fill it, like the main window's background): its lists get the height.
    if (tamano.width() >= area.width() * 95 / 100) tamano.setHeight(area.height());
    return tamano.boundedTo(area);
}

namespace {

// Grows the window (never shrinks it) when a grid's columns are set after it opened — a
// list laid out by "&Nuevo" or by the list chosen — so the new columns are in sight.
class Crecimiento : public QObject {
public:
    Crecimiento(QWidget* ventana, QWidget* marco, QSize borde, QSize area)
        : QObject(marco), ventana_(ventana), marco_(marco), borde_(borde), area_(area) {
        for (Grilla* g : ventana->findChildren<Grilla*>()) {
            connect(g->horizontalHeader(), &QHeaderView::sectionResized, this, &Crecimiento::Pedir);
            connect(g->horizontalHeader(), &QHeaderView::sectionCountChanged, this, &Crecimiento::Pedir);
        }
    }

private:
    void Pedir() {
        if (pendiente_) return;
        pendiente_ = true;
        QMetaObject::invokeMethod(this, [this] { Crecer(); }, Qt::QueuedConnection);
    }
    void Crecer() {
        pendiente_ = false;
        if (!ventana_ || !marco_) return;
        const QSize actual = marco_->size() - borde_;
        const QSize nuevo = TamanoDisenado(ventana_, area_ - borde_).expandedTo(actual);
        if (nuevo != actual) marco_->resize(nuevo + borde_);
    }

    QPointer<QWidget> ventana_;
    QPointer<QWidget> marco_;
    QSize borde_;
    QSize area_;
    bool pendiente_ = false;
};

} // namespace

void AbrirAlTamanoDisenado(QWidget* ventana, QWidget* marco, const QSize& area) {
    if (!marco) marco = ventana;
    // The frame around the window (title bar and borders) takes its part of the area: a
    // sub-window keeps them as its contents margins.
    QSize borde(0, 0);
    if (marco != ventana) {
        marco->ensurePolished();
        const QMargins m = marco->contentsMargins();
        borde = QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    const QSize cliente = TamanoDisenado(ventana, area - borde);
    const bool fijo = ventana->property(kTamanoFijo).isValid();
    if (fijo) ventana->setFixedSize(cliente);
    marco->resize(cliente + borde);
    if (fijo) {
        if (marco != ventana) marco->setFixedSize(cliente + borde);
        return;
    }
    if (!marco->property(kCrece).toBool()) {
        marco->setProperty(kCrece, true);
        new Crecimiento(ventana, marco, borde, area);
    }
}

} // namespace pluva
