#pragma once
// What the pickers' lists have in common: the search the user started (the column chosen
// in CboCol and the texts typed in the boxes), the rows a list gives (cells as the grid
// shows them, column 0 the record's id). The query builder every list uses is
// ConsultaSelector (core/condiciones.h); dates show through FechaMostrada (core/fechas.h).
//
// Lists show at most 50 rows. A search adds one prefix condition per box of the chosen
// column; what the user typed is always a bound parameter with the LIKE wildcards escaped,
// so "%" or "_" typed in a box match only themselves.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <vector>

#include "core/condiciones.h"

namespace pluva {

class Conexion;

// The window key belongs to one of the keys given.
bool ClaveEntre(const QString& clave, std::initializer_list<const char*> claves);

// A cost as the supply list shows it ("0.00"); a text that is no number stays as it is.
QString CostoLista(const QString& texto);

} // namespace pluva
