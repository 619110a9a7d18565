#pragma once
// Helpers of the main-window tests: a stand-in window for every menu key, and the close
// road of a working window.
#include <QString>

namespace pluva {
class FrmMdi;
}

namespace pluva::prueba {

// Registers, for every window key of the menu tree (and for the help, error-report and
// USB windows), a plain widget whose objectName is the key.
void RegistrarVentanasFicticias();
// Closes the open working window as the windows do: AplicarRestriccion, then unload.
void CerrarVentanaTrabajo(FrmMdi& mdi);
// Enabled entries among those the stage profiles govern.
int ContarHabilitadas(const FrmMdi& mdi);

} // namespace pluva::prueba
