#pragma once
// The consumption history of one supply: the twelve monthly consumptions of the four
// quarters that end at the newest saved quarterly order (CPT, or for one programme its
// per-programme part CPP), value 1 the newest month, value 12 the oldest. Each quarter takes
// its place by year and quarter; a quarter without a saved report, or whose report has no
// line for the supply, counts 0 in its three months.
#include <array>

namespace pluva {

class Conexion;

struct ConsumoHistorico {
    std::array<int, 12> valores{};  // [0] = value 1 (newest month) … [11] = value 12
    int maximo = 0;                 // the largest value, 0 when none is positive
};

// `finId`: 0 the three sources together, 1, 2 or 3; `prgId`: with source 2, one programme
// (0: the programme source's totals of the order).
ConsumoHistorico LeerConsumoHistorico(Conexion& db, int selId, int finId, int prgId);

// The chart's scale: one step of the value axis, M / 10 rounded half to even (the chart is
// drawn only when the maximum exceeds 10).
int PasoConsumoHistorico(int maximo);
inline bool DibujaConsumoHistorico(int maximo) { return maximo > 10; }

} // namespace pluva
