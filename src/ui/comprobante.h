#pragma once
// The voucher frame: what every stock document shares (entries, adjustments, and the
// dispensing and distribution documents that take stock out). A voucher is a document
// (ui/documento.h) with a header, a line editor fed by the supply picker, a grid of lines
// and a total, and it keeps the situation of its line editor in the grid's selection:
//
//   selection           situation                 line editor      CmdSuministro  CmdAgregar
//   white / grey CCCCCC idle (a row chosen: grey) grey, disabled   enabled        disabled
//   white / grey        new line                  white, enabled   enabled        enabled
//   yellow              a grid line corrected     white, enabled   disabled       enabled
//   red                 the removal question open
//   aqua                saved (F5 on "&Nuevo" / "&Cancelar" then prints it)
//
// The window states are the register's: locked (grey, "&Cancelar" closes), open (header
// white, grid white) and saved (everything aqua, "&Cancelar" closes, F5 prints).
//
// HOW A DOCUMENT USES IT
//   class FrmAlmEnt : public VentanaComprobante, public ReceptorSuministro … {
//       FrmAlmEnt(clave, padre) : VentanaComprobante(clave, "FrmAlmEnt", padre) {
//           …make the header and the editor's controls (CmdSuministro, CmdAgregar, TxtTot
//           and the three buttons are made by the frame)…
//           FijarCampos(header boxes + display boxes, header inputs + party buttons);
//           FijarComprobante(VfxEnt, {TxtLot, CboGen, …, TxtUni}, {TxtCod, TxtSel, …, TxtTtl});
//           InstalarFuentePrograma(CboFin, CboPrg, CmdProveedor); InstalarFechaHoy(DtpFch);
//           Iniciar();
//       }
//       void CargarSuministro(const SuministroElegido& s) override {
//           LimpiarSuministro(); …fill the editor, read balances and indicators…;
//           AbrirLineaNueva();                       // white, enabled, focus on the first field
//       }
//   and overrides the hooks:
//       ConfigurarGrilla()        titles and widths of its grid (laid out at the opening, so
//                                 the window opens at its working size, and by "&Nuevo")
//       LimpiarSuministro()       empties the editor's boxes and lists
//       ValidarLineaComprobante() the checks of a line, in order, each warning and focusing
//                                 (a question whose No keeps the line in the editor too)
//       LineaEditada()            the cells of the line (every column)
//       ColorLinea()              the back colour of the line just checked (0: none)
//       CargarCorreccion(fila)    fills the editor from a grid line taken back
//       ColumnaTotal()            the column TxtTot adds up
//       Validar()                 the save's checks, in screen order (ValidarLineasPendientes
//                                 and ConfirmarUnaLinea help with the common ones)
//       PreguntasGuardar()        the confirmations, in order
//       GuardarComprobante(db)    the data module's save (one transaction); false when the
//                                 save refused (it has told the user why)
//       MensajeGuardado()         the information box after the save
//       ImprimirComprobante()     F5 on "&Nuevo" / "&Cancelar" right after a save
//
// A voucher whose lines take stock out of lots that exist already stands on the lot voucher
// (ui/comprobante_lotes.h), which builds this frame's editor for it; a voucher with its own
// editor that still takes lots uses the lot part alone (ui/lotes_linea.h). The form's rows
// are laid out with AgregarFila, AgregarFilaSuministro, AgregarFilaObservacion and
// AgregarBotones, the tab order with OrdenTabulacion.
//
// Keys the frame handles: Esc in the editor, on CmdSuministro or CmdAgregar abandons the
// line; Delete there while a line is corrected removes it; in the grid Enter (on a chosen
// row) or a double click takes the line back, Delete removes it (after the question), F2
// goes to CmdSuministro and F5 exports; F2 on CmdSuministro goes to the grid.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "platform/colores.h"
#include "ui/documento.h"
#include "ui/receptores.h"

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace pluva {

class SelectorFecha;

// &HC07000: a line that raises its supply's valorized cost.
inline constexpr ColorVB ColorAzulValorizado = 0xC07000;

// The date of a stock document in the save's checks, in this order (each warns itself): in
// the open period, not before the newest ledger row, and the month gate of the monthly
// reports, which paints `cmdAceptar` yellow and gives it the focus. True when refused.
bool FechaDocumentoRechazada(QWidget* ventana, SelectorFecha* dtpFch, QPushButton* cmdAceptar);
// A party handed back by a picker: its text, the look of its completeness.
void MostrarParte(QLineEdit* caja, const ParteElegida& parte);
// No party chosen: warns and gives the focus to the button that chooses it. True when refused.
bool ParteVacia(QLineEdit* caja, QPushButton* boton, const QString& mensaje);

// A row of a document's form under `raiz`: labels keep their width, the other controls
// share the rest alike (null controls are left out). The row, for its stretches.
QHBoxLayout* AgregarFila(QVBoxLayout* raiz, std::initializer_list<QWidget*> controles);
// The tab order of a window's controls, in this order.
void OrdenTabulacion(const QList<QWidget*>& orden);

class VentanaComprobante : public VentanaDocumento {
    Q_OBJECT
public:
    enum class SituacionLinea { Inactiva, Nueva, Correccion };
    SituacionLinea Situacion() const { return situacion_; }
    // The grid line taken back into the editor for correction (0: none).
    int LineaEnCorreccion() const { return situacion_ == SituacionLinea::Correccion ? FilaCorregida() : 0; }

protected:
    VentanaComprobante(const QString& clave, const char* nombre, QWidget* padre);

    // The frame's own controls (made in the constructor; the form lays them out).
    // CmdSuministro opens the supply picker "OtrLisSel" (the form implements ReceptorSuministro).
    QPushButton* CmdSuministro = nullptr;
    QPushButton* CmdAgregar = nullptr;
    QLineEdit* TxtTot = nullptr;

    // The grid, the editor's inputs in Enter order (the last one's Enter goes to
    // CmdAgregar) and the boxes the editor paints (its display boxes included).
    void FijarComprobante(Grilla* grilla, std::vector<QWidget*> editor, std::vector<QWidget*> cajas);
    Grilla* GrillaComprobante() const { return GrillaLineas(); }

    // ---- the line editor
    // A supply was loaded into the editor: white, enabled, CmdAgregar on, focus on its
    // first input (or `foco`).
    void AbrirLineaNueva(QWidget* foco = nullptr);
    // A supply loaded over the line under correction (where the document allows a new supply
    // there): the editor opens as for a new line, and CmdAgregar still writes over that row.
    void AbrirLineaSobreCorreccion(QWidget* foco = nullptr);
    // Esc: the line is given up (a corrected grid line keeps its values).
    void CancelarSuministro();
    // Delete: the question, then the current line goes (Yes) or stays (No).
    void EliminarSuministro();
    // Enter on a chosen row or a double click: the line back into the editor.
    void CorregirSuministro();
    // The editor back to idle: emptied, grey, disabled, CmdAgregar off, CmdSuministro on.
    void CerrarEditor();
    // Paints the editor's boxes (ColorearSuministro).
    void ColorearSuministro(ColorVB color);
    // Enables or disables the editor's inputs (HabilitarSuministro).
    void HabilitarSuministro(bool habilitar);
    // TxtTot = the formatted sum of the total column.
    void CalcularTotal();

    // ---- the header
    // The source and programme combos: the programme only for the second source (chosen
    // or set by the window alike); the programme asks for the source first. Enter on the
    // source goes to the programme when it is enabled, else to `despues`; on the
    // programme to `despues`.
    void InstalarFuentePrograma(QComboBox* cboFin, QComboBox* cboPrg, QWidget* despues);
    // The document date is always today: another day is put back with the warning.
    void InstalarFechaHoy(SelectorFecha* dtpFch);

    // ---- the form's common rows
    // "Suministro:" CmdSuministro, the code, the name (the widest), "C./Val.:" the valorized
    // cost and "Saldo:" the balance.
    QHBoxLayout* AgregarFilaSuministro(QVBoxLayout* raiz, QLineEdit* txtCod, QLineEdit* txtSel, QLineEdit* txtCos,
                                       QLineEdit* txtSal);
    // "Observación:" (the widest) and "Total (Bs.):" TxtTot.
    void AgregarFilaObservacion(QVBoxLayout* raiz, QLineEdit* txtObs);
    // "&Aceptar", "&Nuevo" and "&Cancelar" on the right.
    void AgregarBotones(QVBoxLayout* raiz);
    // The observation box: its key filter, Enter to `siguiente` and its tooltip.
    void InstalarObservacion(QLineEdit* txtObs, QWidget* siguiente);

    // "&Nuevo": the voucher emptied, its grid laid out, Preparar read, the window open.
    bool NuevoComprobante();

    // ---- the save's shared checks
    // No line, a line being corrected, a new line being typed (warning, focus). True when refused.
    bool ValidarLineasPendientes();
    // One line only: the question (kind "Exc"); No focuses CmdSuministro. True when refused.
    bool ConfirmarUnaLinea(const QString& pregunta);

    // ---- hooks of the form
    virtual void ConfigurarGrilla() = 0;
    virtual void LimpiarSuministro() = 0;
    virtual bool ValidarLineaComprobante() = 0;
    virtual ColorVB ColorLinea() const { return 0; }
    virtual void CargarCorreccion(int fila) = 0;
    virtual int ColumnaTotal() const = 0;
    // Rows the grid shows before a new line scrolls it (title row included).
    virtual int FilasVisibles() const { return 16; }
    virtual QString PreguntaEliminar(int fila) const;
    struct Pregunta {
        QString texto;
        QString tipo;  // "Que", "Exc" …
    };
    virtual std::vector<Pregunta> PreguntasGuardar() const { return {}; }
    // CmdSuministro: the supply picker "OtrLisSel" (a document sets the context it lists by first).
    virtual void ElegirSuministro();
    virtual bool GuardarComprobante(Conexion& db) = 0;
    virtual QString MensajeGuardado() const = 0;
    virtual void ImprimirComprobante() {}

    // ---- the document's hooks, as the frame uses them
    // The grid emptied to its title row and laid out (ConfigurarGrilla).
    void DisponerGrillas() override;
    bool ValidarLinea() override;
    void MostrarLinea(int fila) override;
    bool QuitarLinea(int fila) override;
    void LineasCambiadas() override;
    void Vaciar() override;
    void EstadoFijado(EstadoRegistro estado) override;

protected Q_SLOTS:
    void CmdNuevo_Click() override;
    void CmdAceptar_Click() override;
    void CmdCancelar_Click() override;

private:
    void Tecla(QWidget* control, int tecla);
    void AlPresionar(QWidget* control);

    std::vector<QWidget*> entradas_;   // the editor's inputs
    std::vector<QWidget*> cajas_;      // the boxes it paints
    SituacionLinea situacion_ = SituacionLinea::Inactiva;
    bool agregando_ = false;
    int filaDestino_ = 0;              // the row a correction writes back (0: a new row)
    ColorVB colorLinea_ = 0;
};

} // namespace pluva
