/*
 * Shows one saved request for quotation and prints it. A DocumentoPlan, passed in directly or
 * inside a Peticion, fills the header and is kept in documento_. ListarLineas then builds the line
 * query from its id and the current search, fills VfxRep and stores that statement in sentencia_.
 * PrepararImpresion reuses that same SQL and parameters, so a printout follows the last listing,
 * search included. The header values sent to the report are read back from the header grid, not
 * from documento_.
 */
#include "planning/FrmAdqRep.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "core/contexto.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "platform/grilla.h"
#include "planning/cotizacion.h"
#include "ui/controles.h"
#include "ui/peticiones.h"

namespace pluva {

namespace {

// Seven titles for the seven columns CargarGrilla loads; column 6, "C./Total", is the one summed
// into TxtTot.
const QStringList kTitulos = {QStringLiteral("Código"),        QStringLiteral("Suministro"),
                              QStringLiteral("Forma F./Presentación"), QStringLiteral("Consentración/Unidad"),
                              QStringLiteral("Cantidad Sol."), QStringLiteral("C./Unitario"),
                              QStringLiteral("C./Total")};
// Widths in the same order as kTitulos; the base view gets the same list when the window is built.
const std::vector<int> kAnchos = {900, 5000, 2750, 2500, 1200, 1000, 1400};

} // namespace

FrmAdqRep::FrmAdqRep(const QString& clave, QWidget* padre)
    : VentanaVista(clave, "FrmAdqRep", padre, {QStringLiteral("AdqRepCot.jpg"), QStringLiteral("OtrLisAdq"), kAnchos}) {
    setWindowTitle(QStringLiteral("Adquisición > Reportes > Solicitud de Cotización"));
    // Hides the first two widgets of the number row; MostrarNumeros is later given an empty first
    // value and the id as the second.
    for (int i = 0; i < 2; ++i)
        if (QLayoutItem* item = FilaNumeros()->itemAt(i); item && item->widget()) item->widget()->hide();
    FijarTresCajas(TresCajasVistaPlan);
    Iniciar();
}

void FrmAdqRep::CargarPeticion(const Peticion& peticion) {
    // A request that holds no DocumentoPlan is ignored and the window keeps what it shows.
    if (const auto* d = ValorPeticion<DocumentoPlan>(peticion)) CargarDocumentoPlan(*d);
}

void FrmAdqRep::CargarDocumentoPlan(const DocumentoPlan& d) {
    // Stored so that every later listing can rebuild its query from documento_.id.
    documento_ = d;
    const QStringList& c = d.cabecera;
    MostrarNumeros(QString(), QString::number(d.id));
    // c.value() yields an empty string past the end, so a short header shows blank cells rather
    // than failing; an empty classification shows as "0".
    MostrarCabecera({{QStringLiteral("F. / Reposición:"), c.value(0)},
                     {QStringLiteral("Programa de Salud:"), c.value(1)},
                     {QStringLiteral("Fecha:"), c.value(2)},
                     {QStringLiteral("Tipo de solicitud:"), c.value(3)},
                     {QStringLiteral("Lista de Suministros:"), c.value(4)},
                     {QStringLiteral("Suministros Solicitados:"), c.value(5)},
                     {QStringLiteral("Clasificación:"), c.value(6).isEmpty() ? QStringLiteral("0") : c.value(6)}});
    PrepararBusqueda(ColumnasVistaCotizacion(), 1);
    Mostrar();
}

void FrmAdqRep::ListarLineas(Conexion& db, const BusquedaLista* busqueda) {
    ConfigurarEncabezadoGrilla(*VfxRep, kTitulos);
    ConfigurarAnchosGrilla(*VfxRep, kAnchos);
    // Without a search, an empty BusquedaLista goes to the same query builder; only the
    // empty-result message below tells the two cases apart.
    sentencia_ = ConsultaVistaCotizacion(documento_.id, busqueda ? *busqueda : BusquedaLista{});
    CargarGrilla(*VfxRep, db, sentencia_.sql, sentencia_.parametros, 7,
                 busqueda ? QStringLiteral("No hay suministros con esa búsqueda.")
                          : QStringLiteral("No hay suministros solicitados."),
                 true);
    // The total is summed from column 6 as it is displayed in the grid.
    TxtTot->setText(SumarColumnaFormato(*VfxRep, 6));
}

QStringList FrmAdqRep::ValoresImpresion(bool compra) const {
    QStringList cabecera;
    // Column 1 of each header row, top to bottom, so value i is the i-th header line as it is
    // shown.
    for (int f = 0; f < VfxCab->Rows(); ++f) cabecera << VfxCab->TextMatrix(f, 1);
    return ParametrosVistaCotizacion(compra ? ImpresionCotizacion::Compra : ImpresionCotizacion::Cotizacion, TxtNro->text(),
                                     cabecera, TxtTot->text());
}

bool FrmAdqRep::PrepararImpresion(PeticionReporte& p) {
    // "Solicitud": a request for quotation or a purchase request; no choice prints nothing.
    QString eleccion;
    // Each of the two menu actions writes its objectName into eleccion. eleccion is read straight
    // after this call, so closing the menu without a choice leaves it empty.
    ElegirEnMenu(PropietarioMenu::Fijo, QStringLiteral("MnuSol"), PosicionMenuSobre(CmdImprimir, 2), [&](QMenu& m) {
        for (QAction* a : m.findChildren<QAction*>())
            if (a->objectName() == QLatin1String("MnuSolCot") || a->objectName() == QLatin1String("MnuSolCom"))
                connect(a, &QAction::triggered, &m, [&eleccion, a] { eleccion = a->objectName(); });
    });
    if (eleccion.isEmpty()) return false;
    const bool compra = eleccion == QLatin1String("MnuSolCom");
    // The header cells (number, facility, source, programme …) go with the call.
    const QStringList valores = ValoresImpresion(compra);
    // At most 30 values are copied into the request; any beyond index 29 are dropped.
    for (int i = 0; i < valores.size() && i < 30; ++i) p.Valor(i) = valores[i];
    p.sql = sentencia_.sql;
    p.parametros = sentencia_.parametros;
    p.plantilla = compra ? QStringLiteral("\\Reportes\\AdqRepCom.kvx") : QStringLiteral("\\Reportes\\AdqRepCot.kvx");
    // The two templates start their lines on different rows: 13 for the purchase request and 15
    // for the request for quotation.
    p.filaInicial = compra ? 13 : 15;
    p.clave = compra ? QStringLiteral("AdqRepCom") : QStringLiteral("AdqRepCot");
    p.proteger = false;
    return true;
}

} // namespace pluva
