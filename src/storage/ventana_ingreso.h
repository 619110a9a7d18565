#pragma once
// The vouchers that bring stock in with typed lots: the entry voucher (FrmAlmEnt) and the
// positive adjustment (FrmAlmPos). One window on the voucher frame: header (document
// number, source, programme, date, provider, representative), the line editor (supply,
// lot number, generic and national marks, expiry month, quantity, unit cost) with its
// valorization mark, the grid and the observation. The two windows give their rule of
// valorization, their grid, their checks and their save.
#include <QStringList>
#include <vector>

#include "storage/comprobantes.h"
#include "storage/impresion_comprobantes.h"
#include "ui/comprobante.h"
#include "ui/receptores.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace pluva {

class SelectorFecha;

class VentanaIngreso : public VentanaComprobante,
                       public ReceptorSuministro,
                       public ReceptorProveedor,
                       public ReceptorRepresentante {
    Q_OBJECT
public:
    void CargarSuministro(const SuministroElegido& suministro) override;
    void CargarProveedor(const ParteElegida& proveedor) override;
    void CargarRepresentante(const ParteElegida& representante) override;

protected:
    // `grilla`: the grid's name; `largoDocumento`: TxtDoc's length; `conTipoAjuste`: the
    // adjustment type combo CboAju on a row of its own.
    VentanaIngreso(const QString& clave, const char* nombre, QWidget* padre, const char* grilla, int largoDocumento,
                   bool conTipoAjuste);

    // ---- what differs between the two vouchers
    virtual QStringList TitulosGrilla() const;
    virtual std::vector<int> AnchosGrilla() const;
    // The valorization question is asked, and the line marked, by these rules.
    virtual bool PreguntarValorizar(double costoGuardado, double costoUnitario) const = 0;
    virtual bool Valoriza(double costoGuardado, double costoUnitario) const = 0;
    virtual int GenerarId(Conexion& db) const = 0;
    // The checks between the date rules and the provider (the positive adjustment's type).
    virtual bool ValidarTipo() { return false; }

    // ---- shared pieces for the two vouchers
    // The save's checks up to the observation, in screen order. True when they pass.
    bool ValidarCabeceraYLineas();
    // All the save's checks: those above, the reserved id still free in `tabla`, the
    // one-line question and the window key. True when they pass.
    bool ValidarDocumento(const QString& tabla, const QString& columnaId, const QString& preguntaUnaLinea,
                          const QString& clave);
    // The printout of the saved voucher as the window shows it.
    ImpresionComprobante Impresion(TipoComprobante tipo) const;
    // The lines of the grid as the save takes them.
    std::vector<LineaIngreso> LineasIngreso() const;
    int IdDocumento() const { return id_; }
    int IdObservacionGuardada() const { return obsId_; }
    void FijarObservacionGuardada(int obsId) { obsId_ = obsId; }
    int IdProveedor() const { return idProveedor_; }
    int IdRepresentante() const { return idRepresentante_; }
    int FuenteElegida() const;
    int ProgramaElegido() const;
    // The window's header as a new voucher after the document was prepared.
    void MostrarNumero();

    // ---- the frame's hooks
    void ConfigurarGrilla() override;
    void LimpiarSuministro() override;
    bool ValidarLineaComprobante() override;
    QStringList LineaEditada() const override;
    ColorVB ColorLinea() const override;
    void CargarCorreccion(int fila) override;
    int ColumnaTotal() const override { return 9; }
    void Preparar(Conexion& db) override;
    void Preparado() override;
    void EstadoFijado(EstadoRegistro estado) override;

    QLineEdit* TxtDoc = nullptr;
    QLineEdit* TxtNro = nullptr;
    QComboBox* CboFin = nullptr;
    QComboBox* CboPrg = nullptr;
    SelectorFecha* DtpFch = nullptr;
    QComboBox* CboAju = nullptr;
    QPushButton* CmdProveedor = nullptr;
    QLineEdit* TxtPro = nullptr;
    QPushButton* CmdRepresentante = nullptr;
    QLineEdit* TxtRep = nullptr;
    QLineEdit* TxtCod = nullptr;
    QLineEdit* TxtSel = nullptr;
    QLineEdit* TxtCos = nullptr;
    QLineEdit* TxtSal = nullptr;
    QLineEdit* TxtLot = nullptr;
    QComboBox* CboGen = nullptr;
    QComboBox* CboNac = nullptr;
    SelectorFecha* DtpVto = nullptr;
    QLineEdit* TxtCan = nullptr;
    QLineEdit* TxtUni = nullptr;
    QLineEdit* TxtTtl = nullptr;
    Grilla* Vfx = nullptr;
    QLineEdit* TxtObs = nullptr;

private:
    void CmdProveedor_Click();
    void CmdRepresentante_Click();
    // Reads the supply's stored cost and balance, shows them and the indicators.
    void LeerSuministro(bool conNivel);

    int id_ = 0;
    int obsId_ = 0;
    int idProveedor_ = 0;
    int idRepresentante_ = 0;
    int idSuministro_ = 0;
    double costoGuardado_ = 0;
    bool valoriza_ = false;
    QString costoValorizado_;

protected:
    // The provider's button first: the positive adjustment restores "Sin Proveedor".
    virtual void AntesDeElegirProveedor() {}
    void FijarId(int id) { id_ = id; }
};

} // namespace pluva
