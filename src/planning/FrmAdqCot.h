#pragma once
// "Adquisición > Solicitud de Cotización": the request for quotation. "&Nuevo" prepares a new
// request, "&Generar" lists the candidate supplies, Enter or a double-click on a line shows
// the supply's consumption information (VfxDat and the boxes beside it) and takes the
// quantity in TxtCan, "Agregar" writes it into the line, "&Aceptar" saves, F5 on "&Nuevo"
// or "&Cancelar" opens the saved request's print view.
#include <QPointer>
#include <QStringList>
#include <vector>

#include "planning/cotizacion.h"
#include "planning/planificacion_ventanas.h"
#include "ui/documento.h"

class QComboBox;
class QLineEdit;

namespace pluva {

class VentanaVista;

class FrmAdqCot : public VentanaDocumento, private CabeceraPlan {
    Q_OBJECT
public:
    FrmAdqCot(const QString& clave, QWidget* padre);

    bool Generado() const { return generado_; }
    // A supply's information is shown and its quantity is being typed.
    bool EnInformacion() const { return informacion_; }
    int NumeroSolicitud() const { return numero_; }

protected:
    void DisponerGrillas() override;
    void Vaciar() override;
    void Preparar(Conexion& db) override;
    void Preparado() override;
    void EstadoFijado(EstadoRegistro estado) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    bool ValidarLinea() override;
    QStringList LineaEditada() const override;
    void MostrarLinea(int fila) override;
    bool QuitarLinea(int fila) override;
    void LineasCambiadas() override;

protected Q_SLOTS:
    void CmdAceptar_Click() override;
    void CmdCancelar_Click() override;

private:
    void CmdGenerar_Click();
    void AgregarCantidad();
    void CerrarInformacion();
    void ActualizarContadores();
    void PintarCodigos();
    void AbrirGrafica();
    ClasificacionPlan ClasificacionElegida() const;
    std::vector<LineaCotizacion> LineasSolicitud() const;

    QComboBox* CboTip = nullptr;
    QComboBox* CboSum = nullptr;
    QComboBox* CboCla = nullptr;
    QPushButton* CmdGenerar = nullptr;
    Grilla* VfxDat = nullptr;
    QLineEdit* TxtRef = nullptr;
    QLineEdit* TxtPro = nullptr;
    QLineEdit* TxtMax = nullptr;
    QLineEdit* TxtSge = nullptr;
    QLineEdit* TxtSfu = nullptr;
    QLineEdit* TxtCan = nullptr;
    QLineEdit* TxtUni = nullptr;
    QLineEdit* TxtTtl = nullptr;
    QPushButton* CmdAgregar = nullptr;
    Grilla* VfxCot = nullptr;
    QLineEdit* TxtSol = nullptr;
    QLineEdit* TxtTot = nullptr;

    int numero_ = 0;
    int finId_ = 0;          // fixed by the generation
    int prgId_ = 0;
    int selId_ = 0;          // the supply whose information is shown
    bool generado_ = false;
    bool informacion_ = false;
    std::vector<ClasificacionPlan> clasificaciones_;
    QStringList cabeceraGuardada_;
    QPointer<VentanaVista> vista_;   // the print view F5 opened (the same takes the next save)
};

} // namespace pluva
