#pragma once
// The sample update files (*.act): a small set of INVENTED official lists — parameters,
// essential medicines, supplies and reagents, services of source 1 and of one programme,
// diagnoses, health networks, equivalences and supervision questions — whose version
// dates agree with the parameters file, so that installing all of them in order walks the
// first installation of a new facility. Used by the tests and by the tool that writes the
// files shipped in samples/.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "schema/archivos_intercambio.h"

namespace pluva::muestras {

// Rows of one table of a file, each row its values in the column order of the layout.
struct FilasTabla {
    QString tabla;
    std::vector<QVariantList> filas;
};

// Writes an update file at `ruta` (replacing it) with the header (kind code, list name,
// version date) and the given rows; the tables of the kind that receive no rows are left
// empty. With `sinNivel` the lists carry no NivCod column (files of before 2012).
void EscribirArchivoActualizacion(const QString& ruta, TipoActualizacion tipo, int codigo, const QString& nombre,
                                  const QDate& fecha, const std::vector<FilasTabla>& tablas, bool sinNivel = false);

// One sample file of the set.
struct Muestra {
    QString archivo;             // file name, e.g. "MedicamentosEsenciales.act"
    QString clave;               // the window key that installs it
    TipoActualizacion tipo;
    int codigo;                  // ActCod
    QString nombre;              // ActNom
    QDate fecha;                 // ActFch
    std::vector<FilasTabla> tablas;
};

// The sample set, in the order of a first installation (parameters first).
const std::vector<Muestra>& MuestrasActualizacion();
// The sample of a window key ("AdmActMed" …); the programme's services for "AdmActPrp".
const Muestra& MuestraPorClave(const QString& clave);
// The programme of the programme-services sample.
inline constexpr int ProgramaMuestra = 21;

// Writes every sample file into `carpeta` (made when missing); returns the paths written.
QStringList EscribirMuestrasActualizacion(const QString& carpeta);

} // namespace pluva::muestras
