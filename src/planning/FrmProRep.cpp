/*
 * Shows a saved programming for printing. CargarDocumentoPlan keeps the document, fills the header
 * cells from its cabecera strings and shows the window. ListarLineas queries the rows of the kept
 * document's id into VfxRep and totals one column into TxtTot. It also keeps that query in
 * sentencia_, which PrepararImpresion hands to the report together with the header values. The
 * rows listed and printed therefore always belong to the document last loaded.
 */
#include "planning/FrmProRep.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include "core/contexto.h"
#include "core/grillas.h"
#include "platform/grilla.h"
#include "planning/programacion.h"
#include "ui/peticiones.h"

namespace pluva {

namespace {

// Five fixed columns, twelve months, six named columns and three untitled ones make 26 titles, one
// for each width in kAnchos.
const QStringList kTitulos = [] {
    QStringList t = {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Pres."),
                     QStringLiteral("Con./Unid."), QStringLiteral("C./Promedio")};
    for (int m = 1; m <= 12; ++m) t << QStringLiteral("Mes %1").arg(m);
    t << QStringLiteral("CPM") << QStringLiteral("Total") << QStringLiteral("%/Inc.") << QStringLiteral("Programado")
      << QStringLiteral("Costo") << QStringLiteral("Observaciones") << QString() << QString() << QString();
    return t;
}();

// The last three widths are zero, so the three untitled columns stay hidden.
const std::vector<int> kAnchos = [] {
    std::vector<int> a = {900, 2000, 1700, 1700, 1000};
    for (int m = 1; m <= 12; ++m) a.push_back(800);
    for (int w : {800, 1100, 800, 1100, 1100, 5000, 0, 0, 0}) a.push_back(w);
    return a;
}();

} // namespace

FrmProRep::FrmProRep(const QString& clave, QWidget* padre)
    : VentanaVista(clave, "FrmProRep", padre, {QStringLiteral("ProRepCon.jpg"), QStringLiteral("OtrLisPgs"), kAnchos}) {
    setWindowTitle(QStringLiteral("Programación > Reportes > Consumo Histórico"));
    // The programming has its number only.
    for (int i = 0; i < 2; ++i)
        if (QLayoutItem* item = FilaNumeros()->itemAt(i); item && item->widget()) item->widget()->hide();
    FijarTresCajas(TresCajasVistaPlan);
    Iniciar();
}

void FrmProRep::CargarPeticion(const Peticion& peticion) {
    if (const auto* d = ValorPeticion<DocumentoPlan>(peticion)) CargarDocumentoPlan(*d);
}

void FrmProRep::CargarDocumentoPlan(const DocumentoPlan& d) {
    documento_ = d;
    const QStringList& c = d.cabecera;
    MostrarNumeros(QString(), QString::number(d.id));
    // The cabecera indices are not in display order: the date is index 5 but is shown third.
    MostrarCabecera({{QStringLiteral("F. / Reposición:"), c.value(0)},
                     {QStringLiteral("Programa de Salud"), c.value(1)},
                     {QStringLiteral("Fecha:"), c.value(5)},
                     {QStringLiteral("Periodo:"), c.value(2)},
                     {QStringLiteral("Suministros Programados:"), c.value(3)},
                     {QStringLiteral("Clasificación:"), c.value(4)}});
    PrepararBusqueda(ColumnasVistaProgramacion(), 1);
    Mostrar();
}

void FrmProRep::ListarLineas(Conexion& db, const BusquedaLista* busqueda) {
    ConfigurarEncabezadoGrilla(*VfxRep, kTitulos);
    ConfigurarAnchosGrilla(*VfxRep, kAnchos);
    // Without a search an empty BusquedaLista is used, and the empty-grid message below tells the
    // two cases apart.
    sentencia_ = ConsultaVistaProgramacion(documento_.id, busqueda ? *busqueda : BusquedaLista{});
    CargarGrilla(*VfxRep, db, sentencia_.sql, sentencia_.parametros, 23,
                 busqueda ? QStringLiteral("No hay suministros con esa búsqueda.")
                          : QStringLiteral("No hay suministros programados."),
                 true);
    // Column 21 counts from zero past 5 fixed, 12 months, CPM, Total, "%/Inc." and "Programado",
    // so it is "Costo".
    TxtTot->setText(SumarColumnaFormato(*VfxRep, 21));
}

QStringList FrmProRep::ValoresImpresion() const {
    QStringList cabecera;
    for (int f = 0; f < VfxCab->Rows(); ++f) cabecera << VfxCab->TextMatrix(f, 1);
    return ParametrosVistaProgramacion(TxtNro->text(), cabecera, TxtTot->text());
}

bool FrmProRep::PrepararImpresion(PeticionReporte& p) {
    // The header cells (number, facility, source, programme …) go with the call.
    const QStringList valores = ValoresImpresion();
    // Values beyond the thirtieth are dropped.
    for (int i = 0; i < valores.size() && i < 30; ++i) p.Valor(i) = valores[i];
    // The same statement as the one on screen, so a search also filters the printout.
    p.sql = sentencia_.sql;
    p.parametros = sentencia_.parametros;
    p.plantilla = QStringLiteral("\\Reportes\\ProRepCon.kvx");
    p.filaInicial = 13;
    p.clave = QStringLiteral("ProRepCon");
    p.proteger = false;
    return true;
}

} // namespace pluva
