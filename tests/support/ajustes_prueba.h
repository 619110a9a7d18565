#pragma once
// The administrator's pluva.ini, as a test writes it: the program itself only reads it.
#include <QString>

namespace pluva::prueba {

// Sets the setting `clave` ("CuentaInstalacion/Clave") in the [PLUVA] section of pluva.ini in the
// program folder, as an administrator writes it with a text editor (the value in quotes); the
// file is made when missing, and its other lines are kept.
void EscribirAjuste(const QString& clave, const QString& valor);

} // namespace pluva::prueba
