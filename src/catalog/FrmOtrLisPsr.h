#pragma once
// "Lista de Prescriptores": the prescriber picker of the prescription/receipt windows and
// of the record modification (Administración > Modificaciones > Prescriptores).
#include "catalog/marco_partes.h"

namespace pluva {

class FrmOtrLisPsr : public SelectorParteComun {
    Q_OBJECT
public:
    FrmOtrLisPsr(const QString& clave, QWidget* llamador);

private:
    void ConfigurarGrilla() override;
};

} // namespace pluva
