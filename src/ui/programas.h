#pragma once
// The programmes pop-up of the services windows (reference lists, updates): every active
// programme with its own service list, however many, shown just above `ancla`.
#include <optional>

#include "core/combos.h"
#include "domain/combos_dominio.h"

class QWidget;

namespace pluva {

// The programme chosen (PrgId and acronym), or nothing when there is none or the menu was
// dismissed. Reads the database under the error policy.
std::optional<OpcionCombo> ElegirProgramaConServicios(QWidget* ancla);
// The same over the programmes `cuales` names (every active one for the documents of the
// second source).
std::optional<OpcionCombo> ElegirPrograma(QWidget* ancla, ProgramasMenu cuales);

} // namespace pluva
