#pragma once
// "Supervisión Automática": the quarterly supervision that gates the quarterly order's save.
// Opened modeless by FrmBexCpt over itself; the responsible confirms who he is and his
// password, answers the questionnaire, and the save hands back to the order's save.
#include <QPointer>
#include <vector>

#include "ui/ventana.h"
#include "upper_reports/supervision.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pluva {

class FrmBexCpt;
class Grilla;

class FrmBexSup : public VentanaTrabajo {
    Q_OBJECT
public:
    // `orden`: the quarterly order window it belongs to (its parent).
    FrmBexSup(const QString& clave, FrmBexCpt* orden);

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

    QPointer<FrmBexCpt> orden_;
    int mesInicial_ = 0, mesFinal_ = 0;
    int dsrId_ = 0;
    std::vector<FilaAutomatica> automaticas_;
};

} // namespace pluva
