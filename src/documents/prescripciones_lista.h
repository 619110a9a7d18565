#pragma once
// The pending electronic prescriptions of bdPrescripcion.mdb from which a new store
// prescription/receipt may start: those of the window key's financing source ("UsoRrs" 1,
// "UsoRrv" 3, "UsoRrp" 2 with the chosen programme's acronym), lowest RecId first, every
// one of them (no row limit). Only prescriptions with their patient row are listed.
//
// The file is read as a file from outside (schema/prescripciones.h); the facility database
// is not touched. A pending prescription that will not be dispensed may be dropped.
#include <QString>
#include <functional>
#include <optional>

#include "documents/busqueda_documentos.h"

namespace pluva {

// The search columns, in order ("Nº Doc." is the one chosen at opening).
const QStringList& ColumnasBusquedaPrescripciones();

// Grid columns: 0 RecId, 1 RecNro, 2 type ("AMB", "INT", "ODO", "ESP"; another code as
// stored), 3 PacOtr, 4 RecAte (dd/mm/yyyy), 5 the patient's names.
inline constexpr int ColumnasListaPrescripciones = 6;
// "Nº Doc." matches the beginning of the number while the user types (automatic search),
// the whole number on an explicit search; "Otro Reg." and "Paciente" (first names) match
// the beginning. Nothing, with the message to show in `error`, when the file cannot be read.
// A prescription whose shown values are longer than any the list can show (a damaged or
// hostile row) is left out alone; its RecId goes to `rechazadas`. `aviso` is called every
// few thousand rows (a progress window).
std::optional<FilasLista> ListarPrescripciones(const QString& clave, const QString& siglaPrograma,
                                                    const BusquedaLista& b, QString* error,
                                                    QStringList* rechazadas = nullptr,
                                                    const std::function<void()>& aviso = {});
// The warning that names the prescriptions left out of the list.
QString MensajePrescripcionesIlegibles(const QStringList& rechazadas);

// The type of a prescription/receipt by its code: 1 "AMB", 2 "INT", 3 "ODO", 4 "ESP";
// another code as it is.
QString TextoTipoReceta(const QString& codigo);

// Drops a pending prescription from the file in one transaction: its services, supplies
// and header (the patient row stays). Nothing, or the message to show when it could not.
// `eliminadas` receives the prescription headers removed: 0 when it was no longer there
// (dispensed or dropped meanwhile in another open copy).
std::optional<QString> EliminarPrescripcionPendiente(int recId, int* eliminadas = nullptr);

} // namespace pluva
