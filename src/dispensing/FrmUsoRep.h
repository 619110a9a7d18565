#pragma once
// "Uso Racional > Reportes > Servicios Complementarios > …" (keys "UsoRepPreLab" …
// "UsoRepPreTra"): one saved complementary-services or transfer document shown read-only,
// its lines searchable by one column, printed into the kind's layout. "&Nuevo" opens the
// saved-documents list ("OtrLisPrc"), which hands the document back through
// CargarPrestacionesCom; opened straight from a working window (AbrirVistaDirecta, the
// document as its request) it works under its own key and gives the caller's back when it
// closes at the first "&Cancelar".
#include "dispensing/servicios.h"
#include "ui/receptores.h"
#include "ui/vista.h"

namespace pluva {

class FrmUsoRep : public VentanaVista, public ReceptorDocumentoServicio {
    Q_OBJECT
public:
    FrmUsoRep(const QString& clave, QWidget* padre);

    void CargarPrestacionesCom(const DocumentoServicioElegido& documento) override;
    void CargarPeticion(const Peticion& peticion) override;

private:
    // The lines of the document (those of the bar's search when given), their count and total.
    void ListarLineas(Conexion& db, const BusquedaLista* busqueda) override;
    bool PrepararImpresion(PeticionReporte& peticion) override;

    VarianteServicio variante_;
    DocumentoServicioElegido documento_;
    QString paciente_;
};

} // namespace pluva
