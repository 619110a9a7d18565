/*
 * Resets the session by assigning a default-built Contexto over the old one.
 */
#include "core/contexto.h"

namespace pluva {

void ReiniciarContexto() { ContextoSesion = Contexto{}; }

} // namespace pluva
