#include "platform/colores.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <cmath>

namespace pluva {

void TextoLegibleBloqueado(QPalette& paleta) {
    const QColor oscuro(0x1E, 0x1E, 0x1E);
    for (const auto rol : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        paleta.setColor(QPalette::Disabled, rol, oscuro);
}

QColor AColorQt(ColorVB color) {
    if (color == ColorSombraBoton) return QGuiApplication::palette().color(QPalette::Mid);
    if (color == ColorCaraBoton) return QGuiApplication::palette().color(QPalette::Button);
    const auto v = static_cast<std::uint32_t>(color & 0xFFFFFF);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

ColorVB DesdeColorQt(const QColor& color) {
    return static_cast<ColorVB>(color.red()) | (static_cast<ColorVB>(color.green()) << 8) |
           (static_cast<ColorVB>(color.blue()) << 16);
}

static double PuntosPorPulgada() {
    if (auto* pantalla = QGuiApplication::primaryScreen()) return pantalla->logicalDotsPerInch();
    return 96.0;
}

int TwipsAPixeles(int twips) { return static_cast<int>(std::lround(twips * PuntosPorPulgada() / 1440.0)); }
int PixelesATwips(int pixeles) { return static_cast<int>(std::lround(pixeles * 1440.0 / PuntosPorPulgada())); }

} // namespace pluva
