#pragma once
// The storage reports that the window builds from one description each: the initial and
// physical inventories, the monthly movement and cost tables, the movements in a period,
// the cost reports, shelf life and the party reports. A description gives the grid's
// columns (with the statement's expression of each), the search options, the messages, the
// totals and colours, and the print; `ConsultaReporteDefinido` builds the statement the grid
// is filled with, or the one printed (the same rows, titled, without the hidden columns).
//
// A crosstab is one grouped statement with a conditional sum per month. What the user typed
// is always bound, with its LIKE wildcards escaped; a classification narrows by a join on
// its members.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/condiciones.h"
#include "platform/colores.h"
#include "storage/reportes_almacen.h"

namespace pluva {

struct ColumnaReporte {
    QString titulo;
    int ancho = 0;          // twips; 0 hides the column (and leaves it out of the print)
    QString expresion;      // empty: the window computes the cell after loading
};

enum class TotalReporte { Ninguno, Columna10, Meses };
// The dates the statement's base binds: none, the year's bounds, the period, the inventory
// date (rows up to it), today (rows up to it, lots expiring after it).
enum class FechasReporte { Ninguna, Anio, Periodo, Corte, Hoy };

struct ReporteDefinido {
    bool valido = false;
    std::vector<ColumnaReporte> columnas;
    // Statement parts: "FROM … WHERE …" (conditions follow), what closes it before the
    // grouping (the inner query of the average cost), grouping and order.
    QString desde, cierre, agrupar, orden;
    FechasReporte fechas = FechasReporte::Ninguna;
    QStringList opciones;        // CboCol, item data 1 … n
    int opcionInicial = 1;
    QString vacio, vacioBusqueda;
    bool conNulos = false;       // Null fields give empty cells (the monthly tables)
    int primeraCarga = 0;        // rows of the first load (0: all)
    TotalReporte total = TotalReporte::Ninguno;
    int columnaVencimiento = -1; // coloured by expiry against the report's date
    int columnaCompleto = -1;    // party lists: 0 in this column paints the row salmon
    bool imprimeGrilla = false;  // the grid is printed (computed columns), not the statement
    QString plantilla, claveImpresion;
    int filaInicial = 10;
    bool proteger = false;

    // What a search option matches (the supply alias, the lot alias …).
    QString suministro = QStringLiteral("b");
    QHash<QString, QString> prefijos;   // option -> column: TxtBus as a prefix
    QHash<QString, QString> valores;    // option -> column: whole text, or a prefix with ChkBus
    QHash<QString, QString> datos;      // option -> column: equal to CboBus's item data
    QString fechaVencimiento;           // "Fecha de Vencimiento": day, month, year prefixes
    QStringList nombres;                // "Representante": three name prefixes
    QString saldo;                      // the balance expression ("Sin Cantidad (0)")

    // Statement columns (those with an expression).
    int ColumnasConsulta() const;
    QStringList Titulos() const;
    // The headings of the printed statement: the titles of the columns it holds (those the
    // grid shows), without their blanks.
    QStringList TitulosImpresion() const;
    std::vector<int> Anchos() const;
};

// The keys of the window described here (all but balances, lots and availability).
bool ReporteDefinidoClave(const QString& clave);
// The family of a key: "Gmo", "Gco", "Pmo" (a source is chosen), "Cos" (a cost variant),
// "Pro"/"Rec"/"Rep" (a party list variant), or "" (nothing to choose).
QString EleccionReporte(const QString& clave);
// The variants a key's menu offers ("Lote" …, "Lista" …).
QStringList VariantesReporte(const QString& clave);
// The caption's label of a party variant ("Positivos" -> "Ajustes Positivos").
QString EtiquetaVariante(const QString& variante);

// The description of `clave` with the choices of `f` (source, variant, valued).
ReporteDefinido DefinirReporte(const QString& clave, const FiltroReporteAlmacen& f);
// The statement of the grid (impresion false) or of the print (titles as aliases, no
// hidden column, no first-load cap … the same rows otherwise).
Sentencia ConsultaReporteDefinido(const ReporteDefinido& r, const FiltroReporteAlmacen& f, bool impresion = false);

// The default period of the movements in a period: the first and last movement of the year
// in the source (4: any), both today when there is none.
Sentencia ConsultaPeriodoFuente(int fuente, int anio);

// Shelf life of one lot (columns 8 to 11 of the report) and its colour (-1 none).
struct VidaUtil {
    QString promedio, meses, vida, perdida;
    ColorVB color = -1;
};
// Months to expiry count their days (a lot expiring later this month has a fraction of a
// month); no consumption gives no loss.
VidaUtil CalcularVidaUtil(double cantidad, int promedio, const QDate& vencimiento, const QDate& hoy);
// Months from `hoy` to `vencimiento`, whole months plus the fraction of the next one.
double MesesHasta(const QDate& hoy, const QDate& vencimiento);

} // namespace pluva
