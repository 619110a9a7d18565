#pragma once
// "Administración > Herramientas > Configuraciones": the facility's technical settings and
// four data corrections in one window, unlocked by the user's password.
//
//   - the system flags (automatic R/R numbering, alerts, patient updates from electronic
//     prescriptions, internal consumption), stored together and in force at once;
//   - the age coverage of the financing sources (rules added and removed);
//   - the transfer of a supply's movements to the supply without movements that is the
//     right one, and the grouping of a duplicate patient's attentions into the official one
//     (each tool keeps its own pair of picks);
//   - the move of a health programme's information to another, after a checked backup.
//
// Locked when it opens; "&Nuevo" asks the password (FrmOtrLog) and CargarConfiguraciones
// unlocks it, where the stage lets the administrator in. After a tool a single "&Cancelar"
// closes it; while unlocked the first "&Cancelar" locks it again.
#include <vector>

#include "ui/receptores.h"
#include "ui/ventana.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pluva {

class Grilla;

class FrmAdmHerCon : public VentanaTrabajo, public ReceptorSuministro, public ReceptorPaciente {
    Q_OBJECT
public:
    FrmAdmHerCon(const QString& clave, QWidget* padre = nullptr);

    // Fills and unlocks the window (after the password); refused where the stage's profile
    // disables "Configuraciones". True when the window was unlocked.
    bool CargarConfiguraciones();

    // The pickers' hand-backs, told apart by the mode the window opened them in.
    void CargarSuministro(const SuministroElegido& suministro) override;
    void CargarPaciente(const PacienteElegido& paciente) override;
    void CargarSuministroOriginal(int id, const QString& codigo, const QString& descripcion, const QString& costo);
    void CargarSuministroNuevo(int id, const QString& codigo, const QString& descripcion);
    void CargarPacienteOriginal(int id, const QString& texto);
    void CargarPacienteDuplicado(int id, const QString& texto);

    // "&Cancelar" closes the window (not: locks it again).
    bool CerrarAlCancelar() const { return cerrarAlCancelar_; }

private:
    // ---- the frame
    void CmdNuevo_Click();
    void CmdCancelar_Click();
    void Bloquear();
    void LimpiarTextos();
    void QuitarSeleccionCombos();
    void LimpiarCombos();
    void ColorearCombos(ColorVB color);
    void ColorearTextos(ColorVB color);
    void HabilitarCombos(bool habilitar);
    void ConfigurarGrillaCobertura();
    void MostrarCoberturas(const std::vector<QStringList>& filas);
    void MostrarFlags();
    // The reset after a tool: variant A after "Configurar", B after the other tools.
    void ReiniciarTrasHerramienta(bool varianteB);
    // ---- the flags
    void CmdConfigurar_Click();
    // ---- age coverage
    void CboFue_Click();
    void CboNro_Click();
    void CmdAgregar_Click();
    void QuitarCobertura();
    int RangosElegidos() const;
    // ---- transfer and grouping
    void AbrirSelector(const QString& clave, const QString& modo);
    void CmdTransferir_Click();
    void CmdAgrupar_Click();
    // ---- programme move
    void CmdMover_Click();
    bool GuardarBackUpAntesMover();
    void MarcarMover(bool enfocar);

    QLabel* PicTit = nullptr;
    QLineEdit* TxtCoo = nullptr;
    QLineEdit* TxtSuo = nullptr;
    QLineEdit* TxtCon = nullptr;
    QLineEdit* TxtSun = nullptr;
    QLineEdit* TxtPao = nullptr;
    QLineEdit* TxtPad = nullptr;
    QPushButton* CmdSumOri = nullptr;
    QPushButton* CmdSumNue = nullptr;
    QPushButton* CmdTransferir = nullptr;
    QPushButton* CmdPacOri = nullptr;
    QPushButton* CmdPacDup = nullptr;
    QPushButton* CmdAgrupar = nullptr;
    QComboBox* CboPro = nullptr;
    QComboBox* CboPrd = nullptr;
    QPushButton* CmdMover = nullptr;
    QComboBox* CboFue = nullptr;
    QComboBox* CboPrg = nullptr;
    QComboBox* CboNro = nullptr;
    QComboBox* CboRd1 = nullptr;
    QComboBox* CboRa1 = nullptr;
    QComboBox* CboRd2 = nullptr;
    QComboBox* CboRa2 = nullptr;
    QComboBox* CboRd3 = nullptr;
    QComboBox* CboRa3 = nullptr;
    QPushButton* CmdAgregar = nullptr;
    Grilla* VfxCob = nullptr;
    QComboBox* CboNum = nullptr;
    QComboBox* CboAle = nullptr;
    QComboBox* CboAct = nullptr;
    QComboBox* CboReg = nullptr;
    QPushButton* CmdConfigurar = nullptr;
    QPushButton* CmdNuevo = nullptr;
    QPushButton* CmdCancelar = nullptr;

    std::vector<QComboBox*> combos_;  // the fifteen lists, in their fixed order
    std::vector<QLineEdit*> textos_;  // the six boxes, in their fixed order
    bool cerrarAlCancelar_ = true;
    // One pair of picks per tool: 0 while none (or a refused second pick).
    int suministroOrigen_ = 0;
    int suministroDestino_ = 0;
    int pacienteOficial_ = 0;
    int pacienteDuplicado_ = 0;
    bool respaldoGuardado_ = false;
};

} // namespace pluva
