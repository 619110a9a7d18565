#pragma once
// The update window "Administración > Actualizaciones": installs one official reference
// list, or the official parameters, from an update file. One window serves ten keys
// ("AdmActPar" … "AdmActSup"); the key it is opened under decides which.
//
// The examined file is staged once (Archivo()): the installation takes its rows from there;
// the hidden grids VfxRe1 … VfxRe9 only show them.
#include <QDate>
#include <array>

#include "admin/actualizacion.h"
#include "ui/registro.h"

class QLabel;
class QLineEdit;

namespace pluva {

class Grilla;

class FrmAdmAct : public VentanaRegistro {
    Q_OBJECT
public:
    FrmAdmAct(const QString& clave, QWidget* padre = nullptr);

    // Waiting for "&Nuevo" (nothing being installed).
    bool EnEspera() const { return Estado() != EstadoRegistro::Edicion; }
    const QDate& FechaRequerida() const { return fechaRequerida_; }
    const ArchivoExaminado& Archivo() const { return archivo_; }

private:
    void CmdNuevo_Click() override;
    void CmdAceptar_Click() override;
    void CmdCancelar_Click() override;
    void Vaciar() override;
    void CmdExaminar_Click();

    void FormatearGrillas();
    void LlenarGrillas();

    const DescripcionActualizacion* descripcion_ = nullptr;
    QDate fechaRequerida_;
    int programa_ = 0;
    QString siglaPrograma_;
    ArchivoExaminado archivo_;

    QLabel* PicTit = nullptr;
    QLabel* LblTex = nullptr;
    QPushButton* CmdExaminar = nullptr;
    QLineEdit* TxtExa = nullptr;
    QLineEdit* TxtNro = nullptr;
    QLineEdit* TxtNom = nullptr;
    QLineEdit* TxtFch = nullptr;
    std::array<Grilla*, 10> VfxRe{};  // VfxRe1 … VfxRe9 (index 0 unused)
};

} // namespace pluva
