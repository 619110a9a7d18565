#pragma once
// "Almacenamiento > Reportes > Entradas / Ajustes Positivos / Ajustes Negativos" and
// "Distribución > Reportes > Ajustes Negativos": the read-only view and printout of one
// saved storage voucher, one kind per window key ("AlmRepEnt", "AlmRepPos", "AlmRepNeg",
// "DisRepNeg" for the kits' negative adjustments).
//
// From the menu it opens idle and "&Nuevo" opens the saved-voucher list ("OtrLisAlm"),
// which hands the chosen voucher back. Right after a save the voucher window opens it
// directly with F5 (AbrirVistaDirecta, ui/vista.h) with the voucher as its request value:
// the view serves under its own key and gives the voucher window its key back at its
// first "&Cancelar".
#include "core/condiciones.h"
#include "storage/comprobantes_lista.h"
#include "storage/impresion_comprobantes.h"
#include "ui/vista.h"

namespace pluva {

class FrmAlmRep : public VentanaVista, public ReceptorComprobanteAlmacen {
    Q_OBJECT
public:
    FrmAlmRep(const QString& clave, QWidget* padre);

    // The caption of a key ("" outside the four).
    static QString TituloClave(const QString& clave);

    // Shows a voucher (its header values as the voucher window or the list shows them).
    void CargarComprobante(const ImpresionComprobante& comprobante) override;
    void CargarPeticion(const Peticion& peticion) override;

    int IdComprobante() const { return comprobante_.id; }
    const Sentencia& ConsultaDetalle() const { return consulta_; }

protected:
    void ListarLineas(Conexion& db, const BusquedaLista* busqueda) override;
    bool PrepararImpresion(PeticionReporte& peticion) override;
    void Vaciar() override;

private:
    ImpresionComprobante comprobante_;
    Sentencia consulta_;
};

} // namespace pluva
