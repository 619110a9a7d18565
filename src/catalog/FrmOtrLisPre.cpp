/*
 * Builds the service picker on MarcoSelector. The constructor picks the caption and title image
 * from the request's source (2 gives the programme variant), adds "&Seleccionar" and starts the
 * list with the shared service search columns and the last chosen column. CargarLista fetches the
 * rows for the caller's key, source and programme and shows them, with one message for an empty
 * list and another for an empty search. A chosen row goes back through EntregarPrestacion and
 * Delete goes through QuitarDeSeleccion; "&Seleccionar" closes this dialog, then opens the
 * OtrSelPre editor with the same source and programme.
 */
#include "catalog/FrmOtrLisPre.h"

#include <QPushButton>

#include "catalog/entregas.h"
#include "catalog/lista_prestaciones.h"
#include "catalog/seleccion.h"
#include "catalog/seleccion_servicios.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "platform/grilla.h"
#include "ui/modales.h"

namespace pluva {

FrmOtrLisPre::FrmOtrLisPre(const QString& clave, QWidget* llamador, const PeticionSelector& peticion)
    : MarcoSelector(clave, "FrmOtrLisPre", llamador,
                    peticion.fuente == 2 ? QStringLiteral("Lista de Selección de Servicios PROGRAMA")
                                         : QStringLiteral("Lista de Selección de Servicios")),
      fuente_(peticion.fuente),
      programa_(peticion.programa) {
    CargarTitulo(fuente_ == 2 ? QStringLiteral("OtrLisPrePrp.jpg") : QStringLiteral("OtrLisPrePrs.jpg"));
    CmdSeleccionar = AgregarBoton("CmdSeleccionar", QStringLiteral("&Seleccionar"), QStringLiteral("Seleccionar servicios."));
    connect(CmdSeleccionar, &QPushButton::clicked, this, &FrmOtrLisPre::CmdSeleccionar_Click);
    FijarColumnasTresCajas({"Servicio"});
    Iniciar(ColumnasBusquedaPrestaciones(), ColumnaBusquedaPrestaciones);
    // The button's state is set once here, after Iniciar, from SeleccionPermitida.
    CmdSeleccionar->setEnabled(SeleccionPermitida());
}

void FrmOtrLisPre::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxLis, {QStringLiteral("Id"), QStringLiteral("Código"), QStringLiteral("Servicio"),
                                         QStringLiteral("Costo"), QStringLiteral("Grupo"), QStringLiteral("Tipo")});
    // Code and cost take from the name what their titles and values need to show whole.
    ConfigurarAnchosGrilla(*VfxLis, {0, 900, 7000, 1000, 3400, 1500});
}

void FrmOtrLisPre::CargarLista(Conexion& db, bool busqueda) {
    MostrarFilas(ListarPrestaciones(db, ClaveLlamador(), fuente_, programa_, Busqueda(busqueda)),
                 busqueda, QStringLiteral("No hay servicios seleccionados."),
                 QStringLiteral("No hay servicios con esa búsqueda."));
}

// Keeps the chosen column in the shared ColumnaBusquedaPrestaciones, which the constructor hands
// to Iniciar, so the next picker starts on the same column.
void FrmOtrLisPre::ColumnaElegida(int indice) { ColumnaBusquedaPrestaciones = indice; }

void FrmOtrLisPre::EntregarFila(const QStringList& fila) { EntregarPrestacion(Llamador(), ClaveLlamador(), fila); }

void FrmOtrLisPre::TeclaSuprimir() {
    // Nothing is tested before a service leaves the selection.
    QuitarDeSeleccion(
        QStringLiteral("¿Desea quitar este servicio de la lista de selección?"),
        [](Conexion& db, int preId) {
            QuitarServicio(db, preId);
            // An empty string reports no refusal, the same convention FrmOtrLisSel's lambda uses
            // when its stock checks pass.
            return QString();
        },
        QStringLiteral("El servicio se quitó correctamente."));
}

void FrmOtrLisPre::CmdSeleccionar_Click() {
    // The editor works from the same source and programme; the picker closes first.
    QWidget* llamador = Llamador();
    PeticionSelector p;
    p.fuente = fuente_;
    p.programa = programa_;
    // The caller is read before done() so it is still at hand for the editor; closing as Rejected
    // means this picker hands no row back.
    done(QDialog::Rejected);
    MostrarVentanaPeticion(QStringLiteral("OtrSelPre"), llamador, p);
}

} // namespace pluva
