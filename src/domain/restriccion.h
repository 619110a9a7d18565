#pragma once
// Workflow stage rows (TblRestriccion).
#include <vector>

#include "core/contexto.h"

namespace pluva {

class Conexion;

// Appends a stage row (RstId = highest + 1, RstCod = codigo, RstFch = today) and sets
// RestriccionActual = codigo. No menu
// profile is applied (that is AplicarRestriccion's work). Callers test the current stage.
void RegistrarRestriccion(Conexion& db, int codigo);
// True when no stage row has been recorded.
bool SinRestricciones(Conexion& db);
// The stage of the newest stage row (highest RstId); `siNinguna` when there is none.
int ObtenerRestriccionGuardada(Conexion& db, int siNinguna);
// A document's milestone, inside its save: when the stored stage (RestriccionActual when
// no row exists) is the `desde` of one of the steps, appends the stage row of its `hasta`
// and returns it; otherwise writes nothing and returns 0. Reading the stored stage inside
// the save keeps two open copies from writing the same milestone twice.
struct PasoRestriccion {
    int desde;
    int hasta;
};
int AvanzarRestriccion(Conexion& db, const std::vector<PasoRestriccion>& pasos);

// Runs `guardar`, a save in one transaction that may append stage rows: when it throws (its
// transaction rolled back), the stage held in memory is put back as it was.
template <class Guardar>
auto ConEtapaRestaurada(Guardar&& guardar) -> decltype(guardar()) {
    const int antes = RestriccionActual;
    try {
        return guardar();
    } catch (...) {
        RestriccionActual = antes;
        throw;
    }
}

} // namespace pluva
