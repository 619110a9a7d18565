/*
 * Deletes the chosen saved document of a plan list. It first refuses when the session forbids
 * deletion, then asks twice, runs the given eliminator through the data layer, and reads the list
 * again when the document was already gone.
 */
#include "planning/ventana_lista_plan.h"

#include "core/mensajes.h"
#include "platform/grilla.h"

namespace pluva {

void ListaDocumentosPlan::SuprimirDocumento(const QString& documento,
                                            const std::function<ResultadoEliminacionPlan(Conexion& db, int id)>& eliminar) {
    const QString motivo = MotivoSinEliminacion(documento);
    if (!motivo.isEmpty()) {
        MostrarMensajeError(motivo);
        return;
    }
    // A grid with fewer than two rows holds no document to delete.
    if (VfxLis->Rows() < 2) return;
    const QString numero = VfxLis->TextMatrix(FilaActual(), 0);
    QString hecho = documento + QStringLiteral(" se eliminó correctamente.");
    // Capitalises the document's first letter, so "la programación" starts the message as "La
    // programación".
    hecho[0] = hecho[0].toUpper();
    bool recargar = false;
    EliminarFilaElegida(
        QStringLiteral("¿Desea eliminar ") + documento + QStringLiteral(" Nº ") + numero + QStringLiteral("?"),
        QStringLiteral("¿Esta totalmente seguro que desea eliminar ") + documento + QStringLiteral(" Nº ") + numero + QStringLiteral("?"),
        [&](int fila) {
            auto r = ResultadoEliminacionPlan::Rechazado;
            // When the data work fails, false is returned here without an extra message.
            if (!Datos().Ejecutar([&](Conexion& db) { r = eliminar(db, VfxLis->TextMatrix(fila, 0).toInt()); })) return false;
            if (r == ResultadoEliminacionPlan::NoExiste) {
                // Deleted meanwhile by another copy: the list is read again.
                MostrarMensajeError(QStringLiteral("ACError"));
                recargar = true;
            } else if (r == ResultadoEliminacionPlan::Rechazado) {
                MostrarMensajeError(MotivoSinEliminacion(documento));
            }
            // Only a real deletion counts as done for EliminarFilaElegida.
            return r == ResultadoEliminacionPlan::Eliminado;
        },
        hecho);
    // The list is searched again after EliminarFilaElegida returns, not inside its callback.
    if (recargar) Buscar();
}

} // namespace pluva
