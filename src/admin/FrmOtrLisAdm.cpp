/*
 * Lists the saved balance controls, but only when the caller's key is "AdmRepSal" (sirve_). For
 * any other caller the grid is cleared and every override returns early, so the window shows
 * nothing and hands nothing back. The base frame drives the calls: ConfigurarGrilla lays out seven
 * columns, CargarLista fills rows from ListarControlesSaldos, EntregarFila turns the accepted row
 * into a ControlSaldosElegido for the caller's ReceptorControlSaldos, and TeclaSuprimir deletes
 * the current row. The column positions used by EntregarFila and TeclaSuprimir (0 number, 1 kind
 * name, 6 kind number) must stay in step with kTitulos.
 */
#include "admin/FrmOtrLisAdm.h"

#include "admin/receptor_saldos.h"
#include "admin/saldos_control.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "platform/grilla.h"

namespace pluva {
namespace {

// Seven captions in the order of the values each row carries; EntregarFila and TeclaSuprimir read
// columns by these positions.
const QStringList kTitulos = {QStringLiteral("Nº"), QStringLiteral("Tipo de control"), QStringLiteral("Responsable (FIM)"),
                              QStringLiteral("Representante (GAM)"), QStringLiteral("Observaciones"), QStringLiteral("Fecha"),
                              QStringLiteral("Tipo")};
// One width per caption of kTitulos; the two zeros give Observaciones and Tipo no width while
// their values stay in the grid for EntregarFila and the delete check.
const std::vector<int> kAnchos = {800, 5000, 3500, 3500, 0, 1000, 0};

} // namespace

FrmOtrLisAdm::FrmOtrLisAdm(const QString& clave, QWidget* llamador)
    : MarcoListaDocumentos(clave, "FrmOtrLisAdm", llamador, QStringLiteral("Lista de Reportes"), true),
      sirve_(ClaveLlamador() == QLatin1String("AdmRepSal")) {
    // The filter given to FijarTresCajas leaves out only the "Nº" caption.
    FijarTresCajas([](const QString& c) { return c != QStringLiteral("Nº"); });
    // Only the balance-control caller gets a title, a picture and the four searchable captions;
    // any other caller opens with empty values, no captions and -1.
    if (sirve_)
        Abrir(QStringLiteral("Lista de Reportes (Control de Saldos (FIM/GAM))"), QStringLiteral("OtrLisAdmSal.jpg"),
              {QStringLiteral("Nº"), QStringLiteral("Responsable (FIM)"), QStringLiteral("Representante (GAM)"),
               QStringLiteral("Fecha")},
              1);
    else
        Abrir(QString(), QString(), {}, -1);
}

void FrmOtrLisAdm::ConfigurarGrilla() {
    // Without the balance-control caller the grid is cleared, not laid out.
    if (!sirve_) {
        LimpiarGrilla(*VfxLis, false);
        return;
    }
    ConfigurarEncabezadoGrilla(*VfxLis, kTitulos);
    ConfigurarAnchosGrilla(*VfxLis, kAnchos);
}

void FrmOtrLisAdm::CargarLista(Conexion& db, bool busqueda) {
    // A search leaves no row chosen: "&Aceptar" takes only a row of the new list.
    if (busqueda) HabilitarGrilla(*VfxLis);
    // The grid is enabled after a search for every caller, but only the balance-control caller
    // gets rows.
    if (!sirve_) return;
    // The search is always built, but it is passed only on a search; a null pointer asks for the
    // whole list. The first message is for an empty full list, the second for an empty search.
    const BusquedaLista b = Busqueda(busqueda);
    MostrarFilas(ListarControlesSaldos(db, busqueda ? &b : nullptr), busqueda,
                 QStringLiteral("No hay control de saldos registrados."),
                 QStringLiteral("No hay control de saldos con esa búsqueda."));
}

void FrmOtrLisAdm::EntregarFila(const QStringList& f) {
    // The receptor is looked up first; without one, or without the balance-control caller, the row
    // is dropped without a message.
    auto* receptor = Receptor<ReceptorControlSaldos>();
    if (!sirve_ || !receptor) return;
    ControlSaldosElegido c;
    // QStringList::value gives an empty string for a missing position, so a short row yields id 0
    // and numeroTipo 0 instead of failing.
    c.id = f.value(0).toInt();
    c.tipo = f.value(1);
    c.responsable = f.value(2);
    c.representante = f.value(3);
    c.observacion = f.value(4);
    c.fecha = f.value(5);
    c.numeroTipo = f.value(6).toInt();
    receptor->CargarControlSaldos(c);
}

void FrmOtrLisAdm::TeclaSuprimir() {
    if (!sirve_) return;
    // The closed-period check comes before the row check, so it is reported even on an empty list.
    if (ModoGestionCerrada) {
        MostrarMensajeError(QStringLiteral("No se puede eliminar el control de saldos en modo GESTIONES CERRADAS."));
        return;
    }
    // With fewer than two rows nothing is deleted.
    if (VfxLis->Rows() < 2) return;
    const int fila = FilaActual();
    const QString numero = VfxLis->TextMatrix(fila, 0);
    // Only kTipoControlPersonal rows may be deleted; any other kind is refused with its kind name
    // from column 1, before either question is asked.
    if (VfxLis->TextMatrix(fila, 6).toInt() != kTipoControlPersonal) {
        MostrarMensajeError(QStringLiteral("No se puede eliminar el control de saldos (") + VfxLis->TextMatrix(fila, 1) +
                            QStringLiteral(")."));
        return;
    }
    // The callback captures salId and the connection lambda by reference, so it is valid only
    // while EliminarFilaElegida runs inside this call.
    const int salId = numero.toInt();
    EliminarFilaElegida(QStringLiteral("¿Desea eliminar el control de saldos Nº ") + numero + QStringLiteral("?"),
                        QStringLiteral("¿Esta totalmente seguro que desea eliminar el control de saldos Nº ") + numero +
                            QStringLiteral("?"),
                        [&](int) { return Datos().Ejecutar([&](Conexion& db) { EliminarControlSaldos(db, salId); }); },
                        QStringLiteral("El control de saldos se eliminó correctamente."));
}

} // namespace pluva
