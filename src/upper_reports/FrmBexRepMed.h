#pragma once
// "BEXO > Reportes > Meses de Existencia Disponible (MED)" (key "BexRepMed", also opened by
// the alerts "Desabastecidos" and "Sobreabastecidos"): "&Nuevo" fills the criteria (source,
// programme, balance, months, classification), "&Generar" computes the months of stock of
// every active supply with store-ledger rows from the saved monthly and quarterly reports
// (meses_existencia.h), coloured in the facility's bands; a double click on a balance above
// 0 lists the supply's lots; "&Imprimir" copies the grid into its workbook. The window
// writes nothing: a classification is joined in the query.
#include <QDate>

#include "ui/lista.h"
#include "upper_reports/meses_existencia.h"

class QComboBox;
class QLabel;

namespace pluva {

class Grilla;

class FrmBexRepMed : public VentanaLista {
    Q_OBJECT
public:
    FrmBexRepMed(const QString& clave, QWidget* padre);

    bool EstadoInicial() const { return Estado() != EstadoLista::Activa; }
    int MesUltimo() const { return mesUltimo_; }

protected:
    bool Cargar(Conexion& db) override;
    void Cargado() override;
    void Imprimir(Conexion& db) override;
    void Vaciar() override;

private:
    void ConfigurarGrillaMed(int meses);
    void CboFue_Click();
    void CboPrg_Click();
    // All sources or all programmes chosen: the balance is the general one (CboSal fixed on
    // its first item); otherwise the user chooses it.
    void FijarSaldoGeneral(bool general);
    void CmdGenerar_Click();
    void VfxMed_DobleClic(int fila, int columna);
    void VfxMed_Ayuda(int fila);

    QLabel* PicTit = nullptr;
    QComboBox* CboFue = nullptr;
    QComboBox* CboPrg = nullptr;
    QComboBox* CboSal = nullptr;
    QComboBox* CboMes = nullptr;
    QComboBox* CboCla = nullptr;
    QPushButton* CmdGenerar = nullptr;
    Grilla* VfxMed = nullptr;

    int mesUltimo_ = 0;
    QDate ultimoMovimiento_;
};

} // namespace pluva
