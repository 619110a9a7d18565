#pragma once
// Rules on the values of a record that hold wherever the record is written: in its register
// (new or modified there) and in the record maintenance. A refusal names no control: each
// window puts the focus on its own editor.
#include <QDate>

#include "core/rechazo.h"

namespace pluva {

// A patient's birth date later than `hoy`: the warning "La fecha de nacimiento es incorrecta.".
Veredicto VerificarFechaNacimiento(const QDate& nacimiento, const QDate& hoy);

} // namespace pluva
