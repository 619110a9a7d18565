#pragma once
// What every window does with its controls: making them under their names, the focus
// colours and Enter, painting, enabling and emptying groups of them, filling a grid from
// rows, the right-click menus, the saved announcement and the close of a working window.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/colores.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace pluva {

class Grilla;

// Controls named by their objectName; combos are drop-down lists (choice only) as wide as
// their longest item; buttons are never "auto default" (Enter on a focused button is
// handled by InstalarFoco).
QLineEdit* CrearTexto(QWidget* padre, const char* nombre, int largo);
QComboBox* CrearCombo(QWidget* padre, const char* nombre);
QPushButton* CrearBoton(QWidget* padre, const char* nombre, const QString& titulo);
// A button with the focus colours and Enter (InstalarFoco) and its tooltip by code.
QPushButton* CrearBotonAyuda(QWidget* padre, const char* nombre, const QString& titulo, const QString& ayuda);
QCheckBox* CrearCasilla(QWidget* padre, const char* nombre, const QString& titulo = QString());
Grilla* CrearGrilla(QWidget* padre, const char* nombre);
// The title picture PicTit from the program folder's "Imagenes/<archivo>"; hidden (no empty
// band above the window's controls) when the installation has no such picture.
QLabel* CrearImagenTitulo(QWidget* padre, const QString& archivo);
// The title picture below the program folder ("\\Imagenes\\SelGra.jpg", "Imagenes/x.jpg");
// hidden (no empty band) when the file is missing. The label keeps the path asked for in
// its property "imagen". The one way every window shows or changes its title picture.
void MostrarImagenTitulo(QLabel* etiqueta, const QString& ruta);
// Where a pop-up menu of `nOpciones` items opens so that it ends just above the button.
QPoint PosicionMenuSobre(const QWidget* boton, int nOpciones);
// A key hook on a control: `tecla` sees each key pressed in it (the Qt key code) and returns
// true when it acted on it (the key goes no further). With `hijos` the control's children
// get it too (the boxes of a date picker); `alSalir` runs when the control loses the focus.
// The hook lives as long as the control.
void ConectarTeclas(QWidget* control, std::function<bool(int tecla)> tecla, bool hijos = false,
                    std::function<void()> alSalir = {});
// Key filter of e-mail boxes: letters to lower case, then FiltrarCorreo.
void FiltrarCorreoMinusculas(int& KeyAscii);

// Focus colours and Enter: a text box or combo turns yellow and (a text box) selects its
// text on focus and is restored on leaving (RestaurarColorTexto / RestaurarColorCombo); a
// button turns yellow and back to the button face; a grid shows its chosen row
// (SeleccionarPrimeraFila). Enter on a box or combo moves the focus to `siguiente` when
// given; Enter on a focused, enabled button presses it.
void InstalarFoco(QWidget* control, QWidget* siguiente = nullptr);
// The same where the next control depends on what is shown (asked at each Enter).
void InstalarFoco(QWidget* control, std::function<QWidget*()> siguiente);
// InstalarFoco on each control, Enter moving from each to the next; the last one's Enter
// goes to `despues` (nullptr: nowhere).
void InstalarCadenaFoco(const std::vector<QWidget*>& controles, QWidget* despues);
// A button's tooltip by code, shown with the question-arrow pointer.
void InstalarAyuda(QWidget* boton, const QString& codigo);
// `control` asks for a choice in `combo` first: when it takes the focus with `combo` empty,
// the warning `mensaje` and the combo takes the focus, yellow (ValidarComboVacio); the
// control then gets none of its own focus looks. Its window coming back to the front (after
// a message box) asks nothing. Install it after the control's InstalarFoco.
void ExigirComboAlEnfocar(QWidget* control, QComboBox* combo, const QString& mensaje);

void PintarControles(std::initializer_list<QWidget*> controles, ColorVB color);
void PintarControles(const std::vector<QWidget*>& controles, ColorVB color);
void HabilitarControles(const std::vector<QWidget*>& controles, bool habilitar);
// Empties text boxes and removes every item of combo boxes.
void VaciarControles(const std::vector<QWidget*>& controles);

// The controls a window's states paint and enable together.
struct GrupoControles {
    std::vector<QWidget*> pintados;     // button shadow locked, white in use, aqua saved
    std::vector<QWidget*> habilitados;  // enabled only in use
    struct GrillaGrupo {
        Grilla* grilla;
        bool completa;                  // the looks of the whole grid (…GrillaCompleta)
    };
    std::vector<GrillaGrupo> grillas;   // locked / enabled / saved looks; enabled only in use

    void Bloquear() const;   // locked: grey, disabled
    void Habilitar() const;  // in use: white, enabled
    void Resaltar() const;   // saved: aqua, disabled
};

// Appends the rows to the grid (cells as given).
void AgregarFilas(Grilla& grilla, const std::vector<QStringList>& filas);

// Right click: the information menu of the background (with the connection open) and the
// grid menu with its row and column counts. Neither lets an error escape.
void MostrarMenuFondo(const QPoint& global);
// The grid menu: with a title, its export hint; with a legend, its colours (one line each);
// with `dobleClic`, the columns a double click opens (one line each).
void MostrarMenuGrilla(const Grilla& grilla, const QPoint& global, const QString& titulo, const QString& leyenda = {},
                       const QString& dobleClic = {});
// The grid of a window: its right-click menu (the colour legend that `leyenda` and the
// double-click columns that `dobleClic` give at that moment, when given) and a tooltip with the cell under the mouse; with `exportarConF5`, F5
// exports it (the window's caption is the title).
void ConectarGrillaVentana(QWidget* ventana, Grilla& grilla, bool exportarConF5, std::function<QString()> leyenda = {},
                           std::function<QString()> dobleClic = {});
// The grid menu's legend of the lots' expiry colours, white to orange, then what red marks
// in that grid (`rojo`, the whole line).
QString LeyendaVencimiento(const QString& rojo);
// F5 on a grid: asks and exports it with the window's caption as title.
void ExportarGrillaVentana(Grilla& grilla, const QString& titulo);

// After a save: "&Aceptar" off and "&Nuevo" on (either may be null), the window usable
// again, the standard saved message, and the focus (yellow) on `foco`.
void AnunciarGuardado(QWidget* ventana, QPushButton* cmdAceptar, QPushButton* cmdNuevo, QWidget* foco);

// Closes a working window: the stage's menu profile again (key "Mdi"), then the window.
void CerrarVentanaTrabajo(QWidget* ventana);

} // namespace pluva
