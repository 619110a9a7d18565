#pragma once
// The diagnosis picker's data: the diagnoses of the facility's register for one financing
// source and programme. Rows of eight cells: DiaId, code, name, "source acronym", cost as
// stored, DiaAct, FinId, PrgId. A diagnosis is listed only when its source has a row in
// TblFinanciamiento and its programme one in TblProgramas.
#include "catalog/selectores.h"

namespace pluva {

QStringList ColumnasBusquedaDiagnosticos();

// The working windows that choose a diagnosis of the document's source and programme
// (the service windows of every kind and their modification keys included).
bool VentanaDiagnosticoDocumento(const QString& ventana);

FilasLista ListarDiagnosticos(Conexion& db, const QString& ventana, int fuente, int programa,
                              const BusquedaLista& busqueda);
// The search conditions of the diagnosis columns ("Código", "Diagnóstico", "Costo",
// "Cod/Dia/Cos") on TblDiagnosticos AS a; "Diagnóstico" reads TxtBu1 where that column
// shows the three boxes, TxtBus otherwise.
void BuscarDiagnosticos(ConsultaSelector& consulta, const BusquedaLista& busqueda, bool nombreEnTresCajas);
// The diagnosis alone, with no window-key or active filter.
FilasLista LeerDiagnostico(Conexion& db, int id);
// DiaAct = 0 on the row, nothing else: its source and programme stay, so the documents
// that name it keep pointing at the same row. Throws ErrorBaseDatos when missing.
void InactivarDiagnostico(Conexion& db, int id);

} // namespace pluva
