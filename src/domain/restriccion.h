#pragma once
// Workflow stage rows (TblRestriccion).
namespace pluva {

class Conexion;

// Appends a stage row (RstId = highest + 1, RstCod = codigo, RstFch = today) and sets
// RestriccionActual = codigo; UltimoId is left at the previous highest RstId. No menu
// profile is applied (that is AplicarRestriccion's work). Callers test the current stage.
void RegistrarRestriccion(Conexion& db, int codigo);
// True when no stage row has been recorded (UltimoId is left at the highest RstId).
bool SinRestricciones(Conexion& db);

} // namespace pluva
