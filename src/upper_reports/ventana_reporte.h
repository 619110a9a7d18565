#pragma once
// What the windows of the periodic reports share: the button cycle "&Nuevo", "&Generar",
// "&Aceptar", "&Cancelar" on a register window (idle = Bloqueado, open = Edicion, saved =
// Guardado, with "generated" inside the open state), the column check boxes of the report
// grid, the grid's tooltips asked at each mouse rest, its pop-up menu with a colour legend,
// and F5 on "&Nuevo" or "&Cancelar" after a save.
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "ui/registro.h"

class QCheckBox;
class QHBoxLayout;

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

    // A column check box (ticked) that shows `columnas` of `grilla` at `ancho` or hides them.
    QCheckBox* Casilla(Grilla* grilla, const char* nombre, const QString& titulo, std::vector<int> columnas, int ancho,
                       const QString& ayuda);
    // The same with a width of its own for each column: {column, width}.
    QCheckBox* Casilla(Grilla* grilla, const char* nombre, const QString& titulo,
                       std::vector<std::pair<int, int>> columnas, const QString& ayuda);
    const std::vector<QCheckBox*>& Casillas() const { return casillas_; }
    // The report grid: tooltips from AyudaCelda, the pop-up menu with `leyenda` (lines).
    void ConectarGrillaReporte(Grilla* grilla, const QString& leyenda, std::function<void(int columna)> dobleClic);

    // The report was generated: the month (or quarter) is fixed, "&Aceptar" waits.
    void MarcarGenerado(QWidget* periodo);
    // Any state: "&Generar" is on only while the open report is not generated.
    void EstadoFijado(EstadoRegistro estado) override;
    void Vaciar() override;

    // ---- hooks
    virtual void CmdGenerar_Click() = 0;
    // F5 after a save: the saved report in print view.
    virtual void ImprimirGuardado() = 0;

    bool eventFilter(QObject* objeto, QEvent* evento) override;

    int idGuardado_ = 0;

private:
    bool generado_ = false;
    std::vector<QCheckBox*> casillas_;
    Grilla* grillaReporte_ = nullptr;
    QString leyenda_;
};

} // namespace pluva
