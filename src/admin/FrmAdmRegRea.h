#pragma once
// Register of the facility's non-essential reagents.
#include "admin/FrmAdmRegNoe.h"

namespace pluva {

class FrmAdmRegRea : public FrmAdmRegNoe {
    Q_OBJECT
public:
    explicit FrmAdmRegRea(QWidget* padre = nullptr) : FrmAdmRegNoe(6, padre) {}
};

} // namespace pluva
