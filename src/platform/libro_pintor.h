#pragma once
// Draws a workbook onto a printer, as the spreadsheet prints its sheet: the page set-up of
// the workbook (paper, orientation, margins, every column fitted to the page width), one
// page after another down the rows; the chart, when there is one, on a page of its own first.
//
// Units: the sheet is measured in points (1/72 inch). Column widths come from the sheet's
// character unit (AnchoPuntos), row heights from the largest font of the row, and every
// text is drawn at its style's point size on any device (printer, preview, image): the
// painter maps points to device pixels once, and fonts are sized in those points, so the
// device's resolution is never applied twice.
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;
class QPrinter;

namespace pluva {

class Libro;
struct EstiloCelda;
struct GraficaLibro;

void PintarLibro(const Libro& libro, QPrinter* impresora);
// The workbook's chart drawn with Qt Charts into `destino` (painter coordinates).
void PintarGrafica(const Libro& libro, const GraficaLibro& grafica, QPainter& pintor, const QRectF& destino);

// The value axis of a chart that counts whole things up to `maximo`: marks 1, 2 or 5 times a
// power of ten apart (at most five intervals), from 0 up to the first mark at or above the
// maximum (at least 1).
struct EjeEntero {
    int paso = 1;
    int tope = 1;
    int marcas = 2;  // tope / paso + 1
};
EjeEntero EjeEnteroHasta(double maximo);
// Pages PintarLibro produces for the workbook's page set-up (for tests and the preview).
int ContarPaginasLibro(const Libro& libro, QPrinter* impresora);
int ContarPaginasLibro(const Libro& libro);

// The page set-up the workbook asks for: its paper, orientation and margins.
QPageLayout DisposicionLibro(const Libro& libro);
// One page (counted from 0; the chart page first when there is one) as the printer prints
// it, on a white image of the whole sheet of paper at `puntosPorPulgada`.
QImage ImagenPaginaLibro(const Libro& libro, int pagina, double puntosPorPulgada);

// The font a cell of this style prints in, at its point size.
QFont FuenteLibro(const EstiloCelda& estilo);
// Width in points that `texto` takes printed in `estilo`.
double AnchoTextoLibro(const QString& texto, const EstiloCelda& estilo);
// The same, the whole text shaped at once (what AnchoTextoLibro must equal).
double AnchoTextoLibroEntero(const QString& texto, const EstiloCelda& estilo);
// Column width in points from the spreadsheet's character unit; the width in that unit of
// a column at least `puntos` wide; and of a column that shows `puntos` of text inside its
// padding.
double AnchoPuntos(double caracteres);
double CaracteresParaPuntos(double puntos);
double CaracteresParaTexto(double puntos);

// Where a cell prints: its page (counted from 0 as in ImagenPaginaLibro), the cell and the
// zone its text may use, in points from the top-left corner of the paper, and the factor
// by which the page is reduced to fit the columns onto the paper's width (1 when it fits).
struct CeldaImpresa {
    int pagina = 0;
    QRectF celda;
    QRectF zona;
    double escala = 1;
};
std::optional<CeldaImpresa> UbicarCeldaLibro(const Libro& libro, int fila, int columna);

} // namespace pluva
