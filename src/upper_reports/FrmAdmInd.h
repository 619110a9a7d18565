#pragma once
// "Administración > Indicadores PLUVA": the facility's activity month by month, one row per
// indicator (documents, stock movements, patients, supply levels, dispensing quality, logs),
// a column per month of the open period and the row's total or mean; printed into the
// workbook of the key "AdmInd". The window only reads.
#include "ui/lista.h"
#include "upper_reports/indicadores.h"

namespace pluva {

class Grilla;

class FrmAdmInd : public VentanaLista {
    Q_OBJECT
public:
    FrmAdmInd(const QString& clave, QWidget* padre = nullptr);

    // What the last "&Nuevo" computed, as shown.
    const FilasIndicador& Filas() const { return filas_; }

private:
    bool Cargar(Conexion& db) override;
    void Imprimir(Conexion& db) override;
    void Vaciar() override;
    void CmdCancelar_Click() override;

    void ConfigurarGrillaIndicadores();
    ParametrosIndicadores Parametros();

    Grilla* VfxInd = nullptr;
    FilasIndicador filas_;
};

} // namespace pluva
