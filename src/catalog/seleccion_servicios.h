#pragma once
// The facility's selection of services (TblPrestacion, per financing source and
// programme), health programmes (PrgAct) and medicine kits (BqsAct): the lists of the
// editors and what their "Agregar >>" and "<< Quitar" write, each change in one
// transaction with its re-checks inside.
#include <QString>
#include <QStringList>
#include <vector>

#include "catalog/seleccion.h"

namespace pluva {

class Conexion;

// ---- services of a source and programme (source 1 with programme 0, or source 2 with a
// programme that has its own service list)

// Catalogue: code, service, group, type, level. Without a search the first 50 by name.
// Search columns: "Código" (prefix), "Servicio" (three boxes: name, group, type) and
// "Nivel" (the whole level acronym).
std::vector<QStringList> ListarCatalogoServicios(Conexion& db, int finId, int prgId, const BusquedaLista* busqueda);
// Active selected services that the catalogue holds for the same source and programme:
// PreId, code, service, group, type, level (the catalogue's texts). Without a search the
// first 50 by name; the same search columns.
std::vector<QStringList> ListarServiciosSeleccionados(Conexion& db, int finId, int prgId,
                                                      const BusquedaLista* busqueda);
QString VacioCatalogoServicios();   // "El Sistema PLUVA no tiene la actualización de la lista de servicios."
QString VacioBusquedaServicios();   // "No hay servicios con esa búsqueda."

// "Agregar >>": refused when the code is active for the source and programme; an inactive
// row of the same code, source and programme is made active again (PreId and name kept);
// otherwise a new row with the highest PreId of the table + 1 and, with `conRelacionados`,
// the service's related medicines and supplies added to the supply selection (their
// counts in the outcome, for the messages). `registrarEtapa`: as AgregarSuministro.
CambioSeleccion AgregarServicio(Conexion& db, const QString& codigo, const QString& nombre, int finId, int prgId,
                                bool conRelacionados, bool registrarEtapa);
// "<< Quitar": PreAct = 0 (the row and its id stay).
CambioSeleccion QuitarServicio(Conexion& db, int preId);

// ---- health programmes (official ones, PrgTip above 1)

// Catalogue: id, name, acronym, type, type. Selected: id, id, name, acronym, type, type.
// Search columns "Código", "Programa", "Siglas" (single box, prefix).
std::vector<QStringList> ListarCatalogoProgramas(Conexion& db, const BusquedaLista* busqueda);
std::vector<QStringList> ListarProgramasSeleccionados(Conexion& db, const BusquedaLista* busqueda);

// "Agregar >>": refused when the programme is active already, or when MaximoProgramas
// programmes are active (the programmes menus show no more); otherwise PrgAct = 1.
// ExisteProgramaServicios follows once the change has landed.
CambioSeleccion AgregarPrograma(Conexion& db, int prgId, bool registrarEtapa);
// The guards of "<< Quitar", asked before the question: stock of any supply under the
// programme (SaldoAlmacen), then active selected services (ServiciosActivos); Quitado
// when the programme may go.
EstadoCambio RevisarQuitarPrograma(Conexion& db, int prgId);
// "<< Quitar": the guards again, then PrgAct = 0, the programme's own version row (never
// the row of a fixed list that shares its number), its catalogue of services of source 2
// with their related medicines and supplies. Saved monthly and quarterly reports keep
// their programme parts: they were owed upstream.
CambioSeleccion QuitarPrograma(Conexion& db, int prgId);

// ---- medicine kits (BqsId above 0)

// Catalogue: id, name, acronym ×3. Selected: id, id, name, acronym ×3. Search columns
// "Código", "Botiquín", "Siglas".
std::vector<QStringList> ListarCatalogoBotiquines(Conexion& db, const BusquedaLista* busqueda);
std::vector<QStringList> ListarBotiquinesSeleccionados(Conexion& db, const BusquedaLista* busqueda);

// "Agregar >>": refused when active already; otherwise BqsAct = 1.
CambioSeleccion AgregarBotiquin(Conexion& db, int bqsId, bool registrarEtapa);
// The guard of "<< Quitar": SaldoBotiquin while any supply has a balance in the kit.
EstadoCambio RevisarQuitarBotiquin(Conexion& db, int bqsId);
// "<< Quitar": the guard again, then BqsAct = 0.
CambioSeleccion QuitarBotiquin(Conexion& db, int bqsId);

} // namespace pluva
