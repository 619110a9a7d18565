/*
 * Builds modal windows and the calls that show them. A VentanaModal keeps its own key, the key of
 * the working window it serves (found by ClaveDeLlamador from its caller) and a guarded pointer to
 * the caller; it sizes itself once, on its first showing, and opens the background menu on a right
 * click. MostrarVentanaModal and AbrirDetalleLista both go through MostrarVentanaPeticion, which
 * makes the window through the registry, shows it under Trabajo().Proteger, lets `alCerrar` read
 * it and then deletes it.
 */
#include "ui/modales.h"

#include <QMouseEvent>

#include "core/contexto.h"
#include "core/ventanas.h"
#include "platform/modal.h"
#include "ui/peticiones.h"
#include "ui/tamano.h"
#include "ui/ventana.h"

namespace pluva {

QString ClaveDeLlamador(QWidget* llamador) {
    // Walks up from the caller through its parents, and the nearest working or modal window
    // decides. A control inside a modal window therefore gets that window's served key, which
    // leads back to the working window behind it.
    for (QWidget* w = llamador; w; w = w->parentWidget()) {
        if (auto* trabajo = qobject_cast<VentanaTrabajo*>(w)) return trabajo->Clave();
        if (auto* modal = qobject_cast<VentanaModal*>(w)) return modal->ClaveLlamador();
    }
    // A null caller, or no such window among its parents: the current window key.
    return VentanaActual;
}

VentanaModal::VentanaModal(const QString& clave, const char* nombre, QWidget* llamador)
    : QDialog(llamador), clave_(clave), claveLlamador_(ClaveDeLlamador(llamador)), llamador_(llamador) {
    setObjectName(QString::fromLatin1(nombre));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
}

void VentanaModal::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::RightButton) {
        MostrarMenuFondo(evento->globalPosition().toPoint());
        return;
    }
    QDialog::mousePressEvent(evento);
}

void VentanaModal::Dimensionar() {
    // The flag stops a second resize when the window called Dimensionar before it was shown and
    // showEvent calls it again.
    if (dimensionada_) return;
    dimensionada_ = true;
    AbrirAlTamanoDisenado(this, this, AreaClienteDisenada());
}

void VentanaModal::showEvent(QShowEvent* evento) {
    Dimensionar();
    QDialog::showEvent(evento);
}

int MostrarVentanaModal(const QString& clave, QWidget* llamador, const std::function<void(QDialog&)>& alCerrar) {
    return MostrarVentanaPeticion(clave, llamador, Peticion(), alCerrar);
}

int MostrarVentanaPeticion(const QString& clave, QWidget* llamador, const Peticion& peticion,
                           const std::function<void(QDialog&)>& alCerrar) {
    // A QPointer, because the window can be deleted while it is shown. The check on `ventana`
    // before `alCerrar` relies on this.
    QPointer<QWidget> ventana(CrearVentana(clave, llamador, peticion));
    auto* dialogo = qobject_cast<QDialog*>(ventana.data());
    // A key that makes nothing, or makes a widget that is not a dialog: that widget is deleted and
    // the result is -1.
    if (!dialogo) {
        delete ventana;
        return -1;
    }
    // Rejected unless MostrarModal hands back a result.
    int resultado = QDialog::Rejected;
    Trabajo().Proteger([&] {
        resultado = MostrarModal(*dialogo);
        if (alCerrar && ventana) alCerrar(*dialogo);
    });
    delete ventana;  // gone already when its caller went first
    return resultado;
}

int AbrirDetalleLista(const QString& clave, QWidget* llamador, PeticionDetalle peticion) {
    // Only an empty origin is filled; a key the opener set is kept.
    if (peticion.claveOrigen.isEmpty()) peticion.claveOrigen = ClaveDeLlamador(llamador);
    return MostrarVentanaPeticion(clave, llamador, peticion);
}

QWidget* AbrirVentanaPeticion(const QString& clave, const Peticion& peticion) {
    return AbrirVentanaTrabajo(clave, peticion);
}

} // namespace pluva

namespace pluva {

PeticionSelector PeticionSelectorDe(const Peticion& peticion) {
    // An empty request, or one that holds another kind, gives the defaults (modo "Original", every
    // number 0).
    if (const auto* p = ValorPeticion<PeticionSelector>(peticion)) return *p;
    return PeticionSelector();
}

} // namespace pluva
