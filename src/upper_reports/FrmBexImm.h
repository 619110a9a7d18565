#pragma once
// "BEXO > Informe Mensual de Movimiento (IMM)": the monthly movement report of the month
// that is due, generated from the ledger and the previous report, reconciled with the
// kardex and saved with its programme parts; the December report closes the period after a
// checked backup.
#include "upper_reports/imm.h"
#include <QPointer>

#include "ui/reporte_periodico.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace pluva {

class FrmBexRep;

class FrmBexImm : public VentanaReporte {
    Q_OBJECT
public:
    FrmBexImm(const QString& clave, QWidget* padre = nullptr);

    QString AyudaCelda(int fila, int columna) const override;
    const ReporteImm& Reporte() const { return reporte_; }
    // The report viewer that F5 opened over this window after the save (null when none).
    FrmBexRep* Visor() const;

private:
    void Preparar(Conexion& db) override;
    void Vaciar() override;
    void Generar() override;
    bool ValidarGuardado() override;
    bool PreguntasGuardar() override;
    void ConfigurarGuardado(Trabajo& trabajo) override;
    int GuardarReporte(Conexion& db) override;
    void ReporteGuardado() override;
    void ImprimirGuardado() override;
    // A refusal with "&Cancelar" yellow and focused.
    void EnCancelar(const QString& mensaje);

    void ConfigurarGrillas();
    void MostrarReporte();
    int Mes() const;
    // The closing backup: both copies checked; false (after its message) when it failed or
    // the user cancelled.
    bool GuardarBackUpCierre();
    void MostrarDocumentosMovimiento(int columna);

    QComboBox* CboMes = nullptr;
    QLineEdit* TxtMed = nullptr;
    QLineEdit* TxtIns = nullptr;
    QLineEdit* TxtRea = nullptr;
    Grilla* VfxImm = nullptr;
    Grilla* VfxPrg = nullptr;
    Grilla* VfxImp = nullptr;

    ReporteImm reporte_;
    ImmGuardado guardado_;
    QPointer<FrmBexRep> visor_;
};

} // namespace pluva
