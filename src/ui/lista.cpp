/*
 * Runs the list window's two-state cycle. Nuevo calls the subclass's Cargar inside a data call and
 * turns the window active. Imprimir calls Imprimir inside busy data work. Cancelar empties and
 * deactivates the window, or closes it when it is already inactive. FijarEstado is the one place
 * that switches the control group and the buttons, then calls EstadoFijado.
 */
#include "ui/lista.h"

#include <QPushButton>

#include "core/ayudas.h"
#include "core/validadores.h"
#include "domain/restriccion.h"
#include "platform/grilla.h"

namespace pluva {

VentanaLista::VentanaLista(const QString& clave, const char* nombre, QWidget* padre) : VentanaTrabajo(clave, nombre, padre) {}

void VentanaLista::CrearBotones(const QString& ayudaNuevo, const QString& ayudaImprimir, const QString& ayudaCancelar) {
    CmdNuevo = CrearBotonAyuda(this, "CmdNuevo", QStringLiteral("&Nuevo"), ayudaNuevo);
    CmdImprimir = CrearBotonAyuda(this, "CmdImprimir", QStringLiteral("&Imprimir"), ayudaImprimir);
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), ayudaCancelar);
    connect(CmdNuevo, &QPushButton::clicked, this, &VentanaLista::CmdNuevo_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &VentanaLista::CmdImprimir_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &VentanaLista::CmdCancelar_Click);
}

void VentanaLista::FijarCampos(std::vector<QWidget*> pintados) {
    // The one-list form copies the list before moving it, so the same controls are both painted
    // and enabled.
    grupo_.habilitados = pintados;
    grupo_.pintados = std::move(pintados);
}

void VentanaLista::FijarCampos(std::vector<QWidget*> pintados, std::vector<QWidget*> habilitados) {
    grupo_.pintados = std::move(pintados);
    grupo_.habilitados = std::move(habilitados);
}

void VentanaLista::AgregarGrilla(Grilla* grilla, bool completa) { grupo_.grillas.push_back({grilla, completa}); }

void VentanaLista::FijarEstado(EstadoLista estado) {
    estado_ = estado;
    const bool activa = estado == EstadoLista::Activa;
    if (activa) grupo_.Habilitar();
    else grupo_.Bloquear();
    if (CmdImprimir) CmdImprimir->setEnabled(activa);
    // When both buttons exist, exactly one of Nuevo and Imprimir is enabled.
    if (CmdNuevo) CmdNuevo->setEnabled(!activa);
    EstadoFijado(estado);
}

void VentanaLista::NadaCargado() {
    if (!CmdNuevo) return;
    FijarColorFondo(CmdNuevo, ColorAmarillo);
    CmdNuevo->setFocus();
}

void VentanaLista::CmdNuevo_Click() {
    if (estado_ == EstadoLista::Activa) return;
    bool cargada = false;
    // When Ejecutar returns false, the window stays as it is and NadaCargado is not called.
    if (!Datos().Ejecutar([&](Conexion& db) { cargada = Cargar(db); })) return;
    if (!cargada) {
        NadaCargado();
        return;
    }
    // The state turns active before Cargado runs, so that hook sees enabled controls and Estado()
    // == Activa.
    FijarEstado(EstadoLista::Activa);
    Cargado();
}

void VentanaLista::CmdImprimir_Click() {
    if (estado_ != EstadoLista::Activa) return;
    // Only the first grid added is checked for rows; a list with no grids always goes on to print.
    if (!grupo_.grillas.empty() && ValidarGrillaVacia(*grupo_.grillas.front().grilla)) {
        FijarColorFondo(CmdImprimir, ColorAmarillo);
        return;
    }
    Datos().Ocupado().Ejecutar([this](Conexion& db) { Imprimir(db); });
    FijarColorFondo(CmdImprimir, ColorAmarillo);
    CmdImprimir->setFocus();
}

void VentanaLista::CmdCancelar_Click() {
    if (estado_ != EstadoLista::Activa) {
        Cerrar();
        return;
    }
    // estado_ is set before Vaciar so the hook already sees an inactive window. FijarEstado then
    // sets it again and switches the controls.
    estado_ = EstadoLista::Inactiva;
    Vaciar();
    FijarEstado(EstadoLista::Inactiva);
}

void VentanaLista::CancelarAdministracion() {
    if (Estado() == EstadoLista::Activa) {
        // The base version is named explicitly, so any override of CmdCancelar_Click is bypassed.
        VentanaLista::CmdCancelar_Click();
        return;
    }
    bool sinEtapas = false;
    // A database error is swallowed. That leaves sinEtapas false, so the window closes through
    // Cerrar.
    Datos().SiError([](const ErrorBaseDatos&) {}).Ejecutar([&](Conexion& db) { sinEtapas = SinRestricciones(db); });
    if (sinEtapas)
        close();
    else
        Cerrar();
}

} // namespace pluva
