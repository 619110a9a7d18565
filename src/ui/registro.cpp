/*
 * Runs the three-button cycle of a register window over a shared GrupoControles and one
 * EstadoRegistro. "&Nuevo" empties the fields, runs Preparar inside the context's data work and
 * opens the editor only if that work went through. "&Aceptar" checks the state and Validar, asks
 * PreguntaGuardar, then runs Guardar and Recargar in one Trabajo, so that a failure in either
 * skips the saved state. FijarEstado is the single place that paints, enables and focuses, and it
 * calls EstadoFijado last so that a derived window sees the buttons already set.
 */
#include "ui/registro.h"

#include <QPushButton>

#include "core/ayudas.h"
#include "core/mensajes.h"
#include "platform/grilla.h"

namespace pluva {

VentanaRegistro::VentanaRegistro(const QString& clave, const char* nombre, QWidget* padre)
    : VentanaTrabajo(clave, nombre, padre) {}

void VentanaRegistro::CrearBotones(const QString& ayudaNuevo, const QString& ayudaAceptar, const QString& ayudaCancelar) {
    CmdNuevo = CrearBotonAyuda(this, "CmdNuevo", QStringLiteral("&Nuevo"), ayudaNuevo);
    CmdAceptar = CrearBotonAyuda(this, "CmdAceptar", QStringLiteral("&Aceptar"), ayudaAceptar);
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), ayudaCancelar);
    connect(CmdNuevo, &QPushButton::clicked, this, &VentanaRegistro::CmdNuevo_Click);
    connect(CmdAceptar, &QPushButton::clicked, this, &VentanaRegistro::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &VentanaRegistro::CmdCancelar_Click);
}

void VentanaRegistro::FijarCampos(std::vector<QWidget*> pintados) {
    // The copy into habilitados must come before the move, because the move leaves pintados empty.
    grupo_.habilitados = pintados;
    grupo_.pintados = std::move(pintados);
}

void VentanaRegistro::FijarCampos(std::vector<QWidget*> pintados, std::vector<QWidget*> habilitados) {
    grupo_.pintados = std::move(pintados);
    grupo_.habilitados = std::move(habilitados);
}

void VentanaRegistro::AgregarGrilla(Grilla* grilla, bool completa) { grupo_.grillas.push_back({grilla, completa}); }

void VentanaRegistro::FijarEstado(EstadoRegistro estado) {
    estado_ = estado;
    switch (estado) {
    case EstadoRegistro::Bloqueado:
        grupo_.Bloquear();
        if (CmdAceptar) CmdAceptar->setEnabled(false);
        if (CmdNuevo) CmdNuevo->setEnabled(true);
        break;
    case EstadoRegistro::Edicion:
        grupo_.Habilitar();
        if (CmdAceptar) CmdAceptar->setEnabled(true);
        if (CmdNuevo) {
            CmdNuevo->setEnabled(false);
            // The face colour clears any yellow focus colour that "&Nuevo" may still carry from
            // the last save.
            FijarColorFondo(CmdNuevo, ColorCaraBoton);
        }
        if (focoEdicion_) focoEdicion_->setFocus();
        break;
    case EstadoRegistro::Guardado:
        grupo_.Resaltar();
        if (CmdAceptar) {
            // Same for "&Aceptar" on leaving the editor.
            FijarColorFondo(CmdAceptar, ColorCaraBoton);
            CmdAceptar->setEnabled(false);
        }
        if (CmdNuevo) CmdNuevo->setEnabled(true);
        break;
    }
    EstadoFijado(estado);
}

void VentanaRegistro::Iniciar() {
    DisponerGrillas();
    FijarEstado(EstadoRegistro::Bloqueado);
    if (CmdNuevo) CmdNuevo->setFocus();
}

void VentanaRegistro::Vaciar() { VaciarControles(grupo_.pintados); }

void VentanaRegistro::Preparar(Conexion& db) { (void)db; }

void VentanaRegistro::CmdNuevo_Click() {
    Vaciar();
    // If Preparar throws or the data work fails, the fields are already emptied but the state
    // stays as it was, so the editor does not open.
    if (!Datos().Ejecutar([this](Conexion& db) { Preparar(db); })) return;
    Preparado();
    FijarEstado(EstadoRegistro::Edicion);
}

void VentanaRegistro::CmdAceptar_Click() {
    // A form that replaces a handler or calls this one by key still saves only from the open
    // editor.
    if (estado_ != EstadoRegistro::Edicion || !Validar()) return;
    const QString pregunta = PreguntaGuardar();
    // Cancelling the question leaves the editor open with its fields as typed.
    if (!pregunta.isEmpty() && !MostrarMensajePregunta(pregunta, QStringLiteral("Que"))) return;
    Trabajo trabajo(this);
    trabajo.Ocupado();
    ConfigurarGuardado(trabajo);
    if (!trabajo.Ejecutar([this](Conexion& db) {
            Guardar(db);
            Recargar(db);
        }))
        return;
    Guardado();
    FijarEstado(EstadoRegistro::Guardado);
    // The focus goes to the form's saved-focus widget, or to "&Nuevo" when none was named.
    AnunciarGuardado(this, nullptr, nullptr, focoGuardado_ ? focoGuardado_ : CmdNuevo);
}

void VentanaRegistro::CmdCancelar_Click() {
    if (estado_ != EstadoRegistro::Edicion) {
        // Outside the editor "&Cancelar" closes the window instead of emptying it.
        Cerrar();
        return;
    }
    estado_ = EstadoRegistro::Bloqueado;  // before emptying: what reacts to the fields sees it closed
    Vaciar();
    FijarEstado(EstadoRegistro::Bloqueado);
}

} // namespace pluva
