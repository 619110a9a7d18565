/*
 * Sets, clears and filters by group membership for the kinds SUM, PRE, DIA and PAC. MarcaDe maps a
 * kind to its member table and columns; the Marcar functions set the kind's mark to 1 for a
 * group's members, DesmarcarClasificacion sets every mark back to 0, and CondicionClasificacion
 * gives the same membership as an AND clause for a caller's query.
 */
#include "domain/clasificaciones.h"

#include "core/basedatos.h"

namespace pluva {

namespace {

struct Marca {
    const char* tabla;
    const char* id;
    const char* codigo;
    const char* marca;
};

// The member table, key, code and mark column of a kind; null for an unknown kind.
const Marca* MarcaDe(const QString& tipo) {
    static const Marca sum{"TblSeleccion", "SelId", "SelCod", "SelCla"};
    static const Marca pre{"TblPrestacion", "PreId", "PreCod", "PreCla"};
    static const Marca dia{"TblDiagnosticos", "DiaId", "DiaCod", "DiaCla"};
    static const Marca pac{"TblPacientes", "PacId", nullptr, "PacCla"};
    if (tipo == QStringLiteral("SUM")) return &sum;
    if (tipo == QStringLiteral("PRE")) return &pre;
    if (tipo == QStringLiteral("DIA")) return &dia;
    if (tipo == QStringLiteral("PAC")) return &pac;
    return nullptr;
}

} // namespace

void MarcarClasificacion(Conexion& db, int claId, const QString& tipo) {
    const Marca* m = MarcaDe(tipo);
    if (!m) return;
    // Membership is by key: TblClasificacion holds each member's key in a column of the same name
    // (SelId, PreId …) under the group's ClaId.
    db.Ejecutar(QStringLiteral("UPDATE %1 SET %3 = 1 WHERE %2 IN (SELECT c.%2 FROM TblClasificacion AS c WHERE c.ClaId = ?)")
                    .arg(QLatin1String(m->tabla), QLatin1String(m->id), QLatin1String(m->marca)),
                {claId});
}

void MarcarMonitoreo(Conexion& db, int monId, const QString& tipo) {
    const Marca* m = MarcaDe(tipo);
    if (!m || !m->codigo) return;  // patients have no monitoring groups
    // Monitoring groups list codes (MonCod), so members are matched on their code column instead
    // of their key.
    db.Ejecutar(QStringLiteral("UPDATE %1 SET %3 = 1 WHERE %2 IN (SELECT c.MonCod FROM TblMonitoreo AS c WHERE c.MonId = ?)")
                    .arg(QLatin1String(m->tabla), QLatin1String(m->codigo), QLatin1String(m->marca)),
                {monId});
}

void DesmarcarClasificacion(Conexion& db, const QString& tipo) {
    const Marca* m = MarcaDe(tipo);
    if (!m) return;
    db.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 = 1").arg(QLatin1String(m->tabla), QLatin1String(m->marca)));
}

} // namespace pluva

namespace pluva {

QString CondicionClasificacion(const QString& tipo, int id, const QString& columnaId, const QString& columnaCodigo,
                               QVariantList& parametros) {
    const Marca* m = MarcaDe(tipo);
    // Ids of 100 or more are read as monitoring groups and lower ids as classifications; an
    // unknown kind, or PAC with a monitoring id, yields a clause that no row meets.
    if (!m || (id >= 100 && !m->codigo)) return QStringLiteral("AND 0 = 1 ");
    // The id joins parametros only on the paths whose clause has a placeholder.
    parametros << id;
    if (id >= 100)
        return QStringLiteral("AND %1 IN (SELECT k.MonCod FROM TblMonitoreo AS k WHERE k.MonId = ?) ").arg(columnaCodigo);
    return QStringLiteral("AND %1 IN (SELECT k.%2 FROM TblClasificacion AS k WHERE k.ClaId = ?) ")
        .arg(columnaId, QLatin1String(m->id));
}

} // namespace pluva
