#pragma once
// "Programación > Consumo Histórico": the programming of needs from the consumption history
// of the saved quarterly orders. "&Nuevo" prepares a new programming, "&Generar" lists the
// supplies with their twelve months, CPM and Total, the grid takes an increment (CboInc over
// "% de Inc.") and an observation (TxtObs over "Observaciones") per supply, Delete removes
// supplies, "&Aceptar" saves, F5 on "&Nuevo" or "&Cancelar" opens the saved programming's
// print view.
//
// The programming lives in lineas_ (the rows as values); the grid, the counters and the
// colours are painted from it.
#include <QPointer>
#include <vector>

#include "planning/programacion.h"
#include "planning/planificacion_ventanas.h"
#include "ui/registro.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace pluva {

class VentanaVista;

class FrmProCon : public VentanaRegistro, private CabeceraPlan {
    Q_OBJECT
public:
    FrmProCon(const QString& clave, QWidget* padre);

    bool Generado() const { return generado_; }
    int NumeroProgramacion() const { return numero_; }
    const std::vector<LineaProgramada>& Lineas() const { return lineas_; }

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
    void CmdGenerar_Click();
    void VfxCon_Click(int fila, int columna);
    void VfxCon_KeyDown(int tecla);
    void VfxCon_DblClick();
    void CmdNuevoCancelar_F5();

    // The criteria as chosen.
    CriteriosProgramacion Criterios() const;
    ClasificacionPlan ClasificacionElegida() const;
    // Row r of the grid painted from lineas_[r - 1]; the counters from lineas_.
    void PintarFila(int fila);
    void PintarLineas();
    void ActualizarContadores();
    // The editors laid over the current row's cell.
    void AbrirIncremento();
    void AplicarIncremento(int fila, int indice);
    void CerrarIncremento();
    void AbrirObservacion();
    void CerrarObservacion(bool confirmar);
    void Quitar();
    bool TieneFilas() const { return generado_ && !lineas_.empty(); }
    void SiguienteFila(int fila);

    QComboBox* CboAno = nullptr;
    QComboBox* CboPer = nullptr;
    QComboBox* CboCla = nullptr;
    Grilla* VfxCon = nullptr;
    QLineEdit* TxtPro = nullptr;
    QLineEdit* TxtTot = nullptr;
    QComboBox* CboInc = nullptr;
    QLineEdit* TxtObs = nullptr;
    QCheckBox* ChkSum = nullptr;
    QCheckBox* ChkFof = nullptr;
    QCheckBox* ChkCon = nullptr;
    QCheckBox* ChkCos = nullptr;
    QCheckBox* ChkMen = nullptr;
    QPushButton* CmdGenerar = nullptr;

    int numero_ = 0;                       // the number shown (provisional until the save)
    bool generado_ = false;
    bool listaIncremento_ = false;         // CboInc dropped its list: a click applies
    int filaEditada_ = 0;                  // the row an editor is open on (0: none)
    std::vector<ClasificacionPlan> clasificaciones_;   // CboCla's items, by position
    std::vector<LineaProgramada> lineas_;
    // What the print view is given after a save.
    QStringList cabeceraGuardada_;
    QPointer<VentanaVista> vista_;   // the print view F5 opened (the same takes the next save)
};

} // namespace pluva
