#pragma once
// "Uso Racional > Reportes > Reporte de Atenciones Agrupadas (RAA)": the services and
// diagnoses attended in a period, per source and programme, with their counts and costs,
// the distinct patients and attentions, and a blue totals row. "&Generar" captures its
// criteria: the printout's header and the drill-down use them, not the combos as they
// stand later. Printing copies the data rows and leaves the totals row on screen.
#include "rational_use/atenciones.h"
#include "rational_use/ventana_generada.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace pluva {

class Grilla;
class SelectorFecha;

class FrmUsoRepRaa : public VentanaGenerada {
    Q_OBJECT
public:
    FrmUsoRepRaa(const QString& clave, QWidget* padre);

    const CriteriosRaa& Criterios() const { return criterios_; }

protected:
    void ElegirCriterios(Conexion& db) override;
    bool CriteriosRechazados() override;
    void Generar() override;
    void ConfigurarGrilla() override;
    void AbrirDetalle(int fila, int columna) override;
    void Imprimir(Conexion& db) override;
    void EstadoFijado(EstadoLista estado) override;

private:
    // `porSuministros`: "C./Sum" was clicked (it also sets the names' width).
    void MostrarColumnas(bool porSuministros);

    QComboBox* CboTip = nullptr;
    QLineEdit* TxtPac = nullptr;
    QLineEdit* TxtAte = nullptr;
    QCheckBox* ChkCod = nullptr;
    QCheckBox* ChkAte = nullptr;
    QCheckBox* ChkNro = nullptr;
    QCheckBox* ChkCos = nullptr;
    QCheckBox* ChkTot = nullptr;
    QCheckBox* ChkSum = nullptr;
    Grilla* VfxRaa = nullptr;

    CriteriosRaa criterios_;
};

} // namespace pluva
