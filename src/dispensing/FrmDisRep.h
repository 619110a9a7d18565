#pragma once
// "Distribución > Reportes": the read-only view and printout of one saved document of
// internal distribution, one kind per window key: "DisRepDsv" a variable-balance
// distribution, "DisRepDsf" a fixed-balance distribution (with the state of its review
// date, which may be moved through "OtrDisFch"), "DisRepFra" an internal consumption.
//
// From the menu the view opens idle and "&Nuevo" opens the document list ("OtrLisDis"),
// which hands the chosen document back through ReceptorDocumentoDistribucion. Right after
// a save the working window opens it directly (MostrarReporteDistribucion): the view then
// keeps the working window's key and gives it back when it closes, at the first
// "&Cancelar"; F5 again in the working window shows the new document in the same view.
#include <QDate>
#include <QPointer>

#include "core/condiciones.h"
#include "dispensing/FrmOtrDisFch.h"
#include "dispensing/distribuciones_reporte.h"
#include "ui/lista.h"
#include "ui/receptores.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace pluva {

class BarraBusqueda;
class Grilla;

class FrmDisRep : public VentanaLista, public ReceptorDocumentoDistribucion, public ReceptorFechaRevision {
    Q_OBJECT
public:
    FrmDisRep(const QString& clave, QWidget* padre);

    // The three loaders; `d.modo` is not read (the view's key says the kind).
    void CargarDistribucionVariable(const DocumentoDistribucionElegido& d);
    void CargarDistribucionFija(const DocumentoDistribucionElegido& d);
    void CargarFraccionables(const DocumentoDistribucionElegido& d);
    void CargarDocumentoDistribucion(const DocumentoDistribucionElegido& d) override;
    void ModificarFechaRevision(const QDate& revision) override;

    bool Directo() const { return directo_; }
    int IdDocumento() const { return idDocumento_; }
    const Sentencia& ConsultaReporte() const { return consulta_; }

    // The view over a working window right after its save: made (or taken again) for
    // `clave`, shown beside the caller, with ReporteDirecto on and the window key its own.
    static FrmDisRep* MostrarDirecto(QPointer<FrmDisRep>& vista, QWidget* llamador, const QString& clave);

protected:
    bool Cargar(Conexion& db) override;
    void Imprimir(Conexion& db) override;
    void Vaciar() override;
    void EstadoFijado(EstadoLista estado) override;
    void closeEvent(QCloseEvent* evento) override;

protected Q_SLOTS:
    void CmdNuevo_Click() override;
    void CmdCancelar_Click() override;

private:
    void Cargar(const DocumentoDistribucionElegido& d, const QStringList& valores);
    void CargarLineas(Conexion& db, bool busqueda);
    void Buscar();
    // The review date against today: its message and, when due or past, the dialog.
    void VerificarFechaRevision(const QDate& revision);
    void DevolverClave();

    QLabel* PicTit = nullptr;
    QLineEdit* TxtDoc = nullptr;
    QLineEdit* TxtNro = nullptr;
    QLineEdit* TxtObs = nullptr;
    QLineEdit* TxtTot = nullptr;
    Grilla* VfxCab = nullptr;
    Grilla* VfxRep = nullptr;
    QComboBox* CboCol = nullptr;
    QLineEdit* TxtBus = nullptr;
    QLineEdit* TxtBu1 = nullptr;
    QLineEdit* TxtBu2 = nullptr;
    QLineEdit* TxtBu3 = nullptr;
    QPushButton* CmdBuscar = nullptr;
    QCheckBox* ChkBus = nullptr;
    BarraBusqueda* barra_ = nullptr;

    std::optional<DocumentoDistribucion> documento_;
    int idDocumento_ = 0;
    Sentencia consulta_;
    bool directo_ = false;
    bool claveDevuelta_ = true;
    QString ventanaAnterior_;
};

} // namespace pluva
