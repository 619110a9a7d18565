#pragma once
// "Distribución > Reportes": the read-only view and printout of one saved document of
// internal distribution, one kind per window key: "DisRepDsv" a variable-balance
// distribution, "DisRepDsf" a fixed-balance distribution (with the state of its review
// date, which may be moved through "OtrDisFch"), "DisRepFra" an internal consumption.
//
// From the menu the view opens idle and "&Nuevo" opens the document list ("OtrLisDis"),
// which hands the chosen document back through ReceptorDocumentoDistribucion. Right after
// a save the working window opens it directly (AbrirVistaDirecta, ui/vista.h) with the
// document as its request: the view then keeps the working window's key and gives it back
// when it closes, at the first "&Cancelar"; F5 again in the working window shows the new
// document in the same view.
#include <QDate>

#include "core/condiciones.h"
#include "dispensing/FrmOtrDisFch.h"
#include "dispensing/distribuciones_reporte.h"
#include "ui/receptores.h"
#include "ui/vista.h"

namespace pluva {

class FrmDisRep : public VentanaVista, public ReceptorDocumentoDistribucion, public ReceptorFechaRevision {
    Q_OBJECT
public:
    FrmDisRep(const QString& clave, QWidget* padre);

    // The three loaders; `d.modo` is not read (the view's key says the kind).
    void CargarDistribucionVariable(const DocumentoDistribucionElegido& d);
    void CargarDistribucionFija(const DocumentoDistribucionElegido& d);
    void CargarFraccionables(const DocumentoDistribucionElegido& d);
    void CargarDocumentoDistribucion(const DocumentoDistribucionElegido& d) override;
    // Straight after a save: the document as a request value.
    void CargarPeticion(const Peticion& peticion) override;
    void ModificarFechaRevision(const QDate& revision) override;

    int IdDocumento() const { return idDocumento_; }
    const Sentencia& ConsultaReporte() const { return consulta_; }

protected:
    void ListarLineas(Conexion& db, const BusquedaLista* busqueda) override;
    bool PrepararImpresion(PeticionReporte& peticion) override;
    void Vaciar() override;

private:
    void Cargar(const DocumentoDistribucionElegido& d, const QStringList& valores);
    // The review date against today: its message and, when due or past, the dialog.
    void VerificarFechaRevision(const QDate& revision);

    std::optional<DocumentoDistribucion> documento_;
    int idDocumento_ = 0;
    Sentencia consulta_;
};

} // namespace pluva
