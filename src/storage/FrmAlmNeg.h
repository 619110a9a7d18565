#pragma once
// "Almacenamiento > Ajustes Negativos" (key "AlmNeg") and, for one medicine kit chosen at
// "&Nuevo", "Distribución > Descargos > Ajustes Negativos" (key "DisDesNeg"): stock taken
// out line by line from existing lots, for a negative-adjustment type, naming a receiver
// and a representative. In kit mode the line editor shows, tests and offers what the
// chosen kit holds.
#include <QPointer>
#include <vector>

#include "storage/negativos.h"
#include "ui/comprobante_lotes.h"
#include "ui/receptores.h"
#include "ui/vista.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace pluva {

class SelectorFecha;

class FrmAlmNeg : public VentanaComprobanteLotes,
                  public ReceptorSuministro,
                  public ReceptorReceptor,
                  public ReceptorRepresentante {
    Q_OBJECT
public:
    FrmAlmNeg(const QString& clave, QWidget* padre);

    void CargarSuministro(const SuministroElegido& suministro) override;
    void CargarReceptor(const ParteElegida& receptor) override;
    void CargarRepresentante(const ParteElegida& representante) override;

    bool ModoBotiquin() const { return Clave() == QStringLiteral("DisDesNeg"); }

protected Q_SLOTS:
    void CmdNuevo_Click() override;

private:
    Saldos LeerSaldos(Conexion& db, int selId) override;
    QString MensajeNoDisponible() const override;
    bool ValidarLineaComprobante() override;
    void Preparar(Conexion& db) override;
    void Preparado() override;
    void EstadoFijado(EstadoRegistro estado) override;
    bool Validar() override;
    std::vector<Pregunta> PreguntasGuardar() const override;
    bool GuardarComprobante(Conexion& db) override;
    QString MensajeGuardado() const override;
    void ImprimirComprobante() override;
    void ElegirSuministro() override;

    void CmdReceptor_Click();
    void CmdRepresentante_Click();
    QString TextoDocumento() const;

    QLineEdit* TxtNro = nullptr;
    QComboBox* CboAju = nullptr;
    QPushButton* CmdReceptor = nullptr;
    QLineEdit* TxtRec = nullptr;
    QPushButton* CmdRepresentante = nullptr;
    QLineEdit* TxtRep = nullptr;

    int idNegativo_ = 0;
    int idReceptor_ = 0;
    int idRepresentante_ = 0;
    int bqsId_ = 0;
    int obsId_ = 0;

    QPointer<VentanaVista> vista_;  // the voucher's print view after F5
};

} // namespace pluva
