#pragma once
// The saved periodic reports as the report viewer shows them: the statement of each view
// (its bound values beside it, search conditions included), the header lines, the quarter's
// months and dates, and the REPES figures that follow its load. Reads only.
//
// What the user typed reaches the statements only as bound values, LIKE wildcards escaped;
// a classification search joins the members of the chosen classification or monitoring
// group in the statement itself, so no mark is written anywhere.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "core/condiciones.h"

namespace pluva {

class Conexion;
class Grilla;

// The search of the viewer: the column chosen in CboCol and what its boxes hold.
struct BusquedaVisor {
    QString columna;
    QString texto;                   // TxtBus
    QString texto1, texto2, texto3;  // TxtBu1 … TxtBu3 (name, form, concentration)
    bool automatica = false;         // ChkBus ticked: "Costo Unitario" matches a prefix
    int grupo = 0;                   // CboBus item data: a classification (1 … 99) or a
                                     // monitoring group (100 or more); 0: none chosen
};

inline constexpr int kColumnasVistaImm = 28;
inline constexpr int kColumnasVistaRps = 9;
inline constexpr int kColumnasVistaCpt = 31;
inline constexpr int kColumnasVistaImf = 18;
inline constexpr int kColumnasVistaCpf = 21;

// The per-source views: source 1, one programme of source 2, source 3, or the three added.
// The derived window key names it ("BexRepIms" / "BexRepCps" …, the last letter).
enum class FuenteVista { Ninguna, Fuente1, Programa, Fuente3, Todas };
FuenteVista FuenteDeClave(const QString& clave);
// The derived key of the "Fuentes" item 1 … 4 over "BexRepImf" or "BexRepCpf" ("" for another).
QString ClaveFuente(const QString& clave, int item);
// The financing source a per-source list hands on (1, 2, 3; 0 for all).
int FinanciamientoFuente(FuenteVista fuente);

// The columns of CboCol of each view, in order (the second is chosen when a report shows).
QStringList ColumnasBusquedaImm();   // also the CPT's
QStringList ColumnasBusquedaRps();
QStringList ColumnasBusquedaFuente();   // the per-source views
// The columns whose search takes the three name boxes (the supplies' names).
bool ColumnaTresCajas(const QString& columna);
// The classification a column searches by with the group combo: 1 the supplies', 2 the
// presentations'; 0 for a column searched by its boxes.
int ColumnaClasificacion(const QString& columna);

// The search conditions of the supply views (IMM, CPT) on TblSeleccion "b".
Condiciones CondicionVistaSuministros(const BusquedaVisor& b);
// The search conditions of the REPES view (TblFOPO "a", TblPrestacion "b", TblPrestaciones "c").
Condiciones CondicionVistaServicios(const BusquedaVisor& b);

// The statements of the views; `busqueda` null: the report as loaded.
// `ordenInforme`: the adjustments in the printed report's order (positive S, P, V, then negative
// S, P, V) instead of the view's (positive and negative side by side per source).
Sentencia ConsultaVistaImm(int immId, const BusquedaVisor* busqueda, bool ordenInforme = false);
Sentencia ConsultaVistaRps(int fopoId, const BusquedaVisor* busqueda);
Sentencia ConsultaVistaCpt(int cptId, const BusquedaVisor* busqueda);
// The per-source views: `id` an IMMId / CPTId, or an IMPId / CPPId for a programme. Every
// value column is the unit cost times the quantity before it, two decimals.
Sentencia ConsultaVistaImf(FuenteVista fuente, int id, const BusquedaVisor* busqueda);
Sentencia ConsultaVistaCpf(FuenteVista fuente, int id, const BusquedaVisor* busqueda);
// The value columns of the per-source grids (shown and added up with "Valorizado").
std::vector<int> ColumnasValorImf();
std::vector<int> ColumnasValorCpf();
// Appends the totals row of the value columns: each column's sum ("0,0.00" above 999, else
// "0.00"), white bold on blue; row 1 current again.
void AgregarTotalesValores(Grilla& grilla, const std::vector<int>& columnas);
// What the totals row adds up of one value cell: its text read as a number the way Val reads
// it (leading blanks, a sign, digits with one point; whatever follows ends it; no digits 0),
// without building a text on the way.
double NumeroCeldaValor(const QString& texto);
// A total of a value column as the totals row writes it: "0,0.00" above 999, else "0.00".
QString TextoTotalValor(double total);

// Header lines of the views (label, value), in order.
using LineasCabecera = std::vector<std::pair<QString, QString>>;
LineasCabecera CabeceraImm(const QString& mes);
LineasCabecera CabeceraRps(const QString& mes);
LineasCabecera CabeceraCpt(int trimestre, const QString& texto, const QString& maximo, const QString& minimo,
                           int anio);
LineasCabecera CabeceraImf(const QString& mes, const QString& fuente);
LineasCabecera CabeceraCpf(int trimestre, const QString& texto, const QString& fuente, const QString& maximo,
                           const QString& minimo, int anio);

// The months of quarter 1 … 4 (1, 2, 3 … 10, 11, 12); {0, 0, 0} for any other number.
std::array<int, 3> MesesTrimestre(int trimestre);
// "01/04/2026" and "30/06/2026" for quarter 2 of 2026; "" for another number.
QString InicioTrimestre(int trimestre, int anio);
QString FinTrimestre(int trimestre, int anio);

// The REPES grid as loaded: a row whose unit cost (column 5) reads 0 (or is empty) shows "0"
// as unit cost and its supplies cost (column 7) as total cost (column 6).
void CompletarCostosRps(Grilla& grilla);
// Appends the REPES totals row: the services (column 4) and the total cost (column 6, "0,0.00"
// above 999, else "0.00"), white bold on blue, column 0 empty; row 1 current again.
void AgregarTotalesRps(Grilla& grilla);
// The grid's data rows that are not a totals row (column 0 empty marks one).
int FilasDatos(const Grilla& grilla);

// The documents behind a figure of a view (the drill-down of a double click).
struct DetalleReporte {
    QString lista;   // the kind of document list ("ListaEntradasPorSuministroMes" …)
    int id = 0;      // SelId or PreId
    QString codigo;
    QString nombre;  // name, form and concentration joined by ", " (a service: its name)
    int mes = 0;
    int fuente = 0;    // 0: every source
    int programa = 0;  // 0: none
};
enum class VistaReporte { Imm, Rps, Cpt, Imf, Cpf };
// The list behind `columna` of a data row (its cells `fila`) of the view, when that figure is
// above 0: `mes` the report's month, `trimestre` the CPT's quarter; a per-source view hands
// its own source and programme. Nothing for another column, a figure of 0 or less, or a
// totals row.
std::optional<DetalleReporte> DetalleVista(VistaReporte vista, const QStringList& fila, int columna, int mes,
                                           int trimestre, int fuente = 0, int programa = 0);

// The tooltip of the report grid: over a data row (`fila` its cells) what names the line,
// else (`fila` empty) what the column title stands for; `fuentes` the names of sources 1 … 3.
// Nothing for a view whose tooltip stays as it is (REPES).
std::optional<QString> AyudaVista(VistaReporte vista, const QStringList& fila, int columna,
                                  const std::array<QString, 3>& fuentes);
// The grid menu of a view: its colour legend and the columns a double click opens (one line each).
QString LeyendaVista(VistaReporte vista);
QString DobleClicVista(VistaReporte vista);

} // namespace pluva
