#pragma once
// One saved outflow document (as a rule a prescription/receipt), read-only: its header, the
// patient, the prescriber and the dispenser, the services and diagnoses attended, the
// supplies dispensed with their total, and what its printout takes (the same printout as
// the R/R window's and the R/R print view's).
#include <QString>
#include <QStringList>

#include "core/condiciones.h"
#include "domain/recetario_impresion.h"

namespace pluva {

class Conexion;

// The document's header and, as every printout of it reads them, its people.
struct RecetarioVista : PersonasRecetario {
    bool existe = false;
    QString numero;          // "AMB-15" …; empty for another kind of document
    QString documento;       // SalDoc
    QString fuente;          // FinNom
    QString programa;        // PrgSgs
    QString atencion, alta, registro;  // dd/mm/yyyy
    QString observacion;     // "" when none or "0"
    int finId = 0;
    int prgId = 0;
};
RecetarioVista LeerRecetarioVista(Conexion& db, int salId);

// The services (by name) and then the diagnoses of the document, for its source and
// programme: code, name, new (1/0), repeated (1/0), number, "0".
inline constexpr int ColumnasAtencionesRecetario = 6;
FilasLista LeerAtencionesRecetario(Conexion& db, int salId, int finId, int prgId);

// The supplies dispensed (the printout's statement): code, description, lot, expiry,
// prescribed, dispensed, unit cost, total.
inline constexpr int ColumnasSuministrosRecetario = 8;
FilasLista LeerSuministrosRecetario(Conexion& db, int salId);

} // namespace pluva
