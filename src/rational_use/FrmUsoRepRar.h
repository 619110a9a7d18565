#pragma once
// "Uso Racional > Reportes > Reporte de Atenciones Realizadas (RAR)": every attention line of
// the period year (registration date) discharged in the chosen period, with its patient,
// ages, flags and costs, and a blue totals row. A classification or monitoring group filters
// by a join on its members (nothing is marked). "&Generar" captures the criteria the
// printout's header shows; printing leaves the totals row on screen.
#include "rational_use/atenciones.h"
#include "rational_use/ventana_generada.h"

class QCheckBox;
class QComboBox;

namespace pluva {

class Grilla;
class SelectorFecha;

class FrmUsoRepRar : public VentanaGenerada {
    Q_OBJECT
public:
    FrmUsoRepRar(const QString& clave, QWidget* padre);

protected:
    void ElegirCriterios(Conexion& db) override;
    bool CriteriosRechazados() override;
    void Generar() override;
    void ConfigurarGrilla() override;
    void AbrirDetalle(int fila, int columna) override;
    void Imprimir(Conexion& db) override;

private:
    void CboClt_Click();

    QComboBox* CboPsr = nullptr;
    QComboBox* CboSex = nullptr;
    QComboBox* CboAn1 = nullptr;
    QComboBox* CboAn2 = nullptr;
    QComboBox* CboClt = nullptr;
    QComboBox* CboCla = nullptr;
    QCheckBox* ChkSum = nullptr;
    Grilla* VfxRar = nullptr;

    CriteriosRar criterios_;
    QStringList encabezado_;  // header values 0-5 as generated
};

} // namespace pluva
