#pragma once
// Qt's own texts in Spanish: the standard buttons of the message boxes ("Sí", "No",
// "Cancelar"), the file choosers and the print preview, from the Qt translations installed
// with the system (Debian's qt6-translations-l10n). The program's own texts are Spanish
// already.

namespace pluva {

// Installs the Spanish translations of Qt into the running application (and Spanish names
// of months and days, with the decimal point); true when they were found. Calling it
// again does nothing more.
bool InstalarTraduccionesQt();
// Takes them out again (for tests that want Qt's own texts).
void QuitarTraduccionesQt();

} // namespace pluva
