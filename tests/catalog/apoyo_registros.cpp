/*
 * Fixture helpers for the register-dialog window tests. SetUp seeds the lists, registers the
 * windows and creates the test picker that receives saved ids. Mostrar opens a dialog by key
 * through MostrarVentanaPeticion, with a modal hook that points the picker at the dialog,
 * activates it and runs the script. Teclear, Elegir and Aceptar act on controls looked up by name.
 * For its lifetime, EscrituraEnPregunta replaces the global dialogs: it runs a one-shot callback
 * before the first question and forwards every call to the scripted dialogs.
 */
#include "catalog/apoyo_registros.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "catalog/registro_registros.h"
#include "core/combos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "ui/modales.h"
#include "ui/peticiones.h"

namespace pluva::prueba {

void RegistrosVentanaPrueba::SetUp() {
    VentanaPrueba::SetUp();
    InsertarListasRegistros(Db());
    CerrarConexion();
    RegistrarVentanasRegistros();
    // Kept as a raw pointer and set to null in TearDown.
    selector = &Tomar(new SelectorRegistroPrueba);
}

void RegistrosVentanaPrueba::TearDown() {
    // Cleared before the base TearDown runs.
    selector = nullptr;
    VentanaPrueba::TearDown();
}

int RegistrosVentanaPrueba::Filas(const QString& tabla, const QString& condicion, const QVariantList& parametros) {
    return static_cast<int>(Db().Escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla +
                                              (condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion),
                                          parametros)
                                .toLongLong());
}

QVariant RegistrosVentanaPrueba::Valor(const QString& sql, const QVariantList& parametros) {
    return Db().Escalar(sql, parametros);
}

int RegistrosVentanaPrueba::Mostrar(const char* clave, const std::function<void(QDialog&)>& guion, const QString& accion,
                                     int id) {
    CerrarConexion();
    // The picker's source and programme as the fixture set them; the pop-up's choice (and the
    // record to modify) go with the call.
    PeticionSelector peticion = this->peticion;
    peticion.accion = accion;
    // The id is set only for "Modificar". For any other action the copy keeps the fixture's id.
    if (accion == QLatin1String("Modificar")) peticion.id = id;
    AlMostrarModal([this, guion](QDialog& d) {
        // Lets CargarNuevoRegistro tell whether the dialog was still visible when the id came
        // back.
        selector->dialogo = &d;
        Activar(d);
        guion(d);
        return d.result();
    });
    const int r = MostrarVentanaPeticion(QString::fromLatin1(clave), selector, peticion);
    // Clears the hook so later modals run unscripted.
    AlMostrarModal({});
    return r;
}

void RegistrosVentanaPrueba::Teclear(QDialog& d, const char* caja, const QString& texto) {
    if (auto* t = En<QLineEdit>(d, caja)) {
        t->clear();
        QTest::keyClicks(t, texto);
    }
}

void RegistrosVentanaPrueba::Elegir(QDialog& d, const char* combo, const QString& texto) {
    if (auto* c = En<QComboBox>(d, combo)) {
        // Empty text means no choice. Otherwise the check below fails if the text is not among the
        // items.
        if (texto.isEmpty())
            c->setCurrentIndex(-1);
        else
            SeleccionarComboTexto(c, texto);
        EXPECT_EQ(c->currentText(), texto) << combo;
    }
}

void RegistrosVentanaPrueba::Aceptar(QDialog& d) {
    if (auto* b = En<QPushButton>(d, "CmdAceptar")) QTest::mouseClick(b, Qt::LeftButton);
}

QString RegistrosVentanaPrueba::Foco(QDialog& d) { return d.focusWidget() ? d.focusWidget()->objectName() : QString(); }

EscrituraEnPregunta::EscrituraEnPregunta(DialogosGuion& guion, std::function<void()> antes)
    : guion_(guion), antes_(std::move(antes)) {
    FijarDialogos(this);
}

// Puts the scripted dialogs back as the global dialogs.
EscrituraEnPregunta::~EscrituraEnPregunta() { FijarDialogos(&guion_); }

bool EscrituraEnPregunta::Pregunta(TipoMensaje icono, const QString& texto) {
    if (antes_) {
        // Moved out and emptied before the call, so `antes` runs only once even if it asks a
        // question itself.
        auto antes = std::move(antes_);
        antes_ = nullptr;
        antes();
    }
    return guion_.Pregunta(icono, texto);
}

} // namespace pluva::prueba
