/*
 * Runs a window's data work under one error policy. Trabajo gathers its options through chained
 * setters, and Correr runs the action and turns each exception kind into a message or a handler
 * call, returning whether the action finished. Ejecutar wraps the work with the shared connection,
 * opening it and closing only what it opened. GuardaOcupado keeps the window disabled with the
 * wait cursor for its lifetime, and MostrarRechazo shows a refusal and moves the focus to the
 * named control.
 */
#include "ui/trabajo.h"

#include <QWidget>
#include <optional>

#include "core/ayudas.h"
#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/otras_copias.h"

namespace pluva {

Trabajo::Trabajo(QWidget* ventana) : ventana_(ventana) {}

Trabajo& Trabajo::Ocupado() {
    ocupado_ = true;
    return *this;
}

// The control is held in a QPointer, so a control destroyed before the duplicate arrives only
// loses the focus and colour steps. A null `foco` gives a bare warning.
Trabajo& Trabajo::SiDuplicado(const QString& mensaje, QWidget* foco, ColorVB color) {
    QPointer<QWidget> control(foco);
    siDuplicado_ = [mensaje, control, color](const ErrorDuplicado&) {
        MostrarMensajeAdvertencia(mensaje);
        if (!control) return;
        control->setFocus();
        FijarColorFondo(control, color);  // after the focus, whose colour would cover it
    };
    return *this;
}

Trabajo& Trabajo::SiDuplicado(std::function<void(const ErrorDuplicado&)> manejador) {
    siDuplicado_ = std::move(manejador);
    return *this;
}

Trabajo& Trabajo::SiRechazo(std::function<void(const Rechazo&)> manejador) {
    siRechazo_ = std::move(manejador);
    return *this;
}

Trabajo& Trabajo::SiError(std::function<void(const ErrorBaseDatos&)> manejador) {
    siError_ = std::move(manejador);
    return *this;
}

// The guard is taken before the action and reset in each handler before anything is shown, so
// every box appears over an enabled window. ErrorDuplicado is caught ahead of ErrorBaseDatos,
// which it can be passed as, so the more specific handler wins. Only exceptions derived from
// std::exception are caught by the last clause.
bool Trabajo::Correr(const std::function<void()>& accion) {
    std::optional<GuardaOcupado> guarda;
    if (ocupado_) guarda.emplace(ventana_);
    try {
        accion();
        return true;
    } catch (const ErrorConexion&) {
        return false;  // already reported; the program is ending
    } catch (const ErrorSoloLectura&) {
        // A closed period's archive: said plainly, nothing was written.
        guarda.reset();
        MostrarMensajeAdvertencia(MensajeSoloConsulta());
    } catch (const ErrorOcupada&) {
        // Another copy of the program kept the file locked: nothing was written.
        guarda.reset();
        MostrarMensajeAdvertencia(MensajeOtraCopiaGuardando());
    } catch (const ErrorDuplicado& e) {
        guarda.reset();
        // Fallback order for a duplicate: its own handler, then the general error handler, then
        // "ACError".
        if (siDuplicado_) siDuplicado_(e);
        else if (siError_) siError_(e);
        else MostrarMensajeError(QStringLiteral("ACError"));
    } catch (const ErrorBaseDatos& e) {
        guarda.reset();
        if (siError_) siError_(e);
        else MostrarMensajeError(QStringLiteral("ACError"));
    } catch (const Rechazo& r) {
        guarda.reset();
        if (siRechazo_) siRechazo_(r);
        else MostrarRechazo(r, ventana_);
    } catch (const std::exception&) {
        guarda.reset();
        MostrarMensajeError(QStringLiteral("ACError"));
    }
    return false;
}

bool Trabajo::Ejecutar(const std::function<void(Conexion&)>& trabajo) {
    // Read before the work, so a connection the caller already had open stays open afterwards.
    const bool yaAbierta = ConexionAbierta();
    return Correr([&] {
        // Closed when the work ends, thrown or not, before any handler speaks.
        struct Cierre {
            bool cerrar;
            // The destructor runs when the lambda unwinds as well, so the connection is closed
            // before Correr's handlers react.
            ~Cierre() {
                if (cerrar) CerrarConexion();
            }
        } cierre{!yaAbierta};
        trabajo(AbrirConexion());
    });
}

bool Trabajo::Proteger(const std::function<void()>& accion) { return Correr(accion); }

void MostrarRechazo(const Rechazo& rechazo, QWidget* ventana) {
    MostrarRechazo(rechazo);
    if (!ventana || rechazo.Campo().isEmpty()) return;
    // The refusal's field is looked up as an objectName among all descendants, and the first match
    // takes the focus.
    if (QWidget* control = ventana->findChild<QWidget*>(rechazo.Campo())) {
        control->setFocus();
    }
}

bool MostrarSiRechazo(const Veredicto& veredicto, QWidget* ventana) {
    if (!veredicto) return false;
    MostrarRechazo(*veredicto, ventana);
    return true;
}

// A null window makes the guard do nothing. Because the pointer is a QPointer, a window destroyed
// during the work is skipped on restore.
GuardaOcupado::GuardaOcupado(QWidget* ventana) : ventana_(ventana) {
    if (!ventana_) return;
    ventana_->setEnabled(false);
    ventana_->setCursor(Qt::WaitCursor);
}

GuardaOcupado::~GuardaOcupado() {
    if (!ventana_) return;
    ventana_->unsetCursor();
    ventana_->setEnabled(true);
}

} // namespace pluva
