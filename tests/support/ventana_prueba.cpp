/*
 * Drives the window under test. Abrir builds the window registered under a key, and Poner takes
 * ownership of it and shows it as the active window. The other helpers find controls by objectName
 * and send them real mouse and key events through QTest. The window lives in ventana_ until
 * CerrarVentana or the next Abrir. TearDown closes it before clearing the modal and menu hooks, so
 * a later test starts without them.
 */
#include "support/ventana_prueba.h"

#include <QApplication>
#include <QDialog>
#include <QAbstractButton>
#include <QLineEdit>

#include "core/FrmOtrLog.h"
#include "core/contexto.h"
#include "core/menus_emergentes.h"
#include "core/ventanas.h"
#include "platform/grilla.h"

namespace pluva::prueba {

void VentanaPrueba::TearDown() {
    CerrarVentana();
    FijarGanchoModal({});
    FijarGanchoMenu({});
    BasePrueba::TearDown();
}

QWidget& VentanaPrueba::Abrir(const QString& clave) {
    CerrarVentana();
    VentanaActual = clave;
    QWidget* w = CrearVentana(clave, nullptr);
    EXPECT_NE(w, nullptr) << "sin ventana registrada: " << clave.toStdString();
    // A missing window has already failed the test; an empty QWidget is shown instead, so the
    // returned reference is never null.
    if (!w) w = new QWidget;
    Poner(w);
    return *ventana_;
}

void VentanaPrueba::Poner(QWidget* ventana) {
    // Closing a different window first deletes it and flushes its deferred deletes before the new
    // one is taken.
    if (ventana_.get() != ventana) CerrarVentana();
    ventana_.reset(ventana);
    Activar(*ventana_);
}

void VentanaPrueba::Activar(QWidget& ventana) {
    ventana.show();
    // The offscreen platform does not activate windows by itself.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(&ventana);
    QT_WARNING_POP
    EXPECT_TRUE(ventana.isActiveWindow());
}

int VentanaPrueba::AceptarFila(QDialog& lista, int fila) {
    Activar(lista);
    auto* g = lista.findChild<Grilla*>(QStringLiteral("VfxLis"));
    EXPECT_NE(g, nullptr);
    // Without the grid, the dialog's current result is returned unchanged.
    if (!g) return lista.result();
    g->setFocus();
    g->SetRow(fila);
    // The click on "CmdAceptar" decides the dialog's result, which is read right after.
    QTest::mouseClick(lista.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    return lista.result();
}

void VentanaPrueba::CerrarVentana() {
    ventana_.reset();
    // Objects scheduled with deleteLater while the window closed are destroyed now, before the
    // next window or test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Grilla& VentanaPrueba::Vfx(const char* nombre) const { return *Control<Grilla>(nombre); }

QString VentanaPrueba::Texto(const char* caja) const {
    auto* t = Control<QLineEdit>(caja);
    // An absent box yields an empty string, after Control has already failed the test.
    return t ? t->text() : QString();
}

void VentanaPrueba::Pulsar(const char* boton) {
    if (auto* b = Control<QAbstractButton>(boton)) QTest::mouseClick(b, Qt::LeftButton);
}

void VentanaPrueba::Escribir(const char* control, const QString& texto) {
    if (auto* w = Control<QWidget>(control)) QTest::keyClicks(w, texto);
}

void VentanaPrueba::Tecla(const char* control, Qt::Key tecla, Qt::KeyboardModifiers modificadores) {
    if (auto* w = Control<QWidget>(control)) QTest::keyClick(w, tecla, modificadores);
}

// With no window there is no focused control, and the typing helpers then fail the test.
QWidget* VentanaPrueba::Foco() const { return ventana_ ? ventana_->focusWidget() : nullptr; }

void VentanaPrueba::EscribirEnFoco(const QString& texto) {
    QWidget* w = Foco();
    EXPECT_NE(w, nullptr) << "ningún control tiene el foco";
    if (w) QTest::keyClicks(w, texto);
}

void VentanaPrueba::TeclaEnFoco(Qt::Key tecla, Qt::KeyboardModifiers modificadores) {
    QWidget* w = Foco();
    EXPECT_NE(w, nullptr) << "ningún control tiene el foco";
    if (w) QTest::keyClick(w, tecla, modificadores);
}

void VentanaPrueba::AlMostrarModal(GanchoModal guion) { FijarGanchoModal(std::move(guion)); }

void VentanaPrueba::ClaveAlMostrar(const QString& clave) {
    AlMostrarModal([clave](QDialog& d) {
        // Every modal shown under this hook must be a FrmOtrLog; a dynamic_cast to a reference
        // throws std::bad_cast otherwise.
        auto& log = dynamic_cast<FrmOtrLog&>(d);
        log.TxtCon->setText(clave);
        // Accepting through the window's own handler runs its check, and the result it leaves is
        // what the show returns.
        log.CmdAceptar_Click();
        return log.result();
    });
}

} // namespace pluva::prueba
