/*
 * Reads and writes what the login needs from the facility database through Conexion: the period
 * count, a user's account row, a password hash, and the first or repaired open period. Each write
 * runs inside a Transaccion and takes effect through Confirmar. The period writers check their
 * condition again inside that transaction before writing. Both use the same seventeen counter
 * names, so a completed row ends up like a freshly created one.
 */
#include "shell/datos_ingreso.h"

#include <utility>
#include <vector>

#include "core/basedatos.h"
#include "core/claves.h"
#include "core/conexion.h"
#include "core/fechas.h"

namespace pluva {

bool HayGestion(Conexion& db) {
    return db.Escalar(QStringLiteral("SELECT COUNT(*) FROM TblGestion")).toLongLong() > 0;
}

std::optional<CuentaIngreso> BuscarCuentaIngreso(Conexion& db, const QString& nombre, bool soloActivos) {
    QString sql = QStringLiteral(
        "SELECT UsuId, UsuPsw, UsuBus, UsuRel, UsuDsr, UsuVto, UsuDis, UsuSdo, UsuCos, "
        "UsuVe1, UsuVe2, UsuVe3, UsuVe4, UsuVe5, UsuVe6 FROM TblUsuarios WHERE UsuNom = ?1 ");
    if (soloActivos) sql += QStringLiteral("AND UsuAct = 1 ");
    sql += QStringLiteral("ORDER BY UsuId");
    Consulta q = db.Consultar(sql, {nombre});
    // Only the first row is read, and ORDER BY UsuId makes it the lowest id when the name repeats.
    if (!q.Siguiente()) return std::nullopt;
    CuentaIngreso c;
    c.id = int(q.Entero(QStringLiteral("UsuId")));
    c.clave = q.Texto(QStringLiteral("UsuPsw"));
    c.busqueda = int(q.Entero(QStringLiteral("UsuBus")));
    c.relacionados = int(q.Entero(QStringLiteral("UsuRel")));
    c.dispensador = int(q.Entero(QStringLiteral("UsuDsr")));
    c.vencimiento = int(q.Entero(QStringLiteral("UsuVto")));
    c.disponibilidad = int(q.Entero(QStringLiteral("UsuDis")));
    c.saldoFuente = int(q.Entero(QStringLiteral("UsuSdo")));
    c.costo = int(q.Entero(QStringLiteral("UsuCos")));
    // The column names are built from the index: i = 0 reads UsuVe1 and i = 5 reads UsuVe6.
    for (int i = 0; i < 6; ++i) c.accesos[i] = q.Texto(QStringLiteral("UsuVe%1").arg(i + 1));
    return c;
}

void GuardarClaveCifrada(Conexion& db, int usuId, const QString& clave) {
    Transaccion t(db);
    db.Ejecutar(QStringLiteral("UPDATE TblUsuarios SET UsuPsw = ?1 WHERE UsuId = ?2"), {CifrarClave(clave), usuId});
    t.Confirmar();
}

namespace {

// The seventeen closing counters of a period row (zero while it is open).
const char* const kContadoresGestion[] = {"GesMee", "GesMen", "GesIne", "GesInn", "GesRee", "GesRen",
                                          "GesPre", "GesDia", "GesRes", "GesRep", "GesRev", "GesEnt",
                                          "GesPos", "GesNeg", "GesDis", "GesPac", "GesAte"};

} // namespace

bool CrearGestionInicial(Conexion& db, int anio, const QDate& fecha) {
    Transaccion t(db);
    // A returning call skips Confirmar, so nothing is written when a period already exists.
    if (HayGestion(db)) return false;
    std::vector<std::pair<QString, QVariant>> fila{{QStringLiteral("GesId"), 1},
                                                   {QStringLiteral("GesNro"), anio},
                                                   {QStringLiteral("GesDir"), QStringLiteral("0")},
                                                   {QStringLiteral("GesFch"), FechaAIso(fecha)},
                                                   {QStringLiteral("GesAct"), 1}};
    // Each counter is appended after the five fixed columns with the value 0.
    for (const char* c : kContadoresGestion) fila.emplace_back(QString::fromLatin1(c), 0);
    db.Insertar(QStringLiteral("TblGestion"), fila);
    t.Confirmar();
    return true;
}

bool CompletarGestionAbierta(Conexion& db) {
    // The schema is checked before the transaction opens, so an older database gets no query on a
    // missing column.
    if (!db.ExisteTabla(QStringLiteral("TblGestion")) || !db.ExisteColumna(QStringLiteral("TblGestion"), QStringLiteral("GesAct")))
        return false;
    Transaccion t(db);
    // Any row already marked GesAct = 1 is the open period, so nothing is changed.
    if (!db.Escalar(QStringLiteral("SELECT 1 FROM TblGestion WHERE GesAct = 1 LIMIT 1")).isNull()) return false;
    // The newest row must be the period in course: never closed (no GesAct, no archive).
    const QVariant id = db.Escalar(QStringLiteral(
        "SELECT GesId FROM (SELECT GesId, GesAct, GesDir FROM TblGestion ORDER BY GesId DESC LIMIT 1) "
        "WHERE GesAct IS NULL AND IFNULL(GesDir, '0') = '0'"));
    // The value is null when the table is empty or its newest row was closed.
    if (id.isNull()) return false;
    QString sets = QStringLiteral("GesAct = 1, GesDir = '0'");
    // Each counter becomes, for example, "GesMee = IFNULL(GesMee, 0)": values already stored are
    // kept and only nulls become zero.
    for (const char* c : kContadoresGestion) sets += QStringLiteral(", %1 = IFNULL(%1, 0)").arg(QString::fromLatin1(c));
    db.Ejecutar(QStringLiteral("UPDATE TblGestion SET ") + sets + QStringLiteral(" WHERE GesId = ?1"), {id});
    t.Confirmar();
    return true;
}

} // namespace pluva
