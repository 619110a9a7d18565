#pragma once
// The error policy of the windows: every slot or event handler that touches the database
// runs its data work through one Trabajo, and no exception ever leaves a handler.
//
//     if (!Trabajo(this).Ocupado()
//              .SiDuplicado(QStringLiteral("Este programa ya se encuentra registrado."), TxtNom)
//              .Ejecutar([&](Conexion& db) { GuardarProgramaLocal(db, nombre, siglas); }))
//         return;  // the user has been told; the window is usable again
//
// - The shared connection is opened before the work and closed after it (it stays open
//   when the caller had opened it already).
// - Ocupado(): the window is disabled with the wait cursor while the work runs; both are
//   restored on every exit, thrown or not.
// - A database that could not be opened was reported by the connection (and the program
//   is ending): nothing more is said.
// - Work that would write while the open database is only for reading (a closed period's
//   archive) shows MensajeSoloConsulta() as a warning; nothing was written.
// - A refusal (Rechazo, core/rechazo.h) thrown by a data module or a domain routine goes to
//   the refusal handler when one is given; otherwise its message is shown in the box of its
//   kind and the control its field names (a child of the window) takes the focus. The
//   transaction it came from has ended by then (rolled back), so nothing waits on the box.
// - ErrorDuplicado goes to the duplicate handler when one is given ("warn with this text and
//   focus this field"); any other ErrorBaseDatos to the error handler when one is given;
//   everything else (and those without a handler) shows "ACError".
// - The result is true only when the work went through.
//
// Outside any Trabajo the application's last resort (core/politica_errores.h) catches what
// still escapes an event handler and shows "ACError" instead of ending the program.
#include <QPointer>
#include <QString>
#include <functional>

#include "core/basedatos.h"
#include "core/rechazo.h"
#include "platform/colores.h"

class QWidget;

namespace pluva {

class Trabajo {
public:
    // `ventana`: the window the work belongs to (needed by Ocupado).
    explicit Trabajo(QWidget* ventana = nullptr);

    Trabajo& Ocupado();
    // A duplicate: warn `mensaje`, paint `foco` (when given) with `color` and focus it.
    Trabajo& SiDuplicado(const QString& mensaje, QWidget* foco = nullptr, ColorVB color = ColorRojo);
    Trabajo& SiDuplicado(std::function<void(const ErrorDuplicado&)> manejador);
    // Any other database error (not a failed opening): `manejador` instead of "ACError".
    Trabajo& SiError(std::function<void(const ErrorBaseDatos&)> manejador);
    // A refusal: `manejador` instead of showing it (MostrarRechazo below).
    Trabajo& SiRechazo(std::function<void(const Rechazo&)> manejador);

    // Runs `trabajo` on the shared connection under the policy. True when it went through.
    bool Ejecutar(const std::function<void(Conexion&)>& trabajo);
    // Runs `accion` under the same policy, without opening the connection for it.
    bool Proteger(const std::function<void()>& accion);

private:
    bool Correr(const std::function<void()>& accion);

    QPointer<QWidget> ventana_;
    bool ocupado_ = false;
    std::function<void(const ErrorDuplicado&)> siDuplicado_;
    std::function<void(const ErrorBaseDatos&)> siError_;
    std::function<void(const Rechazo&)> siRechazo_;
};

// Shows a refusal the window received as a value (a check's Veredicto): the box of its
// kind, then the focus on the control its field names among `ventana`'s children (none
// when the field is empty or not found). What Trabajo does with a thrown one.
void MostrarRechazo(const Rechazo& rechazo, QWidget* ventana);
// The same for a check's answer; true when there was a refusal (the caller stops).
bool MostrarSiRechazo(const Veredicto& veredicto, QWidget* ventana);

// The window disabled with the wait cursor for the guard's lifetime.
class GuardaOcupado {
public:
    explicit GuardaOcupado(QWidget* ventana);
    ~GuardaOcupado();
    GuardaOcupado(const GuardaOcupado&) = delete;
    GuardaOcupado& operator=(const GuardaOcupado&) = delete;

private:
    QPointer<QWidget> ventana_;
};

} // namespace pluva
