#pragma once
// "BEXO > Reporte de Prestaciones Establecidas (REPES)": the services of source 1 delivered
// in the month that is due, valued, and saved once the month's IMM is saved.
#include <vector>

#include "upper_reports/repes.h"
#include <QPointer>

#include "ui/reporte_periodico.h"

class QComboBox;
class QLineEdit;

namespace pluva {

class FrmBexRep;

class FrmBexRps : public VentanaReporte {
    Q_OBJECT
public:
    FrmBexRps(const QString& clave, QWidget* padre = nullptr);

    QString AyudaCelda(int fila, int columna) const override;
    // The report viewer that F5 opened over this window after the save (null when none).
    FrmBexRep* Visor() const;

private:
    void Preparar(Conexion& db) override;
    void Vaciar() override;
    void Generar() override;
    QString MensajeSinGenerar() const override;
    bool ValidarGuardado() override;
    bool PreguntasGuardar() override;
    int GuardarReporte(Conexion& db) override;
    void ReporteGuardado() override;
    void ImprimirGuardado() override;

    void ConfigurarGrillaRepes();
    void MostrarPacientesServicioMes();
    bool ConServicios() const { return !lineas_.empty(); }

    QComboBox* CboMes = nullptr;
    QLineEdit* TxtPre = nullptr;
    Grilla* VfxRps = nullptr;

    std::vector<LineaRepes> lineas_;
    int mes_ = 0;
    QPointer<FrmBexRep> visor_;
};

} // namespace pluva
