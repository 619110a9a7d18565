#pragma once
// Message boxes titled "PLUVA", through the Dialogos seam. The short codes expand to the
// standard texts; any other text is shown as it is. Lines are joined with "\n".
#include <QString>

namespace pluva {

void MostrarMensajeInformacion(const QString& mensaje);  // "ACGuardar", "ACModificar"
void MostrarMensajeAdvertencia(const QString& mensaje);  // "ACLista", "ACListaMod", "NoReg"
void MostrarMensajeError(const QString& mensaje);        // "ACError"
// Yes/No question; the icon follows tipo: "Inf", "Exc", "Que", "Cri" (anything else Que).
bool MostrarMensajePregunta(const QString& mensaje, const QString& tipo = QStringLiteral("Que"));
// The same question with No as the default answer (for a Yes that may do harm).
bool MostrarMensajePreguntaNo(const QString& mensaje, const QString& tipo = QStringLiteral("Que"));

// The text a code stands for ("ACGuardar" → "Los registros se guardaron correctamente."),
// or the text itself when it is not a code.
QString TextoMensaje(const QString& codigoOTexto);

} // namespace pluva
