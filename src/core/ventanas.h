#pragma once
// The registry of working windows by window key ("AlmEnt", "AdmRegUsu" …) and the hooks
// through which lower layers reach the main window without including it.
#include <QString>
#include <QStringList>
#include <any>
#include <functional>
#include <optional>

class QWidget;

namespace pluva {

// A factory gets the key under which its window is opened (one class may serve several
// keys) and the parent: for a working window none, for a modal window the calling window,
// which is also the receiver of what the modal window hands back (see ui/modales.h).
// No window reads VentanaActual to learn its own key.
using FabricaVentana = std::function<QWidget*(const QString& clave, QWidget* padre)>;

// A request value: what a window opened by key gets with its call (a drill-down's list kind
// and ids, the document a print view shows …). The kinds of value are declared in
// ui/peticiones.h; here it travels as std::any, empty when the opener hands nothing.
using Peticion = std::any;
// A factory that reads the request while it makes the window (a list that loads in its
// constructor needs it there).
using FabricaVentanaPeticion = std::function<QWidget*(const QString& clave, QWidget* padre, const Peticion& peticion)>;

// A window made by a plain factory that takes the request right after it is made, before
// anyone shows it.
class ReceptorPeticion {
public:
    virtual ~ReceptorPeticion() = default;
    virtual void CargarPeticion(const Peticion& peticion) = 0;
};

// Each module registers its windows at start-up (see the Registrar… functions of each
// folder); the main window opens a key's window through the registry.
void RegistrarVentana(const QString& clave, FabricaVentana fabrica);
void RegistrarVentanaPeticion(const QString& clave, FabricaVentanaPeticion fabrica);
bool ExisteVentana(const QString& clave);
// A new window for the key, or nullptr when no window is registered for it.
QWidget* CrearVentana(const QString& clave, QWidget* padre);
// The same with a request: a request factory reads it; a window of a plain factory that is
// a ReceptorPeticion gets it right after it is made (an empty request is not handed).
QWidget* CrearVentana(const QString& clave, QWidget* padre, const Peticion& peticion);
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
// The same with a request for the window; returns the window opened (nullptr when none).
QWidget* AbrirVentanaTrabajo(const QString& clave, const Peticion& peticion);
void FijarAbridorVentanas(std::function<QWidget*(const QString& clave, const Peticion& peticion)> abridor);

// A print view opened straight over a working window serves under its own key while it is
// shown (ReporteDirecto on) and gives the caller's back when it goes (the registry keeps the
// window key; only the main window and the registry write it). EntrarVistaDirecta returns
// the key it replaced; SalirVistaDirecta turns ReporteDirecto off and puts `anterior` back
// (nothing when the view goes with its working window, whose closing set the key).
QString EntrarVistaDirecta(const QString& clave);
void SalirVistaDirecta(const std::optional<QString>& anterior);

} // namespace pluva
