#pragma once
// Colours are kept as the numbers the screens were designed with: 24-bit &HBBGGRR values,
// plus the two system colours &H80000010 (button shadow) and &H8000000F (button face).
// Sizes are designed in twips (1/1440 inch).
#include <QColor>
#include <QPalette>
#include <cstdint>

namespace pluva {

using ColorVB = std::int64_t;

inline constexpr ColorVB ColorBlanco = 0xFFFFFF;
inline constexpr ColorVB ColorNegro = 0x000000;
inline constexpr ColorVB ColorAmarillo = 0x00FFFF;   // &HFFFF: focused or failing field
inline constexpr ColorVB ColorAqua = 0xFFFF00;       // &HFFFF00: saved document
inline constexpr ColorVB ColorRojo = 0x0000FF;       // &HFF
inline constexpr ColorVB ColorGrisSeleccion = 0xCCCCCC;
inline constexpr ColorVB ColorSalmon = 0x9664FF;     // &H9664FF
inline constexpr ColorVB ColorNaranja = 0x00C0FF;    // &HC0FF
inline constexpr ColorVB ColorAmarilloClaro = 0x66FFFF;  // &H66FFFF
inline constexpr ColorVB ColorVerde = 0x50B000;      // &H50B000
inline constexpr ColorVB ColorSombraBoton = 0x80000010;
inline constexpr ColorVB ColorCaraBoton = 0x8000000F;

// The Qt colour of a VB colour number (system colours resolved through the palette).
QColor AColorQt(ColorVB color);
// A locked (disabled) box or grid keeps its colours and shows its text dark rather than
// greyed out: grey text on aqua (the saved look) or on the button shadow is hard to read.
void TextoLegibleBloqueado(QPalette& paleta);
// Contrast ratio of two colours as the accessibility guidelines define it (1 to 21), from
// their relative luminance.
double Contraste(const QColor& a, const QColor& b);
// The least contrast a text keeps against its background.
inline constexpr double ContrasteMinimo = 4.5;
// The text colour for a background: `deseado` when it keeps ContrasteMinimo against it,
// else the dark text (#1E1E1E), black or white, whichever contrasts most. The background
// stays as designed; only the text gives way.
QColor TextoParaFondo(const QColor& fondo, const QColor& deseado = QColor(0x1E, 0x1E, 0x1E));
// The palette's text roles (every group) set to TextoParaFondo of `fondo`.
void TextoLegibleSobre(QPalette& paleta, const QColor& fondo);
// The VB colour number of a Qt colour (always a 24-bit &HBBGGRR value).
ColorVB DesdeColorQt(const QColor& color);

// Twips to screen pixels and back, at the screen's logical resolution (96 dpi when unknown).
int TwipsAPixeles(int twips);
int PixelesATwips(int pixeles);

} // namespace pluva
