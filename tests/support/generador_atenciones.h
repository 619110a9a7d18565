#pragma once
// The attentions of a synthetic facility, added to what GenerarEstablecimiento made: patients,
// prescribers and dispensers, the facility's services (source 1 and the programmes with
// their own service list) with their catalogue rows, diagnoses of sources 2 and 3, and
// outflow documents of the open period with their service and diagnosis lines.
#include <QString>

namespace pluva {
class Conexion;
}

namespace pluva::prueba {

struct OpcionesAtenciones {
    int pacientes = 20000;
    int documentos = 200000;
    int serviciosFuente1 = 300;
    int serviciosPrograma = 60;   // per programme with its own service list (programmes 1 and 2)
    int diagnosticos = 400;
    int prescriptores = 40;
    int dispensadores = 10;
    int anio = 2026;
    int programas = 5;            // as GenerarEstablecimiento made them
    unsigned semilla = 20261214u;
};

struct ResumenAtenciones {
    int documentos = 0;
    int lineasServicio = 0;
    int lineasDiagnostico = 0;
};

// In one transaction. Documents are SalId 1…n, registered (SalFch) over the year, attended
// (SalAte) up to three days before and discharged (SalAlt) up to five days after.
ResumenAtenciones GenerarAtenciones(Conexion& db, const OpcionesAtenciones& opciones = {});

} // namespace pluva::prueba
