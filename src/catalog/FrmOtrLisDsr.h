#pragma once
// "Lista de Dispensadores": the dispenser picker; under the balance control ("AdmHerSal")
// it is "Lista de Responsables (FIM)", the dispensers who are users.
#include "catalog/marco_partes.h"

namespace pluva {

class FrmOtrLisDsr : public SelectorParteComun {
    Q_OBJECT
public:
    FrmOtrLisDsr(const QString& clave, QWidget* llamador);

private:
    void ConfigurarGrilla() override;
};

} // namespace pluva
