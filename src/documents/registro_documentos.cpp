#include "documents/registro_documentos.h"

#include "core/contexto.h"
#include "core/fechas.h"
#include "core/ventanas.h"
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

} // namespace

void RegistrarVentanasDocumentos() {
    RegistrarVentana(QStringLiteral("OtrLisDis"), [](const QString& clave, QWidget* padre) { return new FrmOtrLisDis(clave, padre); });
    RegistrarVentana(QStringLiteral("OtrLisPrc"), [](const QString& clave, QWidget* padre) { return new FrmOtrLisPrc(clave, padre); });
    RegistrarVentana(QStringLiteral("OtrLisVot"), [](const QString& clave, QWidget* padre) { return new FrmOtrLisVot(clave, padre); });
    RegistrarVentana(QStringLiteral("OtrLisRre"), [](const QString& clave, QWidget* padre) { return new FrmOtrLisRre(clave, padre); });
    RegistrarVentana(QStringLiteral("OtrLisLot"), [](const QString& clave, QWidget* padre) { return new FrmOtrLisLot(clave, padre); });
    RegistrarVentana(QStringLiteral("OtrLisDoc"),
                     [](const QString& clave, QWidget* padre) { return new FrmOtrLisDoc(clave, padre, ReferenciaDelReporte()); });
    // The viewers: the caller loads the movement document (CargarVentana); the R/R viewer takes
    // the document its opener chose, the chart the supply, source and programme.
    RegistrarVentana(QStringLiteral("OtrMov"), [](const QString& clave, QWidget* padre) { return new FrmOtrMov(clave, padre); });
    RegistrarVentana(QStringLiteral("OtrRre"), [](const QString& clave, QWidget* padre) {
        auto* v = new FrmOtrRre(clave, padre);
        v->CargarRecetario(IdSeleccionado);
        return v;
    });
    RegistrarVentana(QStringLiteral("OtrGra"), [](const QString& clave, QWidget* padre) {
        auto* v = new FrmOtrGra(clave, padre);
        v->CargarGrafica(IdSeleccionado, FuenteSeleccionada, ProgramaSeleccionado);
        return v;
    });
}

} // namespace pluva
