#pragma once
// Why a distribution file was not read, as the one refusal the window shows.
#include <QString>

#include "core/rechazo.h"
#include "storage/distribucion_archivo.h"

namespace pluva {

// The refusal of a file that was not read (not a distribution file: critical; damaged:
// critical; for another facility: a warning), its file name (from `ruta`) on the last line;
// none when it was read.
Veredicto RechazoLecturaDistribucion(const LecturaDistribucion& lectura, const QString& ruta);

} // namespace pluva
