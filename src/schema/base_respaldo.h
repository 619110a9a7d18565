#pragma once
// A whole facility database that comes from outside the program folder: a backup or a
// safety copy being restored, a closed period's archive brought back from a backup. Once
// restored it becomes the live database, opened with its triggers and views running, so it
// is checked like any file from outside before anything is replaced: opened read-only with
// SQLite's defences (ArchivoIntercambio), its schema may hold only the tables of the
// facility database and their indexes (no view, trigger or foreign table), its pages must be
// sound, the ledger of kits must answer, and its version must be one the program can use.
#include <QString>

namespace pluva {

enum class EstadoRespaldo {
    Valido,     // usable
    Invalido,   // no database, objects the facility database does not have, damaged pages, no ledger
    Danado,     // no facility row or no version in it
    Version,    // a version below 15 or above the program's
};

struct RevisionRespaldo {
    EstadoRespaldo estado = EstadoRespaldo::Invalido;
    QString detalle;          // why it was refused (for the note under the message)
    int version = 0;          // AdmVer (0: none)
    QString codigo;           // AdmCod
    QString ultimoRegistro;   // "dd/mm/yyyy a horas: hh:mm:ss" of AdmUlt/AdmHra ("" when none)
    QString ultimoMovimiento; // newest MovFch "dd/mm/yyyy" ("" when the ledger is empty)
    bool Valido() const { return estado == EstadoRespaldo::Valido; }
};

// Checks the database at `ruta` against the program's schema version `versionActual`.
// Reads only; changes nothing (also with a journal file left beside it).
RevisionRespaldo RevisarRespaldo(const QString& ruta, int versionActual);

// The lowest version the program upgrades.
inline constexpr int VersionMinimaRespaldo = 15;

} // namespace pluva
