#pragma once
// Draws a workbook onto a printer, as the spreadsheet prints its sheet: the page set-up of
// the workbook (orientation, margins, every column fitted to the page width), one page
// after another down the rows; the chart, when there is one, on a page of its own first.
class QPainter;
class QPrinter;
class QRectF;

namespace pluva {

class Libro;
struct GraficaLibro;

void PintarLibro(const Libro& libro, QPrinter* impresora);
// The workbook's chart drawn with Qt Charts into `destino` (painter coordinates).
void PintarGrafica(const Libro& libro, const GraficaLibro& grafica, QPainter& pintor, const QRectF& destino);
// Pages PintarLibro produces for the printer's page size (for tests and the preview).
int ContarPaginasLibro(const Libro& libro, QPrinter* impresora);

} // namespace pluva
