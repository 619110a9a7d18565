/*
 * Date and month rules for recording movements, plus the current period's report lookups. The
 * checkers compare a date with the newest ledger row, or with the IMM and REPES reports of the
 * current GestionActual, and return a refusal for the window to show. The other functions return
 * dates or report labels formatted for display, with today's date or "Ninguno" when there is
 * nothing to show. CargarFechasPeriodo writes FechaInicioPeriodo and FechaFinPeriodo from a query
 * supplied by the caller.
 */
#include "domain/fechas_reglas.h"

#include <QDateEdit>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/ids.h"
#include "domain/interno.h"
#include "platform/reloj.h"

namespace pluva {

using namespace interno;

namespace {

// The text of the report-exists test on a header table and its number column.
QString SqlExisteReporte(const char* tabla, const char* columna) {
    return QStringLiteral("SELECT a.%2 AS Nro FROM %1 AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                          "WHERE b.GesNro = ? AND a.%2 = ? LIMIT 1")
        .arg(QLatin1String(tabla), QLatin1String(columna));
}

// GestionActual is read at every call, so the check always follows the currently selected period.
bool ExisteReporte(Conexion& db, const QString& sql, int numero) {
    return db.Escalar(sql, {GestionActual, numero}).isValid();
}

} // namespace

QString NombreMes(int mes) {
    static const char* const nombres[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio",
                                          "julio", "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
    // Months outside 1 to 12 give an empty name. VerificarMesMovimiento relies on this guard when
    // its m−1 could be 0.
    if (mes < 1 || mes > 12) return QString();
    return QString::fromLatin1(nombres[mes - 1]);
}

QDate UltimoDiaMes(const QDate& fecha) { return QDate(fecha.year(), fecha.month(), fecha.daysInMonth()); }

Veredicto VerificarFechaMovimiento(Conexion& db, const QDate& fecha) {
    // The reference is the row with the highest MovId, not the latest date. A stored date that
    // cannot be parsed lets any date through.
    const QVariant v = db.Escalar(QStringLiteral("SELECT a.MovFch AS Fch FROM TblMovimiento AS a ORDER BY a.MovId DESC LIMIT 1"));
    if (!v.isValid()) return std::nullopt;
    const QDate ultima = FechaDeTexto(v.toString());
    if (ultima.isValid() && fecha < ultima)
        return Rechazo(QStringLiteral("La fecha no puede ser menor a (") + TextoFecha(ultima) + QStringLiteral(")."));
    return std::nullopt;
}

Veredicto VerificarFechaMovimiento(Conexion& db, QDateEdit* selector) {
    Veredicto v = VerificarFechaMovimiento(db, selector->date());
    if (v) selector->setFocus();
    return v;
}

Veredicto VerificarMesMovimiento(Conexion& db, const QDate& fecha) {
    // One statement: ledger rows before the month, and the IMM of the month before and of
    // the month itself in the open period.
    static const QString sql = QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM TblMovimiento AS a WHERE a.MovFch < ?1) AS Ant, "
        "EXISTS (SELECT 1 FROM TblIMMs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
        "        WHERE b.GesNro = ?2 AND a.IMMNro = ?3) AS Prev, "
        "EXISTS (SELECT 1 FROM TblIMMs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
        "        WHERE b.GesNro = ?2 AND a.IMMNro = ?4) AS Mes");
    const int m = fecha.month();
    // ?1 is the first day of the given month. Example with March: if there are rows before March 1
    // and no IMM 2, the save is refused; if IMM 3 already exists, it is refused as well. For
    // January the first test is skipped.
    Consulta q = db.Consultar(sql, {QDate(fecha.year(), m, 1), GestionActual, m - 1, m});
    // Three EXISTS columns always produce exactly one row, so the result of Siguiente is not
    // checked.
    q.Siguiente();
    const bool anteriores = q.Entero(0) != 0, immAnterior = q.Entero(1) != 0, immMes = q.Entero(2) != 0;
    if (m > 1 && anteriores && !immAnterior)
        return Rechazo(QStringLiteral("No puede guardar registros el mes de ") + NombreMes(m) +
                       QStringLiteral(" sin antes generar el (IMM) de ") + NombreMes(m - 1) + QStringLiteral("."));
    if (immMes)
        return Rechazo(QStringLiteral("No puede guardar registros el mes de ") + NombreMes(m) +
                       QStringLiteral("  sin antes elimiar el (IMM) de ") + NombreMes(m) + QStringLiteral("."));
    return std::nullopt;
}

Veredicto VerificarMesMovimiento(Conexion& db, const QString& fecha) {
    // Only text in dd/MM/yyyy form is accepted. Anything else throws an error instead of returning
    // a refusal.
    const QDate d = QDate::fromString(fecha, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) throw ErrorBaseDatos(QStringLiteral("Fecha no válida: ") + fecha);
    return VerificarMesMovimiento(db, d);
}

QString ObtenerUltimaFechaMovimiento(Conexion& db) {
    const QVariant v = db.Escalar(QStringLiteral("SELECT MAX(a.MovFch) AS Fch FROM TblMovimiento AS a"));
    // Falls back to today's date when the query gives no value.
    return v.isValid() ? MostrarFecha(v.toString()) : TextoFecha(Hoy());
}

QString ObtenerUltimaFechaMovimientoBotiquin(Conexion& db) {
    const QVariant v = db.Escalar(QStringLiteral("SELECT MAX(a.MvbFch) AS Fch FROM TblMovimientoBot AS a"));
    return v.isValid() ? MostrarFecha(v.toString()) : TextoFecha(Hoy());
}

// The names are written straight into the SQL text, so anything that is not an identifier is
// rejected before the query is built.
QString ObtenerUltimaFecha(Conexion& db, const QString& tabla, const QString& columna) {
    // Names are the program's own; ExisteFecha's checks apply through ExisteRegistro's rules.
    if (!EsIdentificador(tabla) || !EsIdentificador(columna))
        throw ErrorBaseDatos(QStringLiteral("Nombre no válido: ") + tabla + QLatin1Char('.') + columna);
    const QVariant v = db.Escalar(QStringLiteral("SELECT a.%2 AS Fch FROM %1 AS a WHERE a.%2 IS NOT NULL ORDER BY 1 DESC LIMIT 1")
                                      .arg(tabla, columna));
    return v.isValid() ? MostrarFecha(v.toString()) : QString();
}

QString ObtenerFechaInventarioInicial(Conexion& db) {
    // The first inventory document (lowest PosId), its earliest date.
    const QVariant v = db.Escalar(QStringLiteral("SELECT b.MovFch AS Fch FROM TblPositivos AS a, TblMovimiento AS b "
                                                 "WHERE b.MvsId = 20 AND a.PosId = b.PosId "
                                                 "ORDER BY a.PosId, b.MovFch LIMIT 1"));
    return v.isValid() ? MostrarFecha(v.toString()) : QString();
}

// The caller's SQL must return columns named Ini and Fin. When there is no row, or Ini is null,
// both period dates are set to today.
void CargarFechasPeriodo(Conexion& db, const QString& sql, const QVariantList& parametros) {
    Consulta q = db.Consultar(sql, parametros);
    if (!q.Siguiente() || q.EsNulo(QStringLiteral("Ini"))) {
        FechaInicioPeriodo = FechaFinPeriodo = Hoy();
        return;
    }
    FechaInicioPeriodo = FechaDeTexto(q.Texto(QStringLiteral("Ini")));
    FechaFinPeriodo = FechaDeTexto(q.Texto(QStringLiteral("Fin")));
}

bool ExisteImm(Conexion& db, int mes) {
    // The SQL text is built once and then reused for every call. Only the period and the report
    // number change from call to call.
    static const QString sql = SqlExisteReporte("TblIMMs", "IMMNro");
    return ExisteReporte(db, sql, mes);
}
bool ExisteFopo(Conexion& db, int mes) {
    static const QString sql = SqlExisteReporte("TblFOPOs", "FOPONro");
    return ExisteReporte(db, sql, mes);
}
bool ExisteCpt(Conexion& db, int trimestre) {
    static const QString sql = SqlExisteReporte("TblCPTs", "CPTNro");
    return ExisteReporte(db, sql, trimestre);
}

QString ObtenerUltimoReporte(Conexion& db, const QString& tipo) {
    QString tabla, numero, etiqueta;
    if (tipo == QStringLiteral("IMM")) {
        tabla = QStringLiteral("TblIMMs"); numero = QStringLiteral("IMMNro"); etiqueta = QStringLiteral("IMMMes");
    } else if (tipo == QStringLiteral("REPES")) {
        tabla = QStringLiteral("TblFOPOs"); numero = QStringLiteral("FOPONro"); etiqueta = QStringLiteral("FOPOMes");
    } else if (tipo == QStringLiteral("CPT")) {
        tabla = QStringLiteral("TblCPTs"); numero = QStringLiteral("CPTNro"); etiqueta = QStringLiteral("CPTTri");
    } else {
        return QStringLiteral("Ninguno");
    }
    // The highest report number in the current period wins, and its label column is returned.
    // Table and column names come only from the three fixed branches above.
    const QVariant v = db.Escalar(QStringLiteral("SELECT a.%3 FROM %1 AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                                                 "WHERE b.GesNro = ? ORDER BY a.%2 DESC LIMIT 1")
                                      .arg(tabla, numero, etiqueta),
                                  {GestionActual});
    return v.isValid() ? v.toString() : QStringLiteral("Ninguno");
}

} // namespace pluva
