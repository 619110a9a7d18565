#pragma once
// The fixed rows a new facility database holds before its first login: the facility
// record, the three financing sources, the version rows of the official lists (never
// installed) and the "none" rows with id 0 of the catalogues.
#include <QString>

namespace pluva {

class Conexion;

// The program version written in AdmVSi ("major.minor.revision").
QString VersionPrograma();

// Writes the fixed rows on an empty version-19 schema (inside the caller's transaction).
void InsertarFilasFijas(Conexion& conexion);

// Date that marks a reference list as never installed (ActFch).
inline constexpr const char* FechaListaNoInstalada = "2000-01-01";

} // namespace pluva
