#pragma once
// The program's own icon, drawn here at the sizes the desktop asks for, so every window
// (the main window, its working windows, dialogs and the print preview) shows it instead
// of the toolkit's logo.
#include <QIcon>

namespace pluva {

QIcon IconoPrograma();
// Makes it the icon of every window of the application (call once at start).
void InstalarIconoPrograma();

} // namespace pluva
