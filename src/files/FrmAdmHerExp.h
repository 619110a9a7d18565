#pragma once
// "Administración > Herramientas > Exportar Archivo de Conslolidación (AC)": the month's
// reports checked, the indicators of what they hold, and the consolidation file written
// (files/consolidacion.h) as a task with progress.
#include "ui/tarea.h"

class QComboBox;
class QLineEdit;

namespace pluva {

class Grilla;

class FrmAdmHerExp : public VentanaTarea {
    Q_OBJECT
public:
    FrmAdmHerExp(const QString& clave, QWidget* padre = nullptr);

private:
    void CmdNuevo_Click();
    void CmdAceptar_Click() override;
    void CmdCancelar_Click() override;
    void CboMes_Click();
    void Inactivar();

    QString ElegirArchivo() override;
    bool Verificar(QString& archivo) override;
    QString TituloProgreso() const override { return QStringLiteral("Exportando..."); }
    ResultadoCopia Ejecutar(const QString& archivo, const AvisoCopia& aviso) override;
    void Terminado(const QString& archivo, const ResultadoCopia& resultado) override;

    QLineEdit* TxtGes = nullptr;
    QLineEdit* TxtCod = nullptr;
    QComboBox* CboMes = nullptr;
    QLineEdit* TxtImm = nullptr;
    QLineEdit* TxtRep = nullptr;
    QLineEdit* TxtCpt = nullptr;
    Grilla* VfxInd = nullptr;
    QPushButton* CmdNuevo = nullptr;

    bool editando_ = false;
    QString errorCompactacion_;
};

} // namespace pluva
