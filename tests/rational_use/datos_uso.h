#pragma once
// The small facility the rational-use tests run on: two patients who were attended (and an
// inactive one), one prescriber and dispenser, services of source 1 and of the programme
// "SUMI" (one code stands in the catalogue under two programmes), diagnoses of sources 2
// and 3, and five documents whose attention (SalAte), registration (SalFch) and discharge
// (SalAlt) dates fall in different months, so each report is seen to use its own date.
//
//   SalId SalTip Rre Fin Prg Pac  SalAte      SalFch      SalAlt      age     SalTot  lines
//   1     1      1   1   0   1    2026-01-20  2026-02-03  2026-03-05  30/2/1  100.5   P01×2 (3.5), P03×1 (4), supply 1
//   2     1      2   2   1   2    2026-04-10  2026-04-12  2026-05-01  2/6/0   1200    P02×1 (0), A00×1 (1)
//   3     3      0   1   0   1    2026-02-10  2026-02-10  2026-02-10  30/2/1  50      (internal consumption)
//   4     1      1   3   0   1    2026-06-30  2026-07-01  2026-07-02  5/3/0   7.25    B00×3 (2)
//   5     7      0   1   0   2    2026-08-05  2026-08-05  2026-08-06  2/9/0   0       P01×1 (15) (transfer)
#include <QString>

namespace pluva {
class Conexion;
}

namespace pluva::prueba {

void LlenarDatosUso(Conexion& db);
// `cuantos` more active patients from id `desde` on, without documents ("PAC0100" …).
void AgregarPacientesUso(Conexion& db, int desde, int cuantos);

} // namespace pluva::prueba
