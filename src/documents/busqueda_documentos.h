#pragma once
// What the document lists share in their data work: the search the user started (the
// column chosen and the texts of the boxes), the rows a list shows (cells as the grid
// shows them), and the search conditions of their statements.
//
// A search adds to a list's own statement the condition of the chosen column: the column
// begins with what was typed. What was typed is always a bound value with its LIKE
// wildcards escaped, so "%" or "_" match only themselves. A column searched in three boxes
// adds three conditions: the three parts of a name (first name, first surname, second
// surname), or the day, month and year of a date, each matched as the beginning of its
// number written without leading zeros ("1" in the day box finds days 1 and 10 to 19;
// "05" finds none); an empty box matches any value.
#include <QString>
#include <QStringList>
#include <vector>

#include "core/condiciones.h"
#include "domain/filas_mostradas.h"

namespace pluva {

class Conexion;

// The three boxes of a name or a date: PrefijosNombre and PrefijosFecha (core/condiciones.h).

// The rows a list shows: LeerFilas (domain/filas_mostradas.h).

// Kept for lists written against it: FechaMostrada (core/fechas.h) is the one helper.
QString FechaDocumento(const QString& texto);

} // namespace pluva
