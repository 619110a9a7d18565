#pragma once
// Date boxes beside the other controls of a window (defined with them in ui/controles.cpp).

class QWidget;

namespace pluva {

class SelectorFecha;

// A date box of the window under its name, as wide as AjustarAnchoFecha makes it.
SelectorFecha* CrearSelectorFecha(QWidget* padre, const char* nombre);

// A date box that is not stretched: wide enough for its whole date ("00/00/0000", or
// "00/0000" for a month box) beside its button.
void AjustarAnchoFecha(SelectorFecha* fecha);

} // namespace pluva
