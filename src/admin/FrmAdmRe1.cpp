/*
 * Shows one saved balance control as a report. CargarPeticion takes the chosen control out of a
 * request, and CargarControlSaldos fills its number, observation and seven header rows before
 * listing the lines. ListarLineas builds the lines' query, keeps it in consulta_ and sets the cost
 * total, after which MostrarResumen overwrites the error, adjustment and cost header rows with
 * CalcularResumenControl's results. PrepararImpresion hands the number, the header values, the
 * observation and that same query to the print request. control_ and consulta_ are shared by
 * listing and printing, and Vaciar resets both.
 */
#include "admin/FrmAdmRe1.h"

#include <QHBoxLayout>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPushButton>

#include "admin/saldos_control.h"
#include "core/grillas.h"
#include "platform/grilla.h"
#include "ui/controles.h"
#include "ui/peticiones.h"

namespace pluva {
namespace {

// Ten columns; the code reads them by index: 4 average cost, 5 system balance, 6 physical balance,
// 7 adjustments, 8 total cost, 9 error percentage.
const QStringList kTitulosLineas = {QStringLiteral("Código"),     QStringLiteral("Suministro"),
                                    QStringLiteral("Forma F./Presentación"), QStringLiteral("Consentración/Unidad"),
                                    QStringLiteral("C./Pro."),    QStringLiteral("Saldo Sis."),
                                    QStringLiteral("Saldo Fís."), QStringLiteral("Ajustes"),
                                    QStringLiteral("C./Total"),   QStringLiteral("(%) Error")};
// One width per title, in the same order.
const std::vector<int> kAnchosLineas = {900, 4000, 2300, 2300, 850, 900, 900, 800, 1000, 800};

const QStringList kColumnasBusqueda = {QStringLiteral("Código"), QStringLiteral("Suministro"),
                                       QStringLiteral("Suministro Esencial"), QStringLiteral("Suministro NO Esencial"),
                                       QStringLiteral("Costo Promedio")};

// The columns FijarTresCajas is given as true are the three whose title starts with "Suministro".
bool TresCajasLineas(const QString& columna) { return columna.startsWith(QLatin1String("Suministro")); }

} // namespace

FrmAdmRe1::FrmAdmRe1(const QString& clave, QWidget* padre)
    : VentanaVista(clave, "FrmAdmRe1", padre, {QStringLiteral("AdmRepSal.jpg"), QStringLiteral("OtrLisAdm"), kAnchosLineas, false}) {
    setWindowTitle(QStringLiteral("Administración > Reportes > Control de Saldos (FIM/GAM)"));
    // A control has a number, no document: the document box and its caption stay hidden.
    if (QLayoutItem* etiqueta = FilaNumeros()->itemAt(0); etiqueta && etiqueta->widget()) etiqueta->widget()->hide();
    TxtDoc->hide();
    FilaNumeros()->addStretch(3);
    // Seven header rows, no more: the lines take the height.
    VfxCab->setMinimumHeight(140);
    VfxCab->setMaximumHeight(160);
    Disposicion()->setStretchFactor(VfxCab, 0);
    Disposicion()->setStretchFactor(VfxRep, 1);
    OrdenarBotones({CmdImprimir, CmdNuevo, CmdCancelar});
    FijarTresCajas(TresCajasLineas);
    // Neither grid offers the export line in its menu; the lines grid tells its four colours.
    for (Grilla* g : {VfxCab, VfxRep}) disconnect(g, &Grilla::MenuSolicitado, this, nullptr);
    connect(VfxCab, &Grilla::MenuSolicitado, this, [this](const QPoint& p) { MostrarMenuGrilla(*VfxCab, p, QString()); });
    connect(VfxRep, &Grilla::MenuSolicitado, this, [this](const QPoint& p) {
        MostrarMenuGrilla(*VfxRep, p, QString(),
                          LeyendaControlSaldos());
    });
    Iniciar();
    // Nothing shown yet: no stub of a grid.
    LimpiarGrilla(*VfxCab, false);
    LimpiarGrilla(*VfxRep, false);
    CmdNuevo->setFocus();
}

void FrmAdmRe1::Vaciar() {
    VentanaVista::Vaciar();
    // With control_ reset its id is 0, so PrepararImpresion refuses until another control is
    // loaded.
    control_ = {};
    consulta_ = {};
}

void FrmAdmRe1::CargarPeticion(const Peticion& peticion) {
    if (const auto* c = ValorPeticion<ControlSaldosElegido>(peticion)) CargarControlSaldos(*c);
}

void FrmAdmRe1::CargarControlSaldos(const ControlSaldosElegido& control) {
    TxtObs->clear();
    TxtTot->clear();
    control_ = control;
    // Only the control's number is shown; the document stays empty.
    MostrarNumeros(QString(), QString::number(control.id));
    TxtObs->setText(control.observacion);
    // Error, adjustments and cost (header rows 4 to 6) start at "0" and are filled by
    // MostrarResumen once the lines are shown.
    MostrarCabecera({{QStringLiteral("Tipo de control de saldos:"), control.tipo},
                     {QStringLiteral("Responsable (FIM):"), control.responsable},
                     {QStringLiteral("Representante (GAM):"), control.representante},
                     {QStringLiteral("Fecha:"), control.fecha},
                     {QStringLiteral("(%) de Error:"), QStringLiteral("0")},
                     {QStringLiteral("Ajustes:"), QStringLiteral("0")},
                     {QStringLiteral("Costo:"), QStringLiteral("0")}});
    PrepararBusqueda(kColumnasBusqueda, 1);
    // The summary is computed only when the lines were shown.
    if (Mostrar()) MostrarResumen();
}

void FrmAdmRe1::ListarLineas(Conexion& db, const BusquedaLista* busqueda) {
    ConfigurarEncabezadoGrilla(*VfxRep, kTitulosLineas);
    ConfigurarAnchosGrilla(*VfxRep, kAnchosLineas);
    // The query is kept so printing lists the same lines; a null search lists every line of the
    // control.
    consulta_ = ConsultaLineasControl(control_.id, busqueda);
    CargarGrillaConNulos(*VfxRep, db, consulta_.sql, consulta_.parametros, kColumnasLineasControl,
                         busqueda ? QStringLiteral("No hay suministros con esa búsqueda.")
                                  : QStringLiteral("No hay suministros registrados."),
                         true);
    // Rows are coloured by the sign of the adjustments column, and the total box sums the
    // total-cost column.
    ColorearFilasSigno(*VfxRep, 7);
    TxtTot->setText(SumarColumnaFormato(*VfxRep, 8));
}

void FrmAdmRe1::MostrarResumen() {
    // Needs at least one line under the title row and all seven header rows, whose indices 4 to 6
    // are written below.
    if (VfxRep->Rows() < 2 || VfxCab->Rows() < 7) return;
    std::vector<LineaResumen> lineas;
    for (int f = 1; f < VfxRep->Rows(); ++f)
        lineas.push_back({VfxRep->TextMatrix(f, 5), VfxRep->TextMatrix(f, 6), VfxRep->TextMatrix(f, 4),
                          VfxRep->TextMatrix(f, 7), VfxRep->TextMatrix(f, 9)});
    const ResumenControl r = CalcularResumenControl(lineas);
    VfxCab->SetTextMatrix(4, 1, r.error);
    VfxCab->SetTextMatrix(5, 1, r.ajustes);
    VfxCab->SetTextMatrix(6, 1, r.costo);
}

bool FrmAdmRe1::PrepararImpresion(PeticionReporte& peticion) {
    if (control_.id == 0) return false;
    peticion.Valor(0) = TxtNro->text();
    // Header rows 0 to 6 go to values 1 to 7; a missing row gives an empty value.
    for (int f = 0; f < 7; ++f) peticion.Valor(1 + f) = VfxCab->Rows() > f ? VfxCab->TextMatrix(f, 1) : QString();
    peticion.Valor(8) = TxtObs->text();
    peticion.sql = consulta_.sql;
    peticion.parametros = consulta_.parametros;
    // The template and the protection both follow the control's kind.
    peticion.plantilla = PlantillaControl(control_.numeroTipo);
    peticion.filaInicial = 12;
    peticion.clave = QStringLiteral("AdmRepSal");
    peticion.proteger = ProtegerControl(control_.numeroTipo);
    return true;
}

} // namespace pluva
