#pragma once
// "Lista de Proveedores": the provider picker of the entries and positive adjustments and
// of the record modification. Official providers come first and are neither modified nor
// inactivated.
#include "catalog/marco_partes.h"

namespace pluva {

class FrmOtrLisPro : public SelectorParteComun {
    Q_OBJECT
public:
    FrmOtrLisPro(const QString& clave, QWidget* llamador);

private:
    void ConfigurarGrilla() override;
    QString Mostrado(const QStringList& fila) const override;
    bool Protegido(const QStringList& fila) const override;
};

} // namespace pluva
