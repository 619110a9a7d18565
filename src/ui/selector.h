#pragma once
// Pickers: a modal window that lets the user choose one record from a searchable list
// (at most 50 rows, column 0 the record's id) and hands it to its caller.
//
// The frame does what every picker shares; a member gives its columns, its list and its
// hand-back:
//   FrmOtrLisSel(const QString& clave, QWidget* llamador)
//       : VentanaSelector(clave, "FrmOtrLisSel", llamador, QStringLiteral("Lista de …")) {
//       Iniciar({"Código", "Suministro", …}, ColumnaBusquedaSuministros);
//   }
//   void ConfigurarGrilla() override;                   // titles and widths of VfxLis
//   void CargarLista(Conexion& db, bool busqueda) override {   // rows from the data module
//       MostrarFilas(ListarSuministros(db, ClaveLlamador(), …, Busqueda(busqueda)), busqueda,
//                    "No hay suministros seleccionados.", "No hay suministros con esa búsqueda.");
//   }
//   void Entregar(int fila) override {                  // the picker is hidden already
//       if (auto* r = Receptor<ReceptorSuministro>()) r->CargarSuministro({ClaveLlamador(), id, …});
//   }
//
// Load: the columns (and the one chosen first), ChkBus and "?" from the user's preference,
// no row chosen, the grid configured and the list loaded (its empty-list message shown
// before the window); with no row the search controls, the grid and "&Aceptar" are
// disabled ("&Cancelar" and a third button stay usable).
// Search: "?" , Enter in a box, or any edit while ChkBus is ticked: grid configured afresh,
// list loaded with the search (its no-match message each time).
// Keys: see BarraBusqueda; in the grid Enter accepts, Esc closes, F5 exports, Delete is the
// member's (TeclaSuprimir), F2 goes back to the box. Esc anywhere closes.
// Chosen row: only while the grid shows its grey selection (it had the focus after the
// bar). "&Aceptar" without one warns "ACLista". With one: the picker hides itself, calls
// Entregar (the receiver may refuse with its own message, or show a picker again), then
// closes whatever the receiver did.
// Shown again from inside its own hand-back: a receiver that refuses the record may show
// the same picker again (MostrarVentanaModal with the same key) before it returns. Iniciar
// then finds the picker still handing back to the same caller and takes its state instead
// of loading: the same list, search column and texts, enabled controls and current row
// (the grid with the focus and the row chosen when it was). The next choice is handed back
// as usual; the first showing closes when the call returns.
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "core/condiciones.h"
#include "ui/busqueda.h"
#include "ui/campos_busqueda.h"
#include "ui/modales.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace pluva {

class Grilla;

// A list statement read whole into the list (LlenarLista): the program's SQL with its bound
// values, the columns it fills and the message shown when it finds nothing. The data modules
// of the pickers build theirs with ConsultaSelector (core/condiciones.h) and hand rows.
struct ConsultaLista {
    QString sql;
    QVariantList parametros;
    int columnas = 0;
    QString mensajeVacio;
};

class VentanaSelector : public VentanaModal, protected CamposBusqueda {
    Q_OBJECT
protected:
    // `tresCajas`: the frame makes TxtBu1..TxtBu3 (members with "name" columns).
    VentanaSelector(const QString& clave, const char* nombre, QWidget* llamador, const QString& titulo,
                    bool tresCajas = false);

    // The load sequence; the member calls it at the end of its constructor. The same picker
    // handing a row back to the same caller right now lends its state instead.
    void Iniciar(const QStringList& columnas, int indice);

    // ---- hooks
    virtual void ConfigurarGrilla() = 0;
    virtual void CargarLista(Conexion& db, bool busqueda) = 0;
    // The columns whose search takes the three boxes.
    virtual bool TresCajas(const QString& columna) const { (void)columna; return false; }
    // After each column choice (a member that remembers its column stores `indice`).
    virtual void ColumnaElegida(int indice) { (void)indice; }
    // The hand-back of the chosen row (the picker is hidden while it runs); by default its
    // cells go to EntregarFila.
    virtual void Entregar(int fila) { EntregarFila(Fila(fila)); }
    virtual void EntregarFila(const QStringList& fila) { (void)fila; }
    // Delete in the grid.
    virtual void TeclaSuprimir() {}

    // ---- for the members
    // Runs the list query into VfxLis (no row-count question).
    int LlenarLista(Conexion& db, const ConsultaLista& consulta);
    // Appends rows read by a data module; `mensajeVacio` shown when there are none.
    void LlenarLista(const std::vector<QStringList>& filas, const QString& mensajeVacio);
    void Buscar();
    // The search the bar holds (busqueda false: the list as the window opens it).
    BusquedaLista Busqueda(bool busqueda) const;
    // Appends the rows; with none, `vacio` at opening or `sinResultado` after a search.
    void MostrarFilas(const FilasLista& filas, bool busqueda, const QString& vacio, const QString& sinResultado);
    // The cells of a grid row.
    QStringList Fila(int fila) const;
    // The chosen row's index (the current row, 1 when none is current).
    int FilaActual() const;
    // The state of an empty list (also after the member removed the last row).
    void Deshabilitar();
    // The title picture Imagenes/<archivo> of the program folder in PicTit (hidden when the
    // file is missing).
    void MostrarTitulo(const QString& archivo);
    // Takes the chosen row out: its selection turns red, each question ({text, icon code:
    // "Que", "Exc" …}) is asked, then `quitar(fila)` runs (false: refused, the user was
    // told). Then the row leaves the grid (no new query) and `hecho` is shown; with
    // `bloquearVacia` a list left without rows locks and "&Cancelar" takes the focus
    // (yellow). A No or a refusal gives the grey selection back. True when the row went.
    bool QuitarFilaElegida(const std::vector<std::pair<QString, QString>>& preguntas,
                           const std::function<bool(int fila)>& quitar, const QString& hecho, bool bloquearVacia);
    // A third button between the list and "&Aceptar" ("&Seleccionar", "&Registrar").
    QPushButton* AgregarBoton(const char* nombre, const QString& titulo, const QString& ayuda);
    BarraBusqueda* Barra() const { return barra_; }
    QVBoxLayout* Disposicion() const { return raiz_; }

    QLabel* PicTit = nullptr;   // title picture (members that have one load it)
    Grilla* VfxLis = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // At its first showing the window grows to show every column of the list and about 18
    // rows (as far as the screen allows), so that no column hides behind a side scroll.
    void showEvent(QShowEvent* evento) override;

protected Q_SLOTS:
    virtual void CmdAceptar_Click();
    virtual void CmdCancelar_Click();

private:
    void VfxLis_KeyDown(int tecla);
    void MarcarAceptar(bool predeterminado);
    void AjustarALaLista();
    // Entregar, with the picker listed as handing back while it runs.
    void EntregarElegida(int fila);
    // The state of `previo`, the same picker still handing back.
    void Reanudar(const VentanaSelector& previo, const QStringList& columnas);
    std::vector<QWidget*> ControlesLista() const;

    BarraBusqueda* barra_ = nullptr;
    QVBoxLayout* raiz_ = nullptr;
    QHBoxLayout* botones_ = nullptr;
    bool ajustada_ = false;
    bool entregando_ = false;
};

} // namespace pluva
