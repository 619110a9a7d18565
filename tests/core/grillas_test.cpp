/*
 * Tests the grid helpers: loading query results into a Grilla as text, counting the loaded rows in
 * NumeroRegistros and asking for confirmation at set row counts, shaping headers, widths and
 * colours, colouring rows or cells by value bands, and checkbox cells, searches and column sums.
 * The GrillasTest fixture builds on BaseCore, which supplies Db() and a dialogos recorder; the
 * recorder keeps each message in registro instead of showing it and hands back queued answers. SQL
 * parameters are bound in order, so {3} fills ?1. Row 0 of a headed grid is the title row, so data
 * checks start at row 1.
 */
#include <gtest/gtest.h>

#include "apoyo_core.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "platform/grilla.h"

using namespace pluva;
using namespace pluva::prueba;

namespace {

// n numbered rows with no table: x, x * 10 and a date.
const QString SqlNumeros = QStringLiteral(
    "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?1) "
    "SELECT x As Nro, x * 10 As Diez, '2026-03-05' As Fec FROM n");

// Each test starts with g headed by three titles and no data rows; Filas re-heads g with three
// plain columns before adding rows.
class GrillasTest : public BaseCore {
protected:
    void SetUp() override {
        BaseCore::SetUp();
        // Headed titles are stored with a leading space (" Nro" is read back later), so a text
        // search on a title never matches plain data.
        ConfigurarEncabezadoGrilla(g, {"Nro", "Diez", "Fecha"});
    }
    // Data rows holding the given texts in column 0 (and column 1 = the same).
    void Filas(const QStringList& valores) {
        // Re-heading drops any data rows already in g, as EncabezadoAnchosYLimpieza shows, so each
        // Filas call starts from the title row alone. Each value v becomes "v\tv\t": for "1"
        // column 0 and column 1 hold "1" and column 2 stays empty.
        ConfigurarEncabezadoGrilla(g, {"A", "B", "C"});
        for (const auto& v : valores) g.AddItem(v + "\t" + v + "\t");
    }
    Grilla g;
};

// Three generated rows into three columns with confirmation off: the call returns 3 and overwrites
// the old 99 in NumeroRegistros. Rows() is 4, the title row plus 3, and the stored ISO date reads
// back as dd/mm/yyyy.
TEST_F(GrillasTest, CargaFilasComoTextoConFechasDdMmAaaa) {
    NumeroRegistros = 99;
    EXPECT_EQ(CargarGrilla(g, Db(), SqlNumeros, {3}, 3, "vacía", false), 3);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(NumeroRegistros, 3);
    EXPECT_EQ(g.TextMatrix(0, 0), " Nro");
    EXPECT_EQ(g.TextMatrix(3, 0), "3");
    EXPECT_EQ(g.TextMatrix(3, 1), "30");
    EXPECT_EQ(g.TextMatrix(1, 2), "05/03/2026");
    // Loading again appends: the loader never clears.
    CargarGrilla(g, Db(), SqlNumeros, {2}, 2);
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.TextMatrix(5, 2), "");
    EXPECT_EQ(NumeroRegistros, 2);
    // A load that returns rows shows no message, even though "vacía" was passed as the
    // empty-result text.
    EXPECT_TRUE(dialogos->registro.empty());
}

TEST_F(GrillasTest, ResultadoVacioDejaCeroRegistrosYAvisaSiHayMensaje) {
    NumeroRegistros = 57;  // a previous load must not leak into the next report
    // An empty result returns 0 and resets NumeroRegistros. Because a message text is given, it
    // also records exactly one Informacion message with that text.
    EXPECT_EQ(CargarGrilla(g, Db(), "SELECT 1 WHERE 0", {}, 1, "No hay suministros con esa búsqueda.", true), 0);
    EXPECT_EQ(NumeroRegistros, 0);
    EXPECT_EQ(g.Rows(), 1);
    ASSERT_EQ(dialogos->registro.size(), 1u);
    EXPECT_EQ(dialogos->registro[0].tipo, TipoMensaje::Informacion);
    EXPECT_EQ(dialogos->Ultimo(), "No hay suministros con esa búsqueda.");
    NumeroRegistros = 57;
    // With an empty message text, an empty result adds no message, so the count stays at 1 from
    // before.
    CargarGrilla(g, Db(), "SELECT 1 WHERE 0", {}, 1, "", false);
    EXPECT_EQ(NumeroRegistros, 0);
    EXPECT_EQ(dialogos->registro.size(), 1u);
}

TEST_F(GrillasTest, CampoNuloNoDejaFilaAMedias) {
    // The second row has NULL in its second field. CargarGrilla throws ErrorBaseDatos after the
    // first row is in, which leaves Rows() at 2 and NumeroRegistros at 1. CargarGrillaConNulos
    // loads the same query and writes the NULL as "".
    const QString sql = "SELECT 1, 'a' UNION ALL SELECT 2, NULL";
    EXPECT_THROW(CargarGrilla(g, Db(), sql, {}, 2), ErrorBaseDatos);
    EXPECT_EQ(g.Rows(), 2);  // the first row only; no half row for the second
    EXPECT_EQ(NumeroRegistros, 1);
    Grilla h;
    ConfigurarEncabezadoGrilla(h, {"A", "B"});
    EXPECT_EQ(CargarGrillaConNulos(h, Db(), sql, {}, 2), 2);
    EXPECT_EQ(h.TextMatrix(2, 0), "2");
    EXPECT_EQ(h.TextMatrix(2, 1), "");
}

// Each case is the number of generated rows, the queued answers in order, the rows expected to
// stay loaded and the count named by each question. Each "No" stops loading at the count just
// reached. For example, 6000 rows answered "Yes" at 2,000 and "No" at 5,000 end with 5000 rows.
TEST_F(GrillasTest, PreguntasDeCantidadDeFilas) {
    struct Caso { int filas; QStringList respuestas; int cargadas; QStringList umbrales; };
    const Caso casos[] = {
        {2000, {}, 2000, {}},                                         // exactly 2,000: nothing follows, no question
        {2001, {"No"}, 2000, {"2,000"}},
        {2001, {"Yes"}, 2001, {"2,000"}},
        {6000, {"Yes", "No"}, 5000, {"2,000", "5,000"}},
        {12000, {"Yes", "Yes", "No"}, 10000, {"2,000", "5,000", "10,000"}},
        {20001, {"Yes", "Yes", "Yes", "Yes"}, 20001, {"2,000", "5,000", "10,000", "20,000"}},
    };
    for (const auto& c : casos) {
        // Clearing the recorder makes registro hold only this case's questions, so the size check
        // below counts them alone.
        dialogos->Limpiar();
        for (const auto& r : c.respuestas) dialogos->Responder(r);
        Grilla h;
        ConfigurarEncabezadoGrilla(h, {"Nro"});
        EXPECT_EQ(CargarGrilla(h, Db(), SqlNumeros, {c.filas}, 1, "", true), c.cargadas) << c.filas;
        EXPECT_EQ(NumeroRegistros, c.cargadas);
        EXPECT_EQ(h.Rows(), c.cargadas + 1);
        // One question is asked for each threshold passed while more rows remain. That is why
        // exactly 2000 rows asks nothing.
        ASSERT_EQ(dialogos->registro.size(), static_cast<size_t>(c.umbrales.size())) << c.filas;
        for (int i = 0; i < c.umbrales.size(); ++i) {
            const auto& m = dialogos->registro[i];
            EXPECT_TRUE(m.pregunta);
            EXPECT_TRUE(m.texto.startsWith("Ya se cargaron (" + c.umbrales[i] + ") registros.\n\n¿desea continuar"));
        }
    }
    // Kinds: question at 2,000 and 5,000, warning at 10,000, critical at 20,000 with its own ending.
    const auto& r = dialogos->registro;
    // After the loop, registro holds only the last case's four questions (20001 rows), whose kinds
    // rise with the count.
    EXPECT_EQ(r[0].tipo, TipoMensaje::Pregunta);
    EXPECT_EQ(r[1].tipo, TipoMensaje::Pregunta);
    EXPECT_EQ(r[2].tipo, TipoMensaje::Advertencia);
    EXPECT_EQ(r[3].tipo, TipoMensaje::Critico);
    EXPECT_EQ(r[2].texto, "Ya se cargaron (10,000) registros.\n\n¿desea continuar cargando más registros?");
    EXPECT_EQ(r[3].texto, "Ya se cargaron (20,000) registros.\n\n¿desea continuar cargando todos los registros?");
}

TEST_F(GrillasTest, SinConfirmarNuncaPregunta) {
    // With confirmation off, 2500 rows load in full and no question is asked at 2,000.
    EXPECT_EQ(CargarGrilla(g, Db(), SqlNumeros, {2500}, 1, "", false), 2500);
    EXPECT_TRUE(dialogos->registro.empty());
}

TEST_F(GrillasTest, CargasPorUltimaFila) {
    Grilla celda;
    // The one-cell grid has a single row and no fixed rows. The first loaded value fills that
    // existing row 0 and later values add rows, so 3 results give Rows() == 3.
    ConfigurarGrillaUnaCelda(celda, 1200);
    EXPECT_EQ(celda.Rows(), 1);
    EXPECT_EQ(celda.FixedRows(), 0);
    CargarGrillaUnaColumna(celda, Db(), SqlNumeros, {3});
    EXPECT_EQ(celda.Rows(), 3);
    EXPECT_EQ(celda.TextMatrix(0, 0), "1");
    EXPECT_EQ(celda.TextMatrix(2, 0), "3");
    // An empty result neither clears nor adds, so the three loaded rows remain.
    CargarGrillaUnaColumna(celda, Db(), "SELECT 1 WHERE 0");
    EXPECT_EQ(celda.Rows(), 3);

    Grilla seis;
    // A headerless grid with three columns whose last width is 0. As with the one-cell grid, the
    // first result row fills row 0, so row 1 holds x = 2 and its Diez value of 20.
    ConfigurarGrillaSinEncabezado(seis, 3, {500, 500, 0});
    EXPECT_EQ(seis.Rows(), 1);
    EXPECT_EQ(seis.ColWidth(2), 0);
    CargarGrillaSeisColumnas(seis, Db(), SqlNumeros, {2}, 3);
    EXPECT_EQ(seis.Rows(), 2);
    EXPECT_EQ(seis.TextMatrix(1, 1), "20");
    EXPECT_EQ(seis.TextMatrix(1, 2), "05/03/2026");  // hidden column keeps its value
}

TEST_F(GrillasTest, EncabezadoAnchosYLimpieza) {
    g.AddItem("1\t2\t3");
    // Only the first 2 of the three titles are used. The data row added just before is dropped,
    // leaving the title row alone.
    ConfigurarEncabezadoGrilla(g, 2, {"Uno", "Dos", "Tres"});
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 0);
    EXPECT_EQ(g.TextMatrix(0, 1), " Dos");
    EXPECT_FALSE(g.FocusRect());
    EXPECT_TRUE(g.SelectionByRow());
    ConfigurarAnchosGrilla(g, {1000, 0});
    // The width read back may differ a little from the one set, hence the tolerance of 20. A width
    // of 0 comes back exactly.
    EXPECT_NEAR(g.ColWidth(0), 1000, 20);
    EXPECT_EQ(g.ColWidth(1), 0);
    // Passing true leaves a 2 by 2 grid with one fixed row and one fixed column. Passing false
    // empties the grid to 0 by 0.
    LimpiarGrilla(g, true);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    LimpiarGrilla(g, false);
    EXPECT_EQ(g.Rows(), 0);
    EXPECT_EQ(g.Cols(), 0);
    LimpiarGrilla(g, false);  // nothing to do on an empty grid
    EXPECT_EQ(g.Rows(), 0);

    Grilla dos;
    // The two-column layout fixes column 0 (right-aligned) as a label column beside a left-aligned
    // value column, with no title row.
    ConfigurarGrillaDosColumnas(dos, 1500, 3000);
    EXPECT_EQ(dos.Rows(), 1);
    EXPECT_EQ(dos.Cols(), 2);
    EXPECT_EQ(dos.FixedCols(), 1);
    EXPECT_EQ(dos.FixedRows(), 0);
    EXPECT_EQ(dos.ColAlignment(0), AlinDerechaCentro);
    EXPECT_EQ(dos.ColAlignment(1), AlinIzquierdaCentro);
}

TEST_F(GrillasTest, AspectosYSeleccion) {
    DeshabilitarGrilla(g);
    EXPECT_EQ(g.BackColor(), ColorSombraBoton);
    EXPECT_EQ(g.BackColorFixed(), ColorCaraBoton);
    HabilitarGrilla(g);
    EXPECT_EQ(g.BackColorSel(), ColorBlanco);
    ResaltarGrillaCompleta(g);
    EXPECT_EQ(g.BackColorBkg(), ColorAqua);
    EXPECT_EQ(g.ForeColorSel(), ColorNegro);

    // SeleccionarPrimeraFila moves to row 1 only when data rows exist and no other row is already
    // current.
    SeleccionarPrimeraFila(g);  // no data rows: nothing changes
    EXPECT_FALSE(FilaSeleccionada(g));
    Filas({"1", "2", "3"});
    HabilitarGrilla(g);
    SeleccionarPrimeraFila(g);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_TRUE(FilaSeleccionada(g));
    g.SetRow(3);
    SeleccionarPrimeraFila(g);
    EXPECT_EQ(g.Row(), 3);  // a chosen row stays chosen
    // Once the selection is marked yellow, FilaSeleccionada reports false.
    MarcarSeleccionAmarilla(g);
    EXPECT_EQ(g.BackColorSel(), ColorAmarillo);
    EXPECT_FALSE(FilaSeleccionada(g));
}

TEST_F(GrillasTest, BandasDeNivelDeExistencias) {
    // With bounds 1.5 and 4.5, 1.4 is below the minimum and colours orange, while 1.5 and 4.5 are
    // inside the band, inclusive, and get no colour. 4.6 is above the maximum and gets light
    // yellow, "0" is red, and empty or "-" is orange. The colour covers the whole row, which
    // column 2 confirms.
    MesesMinimo = "1.5";
    MesesMaximo = "4.5";
    Filas({"0", "00", "1.4", "1.5", "4.5", "4.6", "3", "", "-"});
    ColorearFilasNivel(g, 0);
    const ColorVB esperado[] = {ColorRojo, ColorAmarilloClaro, ColorNaranja, 0, 0, ColorAmarilloClaro, 0, ColorNaranja, ColorNaranja};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(g.CellBackColor(i + 1, 0), esperado[i]) << g.TextMatrix(i + 1, 0).toStdString();
        EXPECT_EQ(g.CellBackColor(i + 1, 2), esperado[i]);  // the whole row
    }
    // Re-heading through Filas starts these rows fresh. They are painted green first so the check
    // shows the cell colouring resets "-" to the grid colour rather than leaving the green.
    Filas({"-", "4.6", "0"});
    for (int f = 1; f <= 3; ++f) g.SetCellBackColor(f, 1, ColorVerde);
    ColorearCeldasNivel(g, 1);
    EXPECT_EQ(g.CellBackColor(1, 1), 0);  // "-": the grid's own colour
    EXPECT_EQ(g.CellBackColor(2, 1), ColorAmarilloClaro);
    EXPECT_EQ(g.CellBackColor(3, 1), ColorRojo);
    EXPECT_EQ(g.CellBackColor(3, 0), 0);  // only the cell
}

TEST_F(GrillasTest, BandasDeVencimiento) {
    const QDate d(2026, 1, 31);
    Filas({"30/01/2026", "31/01/2026", "30/04/2026", "03/05/2026", "30/07/2026", "31/07/2026", "30/01/2027",
           "31/01/2027", "no"});
    // With the reference date 31/01/2026, a date before it is red. From the reference date until
    // after 30/04 it is orange, 03/05 up to 30/07 is light yellow, and from 31/07 green until
    // 31/01/2027, which gets no colour. Text that is not a date also gets none.
    ColorearFilasVencimiento(g, 0, d);
    // +3 months from 31/01 carries to 01/05 (31/04 does not exist), +6 is 31/07, +12 is 31/01/2027.
    const ColorVB esperado[] = {ColorRojo, ColorNaranja, ColorNaranja, ColorAmarilloClaro, ColorAmarilloClaro,
                                ColorVerde, ColorVerde, 0, 0};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(g.CellBackColor(i + 1, 1), esperado[i]) << g.TextMatrix(i + 1, 0).toStdString();
}

// Column 0 is the balance and column 1 the quantity. A balance of 0 is red, a balance below the
// quantity (10 against 11) is orange, and an equal balance gets nothing. Afterwards the current
// row is 1.
TEST_F(GrillasTest, SaldoCeroYSigno) {
    ConfigurarEncabezadoGrilla(g, {"Saldo", "Cantidad"});
    g.AddItem("0\t5");
    g.AddItem("10\t11");
    g.AddItem("10\t10");
    ColorearFilasSaldo(g, 0, 1);
    EXPECT_EQ(g.CellBackColor(1, 1), ColorRojo);
    EXPECT_EQ(g.CellBackColor(2, 1), ColorNaranja);
    EXPECT_EQ(g.CellBackColor(3, 1), 0);
    EXPECT_EQ(g.Row(), 1);

    Filas({"3", "-2", "0"});
    // Positive values are light yellow, negative ones orange and 0 gets no colour.
    ColorearFilasSigno(g, 0);
    EXPECT_EQ(g.CellBackColor(1, 0), ColorAmarilloClaro);
    EXPECT_EQ(g.CellBackColor(2, 0), ColorNaranja);
    EXPECT_EQ(g.CellBackColor(3, 0), 0);

    Filas({"1", "0", ""});
    // "0" and the empty cell both colour their whole row red, as column 2 shows.
    ColorearFilasCero(g, 0);
    EXPECT_EQ(g.CellBackColor(2, 2), ColorRojo);
    EXPECT_EQ(g.CellBackColor(3, 2), ColorRojo);  // empty reads as 0
    EXPECT_EQ(g.CellBackColor(1, 2), 0);
    ColorearFilasCeroRosado(g, 0);
    EXPECT_EQ(g.CellBackColor(2, 0), ColorSalmon);

    QuitarColoresGrilla(g);
    for (int f = 1; f < g.Rows(); ++f) EXPECT_EQ(g.CellBackColor(f, 0), 0);
}

TEST_F(GrillasTest, ColoresPorFilaYCelda) {
    // The third argument is the colour as decimal text. With true the current row ends at 1, and
    // with false it is left where the colouring went.
    ColorearFila(g, 1, "255", true);  // no data rows: nothing
    Filas({"1", "2"});
    ColorearFila(g, 2, "255", false);
    EXPECT_EQ(g.CellBackColor(2, 0), ColorRojo);
    ColorearFila(g, 2, "0", true);
    EXPECT_EQ(g.CellBackColor(2, 0), 0);
    EXPECT_EQ(g.Row(), 1);
    // Only the named cell (2, 2) is coloured, and the current row and column move to it.
    ColorearCelda(g, 2, 2, QString::number(ColorVerde), false);
    EXPECT_EQ(g.CellBackColor(2, 2), ColorVerde);
    EXPECT_EQ(g.CellBackColor(2, 1), 0);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 2);
    // Text colouring also makes the row bold, which column 2 shows.
    ColorearTextoFila(g, 1, "16777215");
    EXPECT_EQ(g.CellForeColor(1, 0), ColorBlanco);
    EXPECT_TRUE(g.CellFontBold(1, 2));
    ColorearFila(g, 9, "255", false);  // a row that does not exist is ignored
}

TEST_F(GrillasTest, SuministrosSinSaldo) {
    // Item 3 has no movement rows and shows red. Items 1 and 4 show orange, because their
    // movements leave no balance.
    Db().Ejecutar("INSERT INTO TblMovimiento VALUES (1, '10', '0', '10', '0'), (2, '5', '0', '1', '0'), "
                  "(4, '2.5', '0.5', '3', '0')");
    Filas({"1", "2", "3", "4"});
    ColorearSuministrosSinSaldo(g, Db());
    EXPECT_EQ(g.CellBackColor(1, 0), ColorNaranja);  // moved, balance 0
    EXPECT_EQ(g.CellBackColor(2, 0), 0);
    EXPECT_EQ(g.CellBackColor(3, 0), ColorRojo);     // never moved
    EXPECT_EQ(g.CellBackColor(4, 0), ColorNaranja);
    EXPECT_EQ(g.Row(), 1);
}

TEST_F(GrillasTest, CasillasNegritaYNumeracion) {
    Filas({"1", "0", ""});
    // "1" becomes the marked glyph, and "0" or empty becomes the empty one, drawn in Wingdings and
    // centred. Afterwards the current cell is row 1, column 0.
    FormatearColumnaCasilla(g, 0);
    EXPECT_EQ(g.TextMatrix(1, 0), CasillaMarcada);
    EXPECT_EQ(g.TextMatrix(2, 0), CasillaVacia);
    EXPECT_EQ(g.TextMatrix(3, 0), CasillaVacia);
    EXPECT_EQ(g.CellFontName(1, 0), "Wingdings");
    EXPECT_EQ(g.CellAlignment(1, 0), AlinCentroCentro);
    EXPECT_TRUE(CasillaMarcadaEn(g, 1, 0));
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 0);
    // Marking a single cell leaves the current row at that cell (3) but the current column at 0.
    FormatearCeldaCasilla(g, 3, 1, 1);
    EXPECT_EQ(g.TextMatrix(3, 1), CasillaMarcada);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 0);
    // NumerarFilas writes each data row's own number into column 2, so row 3 holds "3".
    NumerarFilas(g, 2);
    EXPECT_EQ(g.TextMatrix(3, 2), "3");
    FormatearColumnaNegrita(g, 2, AlinDerechaCentro);
    EXPECT_TRUE(g.CellFontBold(2, 2));
    EXPECT_EQ(g.CellAlignment(2, 2), AlinDerechaCentro);
}

TEST_F(GrillasTest, BusquedasYSumas) {
    ConfigurarEncabezadoGrilla(g, {"Id", "Fuente", "Cantidad", "Costo"});
    g.AddItem("1\t1\t10\t1000.5");
    g.AddItem("2\t2\t5\t0.25");
    g.AddItem("3\t1\t7\t");
    g.AddItem("4\t1\t3\tx");
    // Text search matches the cell text exactly, so " 2" is not found, and it skips the title row.
    EXPECT_TRUE(ExisteTextoGrilla(g, 1, "2"));
    EXPECT_FALSE(ExisteTextoGrilla(g, 1, " 2"));
    EXPECT_FALSE(ExisteTextoGrilla(g, 0, " Id"));  // the title row is not data
    EXPECT_TRUE(ExisteNumeroGrilla(g, 3, 0.25));
    EXPECT_FALSE(ExisteNumeroGrilla(g, 3, 5));
    // Column 2 sums to 10 + 5 + 7 + 3 = 25. Column 3 sums to 1000.5 + 0.25; the "" and "x" cells
    // add nothing. The formatted sums use a thousands separator and two decimals.
    EXPECT_EQ(SumarColumna(g, 2), "25");
    EXPECT_EQ(SumarColumna(g, 3), "1000.75");
    EXPECT_EQ(SumarColumnaFormato(g, 3), "1,000.75");
    EXPECT_EQ(SumarColumnaFormato(g, 2), "25.00");
    // Summing column 2 where column 1 equals 1 gives 10 + 7 + 3 = 20.
    EXPECT_EQ(SumarColumnaSi(g, 2, 1, 1), 20);
    EXPECT_EQ(SumarColumnaSi(g, 2, 9, 1), 0);
    // Adding the condition that column 3 equals 0 keeps only row 3, whose empty cost reads as 0,
    // so the sum is 7. "x" does not read as 0. The "distinct" form keeps rows 1 and 4, so 10 + 3 =
    // 13.
    EXPECT_EQ(SumarColumnaSiDos(g, 2, 1, 1, 3, 0), 7);
    EXPECT_EQ(SumarColumnaSiDistinto(g, 2, 1, 1, 3, 0), 13);
    Grilla vacia;
    ConfigurarEncabezadoGrilla(vacia, {"A"});
    EXPECT_EQ(SumarColumna(vacia, 0), "0");
    EXPECT_EQ(SumarColumnaFormato(vacia, 0), "0.00");
    EXPECT_EQ(CalcularPosicionMenu(5000, 3), 5000 - 960 - 40);
}

} // namespace
