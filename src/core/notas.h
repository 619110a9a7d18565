#pragma once
// What the program notes for itself between sessions: none of it facility data, none of it a
// setting of the administrator's (pluva.ini is his, and only read). The notes are kept in
// NotasPluva.lst in the program folder, one "clave=valor" line each. A note only spares work
// (a check made already): losing one costs that work again, never anything else.
#include <QString>

namespace pluva {

// The note `clave`; "" when there is none. The file is read without waiting and without
// following a link: whatever lies at its name that is no plain file holds no notes.
QString LeerNota(const QString& clave);

// Sets the note `clave` (no "=" and no line break in it) to `valor` (no line break), every other
// note kept. Written as the program writes its own files: to a scratch file of an unpredictable
// name beside it, with the program folder's group and bits, flushed, then renamed over the
// notes file: what lies at that name is replaced, never opened for writing. Two copies noting at
// once may lose one of the two notes. A note that cannot be written is dropped with a line in
// the error output: false.
bool GuardarNota(const QString& clave, const QString& valor);

// Removes what a copy killed while noting left behind: the notes' scratch files, and the
// scratch files of pluva.ini that earlier versions of the program wrote (they hold its settings,
// the installation account's password among them).
void BarrerNotasInterrumpidas();

} // namespace pluva
