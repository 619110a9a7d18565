#include "platform/colores.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace pluva {

void TextoLegibleBloqueado(QPalette& paleta) {
    const QColor oscuro(0x1E, 0x1E, 0x1E);
    for (const auto rol : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        paleta.setColor(QPalette::Disabled, rol, oscuro);
}

namespace {

double Canal(int valor) {
    const double c = valor / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminancia(const QColor& c) {
    const QColor r = c.toRgb();
    return 0.2126 * Canal(r.red()) + 0.7152 * Canal(r.green()) + 0.0722 * Canal(r.blue());
}

} // namespace

double Contraste(const QColor& a, const QColor& b) {
    const double la = Luminancia(a), lb = Luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Below this even the best of black and white only just reads on a background.
constexpr double ContrasteHolgado = 7.0;

// (Besides what the header says: on a mid-tone background the text is black or white.)
QColor TextoParaFondo(const QColor& fondo, const QColor& deseado) {
    const QColor negro(Qt::black), blanco(Qt::white);
    const QColor mejor = Contraste(negro, fondo) >= Contraste(blanco, fondo) ? negro : blanco;
    // On a mid-tone background (the pure red of the warnings) even black or white only just
    // reads: the text is that one, never a dark grey or a dark colour that merely passes.
    if (Contraste(mejor, fondo) < ContrasteHolgado) return mejor;
    if (deseado.isValid() && Contraste(deseado, fondo) >= ContrasteMinimo) return deseado;
    const QColor oscuro(0x1E, 0x1E, 0x1E);
    if (Contraste(oscuro, fondo) >= ContrasteMinimo) return oscuro;
    return mejor;
}

void TextoLegibleSobre(QPalette& paleta, const QColor& fondo) {
    for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const auto rol : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
            const QColor actual = paleta.color(grupo, rol);
            paleta.setColor(grupo, rol, TextoParaFondo(fondo, grupo == QPalette::Disabled ? QColor() : actual));
        }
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
