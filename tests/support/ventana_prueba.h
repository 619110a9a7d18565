#pragma once
// The shared fixture of window tests: a fresh facility database (BasePrueba), the window
// under test opened as the main window opens it (by key through the registry, or made
// directly), and the few verbs a test drives it with, by the controls' objectNames.
//
//     class Usuarios : public prueba::VentanaPrueba {
//         void SetUp() override { VentanaPrueba::SetUp(); RegistrarVentanasAdministracion(); }
//     };
//     TEST_F(Usuarios, …) {
//         Abrir(QStringLiteral("AdmRegUsu"));
//         Pulsar("CmdNuevo");
//         Escribir("TxtNom", QStringLiteral("ana"));
//         EXPECT_EQ(Texto("TxtNom"), QStringLiteral("ANA"));
//     }
//
// Modal windows (pickers, password, choosers) are answered through AlMostrarModal; menus
// through the menu hook of core/menus_emergentes.h. TearDown closes the window and puts
// the hooks back.
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/modal.h"
#include "support/base_prueba.h"

class QDialog;

namespace pluva {
class Grilla;
}

namespace pluva::prueba {

class VentanaPrueba : public BasePrueba {
protected:
    void TearDown() override;

    // Opens the window registered under `clave` (its feature's Registrar… has run), with
    // VentanaActual = clave as the main window leaves it, and shows it.
    QWidget& Abrir(const QString& clave);
    template <class V>
    V& Abrir(const QString& clave) {
        auto* v = dynamic_cast<V*>(&Abrir(clave));
        EXPECT_NE(v, nullptr) << clave.toStdString();
        return *v;
    }
    // Takes a window made by the test (shown, owned by the fixture).
    template <class V>
    V& Tomar(V* ventana) {
        Poner(ventana);
        return *ventana;
    }
    QWidget& Ventana() const { return *ventana_; }
    bool Abierta() const { return static_cast<bool>(ventana_); }
    // Closes and deletes the window (as its "&Cancelar" would leave it, without the profile).
    void CerrarVentana();

    // The window's control named `nombre` (fails the test when there is none).
    template <class T = QPushButton>
    T* Control(const QString& nombre) const {
        T* c = ventana_ ? ventana_->findChild<T*>(nombre) : nullptr;
        EXPECT_NE(c, nullptr) << nombre.toStdString();
        return c;
    }
    template <class T = QPushButton>
    T* Control(const char* nombre) const {
        return Control<T>(QString::fromLatin1(nombre));
    }
    Grilla& Vfx(const char* nombre) const;
    QString Texto(const char* caja) const;

    // A mouse click on the button.
    void Pulsar(const char* boton);
    // Keys typed into the control (as a user types them into it).
    void Escribir(const char* control, const QString& texto);
    void Tecla(const char* control, Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
    // What the user types goes where the focus is: the window's focused control.
    QWidget* Foco() const;
    void EscribirEnFoco(const QString& texto);
    void TeclaEnFoco(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);

    // Every modal window shown from now on goes to `guion` (its result is the show's result).
    void AlMostrarModal(GanchoModal guion);
    // Every password window shown from now on ("Registrar Contraseña") is answered with
    // `clave` and accepted, as the user types it.
    void ClaveAlMostrar(const QString& clave);
    // Shows a window (a modal one in its guion) and makes it the active one, as on screen:
    // focus changes then reach its controls.
    static void Activar(QWidget& ventana);
    // A list or picker shown modally: row `fila` of its grid `VfxLis` chosen and "&Aceptar"
    // clicked, as a user does; returns the dialog's result.
    static int AceptarFila(QDialog& lista, int fila = 1);

private:
    void Poner(QWidget* ventana);

    std::unique_ptr<QWidget> ventana_;
};

} // namespace pluva::prueba
