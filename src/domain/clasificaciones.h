#pragma once
// Classification marks (SelCla, PreCla, DiaCla, PacCla) used to filter lists and reports.
// tipo: "SUM" supplies, "PRE" services, "DIA" diagnoses, "PAC" patients.
#include <QString>
#include <QVariantList>

namespace pluva {

class Conexion;

// Mark 1 on every member of the classification.
void MarcarClasificacion(Conexion& db, int claId, const QString& tipo);
// Mark 1 on the rows whose code a monitoring group lists (no patients).
void MarcarMonitoreo(Conexion& db, int monId, const QString& tipo);
// Mark 0 wherever it is 1.
void DesmarcarClasificacion(Conexion& db, const QString& tipo);

} // namespace pluva

namespace pluva {

// A filter by the members of a classification (id below 100) or by the codes of a
// monitoring group (id 100 and above), joined in the caller's statement instead of marks:
// "AND <columnaId> IN (…) " or "AND <columnaCodigo> IN (…) ", with the group's id as its one
// bound value (appended to `parametros`). tipo as above; patients have no monitoring groups
// (a group id of theirs, or an unknown kind, gives a condition no row meets).
QString CondicionClasificacion(const QString& tipo, int id, const QString& columnaId, const QString& columnaCodigo,
                               QVariantList& parametros);

} // namespace pluva
