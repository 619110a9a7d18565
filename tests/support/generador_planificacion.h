#pragma once
// The history the programming and the quotation read, added to a generated facility
// (GenerarEstablecimiento): the programme parts of the newest saved quarterly orders and
// the programme-source columns of their order lines.
#include "planning/programacion.h"
#include "support/generador.h"

namespace pluva::prueba {

struct OpcionesHistoriaTrimestral {
    int trimestres = 8;              // the newest saved quarterly orders that get programme parts
    int suministrosPorPrograma = 100;
    unsigned semilla = 20261215u;
};

// For each of the newest `trimestres` orders: one programme part (TblCPPs) per programme of
// the facility with a line (TblCPP) for each of its supplies (programme p: supplies p,
// p + programas, …), and the order lines' programme columns (CPTCP1 … CPTCP3) set to the
// sum of the parts. Returns the number of programme lines written. One transaction.
int GenerarHistoriaTrimestral(Conexion& db, const OpcionesGenerador& o, const OpcionesHistoriaTrimestral& h = {});

// A programming of needs as its window hands it to the save: supplies 1 … `suministros`,
// each at 2.00 with an average consumption of 10 and a total of 120, dated 14/12/2026,
// without classification.
ProgramacionNueva ProgramacionPrueba(int finId, const QString& periodo, int suministros);

} // namespace pluva::prueba
