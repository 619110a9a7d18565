/*
 * Builds the saved-documents list frame on VentanaSelector. The constructor reroutes the cancel
 * button, Abrir sets the caption and picture before starting the list, and EliminarFilaElegida
 * removes the chosen row after two confirmations, then updates the grid.
 */
#include "documents/marco_listas.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/rutas.h"
#include "platform/grilla.h"

namespace pluva {

MarcoListaDocumentos::MarcoListaDocumentos(const QString& clave, const char* nombre, QWidget* llamador,
                                           const QString& titulo, bool tresCajas)
    : VentanaSelector(clave, nombre, llamador, titulo, tresCajas) {
    // Only the button itself tells the caller; Esc and the close box hand nothing back.
    disconnect(CmdCancelar, &QPushButton::clicked, this, nullptr);
    // Disconnecting with a null slot drops every connection from this button's clicks to this
    // object, including the base class's handler. The new handler hides the window before the
    // caller is told.
    connect(CmdCancelar, &QPushButton::clicked, this, [this] {
        hide();
        Datos().Proteger([this] { CancelarPulsado(); });
        CmdCancelar_Click();
    });
}

void MarcoListaDocumentos::Abrir(const QString& titulo, const QString& imagen, const QStringList& columnas, int indice,
                                 bool vistaImpresion) {
    if (!titulo.isEmpty()) setWindowTitle(titulo);
    if (!imagen.isEmpty()) {
        const QPixmap dibujo(RutaPrograma(QStringLiteral("Imagenes/") + imagen));
        PicTit->setPixmap(dibujo);
        // A picture that fails to load gives a null pixmap, and the label is then hidden.
        PicTit->setVisible(!dibujo.isNull());
    }
    Iniciar(columnas, indice);
    if (vistaImpresion) ReporteDirecto = false;
}

void MarcoListaDocumentos::EliminarFilaElegida(const QString& pregunta, const QString& confirmacion,
                                               const std::function<bool(int fila)>& eliminar, const QString& hecho) {
    if (VfxLis->Rows() < 2) return;
    const int fila = FilaActual();
    MarcarSeleccionRoja(*VfxLis);
    bool hecha = false;
    // The second question is asked only after a yes to the first. hecha stays false on either no
    // or when eliminar returns false, and then only the selection is reset.
    if (MostrarMensajePregunta(pregunta, QStringLiteral("Que")) && MostrarMensajePregunta(confirmacion, QStringLiteral("Exc")))
        Datos().Proteger([&] { hecha = eliminar(fila); });
    if (!hecha) {
        SeleccionarPrimeraFila(*VfxLis);
        return;
    }
    VfxLis->RemoveItem(fila);
    SeleccionarPrimeraFila(*VfxLis);
    MostrarMensajeInformacion(hecho);
    // With no data row left, the list is disabled and focus goes to the cancel button, coloured
    // yellow.
    if (VfxLis->Rows() < 2) {
        Deshabilitar();
        FijarColorFondo(CmdCancelar, ColorAmarillo);
        CmdCancelar->setFocus();
    } else {
        VfxLis->setFocus();
    }
}

void MarcoListaDocumentos::Entregar(int fila) { EntregarFila(Fila(fila)); }

} // namespace pluva
