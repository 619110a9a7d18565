#pragma once
// Periodic reports (the monthly, quarterly and yearly reports a facility saves once per
// period): the button cycle "&Nuevo", "&Generar", "&Aceptar", "&Cancelar" on a register
// window (idle = Bloqueado, open = Edicion, saved = Guardado, with "generated" inside the
// open state), the column check boxes of the report grid, the grid's tooltips asked at each
// mouse rest, its pop-up menu with a colour legend and its drill-down, and F5 on "&Nuevo" or
// "&Cancelar" after a save.
//
// "&Aceptar" is the base's: the period combo (FijarPeriodo) white and chosen, the buttons
// back to their face, the report generated (MensajeSinGenerar otherwise, "&Generar"
// focused), then the hooks in order
//     ValidarGuardado()   the report's checks (warn and focus yourself; false stops)
//     PreguntasGuardar()  the questions and whatever must come first (a backup; false stops)
//     GuardarReporte(db)  the save, one transaction of the data module; returns its id
//     Guardado()          before the saved state (grid colours off …)
//     ReporteGuardado()   after it: the saved messages
// and "&Nuevo" yellow with the focus. A duplicate warns its message (ConfigurarGuardado may
// give another handler). GuardarConPreguntas runs the last four alone (a save asked for by
// another window). F5 after a save runs ImprimirGuardado.
//
// A window makes its period combo, its figures (CrearCifra), its report grid, its hidden
// grids (CrearGrillaOculta), the buttons (CrearBotonesReporte) and its check boxes (Casilla),
// names the period (FijarPeriodo), connects the grid (ConectarGrillaReporte) and calls
// DisponerReporte. The window to copy is upper_reports/FrmBexImm.
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "ui/registro.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;

namespace pluva {

class VentanaReporte : public VentanaRegistro {
    Q_OBJECT
public:
    bool Generado() const { return generado_; }
    // The id the last save wrote (what F5 prints); 0 before any.
    int IdGuardado() const { return idGuardado_; }
    // The tooltip the report grid shows over a cell (row 0: the title row).
    virtual QString AyudaCelda(int fila, int columna) const { (void)fila; (void)columna; return QString(); }

protected:
    VentanaReporte(const QString& clave, const char* nombre, QWidget* padre);

    // "&Generar" with its tooltip text, after the three buttons of the register.
    void CrearBotonesReporte(const QString& ayudaGenerar, const QString& ayudaNuevo = QStringLiteral("NU1"));
    QPushButton* CmdGenerar = nullptr;
    // The buttons in a row, right-aligned.
    QHBoxLayout* FilaBotones();
    // A figure of the period line: a read-only centred box `anchoTwips` wide, shown after
    // `etiqueta` and painted with the fields (DisponerReporte).
    QLineEdit* CrearCifra(const char* nombre, int largo, int anchoTwips, const QString& etiqueta);
    // A grid the report fills but does not show (what the save writes besides the report grid).
    Grilla* CrearGrillaOculta(const char* nombre);

    // A column check box (ticked) that shows `columnas` of `grilla` at `ancho` or hides them.
    QCheckBox* Casilla(Grilla* grilla, const char* nombre, const QString& titulo, std::vector<int> columnas, int ancho,
                       const QString& ayuda);
    // The same with a width of its own for each column: {column, width}.
    QCheckBox* Casilla(Grilla* grilla, const char* nombre, const QString& titulo,
                       std::vector<std::pair<int, int>> columnas, const QString& ayuda);
    const std::vector<QCheckBox*>& Casillas() const { return casillas_; }
    // The report grid: tooltips from AyudaCelda, the pop-up menu with `leyenda` (lines).
    void ConectarGrillaReporte(Grilla* grilla, const QString& leyenda, std::function<void(int columna)> dobleClic);
    // Once the controls and the check boxes are made, the period named (FijarPeriodo) and the
    // report grid connected: the layout (the period line with its label, the figures and the
    // check boxes at the right; the report grid; the hidden grids; the buttons), the focus
    // order, the fields, and the opening state with the report grid as wide as `anchos`.
    void DisponerReporte(const QString& etiquetaPeriodo, const std::vector<int>& anchos);

    // The report was generated: the month (or quarter) is fixed, "&Aceptar" waits.
    void MarcarGenerado(QWidget* periodo);
    // Any state: "&Generar" is on only while the open report is not generated.
    void EstadoFijado(EstadoRegistro estado) override;
    void Vaciar() override;

    // The combo of the period ("Seleccione el mes a reportar." when none is chosen).
    void FijarPeriodo(QComboBox* periodo, const QString& mensajeVacio);
    // "&Generar"'s first check: the period combo white, "&Generar" back to its face and a
    // period chosen (false after the warning otherwise).
    bool PeriodoElegido();
    // The period refused: the warning (when there is one), the combo yellow, emptied, focused.
    void RechazarPeriodo(const QString& mensaje);
    // "&Aceptar" yellow with the focus.
    void EnfocarAceptar();
    // PreguntasGuardar, the save and what follows it (see above).
    void GuardarConPreguntas();

    // ---- hooks
    // "&Generar": the report computed and shown (MarcarGenerado when it went through).
    virtual void Generar() = 0;
    virtual QString MensajeSinGenerar() const { return QStringLiteral("Falta generar la información."); }
    virtual bool ValidarGuardado() { return true; }
    virtual bool PreguntasGuardar() { return true; }
    virtual int GuardarReporte(Conexion& db) = 0;
    virtual void ReporteGuardado() {}
    // F5 after a save: the saved report in print view.
    virtual void ImprimirGuardado() = 0;

    void CmdAceptar_Click() override;

    bool eventFilter(QObject* objeto, QEvent* evento) override;

    int idGuardado_ = 0;

private:
    bool generado_ = false;
    std::vector<QCheckBox*> casillas_;
    std::vector<std::pair<QString, QLineEdit*>> cifras_;
    std::vector<Grilla*> ocultas_;
    Grilla* grillaReporte_ = nullptr;
    QString leyenda_;
    QComboBox* periodo_ = nullptr;
    QString mensajePeriodo_;
};

} // namespace pluva
