#pragma once
// "Lista de Receptores": the receiver picker of the negative adjustments and of the
// record modification.
#include "catalog/marco_partes.h"

namespace pluva {

class FrmOtrLisRec : public SelectorParteComun {
    Q_OBJECT
public:
    FrmOtrLisRec(const QString& clave, QWidget* llamador);

private:
    void ConfigurarGrilla() override;
    QString Mostrado(const QStringList& fila) const override;
};

} // namespace pluva
