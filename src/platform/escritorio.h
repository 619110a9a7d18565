#pragma once
// Seam for what the desktop does for us: opening a file or folder with its program,
// showing a print preview, and ending the program. Tests record these instead.
#include <QString>
#include <functional>

class QPrinter;

namespace pluva {

class Escritorio {
public:
    virtual ~Escritorio() = default;
    // Opens a file or folder with the desktop's program for it. False when it could not.
    virtual bool Abrir(const QString& ruta) = 0;
    // Shows a print preview whose pages `pintar` draws; the user may print or save PDF and,
    // when `guardar` is given, run it from the preview ("Guardar como libro de Excel...").
    virtual void VistaPrevia(const QString& titulo, const std::function<void(QPrinter*)>& pintar,
                             const std::function<void()>& guardar = {}) = 0;
    // Ends the program with `codigo` once control returns to the event loop.
    virtual void Terminar(int codigo) = 0;
};

Escritorio& ObtenerEscritorio();
// FijarEscritorio(nullptr) restores the production desktop.
void FijarEscritorio(Escritorio* escritorio);

} // namespace pluva
