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

int Numero(const QString& texto) { return static_cast<int>(Val(texto)); }

// The figure a report window leaves for the drill-down list: the kind, the record, the
// code and name it shows and, by the kind, the report slots or the month, source and
// programme it set.
PeticionReferencia ReferenciaDelReporte() {
    PeticionReferencia p;
    p.lista = ListaReferenciaPorNombre(ListaDocumentos);
    p.id = IdSeleccionado;
    p.codigo = ParametrosReporte[0];
    p.nombre = ParametrosReporte[1];
    p.gestion = GestionActual;
    switch (p.lista) {
    case ListaReferencia::PacientesPorAtencionPeriodo:
        p.fuente = Numero(ParametrosReporte[2]);
        p.programa = Numero(ParametrosReporte[3]);
        p.tipoAtencion = ParametrosReporte[4];
        p.inicio = TextoAFecha(ParametrosReporte[5]);
        p.fin = TextoAFecha(ParametrosReporte[6]);
        break;
    case ListaReferencia::AtencionesPorPacienteMes:
        p.mes = Numero(ParametrosReporte[2]);
        p.fuente = Numero(ParametrosReporte[3]);
        p.programa = Numero(ParametrosReporte[4]);
        break;
    case ListaReferencia::PacientesPorPrestacionMes: p.mes = Numero(ParametrosReporte[2]); break;
    case ListaReferencia::EntradasPorSuministroMes:
    case ListaReferencia::RecetariosPorSuministroMes:
    case ListaReferencia::PositivosPorSuministroMes:
    case ListaReferencia::NegativosPorSuministroMes:
        p.mes = MesSeleccionado;
        p.fuente = FuenteSeleccionada;
        p.programa = ProgramaSeleccionado;
        break;
    default: break;
    }
    return p;
}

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
    // A drill-down hands its request; a caller that still leaves the figure in the report
    // slots opens the list without one.
    RegistrarVentanaPeticion(QStringLiteral("OtrLisDoc"), [](const QString& clave, QWidget* padre, const Peticion& peticion) {
        const PeticionDetalle* d = ValorPeticion<PeticionDetalle>(peticion);
        return new FrmOtrLisDoc(clave, padre, d ? ReferenciaDeLaPeticion(*d) : ReferenciaDelReporte());
    });
    // The viewers take the document of their request (a movement viewer its kind in `lista`,
    // "OtrMovEnt" …); without one the movement viewer is loaded by its caller (CargarVentana),
    // the R/R viewer and the chart read the record their opener chose.
    RegistrarVentanaPeticion(QStringLiteral("OtrMov"), [](const QString& clave, QWidget* padre, const Peticion& peticion) {
        auto* v = new FrmOtrMov(clave, padre);
        if (const PeticionDetalle* d = ValorPeticion<PeticionDetalle>(peticion); d && !d->lista.isEmpty())
            v->CargarVentana(d->lista, d->Id());
        return v;
    });
    RegistrarVentanaPeticion(QStringLiteral("OtrRre"), [](const QString& clave, QWidget* padre, const Peticion& peticion) {
        auto* v = new FrmOtrRre(clave, padre);
        const PeticionDetalle* d = ValorPeticion<PeticionDetalle>(peticion);
        v->CargarRecetario(d ? d->Id() : IdSeleccionado);
        return v;
    });
    RegistrarVentanaPeticion(QStringLiteral("OtrGra"), [](const QString& clave, QWidget* padre, const Peticion& peticion) {
        auto* v = new FrmOtrGra(clave, padre);
        if (const PeticionDetalle* d = ValorPeticion<PeticionDetalle>(peticion))
            v->CargarGrafica(d->Id(), d->fuente, d->programa);
        else
            v->CargarGrafica(IdSeleccionado, FuenteSeleccionada, ProgramaSeleccionado);
        return v;
    });
}

} // namespace pluva
