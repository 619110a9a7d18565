#pragma once
// The reasons a file or a database cannot be used, as the user reads them: Spanish, without
// the system's or SQLite's own texts, naming a file by what the user can find.
#include <QString>

#include "core/basedatos.h"

namespace pluva {

// The reason behind a system error number (errno), as a phrase that follows a colon:
// "no tiene permiso para usar ese archivo", "en su lugar hay una carpeta", …
QString MotivoSistema(int error);

// The same for an SQLite result code (primary or extended).
QString MotivoSqlite(int codigo);

// A kind of object of a database (the type sqlite_master gives) as a refusal names it, with its
// article: "una tabla", "un índice", "una vista", "un disparador"; any other kind as
// "un objeto de tipo "<type>"".
QString NombreTipoObjeto(const QString& tipo);

// A file as the user finds it: its name, and where it lies — "bdPluva.mdb (carpeta del
// programa)", "bdRespaldo.mdb (carpeta Seguridad del programa)" or, for a file outside the
// program folder, "copia.mdb (carpeta /home/ana/respaldos)".
QString NombreParaUsuario(const QString& ruta);

// What the user reads when a journal of changes another program left lies beside the
// database at `ruta` (core/comprobacion.h, TieneDiarioPendiente): the file is not damaged,
// it was being written; that program must open it again, or the journal be removed.
QString MensajeDiarioPendiente(const QString& ruta);

// A file refused before anything of it was read, so not judged damaged: a journal of unfinished
// changes lies beside it (its Mensaje is MensajeDiarioPendiente), or what lies at its name or at
// a journal's is no plain file (MotivoArchivoNoComun, core/archivos_ajenos.h).
class ErrorDiarioPendiente : public ErrorBaseDatos {
public:
    explicit ErrorDiarioPendiente(const QString& ruta) : ErrorBaseDatos(MensajeDiarioPendiente(ruta)) {}
    ErrorDiarioPendiente(const QString&, const QString& mensaje) : ErrorBaseDatos(mensaje) {}
};

} // namespace pluva
