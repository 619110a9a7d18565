#pragma once
// Imports of files from outside into the side databases of the program folder:
//
// - prescription files (*.pre) of the electronic-prescription system, whose prescriptions
//   are added to the pending prescriptions of bdPrescripcion.mdb (dispensing takes them
//   from there), once the earlier ones have been dispensed or deleted;
// - external patient lists (*.lis), which replace the whole of bdExterna.mdb (the patient
//   picker registers patients from it).
//
// The facility database is never opened. A file is read through the exchanged-file checker
// (read-only, SQLite's defences, pages checked, real tables with their columns, reading
// bounded), then every row is checked as typed input would be: whole numbers on their full
// value before they are narrowed, the kinds and sources the readers know, real dates, and
// for prescriptions that every row belongs to exactly one prescription of TblReceta. Then
// each row passes the checks of the reader that will use it (domain/prescripcion_leida.h:
// a prescription dispensing would refuse, its patient row included, and one without a
// patient; domain/paciente_leido.h: a patient of the list the patient register would not
// take), so that nothing imported is refused later. A prescription with any bad row is
// left out whole; what is left out is listed, never dropped silently. An import lands whole or not at all: the prescriptions in one
// transaction, the patient list as a new file written beside the old one, checked, and
// moved over it in one rename.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "core/archivos.h"

namespace pluva {

enum class TipoImportacion {
    Prescripciones,  // *.pre → bdPrescripcion.mdb
    Pacientes,       // *.lis → bdExterna.mdb
};

// One table of a file as read: the cells of each row as text ("" for a value the file does
// not hold), in the order of the kind's columns.
struct TablaImportada {
    QString nombre;
    QStringList columnas;
    bool presente = false;  // the file holds the table (a prescription file may lack all but TblReceta)
    std::vector<QStringList> filas;
};

// A row that will not be imported because of its own data.
struct FilaRechazada {
    int tabla = 0;  // index in ArchivoImportado::tablas
    int fila = 0;   // index in that table's rows
    QString motivo;
};

struct ArchivoImportado {
    TipoImportacion tipo = TipoImportacion::Prescripciones;
    QString ruta;
    // Prescriptions: TblReceta, TblPrestaciones, TblSuministros, TblPacientes; patients:
    // TblPacientes.
    std::vector<TablaImportada> tablas;
    // The latest attention date of TblReceta (invalid when none): prescriptions only.
    QDate ultimaAtencion;
    // Rows with bad data, in table and row order.
    std::vector<FilaRechazada> rechazadas;
    // Prescriptions: the RecIds left out (a bad row of theirs, or repeated); rows whose
    // RecId is no prescription of the file are left out by themselves.
    std::set<qint64> recetasExcluidas;
    // Indexes of the rows left out, per table.
    std::vector<std::set<int>> excluidas;

    // Whether the row will be imported.
    bool SeImporta(int tabla, int fila) const;
    // Prescriptions (TblReceta rows) or patients that will be imported.
    int Importables() const;
    // The rows left out and why, one line each ("TblReceta, fila 3: RecTip (9) no es 1, 2, 3 ni 4."),
    // at most `maximo` lines and a last one saying how many more there are.
    QStringList Motivos(int maximo = 15) const;
};

// Titles and widths (twips) of the preview grids of each kind, as the window shows them
// (display texts: the cells hold the file's columns in their order).
struct GrillaImportacion {
    QStringList titulos;
    std::vector<int> anchos;
};
std::vector<GrillaImportacion> GrillasImportacion(TipoImportacion tipo);

// Reads and checks a file. Nothing, with the reason in `porque`, when the file is refused
// (not a database, damaged pages, too large, a table or column missing or not a real table).
// `aviso` (0-100) is called now and then while it reads.
std::optional<ArchivoImportado> LeerArchivoImportacion(TipoImportacion tipo, const QString& ruta, QString* porque,
                                                        const AvisoCopia& aviso = {});

// ---- bdPrescripcion.mdb

// The highest RecId of the pending prescriptions (0: none pending); nothing, with the reason,
// when bdPrescripcion.mdb is missing or is not a sound prescription database.
std::optional<qint64> UltimaPrescripcionPendiente(QString* porque = nullptr);
// Deletes every pending prescription (services, supplies, then headers) in one transaction;
// the patient rows stay. Throws Rechazo when the database cannot be used, ErrorBaseDatos on a
// failure (nothing deleted then).
void EliminarPrescripcionesPendientes();
// Appends the prescriptions of the file that pass the check, in one transaction: the pending
// ones are checked again inside it (any left: refused), the patient rows that no prescription
// holds any more go first (so no old patient joins a RecId used again), then the four tables
// in the file's order. Returns the prescriptions imported. Throws Rechazo (refused, nothing
// written) or ErrorBaseDatos (failed, nothing written).
int ImportarPrescripciones(const ArchivoImportado& archivo, const AvisoCopia& aviso = {});

// ---- bdExterna.mdb

// Whether bdExterna.mdb is there and opens as a database (read-only); the reason when not.
bool ExisteBaseExterna(QString* porque = nullptr);
// Writes the patients of the file that pass the check into a new list beside bdExterna.mdb
// (the layout of a patient list), checks it, and moves it over bdExterna.mdb in one rename.
// Returns the patients imported. Throws Rechazo or ErrorBaseDatos; the old list is kept then.
int ImportarListaExterna(const ArchivoImportado& archivo, const AvisoCopia& aviso = {});
// The new list's scratch file in the program folder (removed at start when a kill left it).
QString RutaTemporalListaExterna();

// Test seam: runs with the scratch file of the new list once it is written and closed,
// before it is checked (a test damages it or throws there); an empty function removes it.
void FijarGanchoListaExterna(std::function<void(const QString& temporal)> gancho);

} // namespace pluva
