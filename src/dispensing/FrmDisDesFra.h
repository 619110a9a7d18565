#pragma once
// "Distribución > Descargos > Consumo Interno" (key "DisDesFra"): supplies taken out of one
// medicine kit for the facility's own use. Under real consumption (AdmCt4 0) the chosen kit
// must hold what is taken and every limit is that kit's own balance; under direct
// consumption (AdmCt4 1) the stock comes from the store and the save distributes the same
// lines into the kit first (dispensing/consumo.h).
#include "dispensing/marco_lotes_botiquin.h"

namespace pluva {

class FrmDisDesFra : public VentanaLotesBotiquin {
    Q_OBJECT
public:
    FrmDisDesFra(const QString& clave, QWidget* padre);

    bool ConsumoDirecto() const;

private:
    Saldos LeerSaldos(Conexion& db, int selId) override;
    bool PuedeElegirSuministro() override;
    QString MensajeNoDisponible() const override;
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

    void TxtDoc_Enter();
    // The typed number already taken by another internal consumption: warns, focuses.
    bool DocumentoRepetido();
};

} // namespace pluva
