#pragma once
// "Almacenamiento > Ajustes Positivos": stock that enters other than by an entry, for a
// positive-adjustment type; it only gives a first valorized cost to a supply without one.
#include <QPointer>

#include "storage/ventana_ingreso.h"
#include "ui/vista.h"

namespace pluva {

class FrmAlmPos : public VentanaIngreso {
    Q_OBJECT
public:
    FrmAlmPos(const QString& clave, QWidget* padre);

private:
    bool PreguntarValorizar(double costoGuardado, double costoUnitario) const override;
    bool Valoriza(double costoGuardado, double costoUnitario) const override;
    int GenerarId(Conexion& db) const override;
    int FilasVisibles() const override { return 14; }
    bool ValidarTipo() override;
    void AntesDeElegirProveedor() override;
    bool Validar() override;
    std::vector<Pregunta> PreguntasGuardar() const override;
    bool GuardarComprobante(Conexion& db) override;
    QString MensajeGuardado() const override;
    void ImprimirComprobante() override;

    QPointer<VentanaVista> vista_;  // the voucher's print view after F5
};

} // namespace pluva
