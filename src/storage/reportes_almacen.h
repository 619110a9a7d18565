#pragma once
// The storage reports' statements: the balances report, the lots report and the expiry
// report. Each returns the statement and its bound values that fill the window's grid; the
// print runs the same statement again, so the workbook holds the rows the user saw.
//
// What the user typed is always a bound value with its LIKE wildcards escaped. A
// classification or monitoring group narrows a report through a join on its members:
// no supply is marked, so no other window sees a filter of this one.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include "core/condiciones.h"
#include "platform/colores.h"

namespace pluva {

class Conexion;

// The search of the storage report window as the window read it from its controls.
struct FiltroReporteAlmacen {
    bool busqueda = false;           // false: the first load (no condition; the lots read 50)
    QString columna;                 // CboCol's text
    QString texto;                   // TxtBus
    QString texto1, texto2, texto3;  // TxtBu1 … TxtBu3
    bool automatica = false;         // ChkBus ticked: quantity and cost columns match a prefix
    // "Clasificaciones (Sum)": the chosen item's data (a classification up to 99, a
    // monitoring group from 100). 0: none chosen (the separator or nothing): no condition.
    int grupo = 0;
    // The item data chosen in CboBus for a source, programme or adjustment type (0: none).
    int dato = 0;
    // The report's choice on "&Nuevo": the source (1 … 3, 4 all) and the variant ("Lote",
    // "Lista" …).
    int fuente = 4;
    QString variante;
    // The period (movements in a period) or the inventory date (`desde`).
    QDate desde, hasta;
    int anio = 0;                    // the working period's year
    bool sinCantidad = false;        // "Sin Cantidad (0)": lots with nothing at the date left out
    bool valorizado = false;         // "Valorizado": cost columns shown
};

// The search columns whose value comes from three boxes, and those from CboBus.
bool ReporteAlmacenTresCajas(const QString& columna);
bool ReporteAlmacenUsaCboBus(const QString& columna);

// ---- balances ("AlmRepSdo")
// Search columns in list order (item data 1 … 10); "Suministro" is chosen first.
const QStringList& ColumnasReporteSaldos();
// SelId, SelCod, SelNom, SelFof, SelCon, balance, SelSal of every active supply with ledger
// rows, by kind, name, form and concentration.
Sentencia ConsultaReporteSaldos(const FiltroReporteAlmacen& filtro);
// Row colour of a balance against the supply's minimum: 0 red, below the minimum orange,
// otherwise none (-1).
ColorVB ColorSaldoReporte(double saldo, double minimo);

// ---- lots ("AlmRepLot")
const QStringList& ColumnasReporteLotes();
// One row per ledger row with its lot, source, programme and documents (21 columns); the
// first load (busqueda false) reads the first 50 rows.
Sentencia ConsultaReporteLotes(const FiltroReporteAlmacen& filtro);
// Rows of a first load.
constexpr int kPrimeraCargaLotes = 50;

// The printout's statement of the same rows: without the hidden ids and minimum.
Sentencia ConsultaImpresionSaldos(const FiltroReporteAlmacen& filtro);
Sentencia ConsultaImpresionLotes(const FiltroReporteAlmacen& filtro);

// ---- availability ("AlmRepDis")
const QStringList& ColumnasReporteDisponibilidad();
// SelId, SelCod, SelNom, SelFof, SelCon and the balance, as the balances report lists them.
Sentencia ConsultaReporteDisponibilidad(const FiltroReporteAlmacen& filtro);
// The average monthly consumption of every supply with quarterly orders, read in one pass
// (SelId -> the figure CalcularConsumoPromedio gives for that supply).
QHash<int, int> ConsumosPromedio(Conexion& db);
// Columns 6 to 9 of a row and its colour (-1 none).
struct Disponibilidad {
    QString promedio, minimo, maximo, estado;
    ColorVB color = -1;
};
Disponibilidad CalcularDisponibilidad(double saldo, int promedio, double mesesMinimo, double mesesMaximo);

// ---- drill-down
// What a double click on a report row opens: the key of the window and what it is asked
// to show. An empty key: nothing (another column, a row without id or balance).
struct DetalleReporte {
    QString clave;        // "OtrLisDoc", "OtrMov", "OtrRre"
    QString lista;        // "ListaLotesFechasSaldo", "ListaProveedorEntradas" …; "OtrMovEnt" … for OtrMov
    int id = 0;
    QString codigo;       // shown by the list (supply code, party name)
    QString descripcion;  // name, form, concentration
};
// `fila` holds the row's cells; `variante` the party report's list ("Entradas" …).
DetalleReporte DetalleFilaReporte(const QString& claveVentana, const QString& variante, const QStringList& fila,
                                  int columna);

// ---- expiry ("AlmRepVen")
// Month list items: 0 empty, 1 … 60 months, 61 "Vencido".
constexpr int kMesesVencimiento = 60;
constexpr int kItemVencido = kMesesVencimiento + 1;
struct FiltroVencimiento {
    int desde = 0;   // CboMe1's list index
    int hasta = 0;   // CboMe2's list index
    int grupo = 0;   // classification (< 100) or monitoring group (>= 100); 0 none
};
// False when both lists show a month and the range runs backwards.
bool MesesVencimientoValidos(int desde, int hasta);
struct ConsultaVencimiento {
    Sentencia sentencia;
    bool colorear = true;  // false only for one month chosen in both lists
};
// Code, name, form, concentration, lot number, expiry and balance of the active lots of
// active supplies, by the months to expiry counted from `hoy`: the one-month item starts
// today, the later items are calendar months, and "Vencido" is what expired before today.
ConsultaVencimiento ConsultaReporteVencimiento(const FiltroVencimiento& filtro, const QDate& hoy);
// The row colour of an expiry date in the shared expiry bands (domain/bandas.h): expired
// (before `hoy`) red, then orange, light yellow and green; beyond a year -1 (the grid's own).
ColorVB ColorVencimientoReporte(const QDate& vencimiento, const QDate& hoy);

} // namespace pluva
