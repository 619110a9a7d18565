/*
 * Expands short codes into standard texts and sends every box through ObtenerDialogos. Plain
 * messages go through Mostrar, and refusals reach it through the Mostrar* calls. Mostrar queues a
 * message in `pendientes` while `retenidos` counts open holds. SoltarMensajes empties the queue
 * when the count drops back to zero. Each question empties it first, so earlier messages appear
 * before the user is asked. The counter and the queue are shared by every caller in the program.
 */
#include "core/mensajes.h"

#include "core/rechazo.h"
#include "platform/dialogos.h"

#include <deque>
#include <utility>

namespace pluva {

// Codes match only exactly and case-sensitively. Any other text, an empty one included, comes back
// unchanged, so free text passes through.
QString TextoMensaje(const QString& c) {
    if (c == QLatin1String("ACGuardar")) return QStringLiteral("Los registros se guardaron correctamente.");
    if (c == QLatin1String("ACModificar")) return QStringLiteral("Los registros se modificaron correctamente.");
    if (c == QLatin1String("ACLista")) return QStringLiteral("Seleccionar el registro de la lista.");
    if (c == QLatin1String("ACListaMod")) return QStringLiteral("Seleccionar el registro que desea modificar.");
    if (c == QLatin1String("NoReg")) return QStringLiteral("No hay movimientos registrados.");
    if (c == QLatin1String("ACError"))
        return QStringLiteral("Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    return c;
}

namespace {

int retenidos = 0;  // open transactions holding plain messages back
std::deque<std::pair<TipoMensaje, QString>> pendientes;

// While any hold is open, the message joins the back of the queue instead of showing, which keeps
// the order in which messages were raised.
void Mostrar(TipoMensaje tipo, const QString& texto) {
    if (retenidos > 0) {
        pendientes.emplace_back(tipo, texto);
        return;
    }
    ObtenerDialogos().Mensaje(tipo, texto);
}

void MostrarPendientes() {
    // Each message leaves the queue before its box shows, so none is shown twice.
    while (!pendientes.empty()) {
        const std::pair<TipoMensaje, QString> m = std::move(pendientes.front());
        pendientes.pop_front();
        ObtenerDialogos().Mensaje(m.first, m.second);
    }
}

// Only these three exact codes pick another icon. "Que" and any other text, an empty one included,
// fall to the question icon.
TipoMensaje IconoPregunta(const QString& tipo) {
    if (tipo == QLatin1String("Inf")) return TipoMensaje::Informacion;
    if (tipo == QLatin1String("Exc")) return TipoMensaje::Advertencia;
    if (tipo == QLatin1String("Cri")) return TipoMensaje::Critico;
    return TipoMensaje::Pregunta;
}
} // namespace

void MostrarMensajeInformacion(const QString& m) { Mostrar(TipoMensaje::Informacion, TextoMensaje(m)); }
void MostrarMensajeAdvertencia(const QString& m) { Mostrar(TipoMensaje::Advertencia, TextoMensaje(m)); }
void MostrarMensajeError(const QString& m) { Mostrar(TipoMensaje::Critico, TextoMensaje(m)); }

// Each kind goes through the matching Mostrar* call, so a refusal's text also expands codes and
// also waits while messages are held.
void MostrarRechazo(const Rechazo& rechazo) {
    switch (rechazo.Tipo()) {
    case TipoRechazo::Advertencia: MostrarMensajeAdvertencia(rechazo.Mensaje()); break;
    case TipoRechazo::Error: MostrarMensajeError(rechazo.Mensaje()); break;
    case TipoRechazo::Informacion: MostrarMensajeInformacion(rechazo.Mensaje()); break;
    }
}

bool MostrarMensajePregunta(const QString& mensaje, const QString& tipo) {
    MostrarPendientes();
    return ObtenerDialogos().Pregunta(IconoPregunta(tipo), mensaje);
}

bool MostrarMensajePreguntaNo(const QString& mensaje, const QString& tipo) {
    MostrarPendientes();
    return ObtenerDialogos().PreguntaNo(IconoPregunta(tipo), mensaje);
}

void RetenerMensajes() { ++retenidos; }

void SoltarMensajes() {
    // A call with no open hold does nothing, so the counter never goes below zero, and only the
    // call that brings it to zero shows the queue. Example: Retener, Retener, Soltar leaves 1 and
    // shows nothing; the next Soltar shows all that waited.
    if (retenidos > 0 && --retenidos == 0) MostrarPendientes();
}

} // namespace pluva
