#pragma once
// The two-pane frame of the four selection editors (the supply and the service/programme/
// kit working windows and their modal twins opened from the pickers): on the left the
// catalogue pane, on the right the pane of what the facility selected, each with its
// search combo, single box or three boxes, "?" and grid; between the grids "Agregar >>",
// the count box TxtNro and "<< Quitar"; the search-while-typing box ChkBus and the title
// picture PicTit.
//
// Each pane's search row is a search bar (ui/busqueda.h: the option's boxes, upper case
// without quotes, Enter/Up/Down/F2 in a box, Enter in a combo, yellow on focus). The frame
// does what the four windows add to the two bars:
// - one ChkBus for both bars: the preference is stored once (both "?" follow it);
// - one typed flag: any key typed in either pane's box marks the frame as typed
//   (SeleccionTecleada), and only then Enter or a change (while ChkBus is ticked) searches
//   the box's pane;
// - a search control taking the focus disables both move buttons; a grid
//   taking the focus with data rows shows its chosen row and makes its move button the
//   yellow default, which Enter on the grid presses;
// - grid keys: F2 back to the pane's box (the supply window always, the others only while
//   the grid shows its chosen row), F5 exports the grid under the window's caption;
// - row tooltips, the grid menu (counts, the colour legend of the supply windows, the
//   export hint) and the background menu.
// The window gives the lists (what each pane loads and how the moves write) and decides
// when the frame is locked, in use or saved.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "catalog/seleccion.h"
#include "platform/colores.h"
#include "ui/controles.h"
#include "ui/modales.h"
#include "ui/registro.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPoint;
class QPushButton;
class QWidget;

namespace pluva {

class Conexion;
class Grilla;

class BarraBusqueda;

// One search pane.
struct PanelSeleccion {
    QComboBox* cbo = nullptr;
    QLineEdit* txt = nullptr;
    QLineEdit* txt1 = nullptr;
    QLineEdit* txt2 = nullptr;
    QLineEdit* txt3 = nullptr;
    QPushButton* cmd = nullptr;
    Grilla* vfx = nullptr;
    QString opcionTres;            // the option whose search takes the three boxes
    std::vector<int> columnasAyuda;  // the grid columns of a row's tooltip
    QString leyenda;               // colour legend of the grid menu ("" none)
    BarraBusqueda* barra = nullptr;  // the search row over the grid

    // The box that takes a search now: the single box or the first of three, when shown.
    QWidget* CajaVisible() const;
};


class MarcoSeleccion : public QObject {
    Q_OBJECT
public:
    // `suministros`: the catalogue pane's controls are CboSum, TxtSum, TxtSu1..3, CmdSum,
    // VfxSum (supply windows) or CboPre, TxtPre, TxtPr1..3, CmdPre, VfxPre. `modal`: the
    // editors of the pickers (ChkBus without "(F2)"; F2 on a grid only on a chosen row,
    // as in the service window).
    MarcoSeleccion(QWidget* ventana, bool suministros, bool modal, bool f2SiempreEnGrilla);

    PanelSeleccion catalogo;
    PanelSeleccion seleccion;
    QPushButton* CmdAgregar = nullptr;
    QPushButton* CmdQuitar = nullptr;
    QCheckBox* ChkBus = nullptr;
    QLineEdit* TxtNro = nullptr;
    QLabel* PicTit = nullptr;

    // What the window gives: the loader of each pane (the grid set up afresh and filled; a
    // search when `busqueda` is given, with its message when nothing matches) and the moves.
    std::function<void(Conexion&, const BusquedaLista*)> cargarCatalogo;
    std::function<void(Conexion&, const BusquedaLista*)> cargarSeleccion;
    std::function<void()> agregar;
    std::function<void()> quitar;

    // The panes, the move buttons and ChkBus laid out (the window adds its buttons).
    QLayout* Disposicion();
    // The title picture of the window (below the program folder; none when missing).
    void MostrarImagen(const QString& ruta);

    // ---- operations the window calls (both panes at once)
    void LimpiarBusqueda();                 // combos without options, boxes and TxtNro empty, nothing typed
    void PintarBusqueda(ColorVB color);     // combos, the eight boxes and TxtNro
    void HabilitarBusqueda(bool habilitar); // combos and the eight boxes
    void HabilitarBusquedaAutomatica(bool habilitar);
    // Both combos get their options (the second chosen, which shows its boxes).
    void CargarOpciones(const QStringList& catalogoOpciones, const QStringList& seleccionOpciones);

    // The looks of the frame as a whole.
    void Bloquear();     // locked: grey, disabled, "?" and move buttons off
    void Desbloquear();  // in use: white, enabled, the preference shown, focus on the catalogue box
    void Resaltar();     // saved: aqua, disabled, rows kept
    // Both move buttons back to the button face and disabled.
    void DesactivarMovimiento();
    // A window button whose focus, like a search control's, disables both move buttons.
    void DesactivarMovimientoAlEnfocar(QWidget* boton);
    // The focus on the pane's visible box.
    void EnfocarCatalogo();
    void EnfocarSeleccion();

    // Runs the search of a pane (as its "?" does).
    void BuscarCatalogo();
    void BuscarSeleccion();

    bool SeleccionTecleada() const;
    void OlvidarTecleo();

    // The cells 0 … hastaColumna of the catalogue's current row; none (and the focus back
    // on the catalogue box) when no data row is current.
    QStringList FilaCatalogo(int hastaColumna);
    // After an addition: the row (id + the catalogue cells) at the end of the selected grid,
    // in view; the count plus one; both grids in the normal look; the catalogue box focused.
    void MostrarAgregado(int id, const QStringList& celdas);
    // A row for the selected grid at its end, in view.
    void AgregarFilaSeleccion(const QStringList& fila);
    // The count box moved by `delta`.
    void SumarConteo(int delta);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CrearPanel(PanelSeleccion& p, const char* cbo, const char* txt, const char* t1, const char* t2, const char* t3,
                    const char* cmd, const char* vfx);
    void ConectarPanel(PanelSeleccion& p, bool esCatalogo);
    void Buscar(PanelSeleccion& p, bool esCatalogo);
    void GrillaEnfocada(PanelSeleccion& p, bool esCatalogo);
    void TeclaGrilla(PanelSeleccion& p, bool esCatalogo, int tecla);
    PanelSeleccion* PanelDe(QObject* control, bool* esCatalogo);

    QWidget* ventana_;
    bool modal_;
    bool f2SiempreEnGrilla_;
    QPushButton* porDefecto_ = nullptr;
    std::vector<QWidget*> desactivanMovimiento_;
};

// The two working editors (supplies; services, programmes and kits): the frame in a
// register window and their common cycle. They open locked ("&Nuevo" and "&Cancelar"
// usable); "&Nuevo" loads the lists and unlocks the frame; "&Aceptar" records the first
// selection at stage 2, shows the saved look and "La selección se guardó correctamente.";
// the first "&Cancelar" abandons the cycle (nothing undone), the next closes the window.
class VentanaEditorSeleccion : public VentanaRegistro {
    Q_OBJECT
public:
    MarcoSeleccion& Marco() { return *marco_; }

protected:
    VentanaEditorSeleccion(const QString& clave, const char* nombre, QWidget* padre, bool suministros);
    // Caption and title picture, the layout and the opening state.
    void Montar(const QString& titulo, const QString& imagen);

    void Vaciar() override {}  // "&Nuevo" keeps what the search boxes held
    void EstadoFijado(EstadoRegistro estado) override;

protected Q_SLOTS:
    void CmdAceptar_Click() override;
    void CmdCancelar_Click() override;

protected:
    MarcoSeleccion* marco_ = nullptr;
};

// The two editors the pickers open (supplies; services): the frame in a modal window with
// "&Aceptar" and "&Cancelar", in use from the moment it opens. "&Aceptar" shows the saved
// look and "La selección se guardó correctamente." and closes; "&Cancelar" closes. What
// was added or removed stays; neither writes a stage row or touches the window key.
class VentanaEditorModal : public VentanaModal {
    Q_OBJECT
public:
    MarcoSeleccion& Marco() { return *marco_; }

protected:
    VentanaEditorModal(const QString& clave, const char* nombre, QWidget* llamador, bool suministros);
    // Caption and title picture, the layout, then the lists loaded by `abrir` and the frame
    // in use.
    void Montar(const QString& titulo, const QString& imagen, const std::function<void(Conexion&)>& abrir);
    void showEvent(QShowEvent* evento) override;

protected Q_SLOTS:
    void CmdAceptar_Click();

protected:
    MarcoSeleccion* marco_ = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
};

} // namespace pluva
