#pragma once
// "BEXO > Consolidado de Pedido Trimestral (CPT)": the quarterly order of the quarter that is
// due, generated from the saved monthly reports and saved behind the quarterly automatic
// supervision (FrmBexSup, opened modeless over this window, hands back to GuardarReportesCPT).
#include <QPointer>

#include "upper_reports/cpt.h"
#include "upper_reports/receptor_supervision.h"
#include "ui/reporte_periodico.h"

class QComboBox;
class QLineEdit;

namespace pluva {

class FrmBexRep;

class FrmBexSup;

class FrmBexCpt : public VentanaReporte, public ReceptorSupervision {
    Q_OBJECT
public:
    FrmBexCpt(const QString& clave, QWidget* padre = nullptr);

    // Asks, saves the generated order and shows the saved state (also the supervision's
    // hand-back once it is stored).
    void GuardarReportesCPT();

    QString AyudaCelda(int fila, int columna) const override;
    // What the supervision reads: the chosen quarter and the generated order.
    int Trimestre() const;
    QString TextoTrimestreElegido() const;
    const ReporteCpt& Reporte() const { return reporte_; }
    // The supervision's reading and hand-back.
    int TrimestreSupervisado() const override { return Trimestre(); }
    const ReporteCpt& OrdenSupervisada() const override { return reporte_; }
    void SupervisionGuardada() override { GuardarReportesCPT(); }
    // The supervision window while it is open.
    FrmBexSup* Supervision() const { return supervision_; }
    // The report viewer that F5 opened over this window after the save (null when none).
    FrmBexRep* Visor() const;

private:
    void Preparar(Conexion& db) override;
    void Vaciar() override;
    void Generar() override;
    bool ValidarGuardado() override;
    bool PreguntasGuardar() override;
    int GuardarReporte(Conexion& db) override;
    void Guardado() override;
    void ReporteGuardado() override;
    void ImprimirGuardado() override;

    void ConfigurarGrillas();
    void MostrarReporte();
    void AbrirSupervision();
    void MostrarConsumosMes(int columna);

    QComboBox* CboTri = nullptr;
    QLineEdit* TxtMax = nullptr;
    QLineEdit* TxtMin = nullptr;
    Grilla* VfxCpt = nullptr;
    Grilla* VfxPrg = nullptr;
    Grilla* VfxCpp = nullptr;

    ReporteCpt reporte_;
    int MesTrimestre1 = 0, MesTrimestre2 = 0, MesTrimestre3 = 0;
    QPointer<FrmBexSup> supervision_;
    QPointer<FrmBexRep> visor_;
};

} // namespace pluva
