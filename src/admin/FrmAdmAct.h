#pragma once
// The update window "Administración > Actualizaciones": installs one official reference
// list, or the official parameters, from an update file. One window serves ten keys
// ("AdmActPar" … "AdmActSup"); VentanaActual, read when the window is made, decides which.
#include <QDate>
#include <QWidget>
#include <array>

#include "admin/actualizacion.h"
#include "platform/colores.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pluva {

class Grilla;

// The programmes pop-up of the services windows: every active programme with its own
// service list, however many, shown just above `ancla`. A choice sets OpcionMenu and
// ProgramaSeleccionado to its PrgId and AccionMenu and SiglaProgramaSeleccionado to its
// acronym; returns false when there is none or the menu was dismissed. Needs the open
// shared connection.
bool ElegirProgramaConServicios(QWidget* ancla);

class FrmAdmAct : public QWidget {
    Q_OBJECT
public:
    explicit FrmAdmAct(QWidget* padre = nullptr);

    // The four steps of the window (the Click of each button).
    void Nuevo();
    void Examinar();
    void Aceptar();
    void Cancelar();

    const QString& Clave() const { return clave_; }
    bool EnEspera() const { return enEspera_; }
    const QDate& FechaRequerida() const { return fechaRequerida_; }
    const ArchivoExaminado& Archivo() const { return archivo_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;

private:
    void FormatearGrillas();
    void LlenarGrillas();
    void LimpiarDatosArchivo();
    void PintarDatosArchivo(ColorVB color);
    void Bloquear();
    void CerrarVentana();

    QString clave_;
    const DescripcionActualizacion* descripcion_ = nullptr;
    bool enEspera_ = true;
    QDate fechaRequerida_;
    int programa_ = 0;
    ArchivoExaminado archivo_;

    QLabel* picTit_ = nullptr;
    QLabel* lblTex_ = nullptr;
    QPushButton* cmdNuevo_ = nullptr;
    QPushButton* cmdExaminar_ = nullptr;
    QPushButton* cmdAceptar_ = nullptr;
    QPushButton* cmdCancelar_ = nullptr;
    QLineEdit* txtExa_ = nullptr;
    QLineEdit* txtNro_ = nullptr;
    QLineEdit* txtNom_ = nullptr;
    QLineEdit* txtFch_ = nullptr;
    std::array<Grilla*, 10> vfxRe_{};  // VfxRe1 … VfxRe9 (index 0 unused)
};

} // namespace pluva
