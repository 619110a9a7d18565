#pragma once
// The party pickers' data: prescribers, dispensers, representatives, receivers and
// providers. Each list carries the record's id in cell 0, its data-complete flag (Sts) in
// cell 5 and its active flag (Act) in cell 6; providers add their type (1 local,
// 2 official) in cell 7.
//
// People (prescribers, dispensers, representatives) are listed only when their department
// (and, for prescribers and dispensers, their profession) has a row in its table; cells:
// id, names, "paternal maternal", "document abbreviation", profession (representatives:
// telephone), Sts, Act. Receivers and providers: id, name, address, telephone, e-mail,
// Sts, Act (, type).
#include "catalog/selectores.h"

namespace pluva {

enum class TipoParte { Prescriptor, Dispensador, Representante, Receptor, Proveedor };

// Search columns in CboCol order; the first is the "name" column of three boxes (the
// dispenser picker calls it "Responsable" under the balance control, "AdmHerSal").
QStringList ColumnasBusquedaPartes(TipoParte tipo, const QString& ventana);
// Number of cells of a row (7, providers 8).
int ColumnasParte(TipoParte tipo);

// The list of the window key, at most 50 rows, in the order of the names.
FilasLista ListarPartes(Conexion& db, TipoParte tipo, const QString& ventana, const BusquedaLista& busqueda);
// The record alone (no window-key filter): the row a register dialog hands back. Empty
// when the record is missing or its department / profession has no row.
FilasLista LeerParte(Conexion& db, TipoParte tipo, int id);
// Writes the record's active flag 0 (nothing else); throws ErrorBaseDatos when missing.
void InactivarParte(Conexion& db, TipoParte tipo, int id);

} // namespace pluva
