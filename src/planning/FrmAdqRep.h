#pragma once
// "Adquisición > Reportes > Solicitud de Cotización": the print view of a saved request for
// quotation. From the menu "&Nuevo" opens the saved requests' list (FrmOtrLisAdq); straight
// after a save the request window hands it the request. "&Imprimir" asks in the "Solicitud"
// menu whether to print a request for quotation ("AdqRepCot") or a purchase request
// ("AdqRepCom").
#include "core/condiciones.h"
#include "planning/documento_plan.h"
#include "ui/vista.h"

namespace pluva {

class FrmAdqRep : public VentanaVista, public ReceptorDocumentoPlan {
    Q_OBJECT
public:
    FrmAdqRep(const QString& clave, QWidget* padre);
    void CargarDocumentoPlan(const DocumentoPlan& documento) override;
    void CargarPeticion(const Peticion& peticion) override;
    // The header cells of the request shown in the request for quotation or (compra) the
    // purchase request, by their index.
    QStringList ValoresImpresion(bool compra) const;

private:
    void ListarLineas(Conexion& db, const BusquedaLista* busqueda) override;
    bool PrepararImpresion(PeticionReporte& peticion) override;

    DocumentoPlan documento_;
    Sentencia sentencia_;
};

} // namespace pluva
