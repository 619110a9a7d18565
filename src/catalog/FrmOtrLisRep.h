#pragma once
// "Lista de Representantes": the representative picker of the vouchers, distributions,
// service documents, balance control and record modification.
#include "catalog/marco_partes.h"

namespace pluva {

class FrmOtrLisRep : public SelectorParteComun {
    Q_OBJECT
public:
    FrmOtrLisRep(const QString& clave, QWidget* llamador);

private:
    void ConfigurarGrilla() override;
    bool Protegido(const QStringList& fila) const override;
};

} // namespace pluva
