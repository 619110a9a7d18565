#pragma once
// The sample side databases of the program folder, of INVENTED data: bdPrescripcion.mdb,
// pending electronic prescriptions (the layout of a prescription file), and bdExterna.mdb,
// an external patient list (the layout of a patient list file). Their codes are those of
// the sample update files: services of source 1 and of the programme PSMN, diagnoses,
// medicines and supplies, departments of the sample health networks. Used by the tests
// and by the tool that writes the files shipped in samples/.
#include <QString>
#include <QStringList>
#include <vector>

#include "support/muestras_actualizacion.h"

namespace pluva::muestras {

// The rows of TblReceta, TblPrestaciones, TblSuministros and TblPacientes.
const std::vector<FilasTabla>& TablasPrescripcionesMuestra();
// The rows of TblPacientes of the external list.
const std::vector<FilasTabla>& TablasListaExternaMuestra();

// Writes both into `carpeta` (made when missing) under the names the program reads
// (replacing them); returns the paths written.
QStringList EscribirMuestrasBases(const QString& carpeta);

} // namespace pluva::muestras
