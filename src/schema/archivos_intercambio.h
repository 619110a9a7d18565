#pragma once
// Layouts of the files the facility receives: update files (*.act), distribution files
// (*.dis), prescription files (*.pre) and external patient lists (*.lis). Each is a
// SQLite database holding the tables below; the system only reads them.
//
// Every reader checks a file with VerificarArchivoIntercambio before reading it: the file
// is opened read-only and refused, with a clear message and nothing changed, when it is
// not a database or lacks a table or column its kind needs.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "schema/tablas.h"

namespace pluva {

enum class TipoArchivo {
    Actualizacion,   // *.act: header TblActualizacion + the tables of its kind
    Distribucion,    // *.dis: TblDistribucion (header) + TblEntrada (lines)
    Prescripcion,    // *.pre: TblReceta, TblPrestaciones, TblSuministros, TblPacientes
    ListaPacientes,  // *.lis: TblPacientes
};

// Kinds of update file. The kind code written in the header's ActCod and the id of the
// facility's version row (TblActualizaciones.ActId) are given by the functions below.
enum class TipoActualizacion {
    Ninguna,            // only the header is checked
    Parametros,         // ActCod 60, ActId 6
    Medicamentos,       // 1, 1
    Insumos,            // 2, 2
    Reactivos,          // 3, 3
    ServiciosFuente1,   // 40, 4
    ServiciosPrograma,  // the programme's PrgId, both
    Diagnosticos,       // 9, 9
    Redes,              // 70, 7
    Equivalencias,      // 8, 8
    Supervision,        // 10, 10
};

// ActCod of a kind (`prgId` for ServiciosPrograma); 0 for Ninguna.
int CodigoActualizacion(TipoActualizacion tipo, int prgId = 0);
// ActId of the facility's version row of a kind (`prgId` for ServiciosPrograma).
int IdVersionActualizacion(TipoActualizacion tipo, int prgId = 0);
// The list's name as the facility's version rows spell it after "Actualización de "
// ("Medicamentos Esenciales", "Parámetros", ...).
QString NombreActualizacion(TipoActualizacion tipo);

// One table of an exchanged file, its columns in reading order. `opcionales` are columns
// that older files may lack (NivCod of lists dated on or before their cut-off date).
struct TablaArchivo {
    QString nombre;
    std::vector<ColumnaEsquema> columnas;
    QStringList opcionales;
};

// The tables a file of a kind must hold, in reading order. For update files the header
// TblActualizacion comes first, then the tables of `tipoActualizacion`.
std::vector<TablaArchivo> TablasArchivo(TipoArchivo tipo,
                                        TipoActualizacion tipoActualizacion = TipoActualizacion::Ninguna);

// Cut-off date of the care-level column NivCod: files of the kind dated on or before it
// are read without NivCod ("0" takes its place). Invalid for kinds without the rule.
QDate FechaCorteNivel(TipoActualizacion tipo);

// Makes an empty file of a kind at `ruta` (which must not exist) with all its tables and
// columns (NivCod included). Throws ErrorBaseDatos.
void CrearArchivoIntercambio(const QString& ruta, TipoArchivo tipo,
                             TipoActualizacion tipoActualizacion = TipoActualizacion::Ninguna);

// Checks that `ruta` is a database with every table and column its kind needs; returns
// the message to show when it is refused, nothing when it is usable. Opens the file
// read-only and changes nothing. For update files NivCod is demanded only when the
// header's first ActFch is a date after the kind's cut-off.
std::optional<QString> VerificarArchivoIntercambio(const QString& ruta, TipoArchivo tipo,
                                                   TipoActualizacion tipoActualizacion = TipoActualizacion::Ninguna);

} // namespace pluva
