#pragma once
// Message boxes titled "PLUVA", through the Dialogos seam. The short codes expand to the
// standard texts; any other text is shown as it is. Lines are joined with "\n".
#include <QString>

namespace pluva {

class Rechazo;

void MostrarMensajeInformacion(const QString& mensaje);  // "ACGuardar", "ACModificar"
void MostrarMensajeAdvertencia(const QString& mensaje);  // "ACLista", "ACListaMod", "NoReg"
void MostrarMensajeError(const QString& mensaje);        // "ACError"
// A refusal (core/rechazo.h) in the box of its kind: warning, critical or information. It
// waits for the transaction like the plain messages.
void MostrarRechazo(const Rechazo& rechazo);
// Yes/No question; the icon follows tipo: "Inf", "Exc", "Que", "Cri" (anything else Que).
bool MostrarMensajePregunta(const QString& mensaje, const QString& tipo = QStringLiteral("Que"));
// The same question with No as the default answer (for a Yes that may do harm).
bool MostrarMensajePreguntaNo(const QString& mensaje, const QString& tipo = QStringLiteral("Que"));

// Plain messages (information, warning, error) raised while a transaction is open wait for
// its end: when the outermost transaction ends (committed or rolled back) they are shown in
// the order they were raised, so no box waits for the user while the database is locked.
// A question needs its answer at once: the messages waiting before it are shown first.
// Conexion calls these as its outermost transaction begins and ends; they nest (the last
// SoltarMensajes shows what waited).
void RetenerMensajes();
void SoltarMensajes();

// The text a code stands for ("ACGuardar" → "Los registros se guardaron correctamente."),
// or the text itself when it is not a code.
QString TextoMensaje(const QString& codigoOTexto);

} // namespace pluva
