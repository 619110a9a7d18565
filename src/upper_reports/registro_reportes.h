#pragma once

namespace pluva {

// The windows of the periodic reports to the upper level, by their keys: "BexImm",
// "BexCpt", "BexRps" and the supervision "BexSup" (opened by the quarterly order), and the
// monthly indicators "AdmInd".
void RegistrarVentanasReportesSuperiores();

} // namespace pluva
