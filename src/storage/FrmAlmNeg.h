#pragma once
// "Almacenamiento > Ajustes Negativos" (key "AlmNeg") and, for one medicine kit chosen at
// "&Nuevo", "Distribución > Descargos > Ajustes Negativos" (key "DisDesNeg"): stock taken
// out line by line from existing lots, for a negative-adjustment type, naming a receiver
// and a representative. In kit mode the line editor shows, tests and offers what the
// chosen kit holds.
#include <vector>

#include "storage/negativos.h"
#include "ui/comprobante.h"
#include "ui/receptores.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace pluva {

class SelectorFecha;

class FrmAlmNeg : public VentanaComprobante,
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
    void ConfigurarGrilla() override;
    void LimpiarSuministro() override;
    bool ValidarLineaComprobante() override;
    QStringList LineaEditada() const override;
    ColorVB ColorLinea() const override { return colorLinea_; }
    void CargarCorreccion(int fila) override;
    int ColumnaTotal() const override { return 7; }
    int FilasVisibles() const override { return 14; }
    void Preparar(Conexion& db) override;
    void Preparado() override;
    void EstadoFijado(EstadoRegistro estado) override;
    bool Validar() override;
    std::vector<Pregunta> PreguntasGuardar() const override;
    bool GuardarComprobante(Conexion& db) override;
    QString MensajeGuardado() const override;
    void ImprimirComprobante() override;

    void CmdReceptor_Click();
    void CmdRepresentante_Click();
    void CboLot_Click(int indice);
    // The quantities of the grid's other lines of the supply (of one lot when lotId > 0);
    // the line taken back for correction does not count.
    int CantidadOtrasLineas(int selId, int lotId) const;
    // Reads the supply's balance, lots, cost and indicators (false: the kit does not hold it).
    bool LeerSuministro(int selId, bool conNivel);
    int FuenteElegida() const;
    int ProgramaElegido() const;
    QString TextoDocumento() const;

    QLineEdit* TxtNro = nullptr;
    QComboBox* CboFin = nullptr;
    QComboBox* CboPrg = nullptr;
    SelectorFecha* DtpFch = nullptr;
    QComboBox* CboAju = nullptr;
    QPushButton* CmdReceptor = nullptr;
    QLineEdit* TxtRec = nullptr;
    QPushButton* CmdRepresentante = nullptr;
    QLineEdit* TxtRep = nullptr;
    QLineEdit* TxtCod = nullptr;
    QLineEdit* TxtSel = nullptr;
    QLineEdit* TxtCos = nullptr;
    QLineEdit* TxtSal = nullptr;
    QComboBox* CboLot = nullptr;
    QComboBox* CboVto = nullptr;
    QLineEdit* TxtVto = nullptr;
    QLineEdit* TxtCan = nullptr;
    QLineEdit* TxtCnt = nullptr;
    QLineEdit* TxtUni = nullptr;
    QLineEdit* TxtTtl = nullptr;
    Grilla* VfxNeg = nullptr;
    QLineEdit* TxtObs = nullptr;

    int idNegativo_ = 0;
    int idReceptor_ = 0;
    int idRepresentante_ = 0;
    int idSuministro_ = 0;
    int bqsId_ = 0;
    int obsId_ = 0;
    std::vector<LoteLinea> lotes_;
    ColorVB colorLinea_ = ColorBlanco;
    bool vencido_ = false;
};

} // namespace pluva
