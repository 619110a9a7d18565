#pragma once
// The documents behind the synthetic facility's ledger (tests/support/generador.h): one
// header per document id its ledger rows name (entries, positive and negative adjustments,
// outflow documents), the providers, receivers, representatives and patients they name,
// observations, and the services and diagnoses attended in the outflow documents. Run once
// after GenerarEstablecimiento, in one transaction; the headers follow the ledger rows, so
// every drill-down list and viewer finds what it joins.
#include "support/generador.h"

namespace pluva::prueba {

struct OpcionesDocumentos {
    int proveedores = 60;
    int receptores = 25;
    int representantes = 40;
    int pacientes = 20000;
    int prestaciones = 40;
    int diagnosticos = 60;
    unsigned semilla = 20261215u;
};

struct ResumenDocumentos {
    int entradas = 0;
    int positivos = 0;
    int negativos = 0;
    int salidas = 0;
    int pacientes = 0;
};

ResumenDocumentos GenerarDocumentos(Conexion& db, const OpcionesDocumentos& opciones = {});

// A small facility for the report windows: `suministros` supplies of two lots each, about
// `movimientos` ledger rows, two programmes, one kit with 20 rows of its own, and the
// documents behind them for `pacientes` patients. Returns its last year (the open one).
int GenerarEstablecimientoReportes(Conexion& db, int suministros, int movimientos, int pacientes);

} // namespace pluva::prueba
