#pragma once
// "Administración > Reportes > Control de Saldos (FIM/GAM)": the print view of one saved
// balance control: its header (kind, responsible, representative, date and the summary of
// the differences: percentage error, supplies adjusted, value of the adjustments) and one
// line per supply with system balance, count, adjustment, its value and percentage error,
// searchable and printed into the kind's template.
//
// From the menu it opens idle and "&Nuevo" opens the list of saved controls ("OtrLisAdm"),
// which hands the chosen control back (ReceptorControlSaldos). Right after a capture the
// capture window opens it directly (AbrirVistaDirecta) with the control as its request.
#include "admin/receptor_saldos.h"
#include "admin/saldos_control.h"
#include "ui/vista.h"

namespace pluva {

class FrmAdmRe1 : public VentanaVista, public ReceptorControlSaldos {
    Q_OBJECT
public:
    FrmAdmRe1(const QString& clave, QWidget* padre = nullptr);

    void CargarControlSaldos(const ControlSaldosElegido& control) override;
    void CargarPeticion(const Peticion& peticion) override;

    int NumeroControl() const { return control_.id; }
    const Sentencia& ConsultaLineas() const { return consulta_; }

protected:
    void ListarLineas(Conexion& db, const BusquedaLista* busqueda) override;
    bool PrepararImpresion(PeticionReporte& peticion) override;
    void Vaciar() override;

private:
    // Rows 4 to 6 of the header from every line of the control.
    void MostrarResumen();

    ControlSaldosElegido control_;
    Sentencia consulta_;
};

} // namespace pluva
