#pragma once
// The registry of working windows by window key ("AlmEnt", "AdmRegUsu" …) and the hooks
// through which lower layers reach the main window without including it.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace pluva {

// A factory gets the key under which its window is opened (one class may serve several
// keys) and the parent: for a working window none, for a modal window the calling window,
// which is also the receiver of what the modal window hands back (see ui/modales.h).
// No window reads VentanaActual to learn its own key.
using FabricaVentana = std::function<QWidget*(const QString& clave, QWidget* padre)>;

// Each module registers its windows at start-up (see the Registrar… functions of each
// folder); the main window opens a key's window through the registry.
void RegistrarVentana(const QString& clave, FabricaVentana fabrica);
bool ExisteVentana(const QString& clave);
// A new window for the key, or nullptr when no window is registered for it.
QWidget* CrearVentana(const QString& clave, QWidget* padre);
// Every registered key, in alphabetical order (the gallery walks them).
QStringList ClavesVentanas();
// A window of the key made over a caller that stays open under it (a modeless window of a
// working window): while it is shown VentanaActual is `clave`; when it is hidden or closed
// (not merely minimised) the caller's key `clavePadre` again. The caller shows it. nullptr
// when no window is registered for the key or the factory makes none. With
// AplicarRestriccion and the main window, the only writer of VentanaActual.
QWidget* CrearVentanaSobre(const QString& clave, QWidget* padre, const QString& clavePadre);

// Sets VentanaActual to "Mdi" and applies the menu profile of RestriccionActual.
// The main window installs the profile step; without one only the key is reset.
void AplicarRestriccion();
void FijarAplicadorRestriccion(std::function<void()> aplicador);

// Opens the working window of `clave` as the main window does for a menu command.
// Returns false when the main window is not there or the key has no window.
bool AbrirVentanaTrabajo(const QString& clave);
void FijarAbridorVentanas(std::function<bool(const QString&)> abridor);

} // namespace pluva
