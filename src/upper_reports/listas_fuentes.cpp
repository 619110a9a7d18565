/*
 * Describes and builds the one-year lists of IMM-F (monthly) and CPT-F (quarterly) reports: search
 * columns, titles, widths and query. In a source view the query reads the IMM/CPT tables and binds
 * the source label and FinId as parameters. In the programme view it reads the IMP/CPP tables
 * joined to programmes, with '2' as FinId and the row's PrgId. Titles, widths,
 * ColumnasConsultaListaFuente and the SELECT lists line up column for column, so none of them can
 * change alone.
 */
#include "upper_reports/listas_fuentes.h"

namespace pluva {

QString SiglaReporteFuente(ReporteFuente tipo) {
    return tipo == ReporteFuente::Imf ? QStringLiteral("IMM-F") : QStringLiteral("CPT-F");
}

// These are the searchable columns: month or quarter, plus "Programa" in the programme view.
QStringList ColumnasListaFuente(ReporteFuente tipo, FuenteVista fuente) {
    QStringList c{tipo == ReporteFuente::Imf ? QStringLiteral("Mes") : QStringLiteral("Trimestre")};
    if (fuente == FuenteVista::Programa) c << QStringLiteral("Programa");
    return c;
}

QStringList TitulosListaFuente(ReporteFuente tipo) {
    if (tipo == ReporteFuente::Imf)
        return {QStringLiteral("Id"),      QStringLiteral("Nro"),   QStringLiteral("Mes"),  QStringLiteral("F. / Reposición"),
                QStringLiteral("Gestión"), QStringLiteral("FinId"), QStringLiteral("PrgId")};
    return {QStringLiteral("Id"),         QStringLiteral("Nro"),        QStringLiteral("Trimestre reportado"),
            QStringLiteral("F. / Reposición"), QStringLiteral("Nivel Max."), QStringLiteral("Nivel Min."),
            QStringLiteral("Gestión"),    QStringLiteral("FinId"),      QStringLiteral("PrgId")};
}

// There is one width per title; a width of 0 hides Id, Nro, FinId and PrgId.
std::vector<int> AnchosListaFuente(ReporteFuente tipo) {
    if (tipo == ReporteFuente::Imf) return {0, 0, 2000, 3700, 980, 0, 0};
    return {0, 0, 1550, 2630, 900, 850, 750, 0, 0};
}

// Fuente1 and Fuente3 show the names passed in, Todas shows "TODAS", and any other view gets an
// empty label.
QString EtiquetaFuente(FuenteVista fuente, const QString& nombreFuente1, const QString& nombreFuente3) {
    switch (fuente) {
    case FuenteVista::Fuente1: return nombreFuente1;
    case FuenteVista::Fuente3: return nombreFuente3;
    case FuenteVista::Todas: return QStringLiteral("TODAS");
    default: return QString();
    }
}

// These counts equal the SELECT lists below: 7 columns for IMF and 9 for CPT.
int ColumnasConsultaListaFuente(ReporteFuente tipo) { return tipo == ReporteFuente::Imf ? 7 : 9; }

Sentencia ConsultaListaFuente(ReporteFuente tipo, FuenteVista fuente, int anio, const QString& etiqueta,
                              const BusquedaLista* busqueda) {
    Sentencia s;
    const bool imf = tipo == ReporteFuente::Imf;
    Condiciones c;
    if (fuente == FuenteVista::Programa) {
        // Every programme row gets the literal '2' in its FinId column.
        s.sql = imf ? QStringLiteral("SELECT a.IMPId, a.IMPNro, a.IMPMes, c.PrgSgs, b.GesNro, '2', a.PrgId "
                                     "FROM TblIMPs AS a, TblGestion AS b, TblProgramas AS c ")
                    : QStringLiteral("SELECT a.CPPId, a.CPPNro, a.CPPTri, c.PrgSgs, a.CPPMax, a.CPPMin, b.GesNro, '2', "
                                     "a.PrgId FROM TblCPPs AS a, TblGestion AS b, TblProgramas AS c ");
        s.sql += QStringLiteral("WHERE a.GesId = b.GesId AND b.GesNro = ? AND a.PrgId = c.PrgId ");
        s.parametros << anio;
        if (busqueda) {
            // "Programa" filters by acronym prefix and the month/quarter column by its own prefix;
            // any other column adds no prefix.
            if (busqueda->columna == QStringLiteral("Programa"))
                c.Prefijo(QStringLiteral("c.PrgSgs"), busqueda->texto);
            else if (busqueda->columna == (imf ? QStringLiteral("Mes") : QStringLiteral("Trimestre")))
                c.Prefijo(imf ? QStringLiteral("a.IMPMes") : QStringLiteral("a.CPPTri"), busqueda->texto);
            Agregar(s, c);
        }
        // Rows are sorted by newest report number, then by programme acronym under the ES
        // collation, with at most 50 rows.
        s.sql += imf ? QStringLiteral("ORDER BY a.IMPNro DESC, c.PrgSgs COLLATE ES LIMIT 50")
                     : QStringLiteral("ORDER BY a.CPPNro DESC, c.PrgSgs COLLATE ES LIMIT 50");
        return s;
    }
    // FinId is bound as text, like the '0' PrgId literal.
    const QString finId = QString::number(FinanciamientoFuente(fuente));
    s.sql = imf ? QStringLiteral("SELECT a.IMMId, a.IMMNro, a.IMMMes, ?, b.GesNro, ?, '0' FROM TblIMMs AS a, TblGestion AS b ")
                : QStringLiteral("SELECT a.CPTId, a.CPTNro, a.CPTTri, ?, a.CPTMax, a.CPTMin, b.GesNro, ?, '0' "
                                 "FROM TblCPTs AS a, TblGestion AS b ");
    s.sql += QStringLiteral("WHERE a.GesId = b.GesId AND b.GesNro = ? ");
    // The bind order is label, FinId, year, because the two SELECT ? come before the WHERE's in
    // the text.
    s.parametros << etiqueta << finId << anio;
    // Only the month/quarter column is searchable for a source.
    if (busqueda && busqueda->columna == (imf ? QStringLiteral("Mes") : QStringLiteral("Trimestre"))) {
        c.Prefijo(imf ? QStringLiteral("a.IMMMes") : QStringLiteral("a.CPTTri"), busqueda->texto);
        Agregar(s, c);
    }
    // Rows are sorted newest id first, with at most 50 rows.
    s.sql += imf ? QStringLiteral("ORDER BY a.IMMId DESC LIMIT 50") : QStringLiteral("ORDER BY a.CPTId DESC LIMIT 50");
    return s;
}

QString MensajeListaFuenteVacia(ReporteFuente tipo) {
    // For IMF this gives "No hay (IMM-F) registrados."
    return QStringLiteral("No hay (") + SiglaReporteFuente(tipo) + QStringLiteral(") registrados.");
}

QString MensajeBusquedaFuenteVacia(ReporteFuente tipo) {
    return QStringLiteral("No hay (") + SiglaReporteFuente(tipo) + QStringLiteral(") con esa búsqueda.");
}

} // namespace pluva
