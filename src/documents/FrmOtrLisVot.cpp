/*
 * Lists pending VOTRA prescriptions under a progress window. ListarPrescripciones reads them from
 * their own file, not through the connection the base passes in. Only the store keys UsoRrs,
 * UsoRrp and UsoRrv hand a chosen row back, as its RecId, while Cancel hands 0 to any
 * ReceptorPrescripcion caller. Delete removes a pending prescription through
 * EliminarPrescripcionPendiente. When it finds the prescription already gone, the row is still
 * taken out of the grid here.
 */
#include "documents/FrmOtrLisVot.h"

#include <QPushButton>

#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/copia_progreso.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "documents/prescripciones_lista.h"
#include "platform/grilla.h"
#include "ui/receptores.h"
#include <QPushButton>

namespace pluva {

FrmOtrLisVot::FrmOtrLisVot(const QString& clave, QWidget* llamador, const QString& siglaPrograma)
    : MarcoListaDocumentos(clave, "FrmOtrLisVot", llamador, QStringLiteral("Lista de Prescripciones (VOTRA)"), false),
      sigla_(siglaPrograma) {
    // There is no title or picture, and searching starts on column 0.
    Abrir(QString(), QString(), ColumnasBusquedaPrescripciones(), 0);
}

bool FrmOtrLisVot::RecetaDeAlmacen() const {
    const QString& c = ClaveLlamador();
    // Any other caller key can browse and delete, but "&Aceptar" hands nothing back.
    return c == QLatin1String("UsoRrs") || c == QLatin1String("UsoRrp") || c == QLatin1String("UsoRrv");
}

void FrmOtrLisVot::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxLis, {QStringLiteral("Id"), QStringLiteral("Nº Doc."), QStringLiteral("Tipo"),
                                         QStringLiteral("Otro Reg."), QStringLiteral("Fecha Ate."), QStringLiteral("Paciente")});
    ConfigurarAnchosGrilla(*VfxLis, {0, 1000, 680, 1000, 1000, 3000});
}

void FrmOtrLisVot::CargarLista(Conexion& db, bool busqueda) {
    // A search leaves no row chosen: "&Aceptar" takes only a row of the new list.
    if (busqueda) HabilitarGrilla(*VfxLis);
    (void)db;  // the prescriptions are in their own file
    QString error;
    QStringList rechazadas;
    std::optional<FilasLista> filas;
    // The read runs inside TrabajarConProgreso, and each callback from ListarPrescripciones
    // reports progress with aviso(0).
    TrabajarConProgreso(
        QStringLiteral("Leyendo las prescripciones (VOTRA)..."),
        [&](const AvisoCopia& aviso) {
            filas = ListarPrescripciones(ClaveLlamador(), sigla_, Busqueda(busqueda), &error, &rechazadas,
                                         [&aviso] { aviso(0); });
        },
        this);
    // A missing result means the read failed: the error text is shown and the grid is left as it
    // is.
    if (!filas) {
        MostrarMensajeError(error);
        return;
    }
    // Rows that could not be read are reported only on the first load that has any;
    // avisoIlegibles_ stays true for the rest of the opening.
    if (!rechazadas.isEmpty() && !avisoIlegibles_) {
        avisoIlegibles_ = true;
        MostrarMensajeAdvertencia(MensajePrescripcionesIlegibles(rechazadas));
    }
    MostrarFilas(*filas, busqueda, QStringLiteral("No hay prescripciones (VOTRA) registradas."),
                 QStringLiteral("No hay prescripciones (VOTRA) con esa búsqueda."));
}

void FrmOtrLisVot::EntregarFila(const QStringList& fila) {
    if (!RecetaDeAlmacen()) return;
    if (auto* receptor = Receptor<ReceptorPrescripcion>()) receptor->CargarPrescripcion(fila.value(0).toInt());
}

void FrmOtrLisVot::CancelarPulsado() {
    // This hands 0 whatever the caller key, unlike EntregarFila.
    if (auto* receptor = Receptor<ReceptorPrescripcion>()) receptor->CargarPrescripcion(0);
}

void FrmOtrLisVot::TeclaSuprimir() {
    // Fewer than two grid rows means there is no prescription to delete.
    if (VfxLis->Rows() < 2) return;
    const int fila = FilaActual();
    const QString numero = VfxLis->TextMatrix(fila, 1);
    bool desaparecida = false;
    EliminarFilaElegida(QStringLiteral("¿Desea eliminar la prescripción (VOTRA) Nº ") + numero + QStringLiteral("?"),
                        QStringLiteral("¿Esta totalmente seguro que desea eliminar la prescripción (VOTRA) Nº ") + numero +
                            QStringLiteral("?"),
                        [this, &desaparecida](int f) {
                            int eliminadas = 0;
                            if (const auto error = EliminarPrescripcionPendiente(VfxLis->TextMatrix(f, 0).toInt(), &eliminadas)) {
                                MostrarMensajeError(*error);
                                return false;
                            }
                            desaparecida = eliminadas == 0;
                            return !desaparecida;
                        },
                        QStringLiteral("La prescripción (VOTRA) se eliminó correctamente."));
    // desaparecida stays false when the user declines, when an error occurs and when the deletion
    // succeeds, so only the case of a prescription already gone continues below.
    if (!desaparecida) return;
    // Dispensed or dropped meanwhile in another open copy: said as such, and the row leaves the
    // list all the same.
    MostrarMensajeAdvertencia(QStringLiteral("La prescripción (VOTRA) Nº ") + numero + QStringLiteral(" ya no está registrada."));
    VfxLis->RemoveItem(fila);
    // Once the last row is gone, the list is disabled and focus goes to a yellow "&Cancelar";
    // otherwise the first row is selected.
    if (VfxLis->Rows() < 2) {
        Deshabilitar();
        FijarColorFondo(CmdCancelar, ColorAmarillo);
        CmdCancelar->setFocus();
    } else {
        SeleccionarPrimeraFila(*VfxLis);
        VfxLis->setFocus();
    }
}

} // namespace pluva
