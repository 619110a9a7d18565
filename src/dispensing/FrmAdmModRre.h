#pragma once
// "Administración > Modificaciones > Recetario/Recibo": corrects a saved prescription/receipt
// of a month without monthly reports (the R/R list refuses the others): kind, document
// number, source and programme, patient, dates, services or diagnoses, prescriber,
// dispenser and observation. The supply lines are shown for reference.
#include <optional>

#include "dispensing/marco_prestaciones_receta.h"
#include "dispensing/recetario_modificacion.h"
#include "ui/receptores.h"
#include "ui/ventana.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pluva {

class Grilla;
class SelectorFecha;

class FrmAdmModRre : public VentanaTrabajo,
                     public ReceptorRecetario,
                     public ReceptorPaciente,
                     public ReceptorPrestacion,
                     public ReceptorPrescriptor,
                     public ReceptorDispensador {
    Q_OBJECT
public:
    FrmAdmModRre(const QString& clave, QWidget* padre = nullptr);

    void CargarRecetario(const RecetarioElegido& r) override;
    void CargarPaciente(const PacienteElegido& p) override;
    void CargarPrestacion(const PrestacionElegida& p) override;
    void CargarPrescriptor(const ParteElegida& p) override;
    void CargarDispensador(const ParteElegida& p) override;

    // Loads the saved document (the list's hand-back, by its id).
    void CargarRecetarioAdmMod(int salId);
    bool Libre() const { return libre_; }

private:
    void CmdNuevo_Click();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdDiagnostico_Click();
    void CboRre_Click();
    void CboFin_Click();
    void CboPrg_Click();
    void AlinearFuente();
    void DtpFch_Change();
    void DtpAte_Change();
    void DtpAlt_Change();
    bool VfxDia_Tecla(int tecla);
    void VfxDia_Click(int fila, int columna);
    void VfxDia_MouseMove(int fila, int columna);
    // The number list over the current row's "Nro." cell; closing it writes its number.
    void MostrarNumero();
    void EscribirNumero(bool volver);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:

    void ConfigurarGrillaSuministros();
    void MostrarPaciente();
    // The patient as loaded or last chosen.
    PacienteElegido Paciente() const;
    void Bloquear(bool guardado);
    int Fuente() const;
    int Programa() const;

    QLabel* PicTit = nullptr;
    QComboBox* CboRre = nullptr;
    QLineEdit* TxtDoc = nullptr;
    QLineEdit* TxtNro = nullptr;
    QComboBox* CboFin = nullptr;
    QComboBox* CboPrg = nullptr;
    SelectorFecha* DtpFch = nullptr;
    SelectorFecha* DtpAte = nullptr;
    SelectorFecha* DtpAlt = nullptr;
    QLineEdit* TxtPac = nullptr;
    QPushButton* CmdPaciente = nullptr;
    Grilla* VfxDia = nullptr;
    QPushButton* CmdDiagnostico = nullptr;
    QLineEdit* TxtDia = nullptr;
    Grilla* VfxSum = nullptr;
    QLineEdit* TxtTot = nullptr;
    QLineEdit* TxtPsr = nullptr;
    QPushButton* CmdPrescriptor = nullptr;
    QLineEdit* TxtDsr = nullptr;
    QPushButton* CmdDispensador = nullptr;
    QLineEdit* TxtObs = nullptr;
    QComboBox* CboNro = nullptr;
    QPushButton* CmdNuevo = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    PrestacionesReceta prestaciones_;
    bool libre_ = true;
    bool cargando_ = false;
    std::optional<RecetarioModificable> recetario_;
    QString tipoOriginal_, fuenteOriginal_, programaOriginal_;
    int fuenteFilas_ = 0, programaFilas_ = 0;  // what the grid's rows were chosen under
    int idPaciente_ = 0;
    QString nombrePaciente_, sexoPaciente_;
    QDate nacimiento_;
    int estadoPaciente_ = 1;
    int anios_ = 0, meses_ = 0, dias_ = 0;
    int idPrescriptor_ = 0;
    int idDispensador_ = 0;
    QString ayudaDia_;  // VfxDia's tooltip, kept where the pointer shows no new one
};

} // namespace pluva
