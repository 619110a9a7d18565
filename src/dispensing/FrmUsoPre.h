#pragma once
// "Servicios Complementarios" (laboratory, imaging and cabinet, blood bank, health
// promotion: keys "UsoPreLab" … "UsoPrePro") and, as FrmUsoPreTra, "Traslados de
// Emergencia" ("UsoPreTra"): a document of services or diagnoses with quantities and costs,
// for a financing source, programme and representative (a transfer also for a patient).
// Under the modification keys ("AdmModPreLab" … "AdmModPreTra") "&Nuevo" lists the saved
// documents of the kind, and the one chosen is loaded with every line it stored.
#include <optional>

#include "dispensing/servicios.h"
#include "ui/documento.h"
#include "ui/receptores.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pluva {

class SelectorFecha;

class FrmUsoPre : public VentanaDocumento,
                  public ReceptorPrestacion,
                  public ReceptorRepresentante,
                  public ReceptorPaciente,
                  public ReceptorDocumentoServicio {
    Q_OBJECT
public:
    FrmUsoPre(const QString& clave, QWidget* padre);

    void CargarPrestacion(const PrestacionElegida& prestacion) override;
    void CargarRepresentante(const ParteElegida& representante) override;
    // The transfer's patient (FrmUsoPreTra).
    void CargarPaciente(const PacienteElegido& paciente) override;
    // A saved document chosen in the documents list (modification keys).
    void CargarPrestacionesCom(const DocumentoServicioElegido& documento) override;

    bool Traslado() const { return variante_.traslado; }
    int IdSalida() const { return idSalida_; }

protected:
    FrmUsoPre(const QString& clave, const char* nombre, QWidget* padre);

protected Q_SLOTS:
    void CmdNuevo_Click() override;
    void CmdAceptar_Click() override;
    void CmdCancelar_Click() override;

private:
    void Construir();
    QStringList LineaEditada() const override;
    bool ValidarLinea() override;
    void MostrarLinea(int fila) override;
    bool QuitarLinea(int fila) override;
    void LineasCambiadas() override;
    void EstadoFijado(EstadoRegistro estado) override;
    void Vaciar() override;
    // The grid emptied to its title row and laid out (ConfigurarGrillaServicios).
    void DisponerGrillas() override;

    void ConfigurarGrillaServicios();
    void LimpiarPrestacion();
    void ColorearPrestacion(ColorVB color);
    void HabilitarCantidades(bool habilitar);
    void CancelarCorreccion();
    void CboFin_Click(int indice);
    void CmdPrestacion_Click();
    void TxtDoc_Enter();
    void Imprimir();
    bool Validar() override;
    bool ServiciosDeFuente(int finId, int prgId, bool* servicios);
    int ProgramaElegido() const;
    DocumentoServicioElegido Elegido() const;

    VarianteServicio variante_;
    int idPrestacion_ = 0;
    int idRepresentante_ = 0;
    int idPaciente_ = 0;
    int edadAnios_ = 0, edadMeses_ = 0, edadDias_ = 0;
    int idSalida_ = 0;
    int obsId_ = 0;
    QString documentoAnterior_;
    bool prestaciones_ = true;
    bool lineaNueva_ = false;

    QLabel* PicTit = nullptr;
    QLineEdit* TxtNro = nullptr;
    QLineEdit* TxtDoc = nullptr;
    QComboBox* CboFin = nullptr;
    QComboBox* CboPrg = nullptr;
    QPushButton* CmdRepresentante = nullptr;
    QLineEdit* TxtRep = nullptr;
    QPushButton* CmdPaciente = nullptr;
    QLineEdit* TxtPac = nullptr;
    SelectorFecha* DtpFch = nullptr;
    QPushButton* CmdPrestacion = nullptr;
    QLineEdit* TxtCod = nullptr;
    QLineEdit* TxtPre = nullptr;
    QLineEdit* TxtCos = nullptr;
    QLineEdit* TxtCan = nullptr;
    QLineEdit* TxtUni = nullptr;
    QLineEdit* TxtCto = nullptr;
    QPushButton* CmdAgregar = nullptr;
    Grilla* VfxPre = nullptr;
    QLineEdit* TxtTot = nullptr;
    QLineEdit* TxtObs = nullptr;
};

// The emergency-transfer window ("UsoPreTra", "AdmModPreTra").
class FrmUsoPreTra : public FrmUsoPre {
    Q_OBJECT
public:
    FrmUsoPreTra(const QString& clave, QWidget* padre) : FrmUsoPre(clave, "FrmUsoPreTra", padre) {}
};


} // namespace pluva
