#pragma once
// The grid control every list and report uses. It keeps the semantics the screens were
// designed with: row 0 is the title row, data rows are 1 … Rows()-1, cells are read and
// written by (row, column), the first FixedRows()/FixedCols() rows/columns are fixed,
// widths are in twips (0 hides a column but keeps its values) and colours are &HBBGGRR.
#include <QTableWidget>

#include "platform/colores.h"

namespace pluva {

// Cell alignment codes (left/centre/right × top/centre/bottom, then "general").
enum AlineacionCelda {
    AlinIzquierdaArriba = 0, AlinIzquierdaCentro = 1, AlinIzquierdaAbajo = 2,
    AlinCentroArriba = 3, AlinCentroCentro = 4, AlinCentroAbajo = 5,
    AlinDerechaArriba = 6, AlinDerechaCentro = 7, AlinDerechaAbajo = 8, AlinGeneral = 9
};

class Grilla : public QTableWidget {
    Q_OBJECT
public:
    explicit Grilla(QWidget* padre = nullptr);

    int Rows() const { return rowCount(); }
    void SetRows(int filas);
    int Cols() const { return columnCount(); }
    void SetCols(int columnas);
    int FixedRows() const { return filasFijas_; }
    void SetFixedRows(int filas);
    int FixedCols() const { return columnasFijas_; }
    void SetFixedCols(int columnas);

    QString TextMatrix(int fila, int columna) const;
    void SetTextMatrix(int fila, int columna, const QString& texto);
    // Appends a row whose cells are the tab-separated parts of `texto`.
    void AddItem(const QString& texto = QString());
    void RemoveItem(int fila);

    // Widths as designed, in twips. A column is drawn at least as wide as its title (the
    // fixed rows' text), so no title is cut in this font. When the grid is a little narrower
    // than its columns (the window's frames take more room than the design gave them), the
    // columns give up the room they have beside their titles (in proportion to it), so every
    // one stays in sight with its title whole; only where that room is not enough are they
    // all narrowed in proportion. ColWidth still answers the designed width.
    int ColWidth(int columna) const;
    void SetColWidth(int columna, int twips);
    // The width (pixels) the column's title needs, margins and grid line included; 0 without one.
    int AnchoTitulo(int columna) const;
    // The whole text of a cell that its column shows cut (its tooltip), "" when it shows whole.
    QString TextoCompletoCelda(int fila, int columna) const;

    int Row() const;
    void SetRow(int fila);
    int Col() const;
    void SetCol(int columna);

    // Whole-grid colours.
    ColorVB BackColor() const { return fondo_; }
    void SetBackColor(ColorVB c);
    ColorVB BackColorSel() const { return fondoSeleccion_; }
    void SetBackColorSel(ColorVB c);
    ColorVB ForeColorSel() const { return textoSeleccion_; }
    void SetForeColorSel(ColorVB c);
    ColorVB BackColorFixed() const { return fondoFijo_; }
    void SetBackColorFixed(ColorVB c);
    ColorVB BackColorBkg() const { return fondoExterior_; }
    void SetBackColorBkg(ColorVB c);
    ColorVB BackColorAlternate() const { return fondoAlterno_; }
    void SetBackColorAlternate(ColorVB c) { fondoAlterno_ = c; }
    ColorVB GridColor() const { return colorLineas_; }
    void SetGridColor(ColorVB c) { colorLineas_ = c; }
    ColorVB GridColorFixed() const { return colorLineasFijas_; }
    void SetGridColorFixed(ColorVB c) { colorLineasFijas_ = c; }

    // Per-cell looks; colour 0 means the grid's own colour.
    ColorVB CellBackColor(int fila, int columna) const;
    void SetCellBackColor(int fila, int columna, ColorVB color);
    ColorVB CellForeColor(int fila, int columna) const;
    void SetCellForeColor(int fila, int columna, ColorVB color);
    bool CellFontBold(int fila, int columna) const;
    void SetCellFontBold(int fila, int columna, bool negrita);
    QString CellFontName(int fila, int columna) const;
    void SetCellFontName(int fila, int columna, const QString& fuente);
    double CellFontSize(int fila, int columna) const;
    void SetCellFontSize(int fila, int columna, double puntos);
    int CellAlignment(int fila, int columna) const;
    void SetCellAlignment(int fila, int columna, int alineacion);
    int ColAlignment(int columna) const;
    void SetColAlignment(int columna, int alineacion);

    // The selection shows only while the grid has the focus; without it every row keeps its
    // own colours (a row painted for its meaning is not hidden under the current row).
    bool ResaltarSoloConFoco() const { return soloConFoco_; }
    void SetResaltarSoloConFoco(bool soloConFoco);

    bool FocusRect() const { return rectanguloFoco_; }
    void SetFocusRect(bool activo) { rectanguloFoco_ = activo; }
    bool SelectionByRow() const { return porFila_; }
    void SetSelectionByRow(bool porFila);

    // Called by a handler of TeclaPresionada: the key was handled by the window, so the
    // grid's own handling (moving the row, passing Enter on to the dialog's default
    // button) does not follow.
    void ConsumirTecla() { teclaConsumida_ = true; }

Q_SIGNALS:
    // Every key press reaches the window first (F5 exports, Enter accepts, Delete removes…);
    // a handler that acts on the key calls ConsumirTecla.
    void TeclaPresionada(int tecla, Qt::KeyboardModifiers modificadores);
    // Right click: the window pops its grid menu.
    void MenuSolicitado(const QPoint& posicionGlobal);


protected:
    bool viewportEvent(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    QTableWidgetItem* Celda(int fila, int columna);
    const QTableWidgetItem* CeldaExistente(int fila, int columna) const;
    // Shows the cell's text in a colour that reads on its background.
    void TextoLegibleCelda(QTableWidgetItem* celda);
    void AplicarPaleta();
    // Gives fixed cells their flags and colour, from row `desde` on.
    void AplicarFijas(int desde = 0);
    bool EsFija(int fila, int columna) const { return fila < filasFijas_ || columna < columnasFijas_; }
    // Draws the designed widths (never narrower than the titles), narrowed when the grid is up
    // to a tenth too narrow.
    void AjustarColumnas();


    int filasFijas_ = 1;
    int columnasFijas_ = 1;
    bool rectanguloFoco_ = true;
    bool soloConFoco_ = false;
    bool porFila_ = false;
    bool teclaConsumida_ = false;
    ColorVB fondo_ = ColorBlanco;
    ColorVB fondoSeleccion_ = ColorBlanco;
    ColorVB textoSeleccion_ = ColorNegro;
    ColorVB fondoFijo_ = ColorCaraBoton;
    ColorVB fondoExterior_ = ColorSombraBoton;
    ColorVB fondoAlterno_ = 0;
    ColorVB colorLineas_ = 0xC0C0C0;
    ColorVB colorLineasFijas_ = 0;
    QHash<int, int> alineacionColumna_;
    QHash<int, int> anchosDisenados_;  // column → twips (visible columns set by SetColWidth)
};

} // namespace pluva
