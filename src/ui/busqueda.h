#pragma once
// The search bar every list, picker and member editor shares: the column combo `CboCol`,
// the search box `TxtBus` (or the three boxes `TxtBu1`..`TxtBu3` for the "name" columns),
// an optional group combo `CboBus` (classification and monitoring columns), the search
// button "?" `CmdBuscar`, the search-as-you-type box `ChkBus`, and the grid it fills.
//
// The bar owns the behaviour; the window owns the controls (it makes them, lays them out
// and gives them here) and says what a search does:
// - typed text is upper case without quotes (typed, pasted or dropped alike);
// - choosing a column shows its boxes (`tresCajas` tells which columns take three);
// - in a search box: Enter searches (only after typing, when `enterSoloTecleado`), Up goes to
//   the combo, Down to the grid, F2 turns ChkBus over and stores the preference, Esc runs
//   `cerrar` when given; every edit searches while ChkBus is ticked;
// - in the combo: Enter goes to the visible box; in CboBus: Enter to the grid, Backspace
//   back to the combo; a group chosen searches;
// - clicking ChkBus (with columns listed) stores the user's preference (UsuBus);
// - focus colours: combo and boxes yellow while focused, and the grid shows no chosen row
//   while they have the focus (HabilitarGrilla); the grid its chosen row on focus; F2 in
//   the grid goes back to the visible box.
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "core/condiciones.h"
#include "platform/colores.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace pluva {

class Grilla;

struct ControlesBusqueda {
    QComboBox* cboCol = nullptr;
    QLineEdit* txtBus = nullptr;
    QLineEdit* txtBu1 = nullptr;  // the three boxes are optional (all or none)
    QLineEdit* txtBu2 = nullptr;
    QLineEdit* txtBu3 = nullptr;
    QComboBox* cboBus = nullptr;  // optional
    QPushButton* cmdBuscar = nullptr;
    QCheckBox* chkBus = nullptr;
    Grilla* grilla = nullptr;
};

// The search row of a list window, made with the names above: CboCol (as wide as its
// longest item), TxtBus, the three boxes TxtBu1..TxtBu3 and, when `conGrupos`, CboBus (these
// hidden until a column shows them), the "?" button CmdBuscar with its tooltip and the box
// ChkBus with its caption; the bar fills `grilla`.
ControlesBusqueda CrearControlesBusqueda(QWidget* ventana, Grilla* grilla, bool conGrupos);
// The row laid out: the combo, the search box (or the three boxes, or CboBus) in one place,
// then "?" and ChkBus.
QHBoxLayout* FilaBusqueda(const ControlesBusqueda& c);

class BarraBusqueda : public QObject {
    Q_OBJECT
public:
    BarraBusqueda(QWidget* ventana, const ControlesBusqueda& controles);

    // Runs the search (button, Enter, typing while ChkBus is ticked, a group chosen).
    std::function<void()> buscar;
    // The columns whose search takes the three boxes (none by default).
    std::function<bool(const QString& columna)> tresCajas;
    // The columns whose search takes the group combo (none by default).
    std::function<bool(const QString& columna)> usaGrupos;
    // After a column was chosen (the boxes already shown).
    std::function<void(int indice)> alElegirColumna;
    // Esc in the combo or a box (pickers close); nothing when empty.
    std::function<void()> cerrar;
    // A combo or box took the focus (pickers take back the default button).
    std::function<void()> alEntrarBusqueda;
    // Enter in a box searches only when something was typed since the bar was emptied.
    bool enterSoloTecleado = false;
    // After the preference is stored the focus goes to the visible box (TxtBus or TxtBu1);
    // false: to TxtBus only, when it is shown (the pickers).
    bool preferenciaEnfocaVisible = true;
    // Typed by key: every key that types in a box (also one the filter drops, and Enter)
    // marks the bar typed once it was handled, and from then on every change of a box's
    // text searches while ChkBus is ticked (an edit alone marks nothing).
    bool tecladoMarcaTecleado = false;
    // false: the window keeps its grid's focus look and keys to itself; the bar only sends
    // Down there.
    bool atiendeGrilla = true;
    // Several bars over one ChkBus (a window of two lists): this bar shares `principal`'s box
    // and typed flag. F2 here, and a click on the box, store the preference once, through
    // `principal`, whose storing turns this bar's "?" too.
    void CompartirCasilla(BarraBusqueda& principal);

    const ControlesBusqueda& Controles() const { return c_; }
    // What the boxes hold when a search runs (activa set).
    BusquedaLista Criterio() const;
    // The box that takes the search now: TxtBus, TxtBu1 or CboBus, whichever is shown.
    QWidget* CajaVisible() const;
    bool Tecleado() const { return *tecleado_; }
    // Nothing typed since now (a new list, a saved editor).
    void OlvidarTecleado() { *tecleado_ = false; }

    // Columns (item data 1…n) and the one chosen first; ChkBus and "?" from the preference.
    void Preparar(const QStringList& columnas, int indice);
    // Shows the boxes of the chosen column.
    void MostrarCajas();
    // Boxes and combos emptied (signals held), nothing typed.
    void Vaciar();
    void Pintar(ColorVB color);
    void Habilitar(bool habilitar);
    // Stores ChkBus as the user's preference (and enables "?" and focuses the box as it says).
    void GuardarPreferencia();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::vector<QLineEdit*> Cajas() const;
    std::vector<QWidget*> Todos() const;
    bool TeclaCaja(int tecla);

    QWidget* ventana_;
    ControlesBusqueda c_;
    bool propio_ = false;
    bool* tecleado_ = &propio_;  // this bar's flag, or the one it shares
    BarraBusqueda* principal_ = nullptr;
    std::vector<BarraBusqueda*> companeras_;
};

// The keys of a print view's two grids (its header and its lines; the bar's own grid is the
// lines), while a grid shows its chosen row (taken on focus, the header's too): F2, and
// Enter in the header, go back to the bar's visible box; Enter in the lines goes to
// `imprimir` when that is enabled.
void ConectarTeclasVista(BarraBusqueda& barra, Grilla& cabecera, Grilla& lineas, QPushButton* imprimir);

} // namespace pluva
