#pragma once
// The facility database, schema version 19.
#include <QString>

namespace pluva {

class Conexion;

inline constexpr int VersionEsquemaActual = 19;

// Creates every table (schema/tablas.h), index and fixed row (schema/filas_fijas.h) of a
// new facility database on `conexion` (an empty database), in one transaction.
// Upgrades of older databases are in schema/actualizaciones.h.
void CrearEsquema(Conexion& conexion);
// Makes a new, empty version-19 facility database file at `ruta` (which must not exist).
void CrearBaseDatosNueva(const QString& ruta);

} // namespace pluva
