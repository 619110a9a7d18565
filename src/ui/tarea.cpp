/*
 * Runs a file task as a fixed chain of optional steps: choose, check, confirm, run under the
 * progress window, then report. CorrerTarea walks a Tarea's callbacks in that order, and any step
 * can stop the chain. VentanaTarea turns its virtual hooks into such a Tarea and runs it inside
 * Trabajo::Proteger, so an exception from any hook is handled by the windows' error policy instead
 * of leaving the slot. AvisarSinCompactar builds the warning for a compaction that failed.
 */
#include "ui/tarea.h"

#include <QPushButton>

#include "core/ayudas.h"
#include "core/copia_progreso.h"
#include "core/mensajes.h"
#include "core/otras_copias.h"
#include "ui/controles.h"
#include "ui/trabajo.h"

namespace pluva {

void AvisarSinCompactar(const QString& error, const QString& hecho) {
    if (error.isEmpty()) return;
    // Another copy holding the database only kept it from being compacted: the refusal's own
    // "try again, nothing changed" does not hold for the task, which went on.
    const bool otraCopia = error == MensajeOtraCopiaAbierta();
    // With the other-copy refusal the text ends ": otra copia … abierta.", then `hecho` on its own
    // line, and the raw error is left out; any other error ends with "." and is appended after a
    // blank line.
    QString texto = QStringLiteral("No se pudo compactar la base de datos del Sistema PLUVA") +
                    (otraCopia ? QStringLiteral(": otra copia del Sistema PLUVA la tiene abierta.") : QStringLiteral("."));
    if (!hecho.isEmpty()) texto += QLatin1Char('\n') + hecho;
    if (!otraCopia) texto += QStringLiteral("\n\n") + error;
    MostrarMensajeAdvertencia(texto);
}

// `verificar` takes the path by reference, so it can rewrite it before `confirmar` and `ejecutar`
// see it. With no chooser the path stays "" and the chain goes on, and without `ejecutar` nothing
// runs and the result is false.
bool CorrerTarea(const Tarea& tarea, QWidget* ventana) {
    QString archivo;
    if (tarea.elegir) {
        archivo = tarea.elegir();
        if (archivo.isEmpty()) return false;
    }
    if (tarea.verificar && !tarea.verificar(archivo)) return false;
    if (tarea.confirmar && !tarea.confirmar(archivo)) return false;
    if (!tarea.ejecutar) return false;
    ResultadoCopia resultado;
    {
        // The guard's scope closes before `terminado`, so the window is enabled and the cursor
        // restored before any result box opens.
        GuardaOcupado ocupado(ventana);
        resultado = CopiarConProgreso(
            tarea.tituloProgreso, [&](const AvisoCopia& aviso) { return tarea.ejecutar(archivo, aviso); }, ventana);
    }
    // `terminado` is called on success and on failure alike; only `correcto` decides the return
    // value.
    if (tarea.terminado) tarea.terminado(archivo, resultado);
    return resultado.correcto;
}

VentanaTarea::VentanaTarea(const QString& clave, const char* nombre, QWidget* padre) : VentanaTrabajo(clave, nombre, padre) {}

void VentanaTarea::CrearBotones(const QString& ayudaAceptar, const QString& ayudaCancelar) {
    CmdAceptar = CrearBotonAyuda(this, "CmdAceptar", QStringLiteral("&Aceptar"), ayudaAceptar);
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), ayudaCancelar);
    connect(CmdAceptar, &QPushButton::clicked, this, &VentanaTarea::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &VentanaTarea::CmdCancelar_Click);
}

// Needs CrearBotones first; without an "&Aceptar" button it does nothing.
void VentanaTarea::Iniciar() {
    if (!CmdAceptar) return;
    FijarColorFondo(CmdAceptar, ColorAmarillo);
    CmdAceptar->setFocus();
}

void VentanaTarea::Terminado(const QString& archivo, const ResultadoCopia& resultado) {
    if (resultado.correcto) {
        const QString exito = MensajeExito(archivo);
        if (!exito.isEmpty()) MostrarMensajeInformacion(exito);
    } else {
        // MensajeFallo's text is joined straight to the error with no separator added.
        MostrarMensajeError(MensajeFallo(archivo) + resultado.error);
    }
}

// `ultimo_` is set before Terminado runs, so an override already sees the new UltimoArchivo. If a
// hook throws, Proteger reports it and `hecho` stays false.
bool VentanaTarea::CorrerTarea() {
    Tarea t;
    t.elegir = [this] { return ElegirArchivo(); };
    t.verificar = [this](QString& archivo) { return Verificar(archivo); };
    t.confirmar = [this](const QString& archivo) { return Confirmar(archivo); };
    t.tituloProgreso = TituloProgreso();
    t.ejecutar = [this](const QString& archivo, const AvisoCopia& aviso) { return Ejecutar(archivo, aviso); };
    t.terminado = [this](const QString& archivo, const ResultadoCopia& r) {
        if (r.correcto) ultimo_ = archivo;
        Terminado(archivo, r);
    };
    bool hecho = false;
    Trabajo(this).Proteger([&] { hecho = pluva::CorrerTarea(t, this); });
    return hecho;
}

void VentanaTarea::CmdAceptar_Click() {
    CorrerTarea();
    // The colour and focus come back only while "&Aceptar" is still enabled, since a hook may have
    // disabled it.
    if (CmdAceptar && CmdAceptar->isEnabled()) {
        FijarColorFondo(CmdAceptar, ColorAmarillo);
        CmdAceptar->setFocus();
    }
}

} // namespace pluva
