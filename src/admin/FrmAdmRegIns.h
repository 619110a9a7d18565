#pragma once
// Register of the facility's non-essential medical supplies.
#include "admin/FrmAdmRegNoe.h"

namespace pluva {

class FrmAdmRegIns : public FrmAdmRegNoe {
    Q_OBJECT
public:
    explicit FrmAdmRegIns(QWidget* padre = nullptr) : FrmAdmRegNoe(5, padre) {}
};

} // namespace pluva
