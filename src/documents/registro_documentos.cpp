#include "documents/registro_documentos.h"

#include "core/contexto.h"
#include "core/fechas.h"
#include "core/ventanas.h"
#include "ui/peticiones.h"
#include "documents/FrmOtrGra.h"
#include "documents/FrmOtrLisDis.h"
#include "documents/FrmOtrLisDoc.h"
#include "documents/FrmOtrLisLot.h"
#include "documents/FrmOtrLisPrc.h"
#include "documents/FrmOtrLisRre.h"
#include "documents/FrmOtrLisVot.h"
#include "documents/FrmOtrMov.h"
#include "documents/FrmOtrRre.h"

namespace pluva {

namespace {

// The figure of a drill-down request: the kind, the record, the code and name the caller
// shows and the month, source, programme or period the kind takes.
PeticionReferencia ReferenciaDeLaPeticion(const PeticionDetalle& d) {
    PeticionReferencia p;
    p.lista = ListaReferenciaPorNombre(d.lista);
    p.id = d.Id();
    p.codigo = d.codigo;
    p.nombre = d.nombre;
    p.gestion = d.anio > 0 ? d.anio : GestionActual;
    p.mes = d.mes;
    p.fuente = d.fuente;
    p.programa = d.programa;
    if (p.lista == ListaReferencia::PacientesPorAtencionPeriodo) {
        p.tipoAtencion = d.tipoFila;
        p.clase = d.clase;
        p.inicio = d.desde;
        p.fin = d.hasta;
    }
    return p;
}

} // namespace

void RegistrarVentanasDocumentos() {
    RegistrarVentana(QStringLiteral("OtrLisDis"), [](const QString& clave, QWidget* padre) { return new FrmOtrLisDis(clave, padre); });
    RegistrarVentana(QStringLiteral("OtrLisPrc"), [](const QString& clave, QWidget* padre) { return new FrmOtrLisPrc(clave, padre); });
    // The pending prescriptions of the programme the caller's document is for.
    RegistrarVentanaPeticion(QStringLiteral("OtrLisVot"), [](const QString& clave, QWidget* padre, const Peticion& peticion) {
        return new FrmOtrLisVot(clave, padre, PeticionSelectorDe(peticion).siglaPrograma);
    });
    RegistrarVentana(QStringLiteral("OtrLisRre"), [](const QString& clave, QWidget* padre) { return new FrmOtrLisRre(clave, padre); });
    RegistrarVentana(QStringLiteral("OtrLisLot"), [](const QString& clave, QWidget* padre) { return new FrmOtrLisLot(clave, padre); });
    // A drill-down hands its request; without one the list shows nothing.
    RegistrarVentanaPeticion(QStringLiteral("OtrLisDoc"), [](const QString& clave, QWidget* padre, const Peticion& peticion) {
        const PeticionDetalle* d = ValorPeticion<PeticionDetalle>(peticion);
        return new FrmOtrLisDoc(clave, padre, d ? ReferenciaDeLaPeticion(*d) : PeticionReferencia());
    });
    // The viewers take the document of their request (a movement viewer its kind in `lista`,
    // "OtrMovEnt" …); without one the movement viewer is loaded by its caller (CargarVentana)
    // and the R/R viewer and the chart stay empty.
    RegistrarVentanaPeticion(QStringLiteral("OtrMov"), [](const QString& clave, QWidget* padre, const Peticion& peticion) {
        auto* v = new FrmOtrMov(clave, padre);
        if (const PeticionDetalle* d = ValorPeticion<PeticionDetalle>(peticion); d && !d->lista.isEmpty())
            v->CargarVentana(d->lista, d->Id());
        return v;
    });
    RegistrarVentanaPeticion(QStringLiteral("OtrRre"), [](const QString& clave, QWidget* padre, const Peticion& peticion) {
        auto* v = new FrmOtrRre(clave, padre);
        const PeticionDetalle* d = ValorPeticion<PeticionDetalle>(peticion);
        if (d) v->CargarRecetario(d->Id());
        return v;
    });
    RegistrarVentanaPeticion(QStringLiteral("OtrGra"), [](const QString& clave, QWidget* padre, const Peticion& peticion) {
        auto* v = new FrmOtrGra(clave, padre);
        if (const PeticionDetalle* d = ValorPeticion<PeticionDetalle>(peticion))
            v->CargarGrafica(d->Id(), d->fuente, d->programa);
        return v;
    });
}

} // namespace pluva
