#pragma once
// Opening a Back Up as the user goes through it: the checks of the chosen file, what it holds
// and the questions before it replaces the facility database. The backup window runs them
// (FrmAdmHerBac), and so does the start of the program where the database cannot be opened and
// no sound exit copy is at hand (RecuperarConRespaldo): one road for every restored backup.
#include <QString>
#include <QStringList>

#include "schema/base_respaldo.h"

class QWidget;

namespace pluva {

// Brings the chosen `archivo` into the program folder (`traida`) and checks that copy in full
// against the schema version `versionActual` (the session's, or the program's where none is
// open) under the progress window over `padre`, tells the user why a refused file cannot be
// opened (a file that could not be copied in is not called damaged: why it was not brought
// in is what he reads), shows what a usable one holds (with its facility, code and name, when
// `nombrarEstablecimiento`) and asks before a file of another facility than `codigoPropio` is
// taken. True when it may be restored: `traida` then holds the checked copy to put in place;
// `revision` gets what the check found (`cancelada` when the user stopped it).
bool VerificarRespaldoElegido(const QString& archivo, int versionActual, QWidget* padre, RevisionRespaldo& revision,
                              CopiaTraida& traida, const QString& codigoPropio, bool nombrarEstablecimiento = false);

// What the user reads where the checked Back Up `archivo` took the facility database's place and
// then could not be opened (the probe after the rename failed; `error` says why): the Back Up is
// the database now, and `seguridad` holds the database as it was ("" when no copy of it was kept).
QString MensajeRespaldoColocadoSinAbrir(const QString& archivo, const QString& seguridad, const QString& error);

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

// What the start does where bdPluva.mdb is missing from a folder that has been used (a safety
// copy in Seguridad, a closed year's archive): the user reads `motivo` and is offered the same
// road; declining it, he is asked whether a new, empty database is to be made instead.
enum class BaseFaltante { Restaurada, CrearNueva, Terminar };
BaseFaltante RecuperarBaseFaltante(const QString& motivo);

// The safety copies in the Seguridad folder of the program, newest first.
QStringList CopiasSeguridad();
// The newest of them that passes a quick look (VistazoBaseDatos, core/comprobacion.h), among
// the newest CopiasSeguridadVistas; "" when none does.
QString CopiaSeguridadReciente();
inline constexpr int CopiasSeguridadVistas = 10;
// The databases that could not be opened kept aside by a restore (RutaBaseDanadaApartada, in
// Seguridad or, where that is on another disk, in the program folder), newest first of each.
QStringList BasesDanadasApartadas();
// True when the program folder has been used by a facility: a safety copy or a damaged
// database kept in Seguridad, or a closed year's archive (bdPluva_<year>.mdb) is there.
bool CarpetaUsada();

} // namespace pluva
