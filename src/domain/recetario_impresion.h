#pragma once
// What every printout of a saved prescription/receipt shares, whichever window prints it
// (the R/R window after its save, the R/R print view, the R/R viewer of the lists): one
// document, one printout.
#include <QString>

namespace pluva {

// The supplies dispensed by an outflow document (bound value: its SalId): code,
// description (name, form, concentration), lot, expiry, prescribed, dispensed, unit cost
// and total (two decimals), in the order they were dispensed.
QString ConsultaSuministrosRecetario();

// The amount to pay of a printout: the total for a sale (financing source 3), else "0.00".
QString MontoAPagarRecetario(int finId, const QString& total);

} // namespace pluva
