#pragma once
// Number helpers shared by the periodic reports: figures are computed as numbers and shown
// and stored through NumeroATexto; two figures are equal when they agree to the 15
// significant digits that text keeps.
#include <QString>
#include <cmath>

#include "core/basedatos.h"

namespace pluva {

// (The same number is the same text; a finite number of at least 1e-300 has a digit
// within its 15; a whole number below 1e15 reads back as itself: no text is made then.)
inline bool MismoNumero(double a, double b) { return a == b || NumeroATexto(a) == NumeroATexto(b); }
inline bool EsCero(double a) {
    if (a == 0) return true;
    if (std::isfinite(a) && std::fabs(a) >= 1e-300) return false;
    return MismoNumero(a, 0.0);
}
// The value as the 15-digit text reads back: what a division or product leaves below the
// fifteenth digit is not a unit of its own.
inline double Limpio(double a) { return NumeroLimpio(a); }
// The smallest integer not below the value, taken from its 15-digit text. That text moves
// the value by less than |a|·1e-13, so a value farther than |a|·1e-12 from both whole
// numbers around it has the ceiling of the value itself; only the others make the text.
inline double TechoLimpio(double a) {
    const double m = std::fabs(a);
    if (m >= 1e-290 && m < 1e15) {
        const double piso = std::floor(a), margen = m * 1e-12;
        if (a - piso > margen && piso + 1 - a > margen) return std::ceil(a);
    }
    return std::ceil(Limpio(a));
}

} // namespace pluva
