#pragma once
// "Distribución > Distribución Interna (Saldo Variable)" (key "DisDsv"): store stock handed
// to one medicine kit, lot by lot. What can still be given is the store balance less what
// the kits already hold (dispensing/distribuciones.h).
#include "dispensing/marco_lotes_botiquin.h"

namespace pluva {

class FrmDisDsv : public VentanaLotesBotiquin {
    Q_OBJECT
public:
    FrmDisDsv(const QString& clave, QWidget* padre);

private:
    Saldos LeerSaldos(Conexion& db, int selId) override;
    QString MensajeSinLotes() const override;
    QString MensajeSinLote() const override;
    QString MensajeVencido() const override;
    QString MensajeLoteInsuficiente(const QString& lote) const override;

    int GenerarNumero(Conexion& db) override;
    bool Validar() override;
    std::vector<Pregunta> PreguntasGuardar() const override;
    bool GuardarComprobante(Conexion& db) override;
    QString MensajeGuardado() const override;
    void ImprimirComprobante() override;
};

} // namespace pluva
