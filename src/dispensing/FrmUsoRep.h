#pragma once
// "Uso Racional > Reportes > Servicios Complementarios > …" (keys "UsoRepPreLab" …
// "UsoRepPreTra"): one saved complementary-services or transfer document shown read-only,
// its lines searchable by one column, printed into the kind's layout. "&Nuevo" opens the
// saved-documents list ("OtrLisPrc"), which hands the document back through
// CargarPrestacionesCom; opened straight from a working window (ReporteDirecto) it works
// under its own key and gives the caller's back when it closes at the first "&Cancelar".
#include "dispensing/servicios.h"
#include "ui/lista.h"
#include "ui/receptores.h"

class QLabel;
class QLineEdit;

namespace pluva {

class BarraBusqueda;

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
    void EstadoFijado(EstadoLista estado) override;
    void Buscar();
    // The lines of the document (those of the bar's search when `busqueda`), their count and total.
    void Listar(Conexion& db, bool busqueda);

    VarianteServicio variante_;
    DocumentoServicioElegido documento_;
    QString paciente_;
    QString observacion_;
    QString ventanaAnterior_;
    bool directo_ = false;

    QLabel* PicTit = nullptr;
    QLineEdit* TxtDoc = nullptr;
    QLineEdit* TxtNro = nullptr;
    Grilla* VfxCab = nullptr;
    Grilla* VfxRep = nullptr;
    BarraBusqueda* barra_ = nullptr;
    QLineEdit* TxtObs = nullptr;
    QLineEdit* TxtTot = nullptr;
};

} // namespace pluva
