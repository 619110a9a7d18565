#pragma once
// Copies of the facility database made for safety: the restore from the exit copy, and the
// backup taken before a year is closed.
#include <QString>

#include "core/archivos.h"

namespace pluva {

// Offers to restore the facility database from the exit copy bdRespaldo.mdb (two
// questions). The exit copy is checked, copied and the copy checked before it replaces
// bdPluva.mdb (whose stale journal files go first), and the restored file is opened
// before the success text is shown. Returns true when the database was restored. The caller ends
// the program in every case.
bool RestaurarBaseDatosRespaldo();

// ---- the backup before a year is closed
// The name offered for the user's backup: "AntesCerrarGestión-<anio>_ES-<codigo>" in the
// program folder (the user chooses where it goes; ".plv" added when he gives no extension).
QString RutaPropuestaRespaldoCierre(int anio, const QString& codigoEstablecimiento);
// The safety copy the program keeps of itself: Seguridad/bdPluvaAntesCerrar<anio>_ES-<codigo>.plv.
QString RutaSeguridadCierre(int anio, const QString& codigoEstablecimiento);
// A backup path as the user typed it, with ".plv" when it has no extension.
QString RutaRespaldoConExtension(const QString& ruta);
// Closes the shared connection and copies the facility database to the safety copy, then to
// `ruta`; each copy is written beside its target, checked, and only then put in its place.
// `aviso` follows both (the safety copy its first half). Says nothing.
ResultadoCopia GuardarRespaldoCierre(const QString& ruta, int anio, const QString& codigoEstablecimiento,
                                     const AvisoCopia& aviso = {});

} // namespace pluva
