#pragma once
// Register and editor windows: "&Nuevo" opens the editor (reading what it shows),
// "&Aceptar" validates, asks, saves in one piece of data work and shows the saved state,
// "&Cancelar" empties the editor or, when there is none open, closes the window.
//
// The window has one state and one FijarEstado that paints, enables and focuses:
//   Bloqueado  fields button shadow and disabled, grids locked, "&Aceptar" off, "&Nuevo" on
//   Edicion    fields white and enabled, grids enabled, "&Aceptar" on, "&Nuevo" off (face),
//              the focus on the first field when one is named
//   Guardado   fields aqua and disabled, grids in the saved look, "&Aceptar" off (face),
//              "&Nuevo" on; then the saved message and the focus (yellow) on FocoGuardado
// A form names its fields once (FijarCampos, AgregarGrilla) and overrides the hooks it
// needs; it may replace a button's handler where its design differs.
#include <vector>

#include "ui/ventana.h"

class QPushButton;

namespace pluva {

enum class EstadoRegistro { Bloqueado, Edicion, Guardado };

class VentanaRegistro : public VentanaTrabajo {
    Q_OBJECT
public:
    EstadoRegistro Estado() const { return estado_; }

protected:
    VentanaRegistro(const QString& clave, const char* nombre, QWidget* padre);

    // The three buttons, made under their names with their tooltips and focus colours and
    // connected to the handlers below.
    void CrearBotones(const QString& ayudaNuevo = QStringLiteral("NU1"),
                      const QString& ayudaAceptar = QStringLiteral("AC1"),
                      const QString& ayudaCancelar = QStringLiteral("CA1"));
    QPushButton* CmdNuevo = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    // What FijarEstado acts on: the fields it paints and enables, or the fields it paints and
    // those it enables (when they differ; none is allowed).
    void FijarCampos(std::vector<QWidget*> pintados);
    void FijarCampos(std::vector<QWidget*> pintados, std::vector<QWidget*> habilitados);
    void AgregarGrilla(Grilla* grilla, bool completa = false);
    const std::vector<QWidget*>& Campos() const { return grupo_.pintados; }
    // Focus on entering the editor (none: where it was) and after a save ("&Nuevo" unless set).
    void FijarFocoEdicion(QWidget* foco) { focoEdicion_ = foco; }
    void FijarFocoGuardado(QWidget* foco) { focoGuardado_ = foco; }

    void FijarEstado(EstadoRegistro estado);
    // The opening state: the grids laid out (DisponerGrillas), Bloqueado, the focus on "&Nuevo".
    void Iniciar();

    // ---- hooks
    // The grids as the window shows them from its opening: their column titles and widths,
    // no rows (the locked look comes with the state). A grid laid out only by "&Nuevo" would
    // open as a bare stub and make the window grow under the user's hand when it is pressed.
    virtual void DisponerGrillas() {}
    // Empties the editor ("&Nuevo" and "&Cancelar"; by default the painted fields).
    virtual void Vaciar();
    // "&Nuevo": reads what the editor shows (combos, lists, the record).
    virtual void Preparar(Conexion& db);
    // After Preparar went through, before the editor opens.
    virtual void Preparado() {}
    // Checks the fields in screen order; warns and focuses the field itself.
    virtual bool Validar() { return true; }
    // The question before the save ("" asks nothing).
    virtual QString PreguntaGuardar() const { return QString(); }
    // Handlers of the save's data work (a duplicate's warning and field …).
    virtual void ConfigurarGuardado(Trabajo& trabajo) { (void)trabajo; }
    // The save (one transaction in the data module), then what the window re-reads.
    virtual void Guardar(Conexion& db) { (void)db; }
    virtual void Recargar(Conexion& db) { (void)db; }
    // After the save went through, before the saved state.
    virtual void Guardado() {}
    // What else a state means for the form (called at the end of FijarEstado).
    virtual void EstadoFijado(EstadoRegistro estado) { (void)estado; }

protected Q_SLOTS:
    virtual void CmdNuevo_Click();
    virtual void CmdAceptar_Click();
    virtual void CmdCancelar_Click();

private:
    EstadoRegistro estado_ = EstadoRegistro::Bloqueado;
    GrupoControles grupo_;
    QWidget* focoEdicion_ = nullptr;
    QWidget* focoGuardado_ = nullptr;
};

} // namespace pluva
