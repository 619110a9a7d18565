#pragma once
// Where a window opens and at what size, beyond its design (ui/tamano.h): a window of the
// main window's client area opened by a menu command or beside a working window (the print
// view F5 opens after a save), and a window of its own beside the main window (the
// supervision, the error report).
class QMdiSubWindow;
class QWidget;

namespace pluva {

// Opens a window of the client area (`marco` its sub-window there) at its designed size,
// within the designed client area and the room the client area has, whole in sight.
void AbrirEnAreaCliente(QWidget* ventana, QMdiSubWindow* marco);
// Opens a window of its own at its designed size within the free room of its screen (that
// of the window it belongs to), centred there, frame and all: never partly off the screen.
void AbrirVentanaPropia(QWidget* ventana);

} // namespace pluva
