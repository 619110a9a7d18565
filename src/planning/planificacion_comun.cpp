/*
 * Holds the data helpers that the programming and the quotation share. These cover the
 * classification combo's options, the SQL conditions for a classification, a date search and the
 * print views' search, the refusal of deletions, and the next document id. Conditions are appended
 * to a Condiciones that the caller later turns into SQL text and parameters, each one starting
 * with AND. MotivoSinEliminacion reads session state from the shared context.
 */
#include "planning/planificacion_comun.h"

#include "core/basedatos.h"
#include "core/contexto.h"

namespace pluva {

namespace {
// The reports-only session works in the stage held in memory.
constexpr int kEtapaReportes = 12;
} // namespace

std::vector<OpcionClasificacionPlan> OpcionesClasificacionPlan(Conexion& db) {
    std::vector<OpcionClasificacionPlan> r;
    {
        Consulta q = db.Consultar(QStringLiteral("SELECT a.ClaId, a.ClaSgs FROM TblClasificaciones AS a "
                                                 "WHERE a.ClaTip = 1 ORDER BY a.ClaId ASC"));
        while (q.Siguiente())
            r.push_back({q.Texto(1), {ClasificacionPlan::Tipo::Clasificacion, static_cast<int>(q.Entero(0))}});
    }
    // The separator carries a default ClasificacionPlan, so choosing it filters nothing; it is
    // added only when at least one classification was listed.
    if (!r.empty()) r.push_back({QStringLiteral("-------------------------"), {}});
    Consulta q = db.Consultar(QStringLiteral("SELECT a.MonId, a.MonNom FROM TblMonitoreos AS a "
                                             "WHERE a.MonTip = 1 ORDER BY a.MonId ASC"));
    while (q.Siguiente()) r.push_back({q.Texto(1), {ClasificacionPlan::Tipo::Monitoreo, static_cast<int>(q.Entero(0))}});
    return r;
}

void CondicionClasificacion(Condiciones& c, const ClasificacionPlan& cla, const QString& selId,
                            const QString& selCod) {
    switch (cla.tipo) {
    case ClasificacionPlan::Tipo::Ninguna:
        return;
    case ClasificacionPlan::Tipo::Clasificacion:
        // A classification filters by supply id and a monitoring group filters by supply code, so
        // the caller passes both column expressions.
        c.Fija(QStringLiteral("AND %1 IN (SELECT k.SelId FROM TblClasificacion AS k WHERE k.ClaId = ?) ").arg(selId),
               {cla.id});
        return;
    case ClasificacionPlan::Tipo::Monitoreo:
        c.Fija(QStringLiteral("AND %1 IN (SELECT k.MonCod FROM TblMonitoreo AS k WHERE k.MonId = ?) ").arg(selCod),
               {cla.id});
        return;
    }
}

QString TextoClasificacionGuardado(const ClasificacionPlan& cla, const QString& texto) {
    if (!cla.Activa() || texto.isEmpty()) return QStringLiteral("0");
    return texto;
}

void CondicionFechaPlan(Condiciones& c, const QString& columna, const QString& dia, const QString& mes,
                        const QString& anio) {
    const std::pair<const char*, const QString*> partes[] = {{"Day", &dia}, {"Month", &mes}, {"Year", &anio}};
    // Each box becomes a LIKE on the text of the day, month or year: "1" finds 1 and 10 to 19, and
    // an empty box gives the pattern "%", which matches any value. EscaparLike keeps typed
    // wildcards literal under the backslash escape.
    for (const auto& [funcion, texto] : partes)
        c.Fija(QStringLiteral("AND CAST(%1(%2) AS TEXT) LIKE ? ESCAPE '\\' ").arg(QLatin1String(funcion), columna),
               {EscaparLike(*texto) + QLatin1Char('%')});
}

QString MotivoSinEliminacion(const QString& documento) {
    if (ModoGestionCerrada)
        return QStringLiteral("No se puede eliminar ") + documento + QStringLiteral(" en modo GESTIONES CERRADAS.");
    // The reports-only session is stage 12 in the current restriction; a closed period is checked
    // first, so its message wins when both hold.
    if (RestriccionActual == kEtapaReportes)
        return QStringLiteral("No se puede eliminar ") + documento + QStringLiteral(" en modo REPORTES.");
    return {};
}

int SiguienteIdPlan(Conexion& db, const QString& tabla, const QString& columna) {
    // Table and column names cannot be bound as parameters, so both are checked as identifiers
    // before being formatted into the statement.
    if (!EsIdentificador(tabla) || !EsIdentificador(columna)) throw ErrorBaseDatos(QStringLiteral("Nombre no válido."));
    const QVariant v = db.Escalar(QStringLiteral("SELECT MAX(%2) FROM %1").arg(tabla, columna));
    // MAX over an empty table is null, which gives 0 + 1 = 1.
    return (v.isValid() && !v.isNull() ? v.toInt() : 0) + 1;
}

bool TresCajasVistaPlan(const QString& columna) {
    return columna == QStringLiteral("Suministro") || columna == QStringLiteral("Suministro Esencial") ||
           columna == QStringLiteral("Suministro NO Esencial");
}

// The search conditions of both print views over b (the supply) and the cost column.
Condiciones CondicionesVistaPlan(const BusquedaLista& b, const QString& costo) {
    Condiciones c;
    if (!b.activa) return c;
    if (b.columna == QStringLiteral("Código")) c.Prefijo(QStringLiteral("b.SelCod"), b.texto);
    else if (TresCajasVistaPlan(b.columna)) {
        c.Prefijo(QStringLiteral("b.SelNom"), b.texto1);
        c.Prefijo(QStringLiteral("b.SelFof"), b.texto2);
        c.Prefijo(QStringLiteral("b.SelCon"), b.texto3);
        // On top of the three prefix boxes, essential supplies are restricted to types below 4 and
        // non-essential ones to types above 3.
        if (b.columna == QStringLiteral("Suministro Esencial")) c.Fija(QStringLiteral("AND b.SelTip < 4 "));
        else if (b.columna == QStringLiteral("Suministro NO Esencial")) c.Fija(QStringLiteral("AND b.SelTip > 3 "));
    } else if (b.columna == QStringLiteral("Costo Promedio") || b.columna == QStringLiteral("Costo Unitario")) {
        // Without search-as-you-type the whole cost text must match.
        if (b.automatica) c.Prefijo(costo, b.texto);
        else c.Fija(QStringLiteral("AND COALESCE(%1, '') LIKE ? ESCAPE '\\' ").arg(costo), {EscaparLike(b.texto)});
    }
    return c;
}

} // namespace pluva
