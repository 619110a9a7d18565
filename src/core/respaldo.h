#pragma once
#include <QString>

namespace pluva {

// Offers to restore the facility database from the exit copy bdRespaldo.mdb (two
// questions). The exit copy is checked, copied and the copy checked before it replaces
// bdPluva.mdb (whose stale journal files go first), and the restored file is opened
// before the success text is shown. Returns true when the database was restored. The caller ends
// the program in every case.
bool RestaurarBaseDatosRespaldo();

} // namespace pluva
