#pragma once
// Register of the facility's non-essential reagents.
#include "admin/FrmAdmRegNoe.h"

namespace pluva {

class FrmAdmRegRea : public FrmAdmRegNoe {
    Q_OBJECT
public:
    FrmAdmRegRea(const QString& clave, QWidget* padre = nullptr) : FrmAdmRegNoe(6, clave, padre) {}
};

} // namespace pluva
