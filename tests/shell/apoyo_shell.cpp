#include "apoyo_shell.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "core/ventanas.h"
#include "shell/FrmMdi.h"
#include "shell/arbol_menu.h"

namespace pluva::prueba {

// The keys are the help, error-report and USB windows plus every menu entry with a non-empty key.
// Each factory returns a plain QWidget parented to padre and named by the key.
void RegistrarVentanasFicticias() {
    QStringList claves{ClaveVentanaAyuda, ClaveVentanaReporteError, ClaveVentanaUsb};
    for (const EntradaMenu& e : ArbolMenu())
        if (!e.clave.isEmpty()) claves << e.clave;
    for (const QString& clave : claves) {
        RegistrarVentana(clave, [](const QString& clave, QWidget* padre) {
            auto* w = new QWidget(padre);
            w->setObjectName(clave);
            return w;
        });
    }
}

void CerrarVentanaTrabajo(FrmMdi& mdi) {
    const auto subventanas = mdi.Area()->subWindowList();
    for (QMdiSubWindow* s : subventanas) {
        // The restriction is reapplied before each close, as the real windows do.
        AplicarRestriccion();
        if (QWidget* w = s->widget()) w->close();
    }
    // Deferred deletes are flushed, so the subwindows are gone by the time this returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int ContarHabilitadas(const FrmMdi& mdi) {
    int n = 0;
    for (const EntradaMenu& e : ArbolMenu())
        if (e.gobernada && mdi.Entrada(e.nombre)->isEnabled()) ++n;
    return n;
}

} // namespace pluva::prueba
