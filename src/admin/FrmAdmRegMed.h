#pragma once
// Register of the facility's non-essential medicines.
#include "admin/FrmAdmRegNoe.h"

namespace pluva {

class FrmAdmRegMed : public FrmAdmRegNoe {
    Q_OBJECT
public:
    explicit FrmAdmRegMed(QWidget* padre = nullptr) : FrmAdmRegNoe(4, padre) {}
};

} // namespace pluva
