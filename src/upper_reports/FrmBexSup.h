#pragma once
// "Supervisión Automática": the quarterly supervision that gates the quarterly order's save.
// Opened modeless through the registry over the window that supervises (a
// ReceptorSupervision: the quarterly order); the responsible confirms who he is and his
// password, answers the questionnaire, and the save hands back to the receiver.
#include <QPointer>
#include <vector>

#include "ui/ventana.h"
#include "upper_reports/receptor_supervision.h"
#include "upper_reports/supervision.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pluva {

class Grilla;

class FrmBexSup : public VentanaTrabajo {
    Q_OBJECT
public:
    // `padre`: the window it belongs to; `receptor`: that window as the supervision's receiver.
    FrmBexSup(const QString& clave, QWidget* padre, ReceptorSupervision* receptor);

    // After the password: the questions, the automatic values, the answering state.
    void CargarSupervision();
    // Rows of VfxSup whose answer is not empty.
    int ContarRespuestas() const;
    const std::vector<FilaAutomatica>& Automaticas() const { return automaticas_; }
    // The answer editor of the current row (a click on "Respuesta" or Enter on the grid).
    void AbrirEditorRespuesta();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CmdNuevo_Click();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void ConfigurarGrillas();
    void AgregarPreguntas(const std::vector<PreguntaSupervision>& preguntas);
    void RegistrarRespuestaLista();
    void RegistrarRespuestaTexto();
    void CerrarRespuesta();
    void ColorearNumeroPeriodo(ColorVB color);

    QLabel* LblTex = nullptr;
    QLineEdit* TxtPer = nullptr;
    QLineEdit* TxtNro = nullptr;
    Grilla* VfxSup = nullptr;
    Grilla* VfxAut = nullptr;
    QComboBox* CboRes = nullptr;
    QLineEdit* TxtRes = nullptr;
    QPushButton* CmdNuevo = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    // The receiver is the parent window: valid while padre_ is.
    QPointer<QWidget> padre_;
    ReceptorSupervision* receptor_ = nullptr;
    ReceptorSupervision* Receptor() const { return padre_ ? receptor_ : nullptr; }
    int mesInicial_ = 0, mesFinal_ = 0;
    int dsrId_ = 0;
    std::vector<FilaAutomatica> automaticas_;
};

} // namespace pluva
