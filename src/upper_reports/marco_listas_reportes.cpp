/*
 * Provides the two modal selector dialogs over VentanaSelector: one for saved IMM, REPES and CPT
 * reports, and one for per-source reports. Iniciar drives ConfigurarGrilla and CargarLista, and
 * Entregar hands the chosen row to the caller's receiver interface. For the saved-report list,
 * CargarLista and TeclaSuprimir share listaCompleta_: a search clears it, and Delete then does
 * nothing. Delete checks the rules first, then the IMM quarter guard, then asks for two
 * confirmations, and finally runs EliminarReporte, which repeats its checks inside a transaction.
 */
#include "upper_reports/marco_listas_reportes.h"

#include <QPushButton>

#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "platform/colores.h"
#include "platform/grilla.h"
#include "ui/trabajo.h"

namespace pluva {

MarcoListasReportes::MarcoListasReportes(const QString& clave, const char* nombre, QWidget* llamador, ReporteGuardado tipo)
    : VentanaSelector(clave, nombre, llamador, QStringLiteral("Lista de Reportes (") + SiglaReporte(tipo) + QStringLiteral(")")),
      tipo_(tipo) {
    // The 0 selects the first search column at load.
    Iniciar(ColumnasListaReportes(tipo_), 0);
    // Deletion acts only on the list as it was loaded; a print view takes the choice as such.
    listaCompleta_ = true;
}

void MarcoListasReportes::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxLis, TitulosListaReportes(tipo_));
    ConfigurarAnchosGrilla(*VfxLis, AnchosListaReportes(tipo_));
}

void MarcoListasReportes::CargarLista(Conexion& db, bool busqueda) {
    const BusquedaLista b = Busqueda(busqueda);
    const Sentencia s = ConsultaListaReportes(tipo_, GestionActual, busqueda ? &b : nullptr);
    ConsultaLista c;
    c.sql = s.sql;
    c.parametros = s.parametros;
    // Six columns for CPT and four for the others, matching the SELECT in ConsultaListaReportes.
    c.columnas = tipo_ == ReporteGuardado::Cpt ? 6 : 4;
    c.mensajeVacio = busqueda ? MensajeBusquedaVacia(tipo_) : MensajeListaVacia(tipo_);
    LlenarLista(db, c);
    // A filtered list may not start with the year's newest report. Nothing shown sets the flag
    // back, so deletion stays off for the rest of the dialog's life.
    if (busqueda) listaCompleta_ = false;
}

void MarcoListasReportes::Entregar(int fila) {
    // Hands over every cell of the row, and only when the caller implements
    // ReceptorReporteGuardado.
    if (auto* receptor = Receptor<ReceptorReporteGuardado>()) receptor->CargarReporteGuardado(tipo_, Fila(fila));
}

void MarcoListasReportes::TeclaSuprimir() {
    if (const std::optional<Rechazo> rechazo = RechazoEliminacion(tipo_)) {
        MostrarRechazo(*rechazo, this);
        return;
    }
    // Row 0 is the header, so fewer than 2 rows means the list is empty. Only row 1, the newest
    // report, may be deleted.
    if (VfxLis->Rows() < 2 || FilaActual() != 1 || !listaCompleta_) return;
    MarcarSeleccionRoja(*VfxLis);
    const int id = VfxLis->TextMatrix(1, 0).toInt();
    const int numero = VfxLis->TextMatrix(1, 1).toInt();
    const QString texto = VfxLis->TextMatrix(1, 2);
    if (tipo_ == ReporteGuardado::Imm) {
        std::optional<Rechazo> guarda;
        // This pre-check warns before the two questions are asked. A warning here cancels the
        // deletion and puts the selection back on row 1.
        Datos().Ejecutar([&](Conexion& db) { guarda = GuardaTrimestre(db, numero, texto, GestionActual); });
        if (guarda) {
            MostrarRechazo(*guarda, this);
            SeleccionarPrimeraFila(*VfxLis);
            return;
        }
    }
    if (!MostrarMensajePregunta(PreguntaEliminar(tipo_, texto), QStringLiteral("Que")) ||
        !MostrarMensajePregunta(PreguntaEliminarSegura(tipo_, texto), QStringLiteral("Exc"))) {
        SeleccionarPrimeraFila(*VfxLis);
        return;
    }
    ResultadoEliminacion r;
    const bool hecho = Datos().Ejecutar([&](Conexion& db) {
        r = EliminarReporte(db, tipo_, id, numero, GestionActual, texto);
    });
    // When hecho is false, r keeps its defaults and no rejection is shown.
    if (!hecho || r.rechazo) {
        if (r.rechazo) MostrarRechazo(*r.rechazo, this);
        SeleccionarPrimeraFila(*VfxLis);
        return;
    }
    // The deleted row is removed from the grid instead of reloading the list.
    VfxLis->RemoveItem(1);
    SeleccionarPrimeraFila(*VfxLis);
    MostrarMensajeInformacion(MensajeEliminado(tipo_));
    // Once no data row remains, the dialog is disabled and Cancelar becomes the highlighted button
    // with the focus.
    if (VfxLis->Rows() < 2) {
        Deshabilitar();
        CmdAceptar->setDefault(false);
        FijarColorFondo(CmdAceptar, ColorCaraBoton);
        FijarColorFondo(CmdCancelar, ColorAmarillo);
        CmdCancelar->setFocus();
    } else {
        VfxLis->setFocus();
    }
}

// ---------------------------------------------------------------- per-source lists

MarcoListasFuentes::MarcoListasFuentes(const QString& clave, const char* nombre, QWidget* llamador, ReporteFuente tipo,
                                       const PeticionListaFuente* peticion)
    : VentanaSelector(clave, nombre, llamador,
                      QStringLiteral("Lista de Reportes (") + SiglaReporteFuente(tipo) + QStringLiteral(")")),
      tipo_(tipo) {
    // Without a request, fuente_ stays Ninguna and CargarLista loads nothing.
    if (peticion) fuente_ = FuenteDeClave(peticion->clave);
    Iniciar(ColumnasListaFuente(tipo_, fuente_), 0);
}

void MarcoListasFuentes::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxLis, TitulosListaFuente(tipo_));
    ConfigurarAnchosGrilla(*VfxLis, AnchosListaFuente(tipo_));
}

void MarcoListasFuentes::CargarLista(Conexion& db, bool busqueda) {
    if (fuente_ == FuenteVista::Ninguna) return;
    const BusquedaLista b = Busqueda(busqueda);
    const Sentencia s = ConsultaListaFuente(tipo_, fuente_, GestionActual,
                                            EtiquetaFuente(fuente_, NombreFuente1, NombreFuente3),
                                            busqueda ? &b : nullptr);
    ConsultaLista c;
    c.sql = s.sql;
    c.parametros = s.parametros;
    c.columnas = ColumnasConsultaListaFuente(tipo_);
    c.mensajeVacio = busqueda ? MensajeBusquedaFuenteVacia(tipo_) : MensajeListaFuenteVacia(tipo_);
    LlenarLista(db, c);
}

void MarcoListasFuentes::Entregar(int fila) {
    if (auto* receptor = Receptor<ReceptorReporteFuente>()) receptor->CargarReporteFuente(tipo_, Fila(fila));
}

} // namespace pluva
