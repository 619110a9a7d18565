#pragma once
// The patient picker's data. Rows of ten cells: PacId, names, "paternal maternal",
// "document abbreviation", affiliation code, other-registry code, sex, birth date
// ("dd/mm/yyyy"), Sts, Act. A patient whose department has no row in TblDepartamentos is
// never listed.
#include "catalog/selectores.h"

namespace pluva {

QStringList ColumnasBusquedaPacientes();
// The searches every list of patients (TblPacientes AS a, here or in an outside file)
// offers: "Paciente" on names and surnames, "Documento de Identidad" on the number. False
// when the search is by another column (the list's own).
bool BuscarPacientePorIdentidad(ConsultaSelector& consulta, const BusquedaLista& busqueda);

FilasLista ListarPacientes(Conexion& db, const QString& ventana, const BusquedaLista& busqueda);
// The patient alone, with no window-key filter (what a register dialog hands back).
FilasLista LeerPaciente(Conexion& db, int id);

} // namespace pluva
