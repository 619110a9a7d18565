#pragma once
// The programming of needs from the consumption history of the saved quarterly orders:
// the twelve-month window of a period, the generation (supplies, average lot cost, the
// twelve months, CPM and Total), the programmed quantity of an increment, the save, the
// saved programmings' list with its deletion, and the rows of the print view.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "core/condiciones.h"
#include "planning/planificacion_comun.h"

namespace pluva {

class Conexion;

// ---- the period

// The twelve items of the period combo, position 0 "enero - diciembre" … 11 "febrero - enero".
const QStringList& PeriodosProgramacion();

struct MesCalendario {
    int anio = 0;
    int mes = 0;    // 1 … 12
    int Trimestre() const { return (mes - 1) / 3 + 1; }
    int Columna() const { return (mes - 1) % 3; }   // 0 … 2 within its quarter
};
// The calendar month of "Mes 1" … "Mes 12" for period position `periodo` (0 … 11) of year
// `anio`, the year of the period's last month.
std::array<MesCalendario, 12> MesesPeriodo(int periodo, int anio);

// The three highest period years (GesNro), highest first.
std::vector<int> AniosProgramacion(Conexion& db);

// ---- generation

struct CriteriosProgramacion {
    int fuente = 1;     // the financing source 1, 2, 3; 4 "TODAS" (the three summed)
    int prgId = 0;      // source 2 only: the programme, 0 "TODOS" (the reports' programme columns)
    int anio = 0;
    int periodo = 0;    // 0 … 11
    ClasificacionPlan clasificacion;
};

struct LineaProgramacion {
    int selId = 0;
    QString codigo, nombre, forma, concentracion;
    QString costo = QStringLiteral("0.00");   // "Costo/Pro."
    std::array<double, 12> meses{};
    double cpm = 0;
    double total = 0;
    // Cells 0 … 19 of the programming grid.
    QStringList Celdas() const;
};

// The active selected supplies (SelId > 0), narrowed by the classification, in the order of
// type, name, form, concentration; columns 0 to 4 only.
std::vector<LineaProgramacion> ListarSuministrosProgramacion(Conexion& db, const ClasificacionPlan& cla);
// Fills the average lot cost, the twelve months, CPM and Total of the lines. A quarter
// without report, or a supply without a line in it, gives 0 for its months. Reads only.
void CompletarProgramacion(Conexion& db, const CriteriosProgramacion& c, std::vector<LineaProgramacion>& lineas);
// Both steps.
std::vector<LineaProgramacion> GenerarProgramacion(Conexion& db, const CriteriosProgramacion& c);

// The average over the months above 0, rounded up to a whole number (an average whole to 15
// significant digits stays); 0 when no month is above 0.
double CalcularCpm(const std::array<double, 12>& meses);
// Total + the whole number nearest to Total × increment / 100 (a half to the even one).
double CalcularProgramado(double total, int incremento);
// The grid's number text (15 significant digits, no exponent, "." as decimal point).
QString TextoCantidad(double valor);

// ---- save

struct LineaProgramada {
    LineaProgramacion linea;
    QString textoIncremento;     // "% de Inc." ("15 %"; empty: no increment chosen)
    int incremento = 0;          // "Inc" (0 … 300)
    double programado = 0;       // "Programado" (0 without increment)
    QString observacion;         // "Observaciones"
};

struct ProgramacionNueva {
    int finId = 0;               // 1 … 3; 0 "TODAS"
    int prgId = 0;               // source 2's programme (0 "TODOS"); 0 otherwise
    QString periodo;             // "enero - diciembre, 2019"
    QString clasificacion;       // "0" when none
    QDate fecha;
    std::vector<LineaProgramada> lineas;   // every row of the grid, in its order
};

// Programmed rows ("Programado" above 0), "/", rows: "3/120".
QString ContadorProgramados(const std::vector<LineaProgramada>& lineas);

// Writes the header and its lines in one transaction with the last-use stamp; PgsId is drawn
// there (highest + 1), so two saves never share a number. With a programmed row only the
// programmed rows are written with their increment and observation ("0" when empty);
// without any, every row as a consumption-only programming ("Solo consumos", increment 0,
// observation "0"). Returns the PgsId written.
int GuardarProgramacion(Conexion& db, const ProgramacionNueva& p);

// ---- the saved programmings

// The search columns of the list, in order ("F. / Reposición" chosen at opening).
const QStringList& ColumnasListaProgramaciones();
// At most the 50 newest (highest PgsId first) with the search; cells: PgsId, source
// ("TODAS" for FinId 0), programme, period, programmed, classification, date dd/mm/yyyy.
// Source and programme are outer joins: a programming whose rows are missing is listed too.
FilasLista ListarProgramaciones(Conexion& db, const BusquedaLista& b);

// Deletes the lines and the header in one transaction, after checking that the programming
// still exists; refused with nothing written in a closed period or a reports-only session.
ResultadoEliminacionPlan EliminarProgramacion(Conexion& db, int pgsId);

// ---- the print view

// The search columns of the print view ("Suministro" chosen at loading).
const QStringList& ColumnasVistaProgramacion();
// The rows of a saved programming (23 columns as the view's grid shows them), with the
// search when it is active; "Programado" is Total raised by the increment, a half to the
// even whole number; "Costo" Programado × the average cost, "0.00".
Sentencia ConsultaVistaProgramacion(int pgsId, const BusquedaLista& b);

// The header values the print hands to the writer: 0 number, 1 source, 2 programme,
// 3 date, 4 period, 5 classification, 6 total.
QStringList ParametrosVistaProgramacion(const QString& numero, const QStringList& cabecera, const QString& total);

} // namespace pluva
