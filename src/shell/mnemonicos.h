#pragma once
// While a working window is open the main window's top menus are locked, and the access
// keys (Alt + letter) belong to the working window: Alt+A presses its "&Aceptar" instead
// of opening the locked "&Almacenamiento" and leaving the focus in the menu bar. An access
// key of a locked top menu that the working window does not use does nothing. Top menus
// that are enabled keep their access keys.
class QMainWindow;
class QMdiArea;

namespace pluva {

// Installed once by the main window, for its lifetime.
void InstalarMnemonicosVentanaTrabajo(QMainWindow* principal, QMdiArea* area);

} // namespace pluva
