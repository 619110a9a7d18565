#pragma once
// "Uso Racional > Reportes > Reporte de Transacciones (RT)": the money value of the income or
// expenditure documents of one concept in a period, one row per document and kind, with a
// blue totals row. "&Generar" captures the criteria; "&Imprimir" prints the generated
// statement and values with the criteria as generated.
#include <QStringList>

#include "rational_use/transacciones.h"
#include "rational_use/ventana_generada.h"

class QComboBox;

namespace pluva {

class Grilla;
class SelectorFecha;

class FrmUsoRepTra : public VentanaGenerada {
    Q_OBJECT
public:
    FrmUsoRepTra(const QString& clave, QWidget* padre);

    const Sentencia& Consulta() const { return consulta_; }

protected:
    void ElegirCriterios(Conexion& db) override;
    bool CriteriosRechazados() override;
    void Generar() override;
    void FuenteElegida() override;
    void ConfigurarGrilla() override;
    void AbrirDetalle(int fila, int columna) override;
    void Imprimir(Conexion& db) override;
    void Vaciar() override;

private:
    bool Ingresos() const;
    void CboTip_Click();

    QComboBox* CboTip = nullptr;
    QComboBox* CboDsr = nullptr;
    QComboBox* CboPsr = nullptr;
    QComboBox* CboCon = nullptr;
    Grilla* VfxTra = nullptr;

    Sentencia consulta_;
    QStringList encabezado_;  // header values 0-6 as generated
};

} // namespace pluva
