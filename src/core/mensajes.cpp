#include "core/mensajes.h"

#include "platform/dialogos.h"

namespace pluva {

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

void MostrarMensajeInformacion(const QString& m) { ObtenerDialogos().Mensaje(TipoMensaje::Informacion, TextoMensaje(m)); }
void MostrarMensajeAdvertencia(const QString& m) { ObtenerDialogos().Mensaje(TipoMensaje::Advertencia, TextoMensaje(m)); }
void MostrarMensajeError(const QString& m) { ObtenerDialogos().Mensaje(TipoMensaje::Critico, TextoMensaje(m)); }

namespace {
TipoMensaje IconoPregunta(const QString& tipo) {
    if (tipo == QLatin1String("Inf")) return TipoMensaje::Informacion;
    if (tipo == QLatin1String("Exc")) return TipoMensaje::Advertencia;
    if (tipo == QLatin1String("Cri")) return TipoMensaje::Critico;
    return TipoMensaje::Pregunta;
}
} // namespace

bool MostrarMensajePregunta(const QString& mensaje, const QString& tipo) {
    return ObtenerDialogos().Pregunta(IconoPregunta(tipo), mensaje);
}

bool MostrarMensajePreguntaNo(const QString& mensaje, const QString& tipo) {
    return ObtenerDialogos().PreguntaNo(IconoPregunta(tipo), mensaje);
}

} // namespace pluva
