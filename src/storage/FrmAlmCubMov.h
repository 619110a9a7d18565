#pragma once
// "Almacenamiento > Cubo Dinámico > Movimiento de Suministros" (key "AlmCubMov"): one class
// of ledger movements of one source summed per supply, year, quarter, month and unit cost
// by one grouped statement, pivoted in memory and shown in a grid (column levels as fixed
// rows, row levels as fixed columns) with subtotals and the total. The field panel moves
// and reorders the five dimensions and picks the measures, recomputing from the rows
// read. "&Imprimir" saves the view as shown as an .xlsx workbook.
#include <vector>

#include "storage/cubo_movimientos.h"
#include "ui/ventana.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace pluva {

class Grilla;

class FrmAlmCubMov : public VentanaTrabajo {
    Q_OBJECT
public:
    FrmAlmCubMov(const QString& clave, QWidget* padre);

    enum class Estado { Reposo, Filtros, Construido, Exportado };
    Estado EstadoCubo() const { return estado_; }
    const VistaCubo& Vista() const { return vista_; }
    const DisenoCubo& Diseno() const { return diseno_; }
    // The field panel's move (eje 0 rows, 1 columns, 2 unused), as dragging a field does.
    void MoverCampo(CampoCubo campo, int eje, int posicion);

private:
    void FijarEstadoCubo(Estado estado);
    void CmdNuevo_Click();
    void CmdGenerar_Click();
    void CmdImprimir_Click();
    void CmdCancelar_Click();
    void CboFin_Click();
    void CboMov_Click();
    void Recalcular();
    void MostrarVista();
    void LlenarPanel();
    void LeerPanel();

    QLabel* PicTit = nullptr;
    QComboBox* CboFin = nullptr;
    QComboBox* CboPrg = nullptr;
    QComboBox* CboMov = nullptr;
    QComboBox* CboTip = nullptr;
    QComboBox* CboCla = nullptr;
    QPushButton* CmdGenerar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* CmdNuevo = nullptr;
    QPushButton* CmdCancelar = nullptr;
    Grilla* CubRep = nullptr;
    QListWidget* LstFil = nullptr;
    QListWidget* LstCol = nullptr;
    QListWidget* LstSin = nullptr;
    QCheckBox* ChkCan = nullptr;
    QCheckBox* ChkTot = nullptr;

    Estado estado_ = Estado::Reposo;
    std::vector<FilaCubo> filas_;
    DisenoCubo diseno_;
    VistaCubo vista_;
    bool llenandoPanel_ = false;
};

} // namespace pluva
