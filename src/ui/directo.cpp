#include "ui/directo.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "ui/apertura.h"
#include "ui/lista.h"

namespace pluva {

bool ServicioDirecto::CancelarDirecto() {
    if (!directo_) return false;
    DevolverClave();
    ventana_->close();
    return true;
}

void ServicioDirecto::DevolverClave() {
    if (!directo_ || claveDevuelta_) return;
    claveDevuelta_ = true;
    SalirVistaDirecta(claveAnterior_);
}

void ServicioDirecto::Acompanar(VentanaLista* ventana, QWidget* llamador) {
    ventana_ = ventana;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    directo_ = true;
    ventana->CmdNuevo->setEnabled(false);
    if (llamador) {
        // The window goes with the working window it was opened over, and gives back no key
        // then: that window's closing has already set the one that stands.
        QObject::connect(llamador, &QObject::destroyed, ventana, [this, ventana] {
            if (!claveDevuelta_) SalirVistaDirecta(std::nullopt);
            claveDevuelta_ = true;
            ventana->close();
        });
        auto* sub = qobject_cast<QMdiSubWindow*>(llamador->parentWidget());
        if (sub && sub->mdiArea()) {
            QMdiSubWindow* s = sub->mdiArea()->addSubWindow(ventana);
            s->setAttribute(Qt::WA_DeleteOnClose);
            QObject::connect(ventana, &QObject::destroyed, s, &QWidget::close);
            ventana->show();
            s->show();
            // At its designed size in the client area, as a menu command opens it.
            AbrirEnAreaCliente(ventana, s);
        }
    }
    ventana->show();
}

void ServicioDirecto::Servir(const QString& clave) {
    if (claveDevuelta_) {
        claveAnterior_ = EntrarVistaDirecta(clave);
        claveDevuelta_ = false;
    } else {
        EntrarVistaDirecta(clave);
    }
    ventana_->raise();
    ventana_->activateWindow();
}

} // namespace pluva
