/*
 * Lists the saved historic-consumption programmings for the "ProRepCon" print view, and lists
 * nothing for any other caller. Accepting a row sends its number and its next six cells,
 * unchanged, as the document header. That order (source, programme, period, programmed,
 * classification, date) is the same one FrmProCon keeps in cabeceraGuardada_, so the view receives
 * the same layout whether the document comes from this list or from F5 after a save.
 */
#include "planning/FrmOtrLisPgs.h"

#include "core/grillas.h"
#include "core/mensajes.h"
#include "platform/grilla.h"
#include "planning/documento_plan.h"
#include "planning/programacion.h"

namespace pluva {

namespace {
// Seven columns: the number at index 0, then the six header cells that EntregarFila passes on.
const QStringList kTitulos = {QStringLiteral("Nº"),       QStringLiteral("F. / Reposición"), QStringLiteral("Programa de Salud"),
                              QStringLiteral("Periodo"),  QStringLiteral("Programados"),     QStringLiteral("Clasificación"),
                              QStringLiteral("Fecha")};
const std::vector<int> kAnchos = {400, 2000, 2000, 3000, 2400, 3000, 1000};
} // namespace

FrmOtrLisPgs::FrmOtrLisPgs(const QString& clave, QWidget* llamador)
    : ListaDocumentosPlan(clave, "FrmOtrLisPgs", llamador, QStringLiteral("Lista de Reportes"), true),
      sirve_(ClaveLlamador() == QLatin1String("ProRepCon")) {
    FijarTresCajas([](const QString& columna) { return columna == QLatin1String("Fecha"); });
    // With any other caller the list opens empty, and CargarLista returns before querying.
    if (sirve_)
        Abrir(QStringLiteral("Lista de Reportes (Consumo Histórico)"), QStringLiteral("OtrLisPgsCon.jpg"),
              ColumnasListaProgramaciones(), 1);
    else
        Abrir(QString(), QString(), {}, -1);
}

void FrmOtrLisPgs::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxLis, kTitulos);
    ConfigurarAnchosGrilla(*VfxLis, kAnchos);
}

void FrmOtrLisPgs::CargarLista(Conexion& db, bool busqueda) {
    if (!sirve_) return;
    MostrarFilas(ListarProgramaciones(db, Busqueda(busqueda)), busqueda, QStringLiteral("No hay programaciones registradas."),
                 QStringLiteral("No hay programaciones con esa búsqueda."));
}

void FrmOtrLisPgs::EntregarFila(const QStringList& f) {
    if (auto* receptor = Receptor<ReceptorDocumentoPlan>())
        receptor->CargarDocumentoPlan({f.value(0).toInt(), f.mid(1, 6)});
}

void FrmOtrLisPgs::TeclaSuprimir() {
    SuprimirDocumento(QStringLiteral("la programación"), [](Conexion& db, int id) { return EliminarProgramacion(db, id); });
}

} // namespace pluva
