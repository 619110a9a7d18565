/*
 * Holds the setup shared by the document-list pickers: rewiring Cancelar so the caller is told
 * only from the button itself, opening with caption, picture and search columns, and a
 * two-question row deletion built on the picker frame.
 */
#include "ui/lista_documentos.h"

#include <QLabel>
#include <QPushButton>

#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "platform/grilla.h"
#include "ui/controles.h"

namespace pluva {

MarcoListaDocumentos::MarcoListaDocumentos(const QString& clave, const char* nombre, QWidget* llamador,
                                           const QString& titulo, bool tresCajas)
    : VentanaSelector(clave, nombre, llamador, titulo, tresCajas) {
    // Only the button itself tells the caller; Esc and the close box hand nothing back.
    disconnect(CmdCancelar, &QPushButton::clicked, this, nullptr);
    connect(CmdCancelar, &QPushButton::clicked, this, [this] {
        hide();
        // The list is hidden before the hook runs, and the hook runs through Proteger. The base
        // CmdCancelar_Click then finishes the cancel as usual.
        Datos().Proteger([this] { CancelarPulsado(); });
        CmdCancelar_Click();
    });
}

void MarcoListaDocumentos::Abrir(const QString& titulo, const QString& imagen, const QStringList& columnas, int indice) {
    if (!titulo.isEmpty()) setWindowTitle(titulo);
    if (!imagen.isEmpty()) MostrarTitulo(imagen);
    Iniciar(columnas, indice);
}

void MarcoListaDocumentos::EliminarFilaElegida(const QString& pregunta, const QString& confirmacion,
                                               const std::function<bool(int fila)>& eliminar, const QString& hecho) {
    // Each message is paired with its code, the question first and then the confirmation.
    QuitarFilaElegida({{pregunta, QStringLiteral("Que")}, {confirmacion, QStringLiteral("Exc")}}, eliminar, hecho, true);
}

} // namespace pluva
