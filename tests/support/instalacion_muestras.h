#pragma once
// The sample official lists (tests/support/muestras_actualizacion.h) installed as the update
// windows install them: each file written, examined against the version it requires and
// installed, parameters first.
#include <QString>

namespace pluva {
class Conexion;
}

namespace pluva::prueba {

// Writes the sample files into `carpeta` and installs every list but the services of the
// sample's programme. With `conPrograma` that programme is made one the facility works with
// and its services are installed as well. A file refused fails the test.
void InstalarMuestras(Conexion& db, const QString& carpeta, bool conPrograma = false);

} // namespace pluva::prueba
