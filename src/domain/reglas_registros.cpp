/*
 * Refuses a birth date after the given day; the same day or earlier passes.
 */
#include "domain/reglas_registros.h"

namespace pluva {

Veredicto VerificarFechaNacimiento(const QDate& nacimiento, const QDate& hoy) {
    if (nacimiento <= hoy) return std::nullopt;
    return Rechazo(QStringLiteral("La fecha de nacimiento es incorrecta."));
}

} // namespace pluva
