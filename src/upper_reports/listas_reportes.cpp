/*
 * Builds the list query, grid layout and messages for the three saved report kinds, and deletes
 * the newest saved report of a kind. TablasDe maps each kind to its header and line tables and,
 * for IMM and CPT, to the per-programme part tables. The list query and EliminarReporte both
 * splice those names into their SQL. EliminarReporte runs inside ConEtapaRestaurada and a
 * Transaccion, in this order: it re-checks that the report is still the newest, applies the IMM
 * quarter guard, works out the December stage, deletes the rows, writes the stage and audit rows,
 * and only then calls Confirmar.
 */
#include "upper_reports/listas_reportes.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/auditoria.h"
#include "domain/ids.h"
#include "domain/restriccion.h"

namespace pluva {

namespace {

// The tables and columns of a kind.
struct Tablas {
    const char* cabecera;   // TblIMMs
    const char* lineas;     // TblIMM
    const char* id;         // IMMId
    const char* numero;     // IMMNro
    const char* partes;     // per-programme headers (TblIMPs), or null
    const char* partesLin;  // their lines (TblIMP)
    const char* parteId;    // IMPId
    const char* parteNro;   // IMPNro
};

// Any kind the switch does not match returns the CPT tables. REPES has null part fields, so
// EliminarReporte skips the part deletes for it.
const Tablas& TablasDe(ReporteGuardado tipo) {
    static const Tablas imm{"TblIMMs", "TblIMM", "IMMId", "IMMNro", "TblIMPs", "TblIMP", "IMPId", "IMPNro"};
    static const Tablas rps{"TblFOPOs", "TblFOPO", "FOPOId", "FOPONro", nullptr, nullptr, nullptr, nullptr};
    static const Tablas cpt{"TblCPTs", "TblCPT", "CPTId", "CPTNro", "TblCPPs", "TblCPP", "CPPId", "CPPNro"};
    switch (tipo) {
        case ReporteGuardado::Imm:
            return imm;
        case ReporteGuardado::Rps:
            return rps;
        case ReporteGuardado::Cpt:
            break;
    }
    return cpt;
}

// The table and column names spliced into SQL are all ASCII literals taken from TablasDe.
QString L(const char* t) { return QString::fromLatin1(t); }

// "el (IMM) de …" / "el (CPT) del …".
QString Objeto(ReporteGuardado tipo, const QString& texto) {
    // CPT joins the sigla and the text with ") del " and the other kinds with ") de ". `texto` is
    // the month or quarter text of the list row.
    return QStringLiteral("el (") + SiglaReporte(tipo) +
           (tipo == ReporteGuardado::Cpt ? QStringLiteral(") del ") : QStringLiteral(") de ")) + texto;
}

}  // namespace

QString SiglaReporte(ReporteGuardado tipo) {
    switch (tipo) {
        case ReporteGuardado::Imm:
            return QStringLiteral("IMM");
        case ReporteGuardado::Rps:
            return QStringLiteral("REPES");
        case ReporteGuardado::Cpt:
            break;
    }
    return QStringLiteral("CPT");
}

// The names returned here must match the strings that ConsultaListaReportes compares against
// busqueda->columna. Any other name adds no search condition.
QStringList ColumnasListaReportes(ReporteGuardado tipo) {
    if (tipo == ReporteGuardado::Cpt)
        return {QStringLiteral("Trimestre"), QStringLiteral("Nivel Máximo"), QStringLiteral("Nivel Mínimo")};
    return {QStringLiteral("Mes")};
}

QStringList TitulosListaReportes(ReporteGuardado tipo) {
    switch (tipo) {
        case ReporteGuardado::Imm:
            return {QStringLiteral("Id"), QStringLiteral("Nro"), QStringLiteral("Mes"), QStringLiteral("Gestión")};
        case ReporteGuardado::Rps:
            return {QStringLiteral("Id"), QStringLiteral("Nro"), QStringLiteral("Mes reportado"),
                    QStringLiteral("Gestión")};
        case ReporteGuardado::Cpt:
            break;
    }
    return {QStringLiteral("Id"),           QStringLiteral("Nro"),          QStringLiteral("Trimestre"),
            QStringLiteral("Nivel Máximo"), QStringLiteral("Nivel Mínimo"), QStringLiteral("Gestión")};
}

// A width of 0 hides the id and number columns. The visible widths add up to the same 6680 in both
// layouts: 3300+1200+1200+980 for CPT and 5700+980 for the others.
std::vector<int> AnchosListaReportes(ReporteGuardado tipo) {
    if (tipo == ReporteGuardado::Cpt) return {0, 0, 3300, 1200, 1200, 980};
    return {0, 0, 5700, 980};
}

// The column order matters to callers: the frame reads the id from cell 0, the number from cell 1
// and the text from cell 2.
Sentencia ConsultaListaReportes(ReporteGuardado tipo, int anio, const BusquedaLista* busqueda) {
    const Tablas& t = TablasDe(tipo);
    Sentencia s;
    if (tipo == ReporteGuardado::Imm)
        s.sql = QStringLiteral("SELECT a.IMMId, a.IMMNro, a.IMMMes, b.GesNro ");
    else if (tipo == ReporteGuardado::Rps)
        s.sql = QStringLiteral("SELECT a.FOPOId AS Id, a.FOPONro AS Nro, a.FOPOMes AS Mes, b.GesNro AS Ges ");
    else
        s.sql = QStringLiteral("SELECT a.CPTId, a.CPTNro, a.CPTTri, a.CPTMax, a.CPTMin, b.GesNro ");
    // The year is the first bound parameter, so it comes before any search parameter that Agregar
    // adds.
    s.sql +=
        QStringLiteral("FROM %1 AS a, TblGestion AS b WHERE a.GesId = b.GesId AND b.GesNro = ? ").arg(L(t.cabecera));
    s.parametros << anio;
    if (busqueda) {
        Condiciones c;
        if (tipo == ReporteGuardado::Imm && busqueda->columna == QStringLiteral("Mes"))
            c.Prefijo(QStringLiteral("a.IMMMes"), busqueda->texto);
        else if (tipo == ReporteGuardado::Rps && busqueda->columna == QStringLiteral("Mes"))
            c.Prefijo(QStringLiteral("a.FOPOMes"), busqueda->texto);
        else if (tipo == ReporteGuardado::Cpt && busqueda->columna == QStringLiteral("Trimestre"))
            c.Prefijo(QStringLiteral("a.CPTTri"), busqueda->texto);
        else if (tipo == ReporteGuardado::Cpt && busqueda->columna == QStringLiteral("Nivel Máximo"))
            c.Prefijo(QStringLiteral("a.CPTMax"), busqueda->texto);
        else if (tipo == ReporteGuardado::Cpt && busqueda->columna == QStringLiteral("Nivel Mínimo"))
            c.Prefijo(QStringLiteral("a.CPTMin"), busqueda->texto);
        Agregar(s, c);
    }
    // Rows are ordered by id, not by number, so row 1 is the report with the highest id.
    // EliminarReporte's MAX(id) check tests the same thing.
    s.sql += QStringLiteral("ORDER BY a.%1 DESC LIMIT 50").arg(L(t.id));
    return s;
}

QString MensajeListaVacia(ReporteGuardado tipo) {
    return QStringLiteral("No hay (") + SiglaReporte(tipo) + QStringLiteral(") registrados.");
}

QString MensajeBusquedaVacia(ReporteGuardado tipo) {
    // An empty CPT search names supplies instead of the sigla.
    if (tipo == ReporteGuardado::Cpt) return QStringLiteral("No hay suministros con esa búsqueda.");
    return QStringLiteral("No hay (") + SiglaReporte(tipo) + QStringLiteral(") con esa búsqueda.");
}

QString PreguntaEliminar(ReporteGuardado tipo, const QString& texto) {
    return QStringLiteral("¿Desea eliminar ") + Objeto(tipo, texto) + QStringLiteral("?");
}

QString PreguntaEliminarSegura(ReporteGuardado tipo, const QString& texto) {
    return QStringLiteral("¿Esta totalmente seguro que desea eliminar ") + Objeto(tipo, texto) + QStringLiteral("?");
}

QString MensajeEliminado(ReporteGuardado tipo) {
    return QStringLiteral("El (") + SiglaReporte(tipo) + QStringLiteral(") se eliminó correctamente.");
}

// Reads the session globals ModoGestionCerrada and RestriccionActual. A closed period is checked
// before stage 12, so it wins when both apply.
std::optional<Rechazo> RechazoEliminacion(ReporteGuardado tipo) {
    const QString inicio =
        QStringLiteral("No se puede eliminar el (") + SiglaReporte(tipo) + QStringLiteral(") en modo ");
    if (ModoGestionCerrada) return Rechazo(inicio + QStringLiteral("GESTIONES CERRADAS."), TipoRechazo::Error);
    if (RestriccionActual == 12) return Rechazo(inicio + QStringLiteral("REPORTES."), TipoRechazo::Error);
    return std::nullopt;
}

// Example: mes 6 gives trimestre 2 and ordinales[1], "segundo". Months outside 3..12, or not a
// multiple of 3, return none without querying the database. An invalid scalar, meaning no CPT of
// that quarter and year, lets the month go.
std::optional<Rechazo> GuardaTrimestre(Conexion& db, int mes, const QString& textoMes, int anio) {
    if (mes < 3 || mes > 12 || mes % 3 != 0) return std::nullopt;
    const int trimestre = mes / 3;
    const QVariant existe =
        db.Escalar(QStringLiteral("SELECT 1 FROM TblCPTs AS a, TblGestion AS b WHERE a.GesId = b.GesId "
                                  "AND a.CPTNro = ? AND b.GesNro = ? LIMIT 1"),
                   {trimestre, anio});
    if (!existe.isValid()) return std::nullopt;
    static const char* const ordinales[] = {"primer", "segundo", "tercer", "cuarto"};
    return Rechazo(QStringLiteral("Antes de eliminar el (IMM) de ") + textoMes +
                   QStringLiteral(" debe eliminar el (CPT) del ") + QString::fromLatin1(ordinales[trimestre - 1]) +
                   QStringLiteral(" trimestre."));
}

ResultadoEliminacion EliminarReporte(Conexion& db, ReporteGuardado tipo, int id, int numero, int anio,
                                     const QString& texto) {
    const Tablas& t = TablasDe(tipo);
    // ConEtapaRestaurada wraps the whole deletion, so a thrown database error leaves
    // RestriccionActual as it was before the call.
    return ConEtapaRestaurada([&] {
        ResultadoEliminacion r;
        Transaccion transaccion(db);
        // Still the newest of its kind in the year (another copy may have saved or deleted).
        const QVariant ultimo = db.Escalar(
            QStringLiteral("SELECT MAX(a.%1) FROM %2 AS a, TblGestion AS b WHERE a.GesId = b.GesId AND b.GesNro = ?")
                .arg(L(t.id), L(t.cabecera)),
            {anio});
        // A null MAX means the year has no report of this kind left. A different id means another
        // session saved or deleted a report after the list loaded. Returning here skips Confirmar,
        // so nothing is written.
        if (ultimo.isNull() || ultimo.toInt() != id) {
            r.rechazo = Rechazo(QStringLiteral("No se puede eliminar ") + Objeto(tipo, texto) +
                                QStringLiteral(": ya no es el último registrado."));
            return r;
        }
        // The frame already checked this guard outside the transaction. It is repeated here
        // because a CPT may have been saved in between.
        if (tipo == ReporteGuardado::Imm) {
            r.rechazo = GuardaTrimestre(db, numero, texto, anio);
            if (r.rechazo) return r;
        }
        // December: twelve reports of the year (counted before the deletion) step back to 11.
        int etapa = 0;
        // Only the December IMM with a stored stage of 8 changes the stage. The count includes the
        // report being deleted, so a year with 12 IMMs writes 11; any smaller count writes 6.
        if (tipo == ReporteGuardado::Imm && numero == 12 && ObtenerRestriccionGuardada(db, RestriccionActual) == 8) {
            const int reportes = db.Escalar(QStringLiteral("SELECT COUNT(*) FROM TblIMMs AS a, TblGestion AS b "
                                                           "WHERE a.GesId = b.GesId AND b.GesNro = ?"),
                                            {anio})
                                     .toInt();
            etapa = reportes >= 12 ? 11 : 6;
        }
        // Lines are deleted before their header, both by the same id.
        db.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(L(t.lineas), L(t.id)), {id});
        db.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(L(t.cabecera), L(t.id)), {id});
        // Every programme's part for the same number and year is removed. The part lines go first,
        // because their IN subquery finds them through the part headers.
        if (t.partes) {
            db.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT b.%2 FROM %3 AS b, TblGestion AS c "
                                       "WHERE b.GesId = c.GesId AND b.%4 = ? AND c.GesNro = ?)")
                            .arg(L(t.partesLin), L(t.parteId), L(t.partes), L(t.parteNro)),
                        {numero, anio});
            db.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND GesId IN (SELECT c.GesId FROM TblGestion AS c "
                                       "WHERE c.GesNro = ?)")
                            .arg(L(t.partes), L(t.parteNro)),
                        {numero, anio});
        }
        if (etapa) RegistrarRestriccion(db, etapa);
        // The audit row records the report's number, not its id.
        RegistrarModificacion(db, GenerarIdModificacion(db),
                              QStringLiteral("Reporte (") + SiglaReporte(tipo) + QStringLiteral(")"),
                              QStringLiteral("Eliminación"), QString::number(numero));
        transaccion.Confirmar();
        r.etapa = etapa;
        return r;
    });
}

}  // namespace pluva
