#pragma once
// "Administración > Herramientas > Control de Saldos (FIM/GAM)": a physical count of the
// store. "&Nuevo" lists every active selected supply with store-ledger rows, its ledger
// balance and average lot cost; the user chooses the kind of control, the responsible of
// the FIM (and, for kinds 1 and 2, the representative of the municipal government), types
// the count of every supply into "Saldo Físico" and saves: one header and its lines in one
// transaction. Nothing in the stock changes. F5 on "&Nuevo" or "&Cancelar" after the save
// opens the control's print view ("AdmRepSal").
#include <QPointer>

#include "ui/receptores.h"
#include "ui/registro.h"
#include "ui/vista.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace pluva {

class Grilla;
class SelectorFecha;

class FrmAdmHerSal : public VentanaRegistro, public ReceptorDispensador, public ReceptorRepresentante {
    Q_OBJECT
public:
    FrmAdmHerSal(const QString& clave, QWidget* padre = nullptr);

    // The pickers' hand-backs (the responsible, the representative).
    void CargarDispensador(const ParteElegida& dispensador) override;
    void CargarRepresentante(const ParteElegida& representante) override;

    int IdControl() const { return idControl_; }

protected:
    void DisponerGrillas() override;
    void Vaciar() override;
    void Preparar(Conexion& db) override;
    void Preparado() override;
    void EstadoFijado(EstadoRegistro estado) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

protected Q_SLOTS:
    void CmdAceptar_Click() override;
    void CmdCancelar_Click() override;

private:
    void ConfigurarGrillaControl();
    void CboTip_Click();
    void CmdResponsable_Click();
    void CmdRepresentante_Click();
    void AbrirEdicionSaldoFisico();
    void ConfirmarSaldoFisico();
    void CerrarEdicion();
    // The running sums into TxtPos, TxtNeg, TxtTot; the number of rows counted.
    int CalcularTotales();
    void MostrarLotes();
    void AbrirVistaControl();
    int TipoElegido() const;

    QLabel* LblTex = nullptr;
    QComboBox* CboTip = nullptr;
    SelectorFecha* DtpFch = nullptr;
    QPushButton* CmdResponsable = nullptr;
    QLineEdit* TxtDsr = nullptr;
    QPushButton* CmdRepresentante = nullptr;
    QLineEdit* TxtRep = nullptr;
    QLineEdit* TxtObs = nullptr;
    QLineEdit* TxtNro = nullptr;
    QLineEdit* TxtSal = nullptr;
    QLineEdit* TxtPos = nullptr;
    QLineEdit* TxtNeg = nullptr;
    QLineEdit* TxtTot = nullptr;
    QLineEdit* TxtRes = nullptr;
    Grilla* VfxSal = nullptr;

    int idControl_ = 0;
    int dsrId_ = 0;
    int repId_ = 0;
    QString textoTipo_;          // the explanation of the kind accepted last
    QPointer<VentanaVista> vista_;
};

} // namespace pluva
