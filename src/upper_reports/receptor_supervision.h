#pragma once
// What the quarterly supervision reads of the window that opens it, and where it hands back.
#include "upper_reports/cpt.h"

namespace pluva {

class ReceptorSupervision {
public:
    virtual ~ReceptorSupervision() = default;
    // The quarter supervised and the order generated for it.
    virtual int TrimestreSupervisado() const = 0;
    virtual const ReporteCpt& OrdenSupervisada() const = 0;
    // The supervision was stored: the order of the same quarter is saved now (it asks first).
    virtual void SupervisionGuardada() = 0;
};

} // namespace pluva
