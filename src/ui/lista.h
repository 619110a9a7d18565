#pragma once
// List and report windows: "&Nuevo" lists (or generates), "&Imprimir" prints what is listed,
// "&Cancelar" empties the list or, when nothing is listed, closes the window.
//   Inactiva  fields button shadow and disabled, grids locked and disabled, "&Imprimir" off,
//             "&Nuevo" on
//   Activa    fields white and enabled, grids enabled, "&Imprimir" on, "&Nuevo" off
// A list with a search bar gives the bar's controls to FijarCampos and runs it (ui/busqueda.h).
#include <vector>

#include "ui/ventana.h"

class QPushButton;

namespace pluva {

enum class EstadoLista { Inactiva, Activa };

class VentanaLista : public VentanaTrabajo {
    Q_OBJECT
public:
    EstadoLista Estado() const { return estado_; }

protected:
    VentanaLista(const QString& clave, const char* nombre, QWidget* padre);

    void CrearBotones(const QString& ayudaNuevo = QStringLiteral("NU4"),
                      const QString& ayudaImprimir = QStringLiteral("IM1"),
                      const QString& ayudaCancelar = QStringLiteral("CA1"));
    QPushButton* CmdNuevo = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* CmdCancelar = nullptr;

    void FijarCampos(std::vector<QWidget*> pintados);
    void FijarCampos(std::vector<QWidget*> pintados, std::vector<QWidget*> habilitados);
    // The first grid added is the one printed.
    void AgregarGrilla(Grilla* grilla, bool completa = false);
    void FijarEstado(EstadoLista estado);
    void Iniciar() { FijarEstado(EstadoLista::Inactiva); }

    // ---- hooks
    // "&Nuevo": lists; false when the user chose nothing to list (the window stays inactive).
    virtual bool Cargar(Conexion& db) = 0;
    // After the listing went through and the window turned active (its warnings).
    virtual void Cargado() {}
    // "&Nuevo" that listed nothing: by default "&Nuevo" yellow with the focus.
    virtual void NadaCargado();
    // "&Imprimir" with rows in the grid (inside the window's busy data work).
    virtual void Imprimir(Conexion& db) { (void)db; }
    // Empties what "&Nuevo" filled ("&Nuevo" and "&Cancelar").
    virtual void Vaciar() {}
    virtual void EstadoFijado(EstadoLista estado) { (void)estado; }

    // "&Cancelar" of the administrator's windows: an active list empties (as the base does);
    // otherwise the window closes, through the main window's closing road once stage rows
    // exist (before any, that road would apply the update profile).
    void CancelarAdministracion();

protected Q_SLOTS:
    virtual void CmdNuevo_Click();
    virtual void CmdImprimir_Click();
    virtual void CmdCancelar_Click();

private:
    // A window serving straight after a save turns "&Nuevo" off as it opens (ui/directo.h).
    friend class ServicioDirecto;

    EstadoLista estado_ = EstadoLista::Inactiva;
    GrupoControles grupo_;
};

} // namespace pluva
