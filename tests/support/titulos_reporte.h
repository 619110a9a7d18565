#pragma once
// What a printed report shows as its column titles, and whether a user may read them: every
// cell the report writers give the column-title style, in a column that is not hidden, must
// be a title (not empty above data, not a statement's column name such as "SalId" or
// "DiaCod", no quote, "?", "||", table alias or function call), and the columns of a
// statement's ids must stay hidden. The same cells are read back from the saved .xlsx.
#include <QString>
#include <QStringList>
#include <vector>

namespace pluva {
class Grilla;
class Libro;
struct ConsultaEscrita;
struct DisenoReporte;
}

namespace pluva::prueba {

struct HojaXlsx;

struct TituloVisible {
    int fila = 0;
    int columna = 0;
    QString texto;
    bool conDatos = false;  // a value stands under it
};

// The title cells of the workbook in the columns that show, row by row.
std::vector<TituloVisible> TitulosVisibles(const Libro& libro);

// Why `titulo` is no title a user may read ("" when it is one).
QString DefectoTitulo(const QString& titulo, bool conDatos);

// A statement's column name that holds an id ("SalId", "LotId", "Id").
bool EsColumnaId(const QString& nombre);

// The faults of a report's titles, one line each: its visible titles in the workbook and, when
// `hoja` is given, the same cells and hidden columns in the saved sheet.
QStringList DefectosTitulos(const Libro& libro, const HojaXlsx* hoja = nullptr);

// The faults of the query block the writer filled last: columns left without a title and id
// columns that show (in the workbook and, when given, the saved sheet).
QStringList DefectosConsulta(const ConsultaEscrita& consulta, const Libro& libro, const HojaXlsx* hoja = nullptr);

// The faults of a grid printed through `diseno`'s column layout: a grid column that the grid
// hides must stay hidden in the sheet (but for an empty spacer, which may print untitled and
// empty over the data rows), and a printed column carries the grid's own title.
QStringList DefectosGrilla(const Grilla& grilla, const DisenoReporte& diseno, const Libro& libro,
                           const HojaXlsx* hoja = nullptr);

} // namespace pluva::prueba
