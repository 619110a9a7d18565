#pragma once
// "Almacenamiento > Entradas": the entry voucher, typed by hand or read from a
// distribution file, saved with its ledger rows, lots and valorized costs.
#include <QPointer>

#include "storage/ventana_ingreso.h"
#include "ui/vista.h"

namespace pluva {

struct LecturaDistribucion;

class FrmAlmEnt : public VentanaIngreso {
    Q_OBJECT
public:
    FrmAlmEnt(const QString& clave, QWidget* padre);

protected Q_SLOTS:
    void CmdNuevo_Click() override;

private:
    QStringList TitulosGrilla() const override;
    std::vector<int> AnchosGrilla() const override;
    bool PreguntarValorizar(double costoGuardado, double costoUnitario) const override;
    bool Valoriza(double costoGuardado, double costoUnitario) const override;
    int GenerarId(Conexion& db) const override;
    bool Validar() override;
    std::vector<Pregunta> PreguntasGuardar() const override;
    bool GuardarComprobante(Conexion& db) override;
    QString MensajeGuardado() const override;
    void ImprimirComprobante() override;

    // "Archivo de Distribución": the file read into a new entry.
    void CargarArchivoDistribucion();
    void MostrarDistribucion(const LecturaDistribucion& lectura);

    QPointer<VentanaVista> vista_;  // the voucher's print view after F5
};

} // namespace pluva
