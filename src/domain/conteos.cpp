/*
 * Counts rows of the catalogue tables. Conteo builds "SELECT COUNT(*) … WHERE condition", hands it
 * to CargarConteo and reads the result back from the shared NumeroRegistros, so those counters
 * rely on CargarConteo having stored it there. Distintos runs its own scalar query instead and
 * leaves NumeroRegistros untouched. ContarProgramas writes its result into NumeroProgramas.
 */
#include "domain/conteos.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/ids.h"
#include "domain/parametros.h"

namespace pluva {

namespace {

int Conteo(Conexion& db, const QString& tabla, const QString& condicion) {
    // The table and the condition are pasted into the SQL text, and the count is taken from
    // NumeroRegistros after the call.
    CargarConteo(db, QStringLiteral("SELECT COUNT(*) AS Nro FROM %1 AS a WHERE %2").arg(tabla, condicion));
    return NumeroRegistros;
}

int Seleccion(Conexion& db, const QString& condicion) {
    // `condicion` is appended right after "a.SelAct = 1", so it must begin with " AND"; an empty
    // string counts every active supply.
    return Conteo(db, QStringLiteral("TblSeleccion"), QStringLiteral("a.SelAct = 1") + condicion);
}

int Distintos(Conexion& db, const QString& tabla, const QString& id, const QString& activo, bool todos, int finId,
              int prgId) {
    QString sql = QStringLiteral("SELECT COUNT(*) AS Nro FROM (SELECT DISTINCT a.%1 FROM %2 AS a WHERE a.%3 = 1").arg(id, tabla, activo);
    QVariantList p;
    if (!todos) {
        // Source and programme are bound parameters, applied only when not counting all.
        sql += QStringLiteral(" AND a.FinId = ? AND a.PrgId = ?");
        p = {finId, prgId};
    }
    // Closes the subquery opened above; an invalid scalar converts to 0 through toLongLong.
    sql += QLatin1Char(')');
    return static_cast<int>(db.Escalar(sql, p).toLongLong());
}

} // namespace

int ContarSeleccion(Conexion& db) { return Seleccion(db, QString()); }
// Types 1–3 count as essential and 4–6 as non-essential, and each kind pairs one essential type
// with one non-essential type (1/4, 2/5, 3/6).
int ContarSeleccionEsenciales(Conexion& db) { return Seleccion(db, QStringLiteral(" AND a.SelTip < 4")); }
int ContarSeleccionNoEsenciales(Conexion& db) { return Seleccion(db, QStringLiteral(" AND a.SelTip > 3")); }
int ContarMedicamentos(Conexion& db) { return Seleccion(db, QStringLiteral(" AND a.SelTip IN (1, 4)")); }
int ContarInsumos(Conexion& db) { return Seleccion(db, QStringLiteral(" AND a.SelTip IN (2, 5)")); }
int ContarReactivos(Conexion& db) { return Seleccion(db, QStringLiteral(" AND a.SelTip IN (3, 6)")); }
int ContarMedicamentosEsenciales(Conexion& db) { return Seleccion(db, QStringLiteral(" AND a.SelTip = 1")); }
int ContarMedicamentosNoEsenciales(Conexion& db) { return Seleccion(db, QStringLiteral(" AND a.SelTip = 4")); }
int ContarInsumosEsenciales(Conexion& db) { return Seleccion(db, QStringLiteral(" AND a.SelTip = 2")); }
int ContarInsumosNoEsenciales(Conexion& db) { return Seleccion(db, QStringLiteral(" AND a.SelTip = 5")); }
int ContarReactivosEsenciales(Conexion& db) { return Seleccion(db, QStringLiteral(" AND a.SelTip = 3")); }
int ContarReactivosNoEsenciales(Conexion& db) { return Seleccion(db, QStringLiteral(" AND a.SelTip = 6")); }

int ContarPrestaciones(Conexion& db, bool todas, int finId, int prgId) {
    return Distintos(db, QStringLiteral("TblPrestacion"), QStringLiteral("PreId"), QStringLiteral("PreAct"), todas, finId, prgId);
}

int ContarDiagnosticos(Conexion& db, bool todos, int finId, int prgId) {
    return Distintos(db, QStringLiteral("TblDiagnosticos"), QStringLiteral("DiaId"), QStringLiteral("DiaAct"), todos, finId, prgId);
}

int ContarPacientes(Conexion& db) {
    return Conteo(db, QStringLiteral("TblPacientes"), QStringLiteral("a.PacId > 0 AND a.PacAct = 1"));
}

int ContarPacientesAtendidos(Conexion& db) {
    // Patients are counted once however many outflow documents they have, without checking PacAct.
    CargarConteo(db, QStringLiteral("SELECT COUNT(DISTINCT a.PacId) AS Nro FROM TblSalidas AS a WHERE a.PacId > 0"));
    return NumeroRegistros;
}

int ContarProveedores(Conexion& db) {
    return Conteo(db, QStringLiteral("TblProveedores"), QStringLiteral("a.ProId > 0 AND a.ProAct = 1"));
}

int ContarRepresentantes(Conexion& db) {
    return Conteo(db, QStringLiteral("TblRepresentantes"), QStringLiteral("a.RepId > 0 AND a.RepAct = 1"));
}

int ContarGestionesCerradas(Conexion& db) { return Conteo(db, QStringLiteral("TblGestion"), QStringLiteral("a.GesAct = 0")); }

int ContarProgramas(Conexion& db, const QString& filtro) {
    QString condicion;
    // Only "Ese", "Noe", "Tod" and "Pre" require PrgAct = 1; "TodEse" and "Mod" take any state. An
    // unrecognized filter leaves the condition empty and counts every programme.
    if (filtro == QStringLiteral("Ese")) condicion = QStringLiteral(" AND a.PrgAct = 1 AND a.PrgTip > 1");
    else if (filtro == QStringLiteral("Noe")) condicion = QStringLiteral(" AND a.PrgAct = 1 AND a.PrgTip = 1");
    else if (filtro == QStringLiteral("Tod")) condicion = QStringLiteral(" AND a.PrgAct = 1");
    else if (filtro == QStringLiteral("TodEse")) condicion = QStringLiteral(" AND a.PrgTip > 1");
    else if (filtro == QStringLiteral("Mod")) condicion = QStringLiteral(" AND a.PrgTip = 1");
    else if (filtro == QStringLiteral("Pre")) condicion = QStringLiteral(" AND a.PrgAct = 1 AND a.PrgTip = 3");
    // The count is stored in NumeroProgramas before it is returned.
    NumeroProgramas = static_cast<int>(
        db.Escalar(QStringLiteral("SELECT COUNT(*) AS Nro FROM TblProgramas AS a WHERE a.PrgId > 0") + condicion).toLongLong());
    return NumeroProgramas;
}

} // namespace pluva
