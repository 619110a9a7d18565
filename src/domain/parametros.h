#pragma once
// Process-wide values the domain routines leave behind for the windows (module Parametros).
// The values shared with the login context (UltimoId, IdObservacion, ValoresIndicador,
// CostoKardex, MarcaSts, FechaInicioPeriodo, FechaFinPeriodo, ExisteProgramaServicios,
// NumeroRegistros …) live in core/contexto.h; these are the ones only the domain writes.
#include "core/contexto.h"

namespace pluva {

// MovSdo of the newest ledger row of a supply (ObtenerUltimoSaldoMovimiento), 0 when none.
inline int SaldoUltimoMovimiento = 0;
// The last count of ContarProgramas: the item count of the programmes pop-up menu.
inline int NumeroProgramas = 0;

// Puts the values above back as at program start.
void ReiniciarParametros();

} // namespace pluva
