/*
 * Lists the saved requests for quotation on behalf of the print view and hands the chosen one back
 * to it. It only serves a caller whose key is "AdqRepCot". Any other caller gets a window opened
 * with no title, image or search columns, and CargarLista lists nothing. A chosen row is
 * rearranged into the header order that FrmAdqRep::CargarDocumentoPlan reads. Delete passes a
 * description and EliminarCotizacion to SuprimirDocumento.
 */
#include "planning/FrmOtrLisAdq.h"

#include "core/grillas.h"
#include "core/mensajes.h"
#include "platform/grilla.h"
#include "planning/documento_plan.h"
#include "planning/cotizacion.h"

namespace pluva {

namespace {
// The grid shows the row fields in their listed order: the number at index 0 and the date last, at
// index 7.
const QStringList kTitulos = {QStringLiteral("Nº"),           QStringLiteral("F. / Reposición"),
                              QStringLiteral("Programa de Salud"), QStringLiteral("Tipo Solicitud"),
                              QStringLiteral("Lista Suministros"), QStringLiteral("Solicitados"),
                              QStringLiteral("Clasificación"), QStringLiteral("Fecha")};
const std::vector<int> kAnchos = {800, 2000, 2000, 2000, 2000, 1000, 3000, 1000};
} // namespace

FrmOtrLisAdq::FrmOtrLisAdq(const QString& clave, QWidget* llamador)
    : ListaDocumentosPlan(clave, "FrmOtrLisAdq", llamador, QStringLiteral("Lista de Reportes"), true),
      sirve_(ClaveLlamador() == QLatin1String("AdqRepCot")) {
    FijarTresCajas([](const QString& columna) { return columna == QLatin1String("Fecha"); });
    if (sirve_)
        Abrir(QStringLiteral("Lista de Reportes (Solicitud de Cotización)"), QStringLiteral("OtrLisAdqCot.jpg"),
              ColumnasListaCotizaciones(), 1);
    else
        Abrir(QString(), QString(), {}, -1);
}

void FrmOtrLisAdq::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxLis, kTitulos);
    ConfigurarAnchosGrilla(*VfxLis, kAnchos);
}

void FrmOtrLisAdq::CargarLista(Conexion& db, bool busqueda) {
    if (!sirve_) return;
    // The first message is for an empty list and the second for a search that matched nothing.
    MostrarFilas(ListarCotizaciones(db, Busqueda(busqueda)), busqueda, QStringLiteral("No hay cotizaciones registradas."),
                 QStringLiteral("No hay cotizaciones con esa búsqueda."));
}

void FrmOtrLisAdq::EntregarFila(const QStringList& f) {
    // For example, the row {"12", fuente, programa, tipo, lista, solicitados, clasificación,
    // fecha} becomes id 12 with the header {fuente, programa, fecha, tipo, lista, solicitados,
    // clasificación}. Nothing is sent when no ReceptorDocumentoPlan is found.
    if (auto* receptor = Receptor<ReceptorDocumentoPlan>())
        // The date goes third, ahead of the texts that stand before it in the grid.
        receptor->CargarDocumentoPlan(
            {f.value(0).toInt(), {f.value(1), f.value(2), f.value(7), f.value(3), f.value(4), f.value(5), f.value(6)}});
}

void FrmOtrLisAdq::TeclaSuprimir() {
    // The text goes into the delete confirmation; the lambda deletes the given id on the
    // connection it is handed.
    SuprimirDocumento(QStringLiteral("la solicitud de cotización"), [](Conexion& db, int id) { return EliminarCotizacion(db, id); });
}

} // namespace pluva
