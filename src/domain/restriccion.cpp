#include "domain/restriccion.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/ids.h"
#include "platform/reloj.h"

namespace pluva {

void RegistrarRestriccion(Conexion& db, int codigo) {
    CargarUltimoId(db, QStringLiteral("SELECT a.RstId AS Id FROM TblRestriccion AS a ORDER BY 1 DESC LIMIT 1"));
    db.Insertar(QStringLiteral("TblRestriccion"),
                {{QStringLiteral("RstId"), UltimoId + 1}, {QStringLiteral("RstCod"), codigo}, {QStringLiteral("RstFch"), Hoy()}});
    RestriccionActual = codigo;
}

bool SinRestricciones(Conexion& db) {
    CargarUltimoId(db, QStringLiteral("SELECT a.RstId AS Id FROM TblRestriccion AS a ORDER BY 1 DESC LIMIT 1"));
    // A stage row with id 0 still counts as a recorded stage.
    return !db.Escalar(QStringLiteral("SELECT 1 FROM TblRestriccion LIMIT 1")).isValid();
}

} // namespace pluva
