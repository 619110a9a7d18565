#pragma once
// "Uso Racional > Reportes > Servicios Complementarios > …" (keys "UsoRepPreLab" …
// "UsoRepPreTra"): one saved complementary-services or transfer document shown read-only,
// its lines searchable by one column, printed into the kind's layout. "&Nuevo" opens the
// saved-documents list ("OtrLisPrc"), which hands the document back through
// CargarPrestacionesCom; opened straight from a working window (ReporteDirecto) it works
// under its own key and gives the caller's back when it closes at the first "&Cancelar".
#include <vector>

#include "dispensing/servicios.h"
#include "ui/lista.h"
#include "ui/receptores.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pluva {

class FrmUsoRep : public VentanaLista, public ReceptorDocumentoServicio {
    Q_OBJECT
public:
    FrmUsoRep(const QString& clave, QWidget* padre);

    void CargarPrestacionesCom(const DocumentoServicioElegido& documento) override;

protected Q_SLOTS:
    void CmdNuevo_Click() override;
    void CmdCancelar_Click() override;

private:
    bool Cargar(Conexion& db) override;
    void Imprimir(Conexion& db) override;
    void Vaciar() override;
    void Buscar();
    void Listar();

    VarianteServicio variante_;
    DocumentoServicioElegido documento_;
    std::vector<LineaServicio> lineas_;
    QString paciente_;
    QString observacion_;
    QString ventanaAnterior_;
    bool directo_ = false;

    QLabel* PicTit = nullptr;
    QLineEdit* TxtDoc = nullptr;
    QLineEdit* TxtNro = nullptr;
    Grilla* VfxCab = nullptr;
    QComboBox* CboCol = nullptr;
    QLineEdit* TxtBus = nullptr;
    QPushButton* CmdBuscar = nullptr;
    QCheckBox* ChkBus = nullptr;
    Grilla* VfxRep = nullptr;
    QLineEdit* TxtObs = nullptr;
    QLineEdit* TxtTot = nullptr;
};

} // namespace pluva
