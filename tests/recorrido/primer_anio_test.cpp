// A facility's first year with the program, from an empty program folder to the opening of
// the next year (the walk is the fixture's: support of tests/recorrido/primer_anio_prueba.h).
#include "primer_anio_prueba.h"

namespace pluva::prueba {
namespace {

TEST_F(PrimerAnio, DesdeUnaCarpetaVaciaHastaLaAperturaDeLaGestionSiguiente) { RecorrerPrimerAnio(); }

} // namespace
} // namespace pluva::prueba
