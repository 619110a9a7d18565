#pragma once
// Saves a workbook as an .xlsx file (sheet "PLUVA") with libxlsxwriter: values, styles,
// merged ranges, widths, page set-up, the chart, and the sheet protection when the
// workbook asks for it. The protection password is the caller's (an installation setting).
#include <QString>

namespace pluva {

class Libro;

// Writes `libro` to `ruta` (replacing the file). False, with the reason in `error`, when
// the file could not be written; then nothing is left at `ruta` that was not there before.
bool GuardarLibroXlsx(const Libro& libro, const QString& ruta, const QString& claveProteccion,
                      QString* error = nullptr);

} // namespace pluva
