#pragma once
// The valued kardex of one supply: "BexRepKar" over the store ledger, "DisRepKar" over the
// kit ledger (every kit together). "&Nuevo" asks the supply picker for the supply, which
// hands it back through CargarSuministro; the view opens on the month of the supply's
// newest row and two month lists change the range; four boxes hide or show the quantity
// columns; a double click on a quantity opens its document; "&Imprimir" writes the rows
// shown into the key's workbook. The window reads only.
#include "core/condiciones.h"
#include "ui/lista.h"
#include "ui/receptores.h"
#include "upper_reports/kardex.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace pluva {

class Grilla;

class FrmBexRepKar : public VentanaLista, public ReceptorSuministro {
    Q_OBJECT
public:
    FrmBexRepKar(const QString& clave, QWidget* padre);

    // The picker's hand-back: the kardex of that supply.
    void CargarSuministro(const SuministroElegido& suministro) override;

    bool SinKardex() const { return Estado() != EstadoLista::Activa; }
    int IdSuministro() const { return idSuministro_; }
    const Sentencia& ConsultaKardexActual() const { return consulta_; }

protected:
    bool Cargar(Conexion& db) override;
    void Imprimir(Conexion& db) override;
    void Vaciar() override;

protected Q_SLOTS:
    void CmdNuevo_Click() override;
    void CmdImprimir_Click() override;

private:
    void ConfigurarGrillaKardex();
    // The rows of the months chosen, with the totals row.
    void ConsultarKardex(Conexion& db);
    void AgregarTotalesKardex();
    void CboMes_Click(QComboBox* combo);
    void VfxKar_DobleClic(int fila, int columna);
    void VfxKar_Ayuda(int fila, int columna);
    bool VfxKar_Tecla(int tecla);
    int FilasDatos() const;

    LibroKardex libro_;
    QLabel* PicTit = nullptr;
    QLineEdit* TxtCod = nullptr;
    QLineEdit* TxtNom = nullptr;
    QLineEdit* TxtCos = nullptr;
    QLineEdit* TxtSal = nullptr;
    QComboBox* CboMe1 = nullptr;
    QComboBox* CboMe2 = nullptr;
    QCheckBox* ChkEnt = nullptr;
    QCheckBox* ChkSal = nullptr;
    QCheckBox* ChkPos = nullptr;
    QCheckBox* ChkNeg = nullptr;
    Grilla* VfxKar = nullptr;

    int idSuministro_ = 0;
    SuministroElegido suministro_;
    Sentencia consulta_;
    double saldoFinal_ = 0;
};

} // namespace pluva
