#pragma once
// "Programación > Reportes > Consumo Histórico": the print view of a saved programming. From
// the menu "&Nuevo" opens the saved programmings' list (FrmOtrLisPgs); straight after a save
// the programming window hands it the programming. "&Imprimir" prints the rows shown into
// the layout "ProRepCon".
#include "core/condiciones.h"
#include "planning/documento_plan.h"
#include "ui/vista.h"

namespace pluva {

class FrmProRep : public VentanaVista, public ReceptorDocumentoPlan {
    Q_OBJECT
public:
    FrmProRep(const QString& clave, QWidget* padre);
    void CargarDocumentoPlan(const DocumentoPlan& documento) override;
    void CargarPeticion(const Peticion& peticion) override;
    // The layout's header cells of the programming shown, by their index.
    QStringList ValoresImpresion() const;

private:
    void ListarLineas(Conexion& db, const BusquedaLista* busqueda) override;
    bool PrepararImpresion(PeticionReporte& peticion) override;

    DocumentoPlan documento_;
    Sentencia sentencia_;   // the rows shown: what "&Imprimir" prints
};

} // namespace pluva
