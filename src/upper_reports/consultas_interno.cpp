/*
 * Database helpers shared by the reports. They read query rows into structures, find the first
 * month of a year that has movements, and look up or insert report headers in a table whose name,
 * number column and id column come from TablaReporte, joined to TblGestion by GesId.
 */
#include "upper_reports/consultas_interno.h"

#include "core/basedatos.h"

namespace pluva {

// Expects columns in this order: an int, four texts, an int.
std::vector<SuministroReporte> LeerSuministros(Conexion& db, const QString& sql) {
    std::vector<SuministroReporte> r;
    auto q = db.Consultar(sql);
    while (q.Siguiente())
        r.push_back({static_cast<int>(q.Entero(0)), q.Texto(1), q.Texto(2), q.Texto(3), q.Texto(4),
                     static_cast<int>(q.Entero(5))});
    return r;
}

std::unordered_map<qint64, Movimientos> LeerMovimientos(Conexion& db, const QString& sql, const QVariantList& parametros) {
    std::unordered_map<qint64, Movimientos> m;
    auto q = db.Consultar(sql, parametros);
    while (q.Siguiente())
        m[ClaveDoble(static_cast<int>(q.Entero(0)), static_cast<int>(q.Entero(1)))] = {q.Real(2), q.Real(3), q.Real(4),
                                                                                     q.Real(5)};
    return m;
}

int PrimerMesConMovimientos(Conexion& db, int anio) {
    // The month is cut from characters 6 and 7 of the earliest MovFch in the year. With no
    // movement, MIN gives NULL and the result is 0.
    const QVariant v = db.Escalar(QStringLiteral("SELECT CAST(substr(MIN(MovFch), 6, 2) AS INTEGER) FROM TblMovimiento "
                                                 "WHERE MovFch >= ?1 AND MovFch < ?2"),
                                  {InicioMes(anio, 1), InicioMes(anio + 1, 1)});
    return v.isNull() ? 0 : v.toInt();
}

bool ReporteGuardado(Conexion& db, const TablaReporte& t, int numero, int anio) {
    // Returns true only when a row exists for that number in a gestión whose GesNro is anio.
    return db.Escalar(QStringLiteral("SELECT 1 FROM %1 a JOIN TblGestion b ON a.GesId = b.GesId "
                                     "WHERE a.%2 = ?1 AND b.GesNro = ?2 LIMIT 1")
                          .arg(t.tabla, t.numero),
                      {numero, anio})
        .isValid();
}

int UltimoNumeroReporte(Conexion& db, const TablaReporte& t, int anio) {
    // Returns the number column of the row with the highest id in that year, or 0 when the year
    // has none.
    const QVariant v = db.Escalar(QStringLiteral("SELECT a.%2 FROM %1 a JOIN TblGestion b ON a.GesId = b.GesId "
                                                 "WHERE b.GesNro = ?1 ORDER BY a.%3 DESC LIMIT 1")
                                      .arg(t.tabla, t.numero, t.id),
                                  {anio});
    return v.isNull() ? 0 : v.toInt();
}

int UltimoIdReporte(Conexion& db, const TablaReporte& t) {
    // With no rows, IFNULL makes the result 0, so the first header gets id 1.
    return static_cast<int>(db.Escalar(QStringLiteral("SELECT IFNULL(MAX(%2), 0) FROM %1").arg(t.tabla, t.id)).toLongLong());
}

int GuardarCabeceraReporte(Conexion& db, const TablaReporte& t, int numero, int gesId,
                           std::vector<std::pair<QString, QVariant>> campos) {
    // The new id is the table's maximum plus one: 41 gives 42. The id and number go first among
    // the fields and GesId goes last.
    const int id = UltimoIdReporte(db, t) + 1;
    campos.insert(campos.begin(), {{t.id, id}, {t.numero, numero}});
    campos.emplace_back(QStringLiteral("GesId"), gesId);
    db.Insertar(t.tabla, campos);
    return id;
}

} // namespace pluva
