#pragma once
// Modal windows (pickers, register dialogs, choosers, editors) and how a window opens one.
//
// A modal window is registered by key like any other (its class name without "Frm":
// "OtrLisSel", "OtrRegPac" …). A caller shows it with
//
//     MostrarVentanaModal(QStringLiteral("OtrLisSel"), this);
//
// The registry's factory gets the key and the caller as parent; the window learns its
// caller from there: the caller is the receiver of what it hands back (it implements the
// interface of ui/receptores.h that the window calls through Receptor<…>()), and its key
// is what the window serves (ClaveLlamador, the window key of the working window behind
// it). The call returns when the window has closed; the window is deleted then. A window
// that answers by its own value is read in `alCerrar` (or through the result code).
//
// Showing goes through MostrarModal (platform/modal.h): tests drive the window there.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>

#include "ui/controles.h"
#include "ui/trabajo.h"

namespace pluva {

class VentanaModal : public QDialog {
    Q_OBJECT
public:
    // Its own key ("OtrLisSel").
    const QString& Clave() const { return clave_; }
    // The window key it serves: that of the working window behind the caller.
    const QString& ClaveLlamador() const { return claveLlamador_; }
    QWidget* Llamador() const { return llamador_; }
    // The caller as the receiver interface R, or nullptr when it does not implement it.
    template <class R>
    R* Receptor() const {
        return dynamic_cast<R*>(llamador_.data());
    }

protected:
    // `nombre`: the window's class name as its objectName ("FrmOtrLisSel").
    VentanaModal(const QString& clave, const char* nombre, QWidget* llamador);

    Trabajo Datos() { return Trabajo(this); }
    // Right button on the background: the information menu.
    void mousePressEvent(QMouseEvent* evento) override;
    // The first showing opens the window at its designed size (ui/tamano.h).
    void showEvent(QShowEvent* evento) override;
    // Opens at its designed size (once; showEvent does it when the window did not).
    void Dimensionar();

private:
    bool dimensionada_ = false;
    QString clave_;
    QString claveLlamador_;
    QPointer<QWidget> llamador_;
};

// Shows the modal window registered under `clave` with `llamador` as its caller; returns
// its result code (QDialog::Accepted / Rejected), or -1 when no modal window is registered
// under the key. `alCerrar` reads the window before it is deleted.
int MostrarVentanaModal(const QString& clave, QWidget* llamador,
                        const std::function<void(QDialog&)>& alCerrar = {});
// With a request value for the window: MostrarVentanaPeticion (ui/peticiones.h).

// The window key a caller serves: its own when it is a working window, that of its own
// caller when it is a modal window, the current window key otherwise.
QString ClaveDeLlamador(QWidget* llamador);

} // namespace pluva
