/*
 * Builds the supply picker on MarcoSelector. The constructor keeps the request's kit and hand-back
 * mode, adds "&Seleccionar" and starts the list with the shared supply search columns. CargarLista
 * lists the caller's supplies for ConfiguracionEstablecimiento[4] and the kit. A chosen row goes
 * to EntregarSuministro together with the mode, and Delete asks QuitarDeSeleccion to remove a
 * supply unless a stock check refuses it. "&Seleccionar" first asks for a choice in the MnuSum
 * menu, then closes the picker and opens the selection editor with that choice's number.
 */
#include "catalog/FrmOtrLisSel.h"

#include <QPushButton>

#include "catalog/entregas.h"
#include "catalog/lista_suministros.h"
#include "catalog/FrmOtrSelSum.h"
#include "catalog/seleccion.h"
#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "core/mensajes.h"
#include "platform/grilla.h"
#include "ui/modales.h"

namespace pluva {

FrmOtrLisSel::FrmOtrLisSel(const QString& clave, QWidget* llamador, const PeticionSelector& peticion)
    : MarcoSelector(clave, "FrmOtrLisSel", llamador, QStringLiteral("Lista de Selección de Suministros")),
      botiquin_(peticion.botiquin),
      modo_(peticion.modo) {
    CmdSeleccionar = AgregarBoton("CmdSeleccionar", QStringLiteral("&Seleccionar"),
                                  QStringLiteral("Agregar suministros a la lista de selección."));
    connect(CmdSeleccionar, &QPushButton::clicked, this, &FrmOtrLisSel::CmdSeleccionar_Click);
    FijarColumnasTresCajas({"Suministro", "Suministro Esencial", "Suministro NO Esencial"});
    Iniciar(ColumnasBusquedaSuministros(), ColumnaBusquedaSuministros);
    // The selection editor writes the selection: only where the stage profile allows it.
    CmdSeleccionar->setEnabled(SeleccionPermitida());
}

void FrmOtrLisSel::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxLis, {QStringLiteral("Id"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                                         QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid."),
                                         QStringLiteral("C./Val.")});
    ConfigurarAnchosGrilla(*VfxLis, {0, 900, 6000, 3000, 2980, 900});
}

void FrmOtrLisSel::CargarLista(Conexion& db, bool busqueda) {
    MostrarFilas(ListarSuministros(db, ClaveLlamador(), ConfiguracionEstablecimiento[4], Busqueda(busqueda), botiquin_),
                 busqueda,
                 QStringLiteral("No hay suministros seleccionados."), QStringLiteral("No hay suministros con esa búsqueda."));
}

// Keeps the chosen column in the shared ColumnaBusquedaSuministros, which the constructor hands to
// Iniciar the next time a picker opens.
void FrmOtrLisSel::ColumnaElegida(int indice) { ColumnaBusquedaSuministros = indice; }

void FrmOtrLisSel::EntregarFila(const QStringList& fila) {
    EntregarSuministro(Llamador(), ClaveLlamador(), modo_, fila);
}

void FrmOtrLisSel::TeclaSuprimir() {
    QuitarDeSeleccion(
        QStringLiteral("¿Desea quitar este suministro de la lista de selección?"),
        [](Conexion& db, int selId) {
            // Each stock state maps to its own refusal text, warehouse stock first and kit stock
            // second; any other state returns an empty string, which reports no refusal.
            switch (QuitarSuministro(db, selId).estado) {
            case EstadoCambio::SaldoAlmacen:
                return QStringLiteral("No puede quitar este suministro por tener saldo en Kárdex Valorado.");
            case EstadoCambio::SaldoBotiquin:
                return QStringLiteral("No puede quitar este suministro por tener saldo en botiquines.");
            default: return QString();
            }
        },
        QStringLiteral("El suministro se quitó correctamente."));
}

void FrmOtrLisSel::CmdSeleccionar_Click() {
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
    const auto eleccion = ElegirEnMenu(PropietarioMenu::Fijo, QStringLiteral("MnuSum"), PosicionMenu(CmdSeleccionar, 6));
    // A dismissed menu or an item numbered 0 leaves the picker open, with "&Seleccionar" yellow
    // and focused as the cue to choose again.
    if (!eleccion || eleccion->numero == 0) {
        FijarColorFondo(CmdSeleccionar, ColorAmarillo);
        CmdSeleccionar->setFocus();
        return;
    }
    // The picker closes first; the editor opens over the calling window.
    QWidget* llamador = Llamador();
    // The caller is read before done() so the editor can still open over it; closing as Rejected
    // hands no row back.
    done(QDialog::Rejected);
    MostrarSeleccionSuministros(llamador, eleccion->numero);
}

} // namespace pluva
