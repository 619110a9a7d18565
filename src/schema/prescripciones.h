#pragma once
// bdPrescripcion.mdb, the pending electronic prescriptions of the program folder: a
// database with the tables of a prescription file (schema/archivos_intercambio.h), filled
// by the import of prescription files and emptied one prescription at a time, when it is
// dispensed or dropped. It came from outside, so it is read like a file from outside:
// opened read-only and checked first.
#include <QString>
#include <memory>

namespace pluva {

class ArchivoIntercambio;
class Conexion;

// The file opened read-only and checked as a prescription database; nullptr, with the reason
// in `porque`, when it is missing, damaged or lacks the tables of a prescription file.
std::unique_ptr<ArchivoIntercambio> AbrirArchivoPrescripciones(QString* porque = nullptr);
// The same with another bound on one value's bytes (a reader that measures long values
// itself and refuses their rows alone).
std::unique_ptr<ArchivoIntercambio> AbrirArchivoPrescripciones(QString* porque, int largoValor);

// Where the prescription tables are on a connection: its own file, or the file attached to
// the facility's connection as "pre" (AdjuntoPrescripcion of the dispensing save).
enum class EsquemaPrescripciones { Propio, Adjunto };

// Removes one prescription's services, supplies and header, in that order, by its RecId
// (its patient row stays, never listed without its header). Runs inside the caller's
// transaction. Returns the header rows removed (0: the prescription was no longer there).
int BorrarFilasPrescripcion(Conexion& db, int recId, EsquemaPrescripciones esquema);

} // namespace pluva
