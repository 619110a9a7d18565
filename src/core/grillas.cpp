/*
 * Fills grids from SQL queries and then shapes, colours, marks and sums their rows. Row 0 is the
 * header and data rows start at 1, so the scanning functions loop from row 1 and TieneFilasDatos
 * treats two or more rows as holding data. Cargar appends one row per record after the rows
 * already present, writes the count to NumeroRegistros and shows ISO dates as 'dd/mm/yyyy'.
 * CargarPorUltimaFila writes each record into the last row and then adds a blank one. Cell texts
 * are read back through Val, so a text that is not a number counts as 0 in colouring, look-ups and
 * sums. The selection background doubles as a flag set by SeleccionarPrimeraFila and read by
 * FilaSeleccionada.
 */
#include "core/grillas.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/mensajes.h"
#include "core/saldos_enteros.h"
#include "platform/grilla.h"

namespace pluva {
namespace {

// Column caps: CargarGrilla and the header and width set-ups use the first, CargarGrillaConNulos
// the second, the six-column loader and the headerless grid the third.
constexpr int MaxColumnasGrilla = 35;
constexpr int MaxColumnasConNulos = 21;
constexpr int MaxColumnasSeis = 6;

// Row 0 is the header, so data exists only from a second row on.
bool TieneFilasDatos(const Grilla& g) { return g.Rows() >= 2; }

// A field as the grid shows it: ISO dates as "dd/mm/yyyy", everything else as the layer
// turns it into text.
QString TextoCampo(const Consulta& q, int i) {
    QString t = q.Texto(i);
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // The pattern must match the whole text, so a date followed by a time part has more than 10
    // characters and is shown as the layer gives it; a matching text that is no real date, such as
    // month 13, also stays as it is.
    if (t.size() == 10 && iso.match(t).hasMatch()) {
        const QDate d = IsoAFecha(t);
        if (d.isValid()) return FechaATexto(d);
    }
    return t;
}

// Returns the number of rows appended; the rows already in the grid are kept and new ones go after
// them.
int Cargar(Grilla& g, Conexion& c, const QString& sql, const QVariantList& parametros, int nColumnas, int maximo,
           const QString& mensajeVacio, bool confirmar, bool nulos) {
    Consulta q = c.Consultar(sql, parametros);
    // An empty result leaves the grid untouched, sets the count to 0 and shows mensajeVacio only
    // when one is given.
    if (!q.Siguiente()) {
        NumeroRegistros = 0;
        if (!mensajeVacio.isEmpty()) MostrarMensajeInformacion(mensajeVacio);
        return 0;
    }
    // The narrowest limit wins. Example: nColumnas 40, cap 35, a 12-column query and a 10-column
    // grid load 10 columns; a negative nColumnas loads none.
    const int n = std::min({std::max(0, nColumnas), maximo, q.Columnas(), g.Cols()});
    NumeroRegistros = 0;
    int cargadas = 0;
    // Repainting is off during the load and goes back to its earlier state on both the normal and
    // the exception path.
    const bool refrescar = g.updatesEnabled();
    g.setUpdatesEnabled(false);
    try {
        QStringList celdas;
        bool hay = true;
        while (hay) {
            celdas.clear();
            for (int i = 0; i < n; ++i) {
                // Every field of the record is checked and read before the row is added, so a null
                // aborts the load without leaving a partly written row.
                if (!nulos && q.EsNulo(i))
                    throw ErrorBaseDatos(QStringLiteral("Uso no válido de Null: el campo ") + q.NombreColumna(i) +
                                         QStringLiteral(" no tiene valor."));
                celdas << TextoCampo(q, i);
            }
            const int fila = g.Rows();
            g.SetRows(fila + 1);
            for (int i = 0; i < n; ++i)
                if (!celdas[i].isEmpty()) g.SetTextMatrix(fila, i, celdas[i]);
            ++cargadas;
            // The count is updated per row, so after a stop or an exception NumeroRegistros still
            // holds the rows added so far.
            NumeroRegistros = cargadas;
            hay = q.Siguiente();
            // The question is asked only when another record is waiting; answering no stops the
            // load with the rows already added.
            if (hay && confirmar && !SeguirCargando(cargadas)) break;
        }
    } catch (...) {
        g.setUpdatesEnabled(refrescar);
        throw;
    }
    g.setUpdatesEnabled(refrescar);
    return cargadas;
}

// "0" or a decimal (or "&H…") colour text as a colour number.
ColorVB ColorDeTexto(const QString& color) {
    const QString t = color.trimmed();
    // Hex text. Example: '&HFF&' becomes 'FF&', the '&' is removed and 'FF' reads as 255;
    // unreadable hex gives 0.
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        bool ok = false;
        const qint64 v = t.mid(2).remove(QLatin1Char('&')).toLongLong(&ok, 16);
        return ok ? v : 0;
    }
    // Decimal text is rounded, so '12.6' gives 13 and unreadable text gives 0.
    return static_cast<ColorVB>(std::llround(Val(t)));
}

bool FilaValida(const Grilla& g, int fila) { return fila >= 0 && fila < g.Rows(); }

} // namespace

// Asks only at exactly 2000, 5000, 10000 and 20000 rows; any other count returns true, so a load
// called after every row asks at each of these points once.
bool SeguirCargando(int cargadas) {
    QString cifra, tipo, final_ = QStringLiteral("¿desea continuar cargando más registros?");
    switch (cargadas) {
    case 2000: cifra = QStringLiteral("2,000"); tipo = QStringLiteral("Que"); break;
    case 5000: cifra = QStringLiteral("5,000"); tipo = QStringLiteral("Que"); break;
    case 10000: cifra = QStringLiteral("10,000"); tipo = QStringLiteral("Exc"); break;
    case 20000:
        cifra = QStringLiteral("20,000");
        tipo = QStringLiteral("Cri");
        final_ = QStringLiteral("¿desea continuar cargando todos los registros?");
        break;
    default: return true;
    }
    return MostrarMensajePregunta(QStringLiteral("Ya se cargaron (") + cifra + QStringLiteral(") registros.\n\n") + final_,
                                  tipo);
}

// ---- loaders

int CargarGrilla(Grilla& grilla, Conexion& conexion, const QString& sql, const QVariantList& parametros,
                 int nColumnas, const QString& mensajeVacio, bool confirmar) {
    // A null field throws ErrorBaseDatos naming its column.
    return Cargar(grilla, conexion, sql, parametros, nColumnas, MaxColumnasGrilla, mensajeVacio, confirmar, false);
}

int CargarGrillaConNulos(Grilla& grilla, Conexion& conexion, const QString& sql, const QVariantList& parametros,
                         int nColumnas, const QString& mensajeVacio, bool confirmar) {
    // Nulls are allowed here and become whatever text the layer gives them.
    return Cargar(grilla, conexion, sql, parametros, nColumnas, MaxColumnasConNulos, mensajeVacio, confirmar, true);
}

// Each record is written into the grid's last row, which is then followed by a new blank row, so
// that last row is overwritten and must be blank. Example: one row and two records fill rows 0 and
// 1, leave three rows and drop the blank third.
static void CargarPorUltimaFila(Grilla& g, Conexion& c, const QString& sql, const QVariantList& parametros,
                                int nColumnas) {
    Consulta q = c.Consultar(sql, parametros);
    if (!q.Siguiente()) return;
    // A grid with no rows gets one, so the first record has a row to go into.
    if (g.Rows() == 0) g.SetRows(1);
    const int n = std::min({std::max(0, nColumnas), q.Columnas(), g.Cols()});
    bool hay = true;
    while (hay) {
        const int fila = g.Rows() - 1;
        for (int i = 0; i < n; ++i) g.SetTextMatrix(fila, i, TextoCampo(q, i));
        g.AddItem();
        hay = q.Siguiente();
    }
    // Removes the blank row added after the last record.
    g.RemoveItem(g.Rows() - 1);
}

void CargarGrillaUnaColumna(Grilla& grilla, Conexion& conexion, const QString& sql, const QVariantList& parametros) {
    CargarPorUltimaFila(grilla, conexion, sql, parametros, 1);
}

void CargarGrillaSeisColumnas(Grilla& grilla, Conexion& conexion, const QString& sql, const QVariantList& parametros,
                              int nColumnas) {
    // Never more than six columns, whatever the caller asks for.
    CargarPorUltimaFila(grilla, conexion, sql, parametros, std::min(nColumnas, MaxColumnasSeis));
}

// ---- set-up

void LimpiarGrilla(Grilla& grilla, bool conEncabezado) {
    // Dropping to 0 rows before setting 2 clears the old contents, leaving one header row, one
    // blank data row and one fixed column. Without a header the grid is emptied to 0 by 0, and
    // only when it has rows.
    if (conEncabezado) {
        grilla.SetRows(0);
        grilla.SetRows(2);
        grilla.SetCols(2);
        grilla.SetFixedRows(1);
        grilla.SetFixedCols(1);
    } else if (grilla.Rows() > 0) {
        grilla.SetFixedRows(0);
        grilla.SetFixedCols(0);
        grilla.SetRows(0);
        grilla.SetCols(0);
    }
}

void ConfigurarEncabezadoGrilla(Grilla& grilla, int nColumnas, const QStringList& titulos) {
    // Titles get a leading space; columns beyond the title list get a bare space.
    const int n = std::clamp(nColumnas, 0, MaxColumnasGrilla);
    grilla.SetFixedCols(0);
    grilla.SetRows(1);
    grilla.SetFixedRows(1);
    grilla.SetCols(n);
    grilla.SetFocusRect(false);
    grilla.SetSelectionByRow(true);
    for (int c = 0; c < n; ++c)
        grilla.SetTextMatrix(0, c, QStringLiteral(" ") + (c < titulos.size() ? titulos[c] : QString()));
}

void ConfigurarEncabezadoGrilla(Grilla& grilla, const QStringList& titulos) {
    ConfigurarEncabezadoGrilla(grilla, static_cast<int>(titulos.size()), titulos);
}

void ConfigurarAnchosGrilla(Grilla& grilla, int nColumnas, const std::vector<int>& anchos) {
    const int n = std::min({nColumnas, MaxColumnasGrilla, grilla.Cols()});
    // A missing width is 0, which hides the column.
    for (int c = 0; c < n; ++c) grilla.SetColWidth(c, c < static_cast<int>(anchos.size()) ? anchos[c] : 0);
}

void ConfigurarAnchosGrilla(Grilla& grilla, const std::vector<int>& anchos) {
    ConfigurarAnchosGrilla(grilla, static_cast<int>(anchos.size()), anchos);
}

// A single-row, single-column grid with no fixed rows or columns and no focus rectangle.
void ConfigurarGrillaUnaCelda(Grilla& grilla, int ancho) {
    grilla.SetFixedRows(0);
    grilla.SetFixedCols(0);
    grilla.SetRows(0);
    grilla.SetRows(1);
    grilla.SetCols(1);
    grilla.SetFocusRect(false);
    grilla.SetColWidth(0, ancho);
}

void ConfigurarGrillaSinEncabezado(Grilla& grilla, int nColumnas, const std::vector<int>& anchos) {
    // The width list is applied only to the columns kept after the cap of six.
    const int n = std::clamp(nColumnas, 0, MaxColumnasSeis);
    grilla.SetFixedRows(0);
    grilla.SetFixedCols(0);
    grilla.SetRows(0);
    grilla.SetRows(1);
    grilla.SetCols(n);
    ConfigurarAnchosGrilla(grilla, n, anchos);
}

// Column 0 is fixed and right-aligned, column 1 left-aligned; selection takes the whole row.
void ConfigurarGrillaDosColumnas(Grilla& grilla, int ancho0, int ancho1) {
    grilla.SetFixedRows(0);
    grilla.SetRows(0);
    grilla.SetRows(1);
    grilla.SetCols(2);
    grilla.SetFixedCols(1);
    grilla.SetSelectionByRow(true);
    grilla.SetFocusRect(false);
    grilla.SetColWidth(0, ancho0);
    grilla.SetColWidth(1, ancho1);
    grilla.SetColAlignment(0, AlinDerechaCentro);
    grilla.SetColAlignment(1, AlinIzquierdaCentro);
}

void MostrarColumnaGrilla(bool marcado, Grilla& grilla, int columna, int ancho) {
    // Hiding is a width of 0, so the column's contents stay in the grid.
    grilla.SetColWidth(columna, marcado ? ancho : 0);
}

// Existing spans are always cleared first; with agrupar false that is all it does. In columns 0 to
// hastaColumna each run of equal texts from row 1 is merged into one span.
void AgruparCeldasIguales(Grilla& grilla, int hastaColumna, bool agrupar) {
    grilla.clearSpans();
    if (!agrupar) return;
    const int filas = grilla.Rows();
    for (int c = 0; c <= hastaColumna && c < grilla.Cols(); ++c) {
        int inicio = 1;
        // r equal to filas is a sentinel that closes the last run. Example: rows 1 to 4 holding A,
        // A, B, B (filas 5) give a span over rows 1 and 2 at r 3 and over rows 3 and 4 at r 5.
        for (int r = 2; r <= filas; ++r) {
            if (r < filas && grilla.TextMatrix(r, c) == grilla.TextMatrix(inicio, c)) continue;
            if (r - inicio > 1) grilla.setSpan(inicio, c, r - inicio, 1);
            inicio = r;
        }
    }
}

// ---- looks

static void Aspecto(Grilla& g, ColorVB fondo, ColorVB seleccion, ColorVB fijas) {
    // Sets only the background, selection and fixed colours plus black selected text.
    g.SetBackColor(fondo);
    g.SetBackColorSel(seleccion);
    g.SetBackColorFixed(fijas);
    g.SetForeColorSel(ColorNegro);
}

// Disabled grids take the button shadow colour for background and selection.
void DeshabilitarGrilla(Grilla& grilla) { Aspecto(grilla, ColorSombraBoton, ColorSombraBoton, ColorCaraBoton); }
void HabilitarGrilla(Grilla& grilla) { Aspecto(grilla, ColorBlanco, ColorBlanco, ColorCaraBoton); }
void ResaltarGrilla(Grilla& grilla) { Aspecto(grilla, ColorAqua, ColorAqua, ColorAqua); }

static void AspectoCompleto(Grilla& g, ColorVB color, ColorVB textoSeleccion) {
    // Sets every background the grid has, including the area outside its cells and alternate rows,
    // to one colour.
    g.SetBackColor(color);
    g.SetBackColorFixed(color);
    g.SetBackColorSel(color);
    g.SetBackColorBkg(color);
    g.SetBackColorAlternate(color);
    g.SetForeColorSel(textoSeleccion);
}

void DeshabilitarGrillaCompleta(Grilla& grilla) { AspectoCompleto(grilla, ColorSombraBoton, ColorSombraBoton); }
void HabilitarGrillaCompleta(Grilla& grilla) { AspectoCompleto(grilla, ColorBlanco, ColorNegro); }
void ResaltarGrillaCompleta(Grilla& grilla) { AspectoCompleto(grilla, ColorAqua, ColorNegro); }

void SeleccionarPrimeraFila(Grilla& grilla) {
    if (!TieneFilasDatos(grilla)) return;
    // The current row moves to 1 only when none, or the header, is current.
    if (grilla.Row() <= 0) grilla.SetRow(1);
    grilla.SetBackColorSel(ColorGrisSeleccion);
    grilla.SetForeColorSel(ColorNegro);
}

// True only while the selection keeps the grey set by SeleccionarPrimeraFila; MarcarSeleccionRoja,
// MarcarSeleccionAmarilla and the look functions change that colour.
bool FilaSeleccionada(const Grilla& grilla) { return grilla.BackColorSel() == ColorGrisSeleccion; }

void MarcarSeleccionRoja(Grilla& grilla) {
    grilla.SetBackColorSel(ColorRojo);
    grilla.SetForeColorSel(ColorNegro);
}

void MarcarSeleccionAmarilla(Grilla& grilla) {
    grilla.SetBackColorSel(ColorAmarillo);
    grilla.SetForeColorSel(ColorNegro);
}

// ---- colours

void ColorearFila(Grilla& grilla, int fila, ColorVB color, bool volver) {
    if (!TieneFilasDatos(grilla) || !FilaValida(grilla, fila)) return;
    for (int c = 0; c < grilla.Cols(); ++c) grilla.SetCellBackColor(fila, c, color);
    // With volver the current row goes back to row 1 after colouring.
    if (volver) grilla.SetRow(1);
}

void ColorearFila(Grilla& grilla, int fila, const QString& color, bool volver) {
    ColorearFila(grilla, fila, ColorDeTexto(color), volver);
}

void ColorearCelda(Grilla& grilla, int columna, int fila, ColorVB color, bool volver) {
    if (!TieneFilasDatos(grilla) || !FilaValida(grilla, fila) || columna < 0 || columna >= grilla.Cols()) return;
    // The cell becomes current before it is coloured.
    grilla.setCurrentCell(fila, columna);
    grilla.SetCellBackColor(fila, columna, color);
    if (volver) grilla.SetRow(1);
}

void ColorearCelda(Grilla& grilla, int columna, int fila, const QString& color, bool volver) {
    ColorearCelda(grilla, columna, fila, ColorDeTexto(color), volver);
}

void ColorearTextoFila(Grilla& grilla, int fila, ColorVB color) {
    if (!TieneFilasDatos(grilla) || !FilaValida(grilla, fila)) return;
    for (int c = 0; c < grilla.Cols(); ++c) {
        grilla.SetCellForeColor(fila, c, color);
        grilla.SetCellFontBold(fila, c, true);
    }
}

void ColorearTextoFila(Grilla& grilla, int fila, const QString& color) {
    ColorearTextoFila(grilla, fila, ColorDeTexto(color));
}

void QuitarColoresGrilla(Grilla& grilla) {
    if (grilla.Cols() < 2) return;
    // A row counts as coloured when the back colour of its column 1 is not 0, and is then set back
    // to 0.
    for (int f = 1; f < grilla.Rows(); ++f)
        if (grilla.CellBackColor(f, 1) != 0) ColorearFila(grilla, f, ColorVB(0), false);
}

void ColorearFilasCero(Grilla& grilla, int columna) {
    if (!TieneFilasDatos(grilla)) return;
    bool pintada = false;
    for (int f = 1; f < grilla.Rows(); ++f) {
        if (Val(grilla.TextMatrix(f, columna)) == 0) {
            ColorearFila(grilla, f, ColorRojo, false);
            pintada = true;
        }
    }
    // Row 1 becomes current only when at least one row was painted.
    if (pintada) grilla.SetRow(1);
}

void ColorearFilasCeroRosado(Grilla& grilla, int columna) {
    if (!TieneFilasDatos(grilla)) return;
    for (int f = 1; f < grilla.Rows(); ++f)
        if (Val(grilla.TextMatrix(f, columna)) == 0) ColorearFila(grilla, f, ColorSalmon, false);
    // Unlike ColorearFilasCero, row 1 becomes current even when no row was painted.
    grilla.SetRow(1);
}

// The months-of-stock colour of a text; -1 when no test matches.
static ColorVB ColorNivel(const QString& texto, bool conGuion) {
    ColorVB color = -1;
    const double v = Val(texto);
    if (v > Val(MesesMaximo)) color = ColorAmarilloClaro;
    if (v < Val(MesesMinimo)) color = ColorNaranja;
    // The tests run in order and a later match overrides an earlier one. Example: '0' is below the
    // minimum and would be orange, but ends red; '00' ends light yellow; with conGuion a '-' gets
    // 0; a value between the limits matches nothing and stays -1.
    if (texto == QLatin1String("0")) color = ColorRojo;
    if (texto == QLatin1String("00")) color = ColorAmarilloClaro;
    if (conGuion && texto == QLatin1String("-")) color = 0;
    return color;
}

void ColorearFilasNivel(Grilla& grilla, int columna) {
    for (int f = 1; f < grilla.Rows(); ++f) {
        const ColorVB color = ColorNivel(grilla.TextMatrix(f, columna), false);
        // The whole row is painted and row 1 made current again; ColorearCeldasNivel paints only
        // the tested cell.
        if (color >= 0) ColorearFila(grilla, f, color, true);
    }
}

void ColorearCeldasNivel(Grilla& grilla, int columna) {
    for (int f = 1; f < grilla.Rows(); ++f) {
        const ColorVB color = ColorNivel(grilla.TextMatrix(f, columna), true);
        if (color >= 0) grilla.SetCellBackColor(f, columna, color);
    }
}

void ColorearFilasSaldo(Grilla& grilla, int colSaldo, int colCantidad) {
    for (int f = 1; f < grilla.Rows(); ++f) {
        const double saldo = Val(grilla.TextMatrix(f, colSaldo));
        // A zero balance is red; otherwise a quantity above the balance is orange. Example:
        // balance 5 and quantity 8 give orange.
        if (saldo == 0)
            ColorearFila(grilla, f, ColorRojo, true);
        else if (Val(grilla.TextMatrix(f, colCantidad)) > saldo)
            ColorearFila(grilla, f, ColorNaranja, true);
    }
}

void ColorearFilasVencimiento(Grilla& grilla, int columna, const QDate& fecha) {
    // The limits are 3, 6 and 12 months after fecha; a date before fecha is red, then orange,
    // light yellow and green for each later band. Example: an expiry 4 months ahead is light
    // yellow.
    const QDate tres = SumarFecha(fecha, 0, 3, 0), seis = SumarFecha(fecha, 0, 6, 0), doce = SumarFecha(fecha, 0, 12, 0);
    for (int f = 1; f < grilla.Rows(); ++f) {
        const QString texto = grilla.TextMatrix(f, columna);
        QDate vence = TextoAFecha(texto);
        // 'dd/mm/yyyy' is tried first, then ISO; a cell that is neither is skipped.
        if (!vence.isValid()) vence = IsoAFecha(texto);
        if (!vence.isValid()) continue;
        ColorVB color = -1;
        if (vence < fecha) color = ColorRojo;
        else if (vence < tres) color = ColorNaranja;
        else if (vence < seis) color = ColorAmarilloClaro;
        else if (vence < doce) color = ColorVerde;
        if (color >= 0) ColorearFila(grilla, f, color, true);
    }
}

void ColorearFilasSigno(Grilla& grilla, int columna) {
    for (int f = 1; f < grilla.Rows(); ++f) {
        const double v = Val(grilla.TextMatrix(f, columna));
        if (v > 0) ColorearFila(grilla, f, ColorAmarilloClaro, false);
        else if (v < 0) ColorearFila(grilla, f, ColorNaranja, false);
    }
}

void ColorearSuministrosSinSaldo(Grilla& grilla, Conexion& conexion) {
    if (!TieneFilasDatos(grilla)) return;
    // The grid's supplies, then one statement for all of them.
    QString lista = QStringLiteral("[");
    for (int f = 1; f < grilla.Rows(); ++f) {
        if (f > 1) lista += QLatin1Char(',');
        // Column 0 is read as a whole number and gathered into a JSON array text such as
        // '[12,15]', which json_each expands, so a single bound parameter covers every row.
        lista += QString::number(std::llround(Val(grilla.TextMatrix(f, 0))));
    }
    lista += QLatin1Char(']');
    // SelId -> {has ledger rows, balance is 0}
    QHash<qint64, std::pair<bool, bool>> estado;
    std::vector<SaldoClave> saldos;
    if (LeerSaldosEnteros(conexion,
                          QStringLiteral("SELECT SaldosEnteros(a.SelId, a.MovEnt, a.MovPos, a.MovSal, a.MovNeg) FROM TblMovimiento AS a "
                                         "WHERE a.SelId IN (SELECT j.value FROM json_each(?1) AS j)"),
                          {lista}, 1, saldos)) {
        // Each key returned counts as having ledger rows; its balance decides the second flag.
        for (const SaldoClave& s : saldos) estado.insert(s.clave, {true, s.saldo == 0});
    } else {
        // The ledger holds values that are not integers: the sums as SQL makes them.
        Consulta q = conexion.Consultar(
            QStringLiteral("Select a.SelId As Id, Count(*) As Nro, "
                           "Total(a.MovEnt) + Total(a.MovPos) - Total(a.MovSal) - Total(a.MovNeg) As Sdo "
                           "From TblMovimiento As a Where a.SelId In (Select j.value From json_each(?1) As j) "
                           "Group By a.SelId"),
            {lista});
        while (q.Siguiente()) estado.insert(q.Entero(0), {q.Entero(1) > 0, std::fabs(q.Real(2)) < 1e-9});
    }
    for (int f = 1; f < grilla.Rows(); ++f) {
        // A supply with no ledger row at all is red; one whose balance is zero is orange.
        const auto it = estado.constFind(std::llround(Val(grilla.TextMatrix(f, 0))));
        if (it == estado.constEnd())
            ColorearFila(grilla, f, ColorRojo, false);
        else if (it->second)
            ColorearFila(grilla, f, ColorNaranja, false);
    }
    grilla.SetRow(1);
}

// ---- tick boxes, bold, numbering

static void Casilla(Grilla& g, int fila, int columna, bool marcada) {
    g.SetCellFontName(fila, columna, QStringLiteral("Wingdings"));
    g.SetCellFontSize(fila, columna, 11);
    g.SetCellAlignment(fila, columna, AlinCentroCentro);
    g.SetTextMatrix(fila, columna, marcada ? CasillaMarcada : CasillaVacia);
}

void FormatearColumnaCasilla(Grilla& grilla, int columna) {
    if (columna < 0 || columna >= grilla.Cols()) return;
    // Only a cell reading as 1 is shown marked; any other value shows the empty box.
    for (int f = 1; f < grilla.Rows(); ++f) Casilla(grilla, f, columna, Val(grilla.TextMatrix(f, columna)) == 1);
    if (TieneFilasDatos(grilla)) grilla.setCurrentCell(1, 0);
}

void FormatearCeldaCasilla(Grilla& grilla, int fila, int columna, int valor) {
    if (!FilaValida(grilla, fila) || columna < 0 || columna >= grilla.Cols()) return;
    grilla.setCurrentCell(fila, columna);
    Casilla(grilla, fila, columna, valor == 1);
    // The current cell returns to column 0 of the same row.
    grilla.setCurrentCell(fila, 0);
}

bool CasillaMarcadaEn(const Grilla& grilla, int fila, int columna) {
    // Compares against the marked text itself, so the column must have been formatted by these
    // functions first.
    return grilla.TextMatrix(fila, columna) == CasillaMarcada;
}

void FormatearColumnaNegrita(Grilla& grilla, int columna, int alineacion) {
    if (columna < 0 || columna >= grilla.Cols()) return;
    // Row 0 is included, so the header cell is bold and aligned too.
    for (int f = 0; f < grilla.Rows(); ++f) {
        grilla.SetCellFontBold(f, columna, true);
        grilla.SetCellAlignment(f, columna, alineacion);
    }
    if (grilla.Rows() > 1) grilla.setCurrentCell(1, 0);
}

void NumerarFilas(Grilla& grilla, int columna) {
    // Data rows are numbered from 1, matching their row index.
    for (int f = 1; f < grilla.Rows(); ++f) grilla.SetTextMatrix(f, columna, QString::number(f));
}

// ---- look-ups and sums

bool ExisteTextoGrilla(const Grilla& grilla, int columna, const QString& texto) {
    for (int f = 1; f < grilla.Rows(); ++f)
        if (grilla.TextMatrix(f, columna) == texto) return true;
    return false;
}

bool ExisteNumeroGrilla(const Grilla& grilla, int columna, double numero) {
    // Cells are compared through Val, so searching for 0 also matches any cell without a leading
    // number.
    for (int f = 1; f < grilla.Rows(); ++f)
        if (Val(grilla.TextMatrix(f, columna)) == numero) return true;
    return false;
}

static double Suma(const Grilla& g, int columna) {
    double total = 0;
    for (int f = 1; f < g.Rows(); ++f) total += Val(g.TextMatrix(f, columna));
    return total;
}

QString SumarColumna(const Grilla& grilla, int columna) { return NumeroATexto(Suma(grilla, columna)); }

QString SumarColumnaFormato(const Grilla& grilla, int columna) {
    // Totals above 999 get thousands separators: 1234.5 gives '1,234.50' and 999 gives '999.00';
    // negative totals always use the plain format.
    const double total = Suma(grilla, columna);
    return total > 999 ? FormatoMiles(total) : FormatoDecimal(total);
}

template <typename Condicion>
static int SumaSi(const Grilla& g, int colSuma, Condicion cumple) {
    double total = 0;
    for (int f = 1; f < g.Rows(); ++f)
        if (cumple(f)) total += Val(g.TextMatrix(f, colSuma));
    // The total is rounded to the nearest integer, halves away from zero: 2.5 gives 3.
    return static_cast<int>(std::llround(total));
}

int SumarColumnaSi(const Grilla& grilla, int colSuma, double valor, int colFiltro) {
    // A row counts when its filter column reads as valor.
    return SumaSi(grilla, colSuma, [&](int f) { return Val(grilla.TextMatrix(f, colFiltro)) == valor; });
}

int SumarColumnaSiDos(const Grilla& grilla, int colSuma, double valor1, int col1, double valor2, int col2) {
    return SumaSi(grilla, colSuma, [&](int f) {
        return Val(grilla.TextMatrix(f, col1)) == valor1 && Val(grilla.TextMatrix(f, col2)) == valor2;
    });
}

int SumarColumnaSiDistinto(const Grilla& grilla, int colSuma, double valor1, int col1, double valor2, int col2) {
    return SumaSi(grilla, colSuma, [&](int f) {
        // A row counts when col1 reads as valor1 and col2 reads as anything but valor2.
        return Val(grilla.TextMatrix(f, col1)) == valor1 && Val(grilla.TextMatrix(f, col2)) != valor2;
    });
}

// Example: arriba 5000 and 3 options give 5000 - 960 - 40 = 4000.
int CalcularPosicionMenu(int arriba, int nOpciones) { return arriba - nOpciones * 320 - 40; }

} // namespace pluva
