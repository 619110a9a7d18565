/*
 * Lists the registered lots with search over ColumnasBusquedaLotes, starting on the first of those
 * columns. The chosen lot is handed back only to the lot modification window.
 */
#include "documents/FrmOtrLisLot.h"

#include "core/grillas.h"
#include "documents/lotes_lista.h"
#include "platform/grilla.h"
#include "ui/receptores.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// There is one width for each of the seven header columns. The LotId column gets width 0, so its
// value stays in the row for handing back but takes no space.
const std::vector<int> kAnchos = {0, 2000, 1200, 900, 4680, 2500, 2500};

} // namespace

FrmOtrLisLot::FrmOtrLisLot(const QString& clave, QWidget* llamador)
    : MarcoListaDocumentos(clave, "FrmOtrLisLot", llamador, QStringLiteral("Lista de Lotes"), true) {
    FijarTresCajas(TresCajasLotes);
    FijarAnchoDisenado(VfxLis, kAnchos);
    Abrir(QString(), QString(), ColumnasBusquedaLotes(), 0);
}

void FrmOtrLisLot::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxLis, {QStringLiteral("LotId"), QStringLiteral("Nº de Lote"), QStringLiteral("Fecha Vto."),
                                         QStringLiteral("Código"), QStringLiteral("Suministro"),
                                         QStringLiteral("Forma Farm./Presentación"), QStringLiteral("Concentración/Unidad de M.")});
    ConfigurarAnchosGrilla(*VfxLis, kAnchos);
}

void FrmOtrLisLot::CargarLista(Conexion& db, bool busqueda) {
    // A search leaves no row chosen: "&Aceptar" takes only a row of the new list.
    if (busqueda) HabilitarGrilla(*VfxLis);
    MostrarFilas(ListarLotes(db, Busqueda(busqueda)), busqueda, QStringLiteral("No hay lotes registrados."),
                 QStringLiteral("No hay lotes con esa búsqueda."));
}

void FrmOtrLisLot::EntregarFila(const QStringList& f) {
    // Any caller other than "AdmModLot" gets nothing, and so does a missing receiver. The lot goes
    // out as the caller key, the LotId from column 0, then the lot number, expiry and code from
    // columns 1 to 3.
    if (ClaveLlamador() != QLatin1String("AdmModLot")) return;
    if (auto* receptor = Receptor<ReceptorLote>()) receptor->CargarLote({ClaveLlamador(), f.value(0).toInt(), f.value(1), f.value(2), f.value(3)});
}

} // namespace pluva
