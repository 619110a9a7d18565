#pragma once
// Classification marks (SelCla, PreCla, DiaCla, PacCla) used to filter lists and reports.
// tipo: "SUM" supplies, "PRE" services, "DIA" diagnoses, "PAC" patients.
#include <QString>

namespace pluva {

class Conexion;

// Mark 1 on every member of the classification.
void MarcarClasificacion(Conexion& db, int claId, const QString& tipo);
// Mark 1 on the rows whose code a monitoring group lists (no patients).
void MarcarMonitoreo(Conexion& db, int monId, const QString& tipo);
// Mark 0 wherever it is 1.
void DesmarcarClasificacion(Conexion& db, const QString& tipo);

} // namespace pluva
