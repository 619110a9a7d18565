#pragma once
// The use graphs: for the facility's services (source 1 and the programmes with their own
// service list) or its diagnoses (source 3 and the other programmes), how many are selected,
// how many of those have been recorded on an outflow document, and how many have not.
#include <QString>
#include <vector>

namespace pluva {

class Conexion;

struct FilaUso {
    QString etiqueta;     // "Servicios S", "Servicios P (SUMI)" …
    int seleccionados = 0;
    int utilizados = 0;   // selected ones recorded at least once
    int noUtilizados = 0; // seleccionados - utilizados, never negative
};

// Selected services (PreAct = 1) of the source and programme recorded on some document.
int ContarServiciosUtilizados(Conexion& db, int finId, int prgId);
int ContarDiagnosticosUtilizados(Conexion& db, int finId, int prgId);
// The rows of a graph: the first source's (services) or the third's (diagnoses), then one per
// active programme of the kind (PrgTip 3 services, 2 diagnoses), by id.
std::vector<FilaUso> FilasGraficaUso(Conexion& db, bool servicios);

} // namespace pluva
