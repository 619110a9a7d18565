/*
 * Derives new ids by reading the highest existing id and adding one, stamps the facility row at
 * the end of a save, and builds small generic existence, probe, update and delete statements.
 * Table and column names given to the generic helpers pass the name checks below before they are
 * spliced into SQL text, and those checks throw ErrorBaseDatos otherwise. CargarConteo writes its
 * count into the shared NumeroRegistros, which GenerarCodigoNoEsencial reads right after calling
 * it.
 */
#include "domain/ids.h"

#include <QRegularExpression>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/interno.h"
#include "platform/reloj.h"

namespace pluva {

namespace {

// Names that reach SQL text come from the program's code; refuse anything else.
const QString& ComprobarTabla(const QString& tabla) {
    // A plain identifier, optionally followed by AS and an alias in any case: "TblSeleccion As a"
    // passes, "TblSeleccion a" throws. The match is on the trimmed text, but the untrimmed text is
    // returned.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*( +[Aa][Ss] +[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!re.match(tabla.trimmed()).hasMatch()) throw ErrorBaseDatos(QStringLiteral("Nombre de tabla no válido: ") + tabla);
    return tabla;
}

const QString& ComprobarColumna(const QString& columna) {
    // An identifier with at most one "alias." prefix, as in "a.SelId". "*" does not match, so
    // ProbarConsulta lets it through before calling this.
    static const QRegularExpression re(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*\\.)?[A-Za-z_][A-Za-z0-9_]*$"));
    if (!re.match(columna.trimmed()).hasMatch()) throw ErrorBaseDatos(QStringLiteral("Nombre de columna no válido: ") + columna);
    return columna;
}

// An empty table gives a null value, and toLongLong turns it into 0, the same result
// CargarUltimoId gives.
int MayorId(Conexion& db, const QString& sql) { return static_cast<int>(db.Escalar(sql).toLongLong()); }

} // namespace

int CargarUltimoId(Conexion& db, const QString& sql, const QVariantList& parametros) {
    Consulta q = db.Consultar(sql, parametros);
    // With no row this returns 0, so a caller's + 1 makes the first id 1.
    return q.Siguiente() ? static_cast<int>(q.Entero(0)) : 0;
}

int ObtenerUltimoIdMovimiento(Conexion& db) {
    return CargarUltimoId(db, QStringLiteral("SELECT a.MovId AS Id FROM TblMovimiento AS a ORDER BY 1 DESC LIMIT 1"));
}

int ObtenerUltimoIdMovimientoBotiquin(Conexion& db) {
    return MayorId(db, QStringLiteral("SELECT a.MvbId AS Id FROM TblMovimientoBot AS a ORDER BY 1 DESC LIMIT 1"));
}

int ObtenerUltimoIdGestion(Conexion& db) {
    return MayorId(db, QStringLiteral("SELECT a.GesId AS Id FROM TblGestion AS a ORDER BY 1 DESC LIMIT 1"));
}

int GenerarIdModificacion(Conexion& db) {
    // For example, a highest ModId of 7 gives 8.
    return CargarUltimoId(db, QStringLiteral("SELECT a.ModId AS Id FROM TblModificaciones AS a ORDER BY 1 DESC LIMIT 1")) + 1;
}

QString GenerarCodigoNoEsencial(Conexion& db, int tipo) {
    QString tabla, prefijo;
    switch (tipo) {
    case 4: tabla = QStringLiteral("TblMedicamentosNoe"); prefijo = QStringLiteral("OM"); break;
    case 5: tabla = QStringLiteral("TblInsumosNoe"); prefijo = QStringLiteral("OI"); break;
    case 6: tabla = QStringLiteral("TblReactivosNoe"); prefijo = QStringLiteral("OR"); break;
    default: return QString();
    }
    // The code depends on the row count, not on the highest code: with 3 rows in TblInsumosNoe the
    // result is "OI4".
    CargarConteo(db, QStringLiteral("SELECT COUNT(*) AS Nro FROM %1").arg(tabla));
    return prefijo + QString::number(NumeroRegistros + 1);
}

void GuardarUltimoRegistro(Conexion& db) {
    const QDateTime ahora = Ahora();
    // The rowid subquery limits the update to a single row even if the table holds several.
    db.Ejecutar(QStringLiteral("UPDATE TblAdministrativos SET AdmUlt = ?, AdmHra = ? "
                               "WHERE rowid = (SELECT rowid FROM TblAdministrativos LIMIT 1)"),
                {ahora.date(), ahora.time().toString(QStringLiteral("HH:mm:ss"))});
    // Zero changed rows means the table is empty.
    if (db.Cambios() == 0)
        throw ErrorBaseDatos(QStringLiteral("No existe el registro del establecimiento (TblAdministrativos)."));
}

bool ExisteRegistro(Conexion& db, const QString& tabla, const std::vector<CondicionRegistro>& textos,
                    const std::vector<CondicionRegistro>& numeros) {
    ComprobarTabla(tabla);
    // With no conditions, the question is only whether the table has any row.
    if (textos.empty() && numeros.empty()) {
        return db.Escalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(tabla)).isValid();
    }
    QStringList condiciones;
    QVariantList p;
    // Text conditions come first and numeric ones second, both in the placeholders and in p, so
    // each value binds to its own "?".
    for (const auto& [campo, valor] : textos) {
        condiciones << ComprobarColumna(campo) + QStringLiteral(" = ?");
        p << valor.toString();
    }
    for (const auto& [campo, valor] : numeros) {
        condiciones << ComprobarColumna(campo) + QStringLiteral(" = ?");
        // A numeric value is bound as an integer, so the column is compared as a number rather
        // than as text.
        p << valor.toLongLong();
    }
    return db.Escalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(tabla, condiciones.join(QStringLiteral(" AND "))), p)
        .isValid();
}

bool ProbarConsulta(Conexion& db, const QString& tabla, const QString& campos) {
    ComprobarTabla(tabla);
    // Every comma-separated field except "*" must be a column name.
    for (const QString& c : campos.split(QLatin1Char(','))) {
        if (c.trimmed() != QStringLiteral("*")) ComprobarColumna(c.trimmed());
    }
    Consulta q = db.Consultar(QStringLiteral("SELECT %1 FROM %2 LIMIT 1").arg(campos, tabla));
    // The row is discarded; the call exists so that a bad table or column surfaces as an error to
    // the caller.
    q.Siguiente();
    return true;
}

void ActualizarCampo(Conexion& db, const QString& tabla, const QString& campoId, qint64 id, const QString& campo,
                     qint64 valor) {
    ComprobarTabla(tabla);
    ComprobarColumna(campoId);
    ComprobarColumna(campo);
    // The first %1 and the subquery's %1 are the same table; going through rowid changes only the
    // first matching row when campoId repeats.
    db.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = (SELECT rowid FROM %1 WHERE %3 = ? LIMIT 1)")
                    .arg(tabla, campo, campoId),
                {valor, id});
    if (db.Cambios() == 0) throw ErrorBaseDatos(QStringLiteral("No existe el registro a actualizar en ") + tabla);
}

int EliminarRegistros(Conexion& db, const QString& tabla, const QString& condicion, const QVariantList& parametros) {
    ComprobarTabla(tabla);
    // Only the table is checked; condicion is used as given.
    db.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabla, condicion), parametros);
    return db.Cambios();
}

bool ExisteFecha(Conexion& db, const QString& tabla, const QString& columna, const QDate& fecha) {
    ComprobarTabla(tabla);
    ComprobarColumna(columna);
    // Stored dates may carry a time part; the day is what is compared.
    return db.Escalar(QStringLiteral("SELECT 1 FROM %1 WHERE substr(%2, 1, 10) = ? LIMIT 1").arg(tabla, columna), {fecha})
        .isValid();
}

void CargarConteo(Conexion& db, const QString& sql, const QVariantList& parametros) {
    Consulta q = db.Consultar(sql, parametros);
    // Stores the count in the shared NumeroRegistros, or 0 when the query returns no row.
    NumeroRegistros = q.Siguiente() ? static_cast<int>(q.Entero(0)) : 0;
}

} // namespace pluva
