#pragma once
// The hand-back of a saved balance control from its list to the balance-control print view.
#include "admin/saldos_control.h"

namespace pluva {

class ReceptorControlSaldos {
public:
    virtual ~ReceptorControlSaldos() = default;
    virtual void CargarControlSaldos(const ControlSaldosElegido& control) = 0;
};

} // namespace pluva
