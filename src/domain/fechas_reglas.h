#pragma once
// Date rules against the ledger, the period and the monthly reports, and the dates the
// report windows read. Dates are shown "dd/mm/yyyy".
#include <QDate>
#include <QString>
#include <QVariantList>

#include "core/rechazo.h"

class QDateEdit;

namespace pluva {

class Conexion;

// Lower-case Spanish name of month 1..12 ("enero" … "diciembre"); "" otherwise.
QString NombreMes(int mes);
// Last day of the month of `fecha` (real month lengths, 29 February in leap years).
QDate UltimoDiaMes(const QDate& fecha);

// Refused (the warning "La fecha no puede ser menor a (dd/mm/yyyy).") when the date is
// earlier than MovFch of the ledger row with the highest MovId. An empty ledger
// passes.
Veredicto VerificarFechaMovimiento(Conexion& db, const QDate& fecha);
// The same for a picker: on refusal the picker takes the focus.
Veredicto VerificarFechaMovimiento(Conexion& db, QDateEdit* selector);
// Month gate against the monthly reports (TblIMMs) of the open period (GestionActual):
// refused (a warning) when earlier ledger rows exist and the previous month's report is
// missing, or when the report of the date's own month exists.
Veredicto VerificarMesMovimiento(Conexion& db, const QDate& fecha);
Veredicto VerificarMesMovimiento(Conexion& db, const QString& fecha);  // "dd/mm/yyyy"

// Max(MovFch) as "dd/mm/yyyy"; today when the ledger is empty.
QString ObtenerUltimaFechaMovimiento(Conexion& db);
// Newest MvbFch of the kit ledger as "dd/mm/yyyy"; today when it is empty.
QString ObtenerUltimaFechaMovimientoBotiquin(Conexion& db);
// Highest value of a date column as "dd/mm/yyyy"; "" when the table has no row.
QString ObtenerUltimaFecha(Conexion& db, const QString& tabla, const QString& columna);
// Date of the initial-inventory ledger rows (type 20) as "dd/mm/yyyy" (the document with
// the lowest PosId); "" when there is none.
QString ObtenerFechaInventarioInicial(Conexion& db);
// Runs the caller's query returning Ini and Fin into FechaInicioPeriodo/FechaFinPeriodo;
// both become today when Ini is null (or there is no row).
void CargarFechasPeriodo(Conexion& db, const QString& sql, const QVariantList& parametros = {});

// Saved reports of the open period (GesNro = GestionActual).
bool ExisteImm(Conexion& db, int mes);
bool ExisteFopo(Conexion& db, int mes);
bool ExisteCpt(Conexion& db, int trimestre);
// "IMM" -> IMMMes, "REPES" -> FOPOMes, "CPT" -> CPTTri of the highest-numbered report of
// the open period; "Ninguno" when there is none.
QString ObtenerUltimoReporte(Conexion& db, const QString& tipo);

} // namespace pluva
