#pragma once
// Opening a Back Up as the user goes through it: the checks of the chosen file, what it holds
// and the questions before it replaces the facility database. The backup window runs them
// (FrmAdmHerBac), and so does the start of the program where the database cannot be opened and
// no sound exit copy is at hand (RecuperarConRespaldo): one road for every restored backup.
#include <QString>

#include "schema/base_respaldo.h"

class QWidget;

namespace pluva {

// Checks the chosen `archivo` in full against the schema version `versionActual` (the session's,
// or the program's where none is open) under the progress window over `padre`, tells the user
// why a refused file cannot be opened, shows what a usable one holds and asks before another
// facility's file is taken. True when it may be restored; `revision` gets what the check found
// (`cancelada` when the user stopped it).
bool VerificarRespaldoElegido(const QString& archivo, int versionActual, QWidget* padre, RevisionRespaldo& revision);

// The two questions before the database is replaced (those of a safety copy for one). True
// on Yes to both.
bool ConfirmarRespaldoElegido(const QString& archivo);

// The way out where the facility database cannot be opened (or is missing) and no sound exit
// copy is at hand: the user reads `motivo` and is offered to choose a Back Up (.plv) and
// restore it there and then, through the checks, questions and progress of the backup window.
// The database that could not be opened is kept in Seguridad as the restore's safety copy,
// never deleted. A refused file leaves everything as it was, and another may be chosen.
// Declining says what to do before the program ends. True when a Back Up was restored. The
// caller ends the program in every case.
bool RecuperarConRespaldo(const QString& motivo);

} // namespace pluva
