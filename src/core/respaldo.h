#pragma once
#include <QString>

namespace pluva {

// Offers to restore the facility database from the exit copy bdRespaldo.mdb (two
// questions). The copy is verified before it replaces bdPluva.mdb; the success text is
// shown only when it did. Returns true when the database was restored. The caller ends
// the program in every case.
bool RestaurarBaseDatosRespaldo();

} // namespace pluva
