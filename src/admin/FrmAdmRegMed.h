#pragma once
// Register of the facility's non-essential medicines.
#include "admin/FrmAdmRegNoe.h"

namespace pluva {

class FrmAdmRegMed : public FrmAdmRegNoe {
    Q_OBJECT
public:
    FrmAdmRegMed(const QString& clave, QWidget* padre = nullptr) : FrmAdmRegNoe(4, clave, padre) {}
};

} // namespace pluva
