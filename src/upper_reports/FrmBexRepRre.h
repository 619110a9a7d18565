#pragma once
// The print view of one saved prescription/receipt (R/R): its number, document, source,
// programme, dates, patient, the services or diagnoses attended (VfxDia), the supplies
// dispensed with their lots coloured by expiry (VfxSum), prescriber, dispenser, observation
// and total; "&Imprimir" prints it as the R/R printout.
//   "BexRepRre"  every R/R          "&Nuevo" opens FrmOtrLisRre of the key
//   "DisRepRre"  R/R from a kit
//   "UsoRepRre"  R/R from the store
// Straight after a save the R/R window opens it under "BexRepRre" (AbrirVistaDirecta with a
// RecetarioElegido): "&Nuevo" stays off and its one "&Cancelar" gives that window its key back.
#include <QStringList>
#include <vector>

#include "ui/receptores.h"
#include "ui/recetario_impreso.h"
#include "ui/vista.h"

class QLineEdit;

namespace pluva {

class FrmBexRepRre : public VentanaVista, public ReceptorRecetario {
    Q_OBJECT
public:
    FrmBexRepRre(const QString& clave, QWidget* padre);

    // The R/R chosen in the list, or handed straight after its save.
    void CargarRecetario(const RecetarioElegido& recetario) override;
    void CargarPeticion(const Peticion& peticion) override;

    int IdRecetario() const { return recetario_.salId; }
    bool SinRecetario() const { return Estado() != EstadoLista::Activa; }

protected:
    void ListarLineas(Conexion& db, const BusquedaLista* busqueda) override;
    void Imprimir(Conexion& db) override;
    void Vaciar() override;
    void EstadoFijado(EstadoLista estado) override;

protected Q_SLOTS:
    void CmdImprimir_Click() override;

private:
    std::vector<QLineEdit*> Cajas() const;

    Grilla* VfxDia = nullptr;
    Grilla* VfxSum = nullptr;   // the kit's lines grid, named as this view names it
    QLineEdit* TxtFin = nullptr;
    QLineEdit* TxtPrg = nullptr;
    QLineEdit* TxtAte = nullptr;
    QLineEdit* TxtAlt = nullptr;
    QLineEdit* TxtFch = nullptr;
    CajasPersonasRecetario personas_;
    RecetarioElegido recetario_;
    std::vector<QStringList> atenciones_;   // the attention rows as read (before the check marks)
    int suministros_ = 0;
};

} // namespace pluva
