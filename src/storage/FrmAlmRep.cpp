/*
 * Shows one saved storage voucher, read-only, and prints it. The window's key picks the caption
 * and title image. CargarPeticion or the voucher list hands a voucher to CargarComprobante, which
 * fills the header grid VfxCab and the observation. ListarLineas fills the nine-column line grid
 * VfxRep and keeps its statement in consulta_. PrepararImpresion reuses that statement, so the
 * printout matches the last listing. Vaciar forgets both the voucher and the statement.
 */
#include "storage/FrmAlmRep.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/grillas.h"
#include "domain/auditoria.h"
#include "platform/grilla.h"
#include "ui/controles.h"
#include "ui/peticiones.h"

namespace pluva {

namespace {

// The nine headings of the line grid, paired by position with the widths in kAnchos.
const QStringList kTitulos{QStringLiteral("Código"),     QStringLiteral("Suministro"), QStringLiteral("Forma F./Pres."),
                           QStringLiteral("Con./Unid."), QStringLiteral("Lote"),       QStringLiteral("Fecha Vto."),
                           QStringLiteral("Cantidad"),   QStringLiteral("C./Unitario"), QStringLiteral("C./Total")};
const std::vector<int> kAnchos{900, 4350, 2000, 2000, 1500, 1000, 1000, 1000, 1000};

// "DisRepNeg" has no image of its own and borrows the negative-adjustment one. A key outside
// TituloClave gets no image. Any other key maps to its own file, e.g. "AlmRepEnt" gives
// "\Imagenes\AlmRepEnt.jpg".
QString Imagen(const QString& clave) {
    if (clave == QStringLiteral("DisRepNeg")) return QStringLiteral("\\Imagenes\\AlmRepNeg.jpg");
    if (FrmAlmRep::TituloClave(clave).isEmpty()) return QString();
    return QStringLiteral("\\Imagenes\\") + clave + QStringLiteral(".jpg");
}

} // namespace

QString FrmAlmRep::TituloClave(const QString& clave) {
    if (clave == QStringLiteral("AlmRepEnt")) return QStringLiteral("Almacenamiento > Reportes > Entradas");
    if (clave == QStringLiteral("AlmRepPos")) return QStringLiteral("Almacenamiento > Reportes > Ajustes Positivos");
    if (clave == QStringLiteral("AlmRepNeg")) return QStringLiteral("Almacenamiento > Reportes > Ajustes Negativos");
    if (clave == QStringLiteral("DisRepNeg")) return QStringLiteral("Distribución > Reportes > Ajustes Negativos");
    return QString();
}

FrmAlmRep::FrmAlmRep(const QString& clave, QWidget* padre)
    : VentanaVista(clave, "FrmAlmRep", padre, {QString(), QStringLiteral("OtrLisAlm"), kAnchos, false}) {
    const QString titulo = TituloClave(clave);
    // An unknown key still gets the generic storage-reports caption.
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Almacenamiento > Reportes") : titulo);
    MostrarImagenTitulo(PicTit, Imagen(clave));
    FilaNumeros()->addStretch(3);
    // The header grid stays capped at 150 pixels with no stretch, so all extra height goes to the
    // line grid.
    VfxCab->setMaximumHeight(150);
    Disposicion()->setStretchFactor(VfxCab, 0);
    Disposicion()->setStretchFactor(VfxRep, 1);
    OrdenarBotones({CmdImprimir, CmdNuevo, CmdCancelar});
    FijarTresCajas([](const QString& c) { return BusquedaComprobanteTresCajas(c); });
    Iniciar();
    CmdNuevo->setFocus();
}

void FrmAlmRep::Vaciar() {
    VentanaVista::Vaciar();
    comprobante_ = {};
    consulta_ = {};
}

void FrmAlmRep::CargarPeticion(const Peticion& peticion) {
    // Only requests carrying an ImpresionComprobante are handled; any other request is ignored.
    if (const auto* c = ValorPeticion<ImpresionComprobante>(peticion)) CargarComprobante(*c);
}

void FrmAlmRep::CargarComprobante(const ImpresionComprobante& c) {
    comprobante_ = c;
    // Observation and total are cleared first, so nothing from the previously shown voucher
    // remains.
    for (QLineEdit* t : {TxtObs, TxtTot}) t->clear();
    MostrarNumeros(c.documento, QString::number(c.id));
    std::vector<std::pair<QString, QString>> cabecera{{QStringLiteral("F. / Reposición:"), c.fuente},
                                                      {QStringLiteral("Programa:"), c.programa},
                                                      {QStringLiteral("Fecha:"), c.fecha}};
    // An entry gets five header rows: source, programme, date, supplier and representative. An
    // adjustment gets six: its adjustment type is added, and the party is labelled supplier for a
    // positive one and receiver for a negative one.
    if (c.tipo == TipoComprobante::Entrada) {
        cabecera.emplace_back(QStringLiteral("Proveedor:"), c.parte);
    } else {
        cabecera.emplace_back(QStringLiteral("Tipo de Ajuste:"), c.tipoAjuste);
        cabecera.emplace_back(c.tipo == TipoComprobante::Positivo ? QStringLiteral("Proveedor:") : QStringLiteral("Receptor:"),
                              c.parte);
    }
    cabecera.emplace_back(QStringLiteral("Representante:"), c.representante);
    MostrarCabecera(cabecera);
    PrepararBusqueda(ColumnasBusquedaComprobante(), 1);
    Datos().Ejecutar([&](Conexion& db) { TxtObs->setText(c.obsId > 0 ? ObtenerObservacion(db, c.obsId) : QString()); });
    Mostrar();
}

void FrmAlmRep::ListarLineas(Conexion& db, const BusquedaLista* busqueda) {
    ConfigurarEncabezadoGrilla(*VfxRep, kTitulos);
    ConfigurarAnchosGrilla(*VfxRep, kAnchos);
    // The statement is kept so that printing runs exactly the lines shown, including any search
    // narrowing.
    consulta_ = ConsultaLineasComprobante(comprobante_.tipo, comprobante_.id, busqueda);
    CargarGrilla(*VfxRep, db, consulta_.sql, consulta_.parametros, 9,
                 busqueda ? QStringLiteral("No hay suministros con esa búsqueda.")
                          : QStringLiteral("No hay suministros registrados."),
                 true);
    // Column 8 is "C./Total", so the total field is the sum of the line totals just loaded.
    TxtTot->setText(SumarColumnaFormato(*VfxRep, 8));
}

bool FrmAlmRep::PrepararImpresion(PeticionReporte& peticion) {
    // Without a positive voucher id there is nothing to print.
    if (comprobante_.id <= 0) return false;
    QStringList cabecera;
    // The second column of every header row is collected, top to bottom, in the order
    // CargarComprobante built them.
    for (int f = 0; f < VfxCab->Rows(); ++f) cabecera << VfxCab->TextMatrix(f, 1);
    FijarEncabezadoComprobante(TxtNro->text(), TxtDoc->text(), cabecera, TxtTot->text(), TxtObs->text());
    const QString clave = ClaveReporteComprobante(comprobante_.tipo);
    peticion.sql = consulta_.sql;
    peticion.parametros = consulta_.parametros;
    // The template and the report key both come from the voucher kind, e.g. "\Reportes\" + key +
    // ".kvx".
    peticion.plantilla = QStringLiteral("\\Reportes\\") + clave + QStringLiteral(".kvx");
    peticion.filaInicial = 12;
    peticion.clave = clave;
    peticion.proteger = true;
    return true;
}

} // namespace pluva
