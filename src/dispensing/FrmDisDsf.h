#pragma once
// "Distribución > Distribución Interna (Saldo Fijo)" (key "DisDsf"): the fixed assortment of
// supplies, with a quantity and the average lot cost each, that a kit keeps, with the date
// on which its content is to be reviewed. It moves no stock; each quantity must be covered
// by the supply's store balance when the line is entered.
#include <QPointer>

#include "ui/comprobante.h"
#include "ui/receptores.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace pluva {

class VentanaVista;
class SelectorFecha;

class FrmDisDsf : public VentanaComprobante, public ReceptorSuministro, public ReceptorRepresentante {
    Q_OBJECT
public:
    FrmDisDsf(const QString& clave, QWidget* padre);

    void CargarSuministro(const SuministroElegido& suministro) override;
    void CargarRepresentante(const ParteElegida& representante) override;
    // The print view opened straight after the save (none while it is not shown).
    VentanaVista* Reporte() const;

private:
    void ConfigurarGrilla() override;
    void LimpiarSuministro() override;
    bool ValidarLineaComprobante() override;
    QStringList LineaEditada() const override;
    ColorVB ColorLinea() const override { return colorSaldo_; }
    void CargarCorreccion(int fila) override;
    int ColumnaTotal() const override { return 5; }
    int FilasVisibles() const override { return 17; }
    void Preparar(Conexion& db) override;
    void Preparado() override;
    void EstadoFijado(EstadoRegistro estado) override;
    bool Validar() override;
    std::vector<Pregunta> PreguntasGuardar() const override;
    bool GuardarComprobante(Conexion& db) override;
    void Guardado() override;
    QString MensajeGuardado() const override;
    void ImprimirComprobante() override;

    // Reads the supply's costs, store balance and indicators into the editor.
    bool LeerSuministro(int selId);
    int FuenteElegida() const;
    int ProgramaElegido() const;

    QLineEdit* TxtNro = nullptr;
    QComboBox* CboFin = nullptr;
    QComboBox* CboPrg = nullptr;
    SelectorFecha* DtpFch = nullptr;
    QComboBox* CboBqs = nullptr;
    SelectorFecha* DtpRev = nullptr;
    QPushButton* CmdRepresentante = nullptr;
    QLineEdit* TxtRep = nullptr;
    QLineEdit* TxtCod = nullptr;
    QLineEdit* TxtSel = nullptr;
    QLineEdit* TxtCos = nullptr;
    QLineEdit* TxtSal = nullptr;
    QLineEdit* TxtCan = nullptr;
    QLineEdit* TxtUni = nullptr;
    QLineEdit* TxtTtl = nullptr;
    Grilla* VfxDis = nullptr;
    QLineEdit* TxtObs = nullptr;

    int idDistribucion_ = 0;
    int idRepresentante_ = 0;
    int idSuministro_ = 0;
    ColorVB colorSaldo_ = ColorBlanco;
    QPointer<VentanaVista> reporte_;
};

} // namespace pluva
