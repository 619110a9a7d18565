#pragma once
// "Recetario/Recibo" (R/R): the supplies dispensed to one patient on one prescription or
// receipt, with the diagnoses or services attended. Six keys: the store variants "UsoRrs",
// "UsoRrp", "UsoRrv" and the kit variants "DisDesRrs", "DisDesRrp", "DisDesRrv" (sources
// S, P and V). "&Nuevo" asks for the programme (P) and the kit (kit variants), and in the
// store variants offers the pending electronic prescriptions of the source; the patient,
// diagnoses or services, prescriber and dispenser come from the pickers; the supply lines
// are built in the line editor from the lots of the store or of the chosen kit.
#include <QPointer>
#include <vector>

#include "dispensing/prescripcion.h"
#include "dispensing/marco_prestaciones_receta.h"
#include "dispensing/recetas.h"
#include "ui/comprobante.h"
#include "ui/lotes_linea.h"
#include "ui/receptores.h"
#include "ui/vista.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pluva {

class SelectorFecha;

class FrmUsoRre : public VentanaComprobante,
                  public ReceptorSuministro,
                  public ReceptorPrestacion,
                  public ReceptorPaciente,
                  public ReceptorPrescriptor,
                  public ReceptorDispensador,
                  public ReceptorPrescripcion {
    Q_OBJECT
public:
    FrmUsoRre(const QString& clave, QWidget* padre);

    void CargarSuministro(const SuministroElegido& suministro) override;
    void CargarPrestacion(const PrestacionElegida& prestacion) override;
    void CargarPaciente(const PacienteElegido& paciente) override;
    void CargarPrescriptor(const ParteElegida& prescriptor) override;
    void CargarDispensador(const ParteElegida& dispensador) override;
    // The prescriptions list: a pending prescription (0: cancelled, a blank document).
    void CargarPrescripcion(int recId) override;

    // A blank document.
    void ConfigurarReceta();
    // A document prefilled from the electronic prescription; false (after the message)
    // when it cannot be used.
    bool ConfigurarRecetaVotra(int recId);

    const VarianteReceta& Variante() const { return variante_; }
    int IdSalida() const { return idSalida_; }

protected Q_SLOTS:
    void CmdNuevo_Click() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // ---- the frame's hooks
    void ConfigurarGrilla() override;
    void LimpiarSuministro() override;
    bool ValidarLineaComprobante() override;
    QStringList LineaEditada() const override;
    ColorVB ColorLinea() const override;
    void CargarCorreccion(int fila) override;
    void MostrarLinea(int fila) override;
    bool QuitarLinea(int fila) override;
    int ColumnaTotal() const override { return 6; }
    int FilasVisibles() const override { return 11; }
    void Preparar(Conexion& db) override;
    void Preparado() override;
    void Vaciar() override;
    void EstadoFijado(EstadoRegistro estado) override;
    bool Validar() override;
    std::vector<Pregunta> PreguntasGuardar() const override;
    bool GuardarComprobante(Conexion& db) override;
    QString MensajeGuardado() const override;
    void ImprimirComprobante() override;
    void ElegirSuministro() override;

    // ---- header, dates, patient, services
    void CboRre_Click(int indice);
    void TxtDoc_Enter();
    void DtpAte_Change();
    void DtpAlt_Change();
    void CmdDiagnostico_Click();
    void VfxDia_Click(int fila, int columna);
    void VfxDia_KeyDown(int tecla);
    // The pointer over VfxDia at (fila, columna); fila -1 below the rows.
    void VfxDia_MouseMove(int fila, int columna);
    void MarcarFila(bool nuevo);
    void MostrarNumero();
    void EscribirNumero();
    void OcultarNumero();
    void ChkRel_Click();
    void AgregarPendientes(const std::vector<SuministroReceta>& suministros);
    QString NombreFuente() const;

    // ---- the line editor
    void CboLot_Click(int indice);
    bool LeerSuministro(int selId);
    // A supply without balance in the valued stock (its lot balance shown 0): asks whether
    // the prescribed supply is registered without dispensing; a Yes puts 0 dispensed at 0.00.
    bool AceptarSinDispensacion();
    void HabilitarUnitario(bool habilitar);

    VarianteReceta variante_;
    int idPrograma_ = 0;
    QString siglaPrograma_;
    int bqsId_ = 0;
    QString nombreBotiquin_;
    int idDispensador_ = 0;
    int idPrescriptor_ = 0;
    int idPaciente_ = 0;
    PacienteElegido paciente_;
    int edadAnios_ = 0, edadMeses_ = 0, edadDias_ = 0;
    int idSalida_ = 0;
    int obsId_ = 0;
    QPointer<VentanaVista> vista_;   // the R/R's print view opened by F5
    std::optional<EscrituraPrescripcion> prescripcion_;

    int idSuministro_ = 0;
    bool sinDispensacion_ = false;
    bool cancelarCorreccion_ = false;
    int consumo_ = 0;
    LotesLinea lotes_;
    PrestacionesReceta prestaciones_;
    bool cambiandoFechas_ = false;

    QLabel* PicTit = nullptr;
    QComboBox* CboRre = nullptr;
    QLineEdit* TxtNro = nullptr;
    QLineEdit* TxtDoc = nullptr;
    SelectorFecha* DtpFch = nullptr;
    QLineEdit* TxtObs = nullptr;
    QLineEdit* TxtPac = nullptr;
    QPushButton* CmdPaciente = nullptr;
    QPushButton* CmdDiagnostico = nullptr;
    Grilla* VfxDia = nullptr;
    QLineEdit* TxtDia = nullptr;
    QComboBox* CboNro = nullptr;
    QCheckBox* ChkRel = nullptr;
    SelectorFecha* DtpAte = nullptr;
    SelectorFecha* DtpAlt = nullptr;
    QLineEdit* TxtCod = nullptr;
    QLineEdit* TxtSel = nullptr;
    QLineEdit* TxtCos = nullptr;
    QLineEdit* TxtSal = nullptr;
    QLineEdit* TxtVto = nullptr;
    QComboBox* CboVto = nullptr;
    QLineEdit* TxtCan = nullptr;
    QComboBox* CboLot = nullptr;
    QLineEdit* TxtRec = nullptr;
    QLineEdit* TxtDis = nullptr;
    QLineEdit* TxtPor = nullptr;
    QLineEdit* TxtUni = nullptr;
    QLineEdit* TxtTtl = nullptr;
    Grilla* VfxSum = nullptr;
    QLineEdit* TxtPsr = nullptr;
    QPushButton* CmdPrescriptor = nullptr;
    QLineEdit* TxtDsr = nullptr;
    QPushButton* CmdDispensador = nullptr;
};

} // namespace pluva
