#pragma once
// Window tests of the register dialogs: the fixture lists, the dialogs registered by key,
// and a test picker as the caller that gets the saved record back.
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/dialogos.h"
#include "support/registros_prueba.h"
#include "support/ventana_prueba.h"
#include "ui/peticiones.h"
#include "ui/receptores.h"

class QDialog;

namespace pluva::prueba {

// The picker that opened a register dialog, as the dialog sees it: it records each
// hand-back and whether the dialog was already closed by then.
class SelectorRegistroPrueba : public QWidget, public ReceptorNuevoRegistro {
public:
    void CargarNuevoRegistro(int id) override {
        recibidos.push_back(id);
        dialogoCerrado = !dialogo || !dialogo->isVisible();
    }
    std::vector<int> recibidos;
    QPointer<QWidget> dialogo;
    bool dialogoCerrado = false;
};

// Window tests of the register dialogs: the lists above, the dialogs registered, and a
// test picker as their caller.
class RegistrosVentanaPrueba : public VentanaPrueba {
protected:
    void SetUp() override;
    void TearDown() override;

    int Filas(const QString& tabla, const QString& condicion = QString(), const QVariantList& parametros = {});
    QVariant Valor(const QString& sql, const QVariantList& parametros = {});

    // Opens the dialog of `clave` from the test picker in `accion` ("Nuevo" / "Modificar",
    // the record then `id`); `guion` drives it while it is shown. Returns its result code.
    int Mostrar(const char* clave, const std::function<void(QDialog&)>& guion, const QString& accion = QStringLiteral("Nuevo"),
                int id = 0);
    // The source and programme of the picker the register dialog is opened from.
    PeticionSelector peticion;

    // Controls of the dialog by name, and what a user does with them.
    template <class T = QWidget>
    static T* En(QDialog& d, const char* nombre) {
        T* c = d.template findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
    static void Teclear(QDialog& d, const char* caja, const QString& texto);  // emptied, then typed
    static void Elegir(QDialog& d, const char* combo, const QString& texto);  // "" chooses none
    static void Aceptar(QDialog& d);
    static QString Foco(QDialog& d);  // objectName of the focused control

    SelectorRegistroPrueba* selector = nullptr;
};

// Answers through the scripted dialogs, but runs `antes` once, when the first question
// is asked: what another copy of the program writes between the checks and the save.
class EscrituraEnPregunta : public Dialogos {
public:
    EscrituraEnPregunta(DialogosGuion& guion, std::function<void()> antes);
    ~EscrituraEnPregunta() override;
    void Mensaje(TipoMensaje tipo, const QString& texto) override { guion_.Mensaje(tipo, texto); }
    bool Pregunta(TipoMensaje icono, const QString& texto) override;
    QString AbrirArchivo(const QString& t, const QString& f, const QString& c) override { return guion_.AbrirArchivo(t, f, c); }
    QString GuardarArchivo(const QString& t, const QString& f, const QString& r) override { return guion_.GuardarArchivo(t, f, r); }
    QString ElegirCarpeta(const QString& t, const QString& c) override { return guion_.ElegirCarpeta(t, c); }

private:
    DialogosGuion& guion_;
    std::function<void()> antes_;
};

} // namespace pluva::prueba
