#pragma once
// The workbook report writers. Each fills a new workbook for a report key (its layout is
// in reports/disenos.h): the header cells from the values the call hands (or, in the older
// entries, ParametrosReporte) and the facility values,
// room for the data rows (the sheet is laid out for two; rows are inserted for more and
// the spare one deleted for one, so what stands below the data moves with it), then the
// data, the protection when asked, and shows it in print preview, from which the user may
// print, save a PDF or save the workbook as .xlsx where he chooses.
//
// Every writer call ends with ParametrosReporte and TituloExportacion cleared, so a value
// that one report left there never reaches the header of the next one.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace pluva {

class Conexion;
class Grilla;
class Libro;

// The values a layout's header cells print by index (its "Parametro" cells): the document's
// number, the period, the totals … as the window shows them.
inline constexpr int kValoresEncabezado = 30;
using ValoresEncabezado = std::array<QString, kValoresEncabezado>;

// A report whose rows come from a query: what the window asks for.
struct PeticionReporte {
    QString sql;              // the report's own query (a data module's text)
    QVariantList parametros;  // its bound values
    QString plantilla;        // the workbook the layout stands for ("\\Reportes\\AdmRefMed.kvx")
    int filaInicial = 1;      // sheet row of the first data row
    bool encabezado = true;   // fill the header cells
    bool datos = true;        // write the query's rows (false: the header alone)
    QString clave;            // the report key whose layout is used ("AdmRef")
    bool proteger = false;    // the sheet protected when saved
    // A line of its own under the header block, above the column titles ("" none): what
    // the rows are when they are not the whole report.
    QString nota{};
    // The header values; when none are given the older ParametrosReporte are printed.
    std::optional<ValoresEncabezado> valores{};
    // The column titles and the hidden sheet columns of this request's statement, when they
    // are not those of the key's layout (a key whose statements differ in their columns):
    // when titles are given they and these hidden columns take the layout's place.
    QStringList titulosColumnas{};
    std::vector<int> ocultas{};

    // The header value `i`, made room for.
    QString& Valor(int i) {
        if (!valores) valores.emplace();
        return (*valores)[static_cast<size_t>(i)];
    }
};

// A report or graph copied from a grid: what the window asks for.
struct ReporteGrilla {
    QString plantilla;            // the workbook the layout stands for
    int filaInicial = 1;          // sheet row of the first data row
    bool encabezado = true;       // fill the header cells
    QString clave;                // the report key whose layout is used
    bool proteger = false;        // the sheet protected when saved
    ValoresEncabezado valores{};  // the header values
    QString titulo;               // the generic export's title (key "OtrRep")
};

// A report copied from a grid (data rows 1 … Rows − 1) through the key's column layout.
// Returns the sheet row after the last copied data row.
int ExportarReporteGrilla(const Grilla& grilla, const ReporteGrilla& reporte);
// A grid printed through a query report's request (its sql unused): its layout and header
// values (ParametrosReporte when it gives none).
int ExportarReporteGrilla(const Grilla& grilla, const PeticionReporte& peticion);
// A graph: the grid's table into the chart workbook of the key, with its chart (its row
// is `filaInicial`).
void ExportarGrafica(const Grilla& grilla, const ReporteGrilla& reporte);

// The report of a query on the shared connection, shown in print preview. The row count is
// that of the rows written.
void ExportarReporteConsulta(const PeticionReporte& peticion);

// The older grid and graph entries, printing ParametrosReporte (for the windows not yet
// handing their values).
int ExportarReporteGrilla(const Grilla& grilla, const QString& plantilla, int filaInicial, bool encabezado,
                          const QString& clave, bool proteger);

// The prescription/receipt printout: the header cells, the grid block (five columns of the
// services/diagnoses grid from filaGrilla) and the query block (the dispensed supplies from
// filaConsulta). Returns filaGrilla advanced by the grid rows written.
int ExportarReporteRecetario(const QString& sql, int filaConsulta, const QString& plantilla, const Grilla& grilla,
                             int filaGrilla, const QVariantList& parametros = {});
int ExportarReporteRecetario(const QString& sql, int filaConsulta, const QString& plantilla, const Grilla& grilla,
                             int filaGrilla, const QVariantList& parametros, const ValoresEncabezado& valores);

void ExportarGrafica(const Grilla& grilla, const QString& plantilla, int fila, bool encabezado, const QString& clave,
                     bool proteger);

// F5 in any grid: asks to confirm the row count, then prints the grid under its title and
// column titles (key "OtrRep").
void ExportarGrilla(const Grilla& grilla, const QString& titulo);

// ---- the filling alone, without preview or messages (the writers above use them)
// Throws ErrorBaseDatos when the query fails.
Libro LlenarReporteConsulta(Conexion& conexion, const PeticionReporte& peticion);
// Asks the questions of the key "OtrRep" while it makes the rows. `filaFinal` receives the
// sheet row after the last copied data row.
Libro LlenarReporteGrilla(const Grilla& grilla, const QString& plantilla, int filaInicial, bool encabezado,
                          const QString& clave, bool proteger, int* filaFinal = nullptr);
Libro LlenarReporteRecetario(Conexion& conexion, const QString& sql, const QVariantList& parametros,
                             int filaConsulta, const QString& plantilla, const Grilla& grilla, int filaGrilla,
                             int* filaGrillaFinal = nullptr);
Libro LlenarGrafica(const Grilla& grilla, const QString& plantilla, int fila, const QString& clave, bool proteger);
// The same with the values handed.
Libro LlenarReporteGrilla(const Grilla& grilla, const ReporteGrilla& reporte, int* filaFinal = nullptr);
Libro LlenarGrafica(const Grilla& grilla, const ReporteGrilla& reporte);

// Reloads the facility values and the current user's dispenser name that the headers
// print, on the open shared connection (nothing happens without one). A user without a
// dispenser prints an empty signature line, never the name of an earlier user's.
void RecargarValoresEncabezado();

// What the query writer made of the statement it filled last (a query report or the
// query block of the prescription/receipt printout): its report key, the statement's column
// names by sheet column (from 1) and those of them that had no title. A column without a
// title is kept hidden, never titled with its column name; the list is there so that a
// missing title is seen.
struct ConsultaEscrita {
    QString clave;
    QStringList nombres;
    QStringList sinTitulo;
};
ConsultaEscrita UltimaConsultaEscrita();

// The workbook shown last in print preview (nullptr before the first).
std::shared_ptr<const Libro> UltimoLibro();
// Asks where to save `libro` and writes it there as .xlsx, its sheet protected (when the
// report asked for it) with the installation's workbook password. Reports the outcome;
// true when the file was written. Nothing is written when the user cancels.
bool GuardarLibroComo(const Libro& libro);

} // namespace pluva
