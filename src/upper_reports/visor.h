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

// The columns of CboCol of each view, in order (the second is chosen when a report shows).
QStringList ColumnasBusquedaImm();   // also the CPT's
QStringList ColumnasBusquedaRps();

// The search conditions of the supply views (IMM, CPT) on TblSeleccion "b".
Condiciones CondicionVistaSuministros(const BusquedaVisor& b);
// The search conditions of the REPES view (TblFOPO "a", TblPrestacion "b", TblPrestaciones "c").
Condiciones CondicionVistaServicios(const BusquedaVisor& b);

// The statements of the views; `busqueda` null: the report as loaded.
Sentencia ConsultaVistaImm(int immId, const BusquedaVisor* busqueda);
Sentencia ConsultaVistaRps(int fopoId, const BusquedaVisor* busqueda);
Sentencia ConsultaVistaCpt(int cptId, const BusquedaVisor* busqueda);

// Header lines of the views (label, value), in order.
using LineasCabecera = std::vector<std::pair<QString, QString>>;
LineasCabecera CabeceraImm(const QString& mes);
LineasCabecera CabeceraRps(const QString& mes);
LineasCabecera CabeceraCpt(int trimestre, const QString& texto, const QString& maximo, const QString& minimo,
                           int anio);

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
    int fuente = 0;  // 0: every source
};
enum class VistaReporte { Imm, Rps, Cpt };
// The list behind `columna` of a data row (its cells `fila`) of the view, when that figure is
// above 0: `mes` the report's month, `trimestre` the CPT's quarter. Nothing for another
// column, a figure of 0 or less, or the REPES totals row.
std::optional<DetalleReporte> DetalleVista(VistaReporte vista, const QStringList& fila, int columna, int mes,
                                           int trimestre);

} // namespace pluva
