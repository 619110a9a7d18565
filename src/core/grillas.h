#pragma once
// Helpers every window uses on its grids: loading query results, setting up titles and
// widths, the looks (locked, enabled, saved), the row colours, tick boxes, look-ups and
// sums. Grids use the Grilla semantics: row 0 is the title row, data rows are 1 … Rows()-1;
// a grid "has data rows" when it has 2 rows or more.
//
// Loaders run the program's own SQL text on the given connection; every outside value
// goes in `parametros`, bound in order. Fields are copied as text: integers plain, reals
// with at most 15 significant digits, and ISO dates ("YYYY-MM-DD") as "dd/mm/yyyy".
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "platform/colores.h"

namespace pluva {

class Conexion;
class Grilla;

// ---- loaders

// Appends one row per result row with fields 0 … nColumnas-1 (at most 35). NumeroRegistros
// becomes the rows loaded (0 when the result is empty). With `confirmar` it asks, once 2,000,
// 5,000, 10,000 and 20,000 rows are loaded and another follows, whether to go on; No keeps
// what was loaded. An empty result shows `mensajeVacio` (unless ""). A field without value
// throws ErrorBaseDatos before its row is added (use CargarGrillaConNulos where fields may
// be null). Returns the rows loaded.
int CargarGrilla(Grilla& grilla, Conexion& conexion, const QString& sql, const QVariantList& parametros,
                 int nColumnas, const QString& mensajeVacio = QString(), bool confirmar = false);
// The question asked once `cargadas` rows are loaded and another follows (at 2,000, 5,000,
// 10,000 and 20,000 rows; any other count goes on without asking); false when the user
// chose to stop there.
bool SeguirCargando(int cargadas);
// The same, but a field without value gives an empty cell; at most 21 columns.
int CargarGrillaConNulos(Grilla& grilla, Conexion& conexion, const QString& sql, const QVariantList& parametros,
                         int nColumnas, const QString& mensajeVacio = QString(), bool confirmar = false);
// For one-cell grids: field 0 of each row into column 0 of the last row, then a new empty
// row; the trailing empty row is removed at the end. An empty result changes nothing.
void CargarGrillaUnaColumna(Grilla& grilla, Conexion& conexion, const QString& sql,
                            const QVariantList& parametros = {});
// The same pattern for up to six fields; the grid must already hold one empty row.
void CargarGrillaSeisColumnas(Grilla& grilla, Conexion& conexion, const QString& sql,
                              const QVariantList& parametros, int nColumnas);

// ---- set-up

// With header: 2 rows, 2 columns, 1 fixed row, 1 fixed column. Without: everything 0
// (only when the grid has rows).
void LimpiarGrilla(Grilla& grilla, bool conEncabezado);
// The title row alone (1 fixed row, no fixed column, nColumnas columns), " " + each title in
// it (titles beyond the count ignored), focus rectangle off, whole-row selection.
void ConfigurarEncabezadoGrilla(Grilla& grilla, int nColumnas, const QStringList& titulos);
void ConfigurarEncabezadoGrilla(Grilla& grilla, const QStringList& titulos);  // nColumnas = titles
// Widths in twips of columns 0 … nColumnas-1 (0 hides a column, keeping its values).
void ConfigurarAnchosGrilla(Grilla& grilla, int nColumnas, const std::vector<int>& anchos);
void ConfigurarAnchosGrilla(Grilla& grilla, const std::vector<int>& anchos);  // nColumnas = widths
// One row, one column, nothing fixed, the cell empty, focus rectangle off.
void ConfigurarGrillaUnaCelda(Grilla& grilla, int ancho);
// nColumnas columns (at most 6), one empty row, nothing fixed, the given widths.
void ConfigurarGrillaSinEncabezado(Grilla& grilla, int nColumnas, const std::vector<int>& anchos);
// Label/value grid: one fixed column, no fixed row, two columns, one row; column 0 right-,
// column 1 left-aligned, both centred vertically; whole-row selection, no focus rectangle.
void ConfigurarGrillaDosColumnas(Grilla& grilla, int ancho0, int ancho1);
// The column's width is `ancho` when the box is ticked, 0 otherwise.
void MostrarColumnaGrilla(bool marcado, Grilla& grilla, int columna, int ancho);
// "Agrupar": in each of the columns 0 … hastaColumna on its own, equal texts of data rows
// lying one above the other are shown as one merged cell; `agrupar` false undoes it.
void AgruparCeldasIguales(Grilla& grilla, int hastaColumna, bool agrupar);

// ---- looks

void DeshabilitarGrilla(Grilla& grilla);   // locked: button shadow, fixed cells button face
void HabilitarGrilla(Grilla& grilla);      // enabled: white (a white selection: no row chosen)
void ResaltarGrilla(Grilla& grilla);       // saved: aqua
void DeshabilitarGrillaCompleta(Grilla& grilla);
void HabilitarGrillaCompleta(Grilla& grilla);
void ResaltarGrillaCompleta(Grilla& grilla);
// With data rows: the current row becomes 1 when it is 0 or less; selection &HCCCCCC, black text.
void SeleccionarPrimeraFila(Grilla& grilla);
// True when the grid shows a chosen row (selection &HCCCCCC): grid keys act only then.
bool FilaSeleccionada(const Grilla& grilla);
void MarcarSeleccionRoja(Grilla& grilla);
void MarcarSeleccionAmarilla(Grilla& grilla);

// ---- colours ("0" / 0 means the grid's own colour)

// With data rows: back colour of every cell of `fila`; `volver` makes row 1 current.
void ColorearFila(Grilla& grilla, int fila, const QString& color, bool volver);
void ColorearFila(Grilla& grilla, int fila, ColorVB color, bool volver);
// One cell (column before row), which becomes current.
void ColorearCelda(Grilla& grilla, int columna, int fila, const QString& color, bool volver);
void ColorearCelda(Grilla& grilla, int columna, int fila, ColorVB color, bool volver);
// With data rows: text colour and bold on every cell of the row.
void ColorearTextoFila(Grilla& grilla, int fila, const QString& color);
void ColorearTextoFila(Grilla& grilla, int fila, ColorVB color);
// Every data row whose column-1 cell has a colour of its own goes back to the grid's colour.
void QuitarColoresGrilla(Grilla& grilla);
// Rows whose cell reads as the number 0 turn red; row 1 current when any was painted.
void ColorearFilasCero(Grilla& grilla, int columna);
// Rows whose cell reads as the number 0 turn salmon; row 1 current afterwards.
void ColorearFilasCeroRosado(Grilla& grilla, int columna);
// Months of stock: above MesesMaximo light yellow, below MesesMinimo orange, "0" red,
// "00" light yellow (a later match wins); others keep their colour.
void ColorearFilasNivel(Grilla& grilla, int columna);
// The same tests on the cell alone, plus "-" giving the grid's own colour.
void ColorearCeldasNivel(Grilla& grilla, int columna);
// Balance 0 red; otherwise a quantity above the balance orange.
void ColorearFilasSaldo(Grilla& grilla, int colSaldo, int colCantidad);
// By the column's date ("dd/mm/yyyy") against `fecha`: before it red, before +3 months
// orange, before +6 light yellow, before +12 green, later unchanged.
void ColorearFilasVencimiento(Grilla& grilla, int columna, const QDate& fecha);
// Value above 0 light yellow, below 0 orange.
void ColorearFilasSigno(Grilla& grilla, int columna);
// Rows whose column-0 SelId has ledger balance 0: orange with ledger rows, red without.
void ColorearSuministrosSinSaldo(Grilla& grilla, Conexion& conexion);

// ---- tick boxes, bold, numbering

// The characters a tick-box cell holds (font "Wingdings"): 253 ticked, 168 clear.
inline const QString CasillaMarcada = QString(QChar(253));
inline const QString CasillaVacia = QString(QChar(168));
// Each data cell of the column becomes a tick box (value 1 ticked); then row 1, column 0 current.
void FormatearColumnaCasilla(Grilla& grilla, int columna);
// One cell as a tick box for `valor` (1 ticked); then the current column is 0.
void FormatearCeldaCasilla(Grilla& grilla, int fila, int columna, int valor);
// True when the cell holds a ticked box.
bool CasillaMarcadaEn(const Grilla& grilla, int fila, int columna);
// Every cell of the column bold with that alignment code; then row 1, column 0 current.
void FormatearColumnaNegrita(Grilla& grilla, int columna, int alineacion);
// 1, 2, 3 … into the column of rows 1 … Rows()-1.
void NumerarFilas(Grilla& grilla, int columna);

// ---- look-ups and sums (data rows 1 … Rows()-1; cells read as numbers like Val)

bool ExisteTextoGrilla(const Grilla& grilla, int columna, const QString& texto);
bool ExisteNumeroGrilla(const Grilla& grilla, int columna, double numero);
// Plain decimal text of the sum; "0" without data rows.
QString SumarColumna(const Grilla& grilla, int columna);
// The sum formatted "0,0.00" above 999, else "0.00".
QString SumarColumnaFormato(const Grilla& grilla, int columna);
// Sums of colSuma over the rows whose filters match (numeric comparison); 0 when none.
int SumarColumnaSi(const Grilla& grilla, int colSuma, double valor, int colFiltro);
int SumarColumnaSiDos(const Grilla& grilla, int colSuma, double valor1, int col1, double valor2, int col2);
int SumarColumnaSiDistinto(const Grilla& grilla, int colSuma, double valor1, int col1, double valor2, int col2);

// ---- pop-up menus

// arriba - nOpciones × 320 - 40 twips: the top of a pop-up menu that ends above a control.
int CalcularPosicionMenu(int arriba, int nOpciones);

} // namespace pluva
