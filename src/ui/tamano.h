#pragma once
// The size a window opens at: what its contents were designed for, inside the main
// window's client area (15210 × 9465 twips as designed).
//
// - A window whose design is fixed says so once (FijarTamanoDisenado, the client size in
//   twips): it opens at that size and keeps it.
// - Any other window opens at the size its layout asks for, made wider where needed so
//   that every visible grid shows all its columns at their designed widths (those set now,
//   or the widest the window will set, FijarAnchoDisenado), and its caption is not cut;
//   never larger than the client area (the window scrolls nothing: a grid scrolls inside).
//   A window that comes out as wide as the client area takes its whole height as well
//   (such designs fill the client area; the lists get the rows). When a grid's columns
//   are set after the window opened (by "&Nuevo", by the list chosen), the window grows to
//   show them (it never shrinks); declaring the widest design at construction
//   (FijarAnchoDisenado) opens it at that width from the start, which is better.
// Labels, buttons and boxes get the room their layout gives them at that size: give a box
// the width of what it will show (FijarCaracteres) where that is longer than the default.
#include <QSize>
#include <vector>

class QWidget;

namespace pluva {

class Grilla;

// The main window's client area as designed (15210 × 9465 twips), in pixels.
QSize AreaClienteDisenada();

// The window's client size as designed, in twips; it opens fixed at that size.
void FijarTamanoDisenado(QWidget* ventana, int anchoTwips, int altoTwips);
// The widest the grid's columns will be (twips, columns added up), for a grid whose columns
// are set only later (by the list chosen).
void FijarAnchoDisenado(Grilla* grilla, int twips);
// The same from the column widths (twips) the window will set.
void FijarAnchoDisenado(Grilla* grilla, const std::vector<int>& anchosTwips);
// A text box (or combo) at least as wide as `caracteres` average characters of its font.
void FijarCaracteres(QWidget* caja, int caracteres);

// The width a grid needs to show all its columns (designed widths) without scrolling
// sideways: columns, row titles when shown, the vertical scroll bar and the frame.
int AnchoNecesarioGrilla(const Grilla& grilla);
// The client size the window opens at, within `area` (see above).
QSize TamanoDisenado(QWidget* ventana, const QSize& area);
// Opens the window at that size in its frame: `marco` is the sub-window of the main
// window's client area that holds it (its frame is added to the size), or the window
// itself for a window of its own. `area` is the room there is for the frame.
void AbrirAlTamanoDisenado(QWidget* ventana, QWidget* marco, const QSize& area);

} // namespace pluva
