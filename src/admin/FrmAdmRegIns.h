#pragma once
// Register of the facility's non-essential medical supplies.
#include "admin/FrmAdmRegNoe.h"

namespace pluva {

class FrmAdmRegIns : public FrmAdmRegNoe {
    Q_OBJECT
public:
    FrmAdmRegIns(const QString& clave, QWidget* padre = nullptr) : FrmAdmRegNoe(5, clave, padre) {}
};

} // namespace pluva
