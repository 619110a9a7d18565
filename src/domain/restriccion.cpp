/*
 * Writes and reads workflow stage rows in TblRestriccion and keeps the global RestriccionActual
 * equal to the last code written. AvanzarRestriccion reads the newest stored stage, applies the
 * first matching step and appends its row through RegistrarRestriccion.
 */
#include "domain/restriccion.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/ids.h"
#include "platform/reloj.h"

namespace pluva {

void RegistrarRestriccion(Conexion& db, int codigo) {
    // The new id is one above what CargarUltimoId returns for the highest RstId.
    const int rstId =
        CargarUltimoId(db, QStringLiteral("SELECT a.RstId AS Id FROM TblRestriccion AS a ORDER BY 1 DESC LIMIT 1")) + 1;
    db.Insertar(QStringLiteral("TblRestriccion"),
                {{QStringLiteral("RstId"), rstId}, {QStringLiteral("RstCod"), codigo}, {QStringLiteral("RstFch"), Hoy()}});
    // The memory stage changes only after the insert succeeded, so an insert that throws leaves it
    // as it was.
    RestriccionActual = codigo;
}

bool SinRestricciones(Conexion& db) {
    CargarUltimoId(db, QStringLiteral("SELECT a.RstId AS Id FROM TblRestriccion AS a ORDER BY 1 DESC LIMIT 1"));
    // A stage row with id 0 still counts as a recorded stage.
    return !db.Escalar(QStringLiteral("SELECT 1 FROM TblRestriccion LIMIT 1")).isValid();
}

int ObtenerRestriccionGuardada(Conexion& db, int siNinguna) {
    const QVariant v = db.Escalar(QStringLiteral("SELECT a.RstCod AS Cod FROM TblRestriccion AS a ORDER BY a.RstId DESC LIMIT 1"));
    // Both no row and a null RstCod give siNinguna.
    return v.isValid() && !v.isNull() ? static_cast<int>(v.toLongLong()) : siNinguna;
}

int AvanzarRestriccion(Conexion& db, const std::vector<PasoRestriccion>& pasos) {
    const int actual = ObtenerRestriccionGuardada(db, RestriccionActual);
    // Only the first step whose desde matches is applied. For example, steps {1→2, 2→3} with
    // stored stage 2 write and return 3.
    for (const PasoRestriccion& p : pasos) {
        if (p.desde != actual) continue;
        RegistrarRestriccion(db, p.hasta);
        return p.hasta;
    }
    return 0;
}

} // namespace pluva
