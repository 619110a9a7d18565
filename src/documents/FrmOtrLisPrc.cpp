/*
 * Lists the saved complementary-services documents of one kind and hands the chosen one back to
 * the caller as a DocumentoServicioElegido. The kind is found once from the caller's key (tipo_)
 * and drives everything after it: with no kind the window opens with no search columns, loads no
 * rows and hands nothing back. ModoReporte, taken from the kind, separates the two uses. In report
 * mode a row is handed over as it is and Delete may remove a document. Otherwise a row is refused
 * when ReporteServiciosGuardado finds the services report of its month saved, and Delete does
 * nothing.
 */
#include "documents/FrmOtrLisPrc.h"

#include "core/fechas.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "documents/servicios_lista.h"
#include "domain/fechas_reglas.h"
#include "platform/grilla.h"
#include "ui/receptores.h"

namespace pluva {

// tipo_ is set in the initializer list, after the base is built, so ClaveLlamador() already
// answers and the body can read tipo_.
FrmOtrLisPrc::FrmOtrLisPrc(const QString& clave, QWidget* llamador)
    : MarcoListaDocumentos(clave, "FrmOtrLisPrc", llamador, QStringLiteral("Lista de Reportes"), true),
      tipo_(BuscarListaServicios(ClaveLlamador())) {
    FijarTresCajas(TresCajasServicios);
    // Report mode needs a kind: a null tipo_ leaves ModoReporte false.
    ModoReporte = tipo_ && tipo_->reporte;
    // With no kind, Abrir gets an empty title and picture, no search columns and -1 as the
    // starting column.
    if (tipo_)
        Abrir(tipo_->titulo, tipo_->imagen, ColumnasBusquedaServicios(), 1);
    else
        Abrir(QString(), QString(), {}, -1);
}

void FrmOtrLisPrc::ConfigurarGrilla() {
    // EntregarFila and TeclaSuprimir read rows by these positions, for example 0 for Id, 8 for
    // Fecha and 12 for PrgId, so the order here must match theirs.
    ConfigurarEncabezadoGrilla(*VfxLis, {QStringLiteral("Id"), QStringLiteral("Nº"), QStringLiteral("Nº de Doc."),
                                         QStringLiteral("Servicios Complementarios"), QStringLiteral("F. / Reposición"),
                                         QStringLiteral("Programa"), QStringLiteral("Mes"), QStringLiteral("Representante"),
                                         QStringLiteral("Fecha"), QStringLiteral("RepId"), QStringLiteral("ObsId"),
                                         QStringLiteral("FinId"), QStringLiteral("PrgId")});
    // The typed document number takes some of the kind's width ("Traslados de Emergencia" still shows whole).
    ConfigurarAnchosGrilla(*VfxLis, {0, 800, 1400, 2600, 2000, 2000, 1000, 3000, 1000, 0, 0, 0, 0});
}

void FrmOtrLisPrc::CargarLista(Conexion& db, bool busqueda) {
    // A search leaves no row chosen: "&Aceptar" takes only a row of the new list.
    if (busqueda) HabilitarGrilla(*VfxLis);
    // Without a kind there is nothing to query, and the grid keeps whatever it held.
    if (!tipo_) return;
    // MostrarFilas gets both empty-list texts and uses busqueda to tell a plain load from a
    // search.
    MostrarFilas(ListarServiciosComplementarios(db, *tipo_, Busqueda(busqueda)), busqueda,
                 QStringLiteral("No hay servicios complementarios registrados."),
                 QStringLiteral("No hay servicios complementarios con esa búsqueda."));
}

void FrmOtrLisPrc::EntregarFila(const QStringList& f) {
    auto* receptor = Receptor<ReceptorDocumentoServicio>();
    if (!tipo_ || !receptor) return;
    DocumentoServicioElegido d;
    d.modo = ClaveLlamador();
    // QStringList::value gives an empty string for a missing index, so an id column that is absent
    // turns into 0 rather than failing.
    d.salId = f.value(0).toInt();
    d.numero = f.value(1);
    d.documento = f.value(2);
    d.tipo = f.value(3);
    d.fuente = f.value(4);
    d.programa = f.value(5);
    d.mes = f.value(6);
    d.representante = f.value(7);
    // The date from column 8 is both handed over and used for the month check below.
    d.fecha = TextoAFecha(f.value(8));
    d.repId = f.value(9).toInt();
    d.obsId = f.value(10).toInt();
    d.finId = f.value(11).toInt();
    d.prgId = f.value(12).toInt();
    if (!ModoReporte) {
        // A document of a month whose services report is saved is not modified.
        bool guardado = false;
        // If Ejecutar reports false, the row is not handed over and this method shows no message
        // of its own.
        if (!Datos().Ejecutar([&](Conexion& db) { guardado = ReporteServiciosGuardado(db, d.fecha); })) return;
        if (guardado) {
            MostrarMensajeError(QStringLiteral("No puede modificar servicios complementarios de ") + tipo_->palabras +
                                QStringLiteral(" sin antes eliminar el (REPES) del mes de ") + NombreMes(d.fecha.month()) +
                                QStringLiteral("."));
            return;
        }
    }
    // Report mode always reaches this line; modification mode reaches it only when that month's
    // report is not saved.
    receptor->CargarPrestacionesCom(d);
}

void FrmOtrLisPrc::TeclaSuprimir() {
    // A grid of fewer than two rows has no document to delete, and outside report mode Delete is
    // ignored.
    if (!ModoReporte || VfxLis->Rows() < 2) return;
    // A reports-only session or a closed period only looks: refused before any question.
    if (const QString modo = ModoSinEliminacion(); !modo.isEmpty()) {
        MostrarMensajeError(QStringLiteral("No se pueden eliminar los servicios complementarios en modo ") + modo +
                            QStringLiteral("."));
        return;
    }
    // The row is read before any question, so s and the texts below describe the row that was
    // current when Delete was pressed.
    const int fila = FilaActual();
    ServicioEliminado s;
    s.salId = VfxLis->TextMatrix(fila, 0).toInt();
    s.salNro = VfxLis->TextMatrix(fila, 1).toInt();
    s.tipo = VfxLis->TextMatrix(fila, 3);
    s.fecha = TextoAFecha(VfxLis->TextMatrix(fila, 8));
    // The same warning serves two cases: a report already saved now, and a deletion that
    // EliminarServiciosComplementarios refuses later.
    const QString aviso = QStringLiteral("Antes de eliminar los servicios complementarios de ") + s.tipo +
                          QStringLiteral(" debe eliminar el (REPES) de ") + NombreMes(s.fecha.month()) + QStringLiteral(".");
    bool guardado = false;
    if (!Datos().Ejecutar([&](Conexion& db) { guardado = ReporteServiciosGuardado(db, s.fecha); })) return;
    if (guardado) {
        MostrarMensajeAdvertencia(aviso);
        return;
    }
    const QString documento = QStringLiteral("los servicios complementarios de ") + s.tipo + QStringLiteral(" Nº: ") +
                              VfxLis->TextMatrix(fila, 1) + QStringLiteral("?");
    // The callback ignores the row index it is given and deletes by s. It returns false when the
    // database call fails or when the deletion reports false, and in the second case it shows the
    // REPES warning.
    EliminarFilaElegida(QStringLiteral("¿Desea eliminar ") + documento, QStringLiteral("¿Esta totalmente seguro que desea eliminar ") + documento,
                        [&](int) {
                            bool hecha = false;
                            if (!Datos().Ejecutar([&](Conexion& db) { hecha = EliminarServiciosComplementarios(db, s); }))
                                return false;
                            if (!hecha) MostrarMensajeAdvertencia(aviso);
                            return hecha;
                        },
                        QStringLiteral("Los servicios complementarios se eliminaron correctamente."));
}

} // namespace pluva
