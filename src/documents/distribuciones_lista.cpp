/*
 * Describes and fills the three internal-distribution lists. A static table holds each kind's
 * layout, found by its print-view key. ListarDocumentosDistribucion picks the kind's statement,
 * appends the user's search as conditions, then adds the ordering and reads the rows. A kind's
 * grid titles, the cells it reads and its entrega column indexes must agree position by position.
 * Its search titles must match the names AgregarBusqueda compares.
 */
#include "documents/distribuciones_lista.h"

namespace pluva {

namespace {

// The search titles shared by the variable and fixed kinds; consumption has its own list, without
// the review date.
const QStringList kColumnasDistribucion = {
    QStringLiteral("Nº"),       QStringLiteral("Nº Documento"),  QStringLiteral("F. / Reposición"),
    QStringLiteral("Programa"), QStringLiteral("Botiquín"),      QStringLiteral("Representante"),
    QStringLiteral("Fecha Revisión"), QStringLiteral("Fecha")};

// Built once on first use; the pointers BuscarListaDistribucion returns point into this table and
// stay valid. In each entry the widths run parallel to the titles, and a width of 0 keeps a column
// such as ObsId out of sight. The entrega indexes name grid columns: for the variable kind the
// date is column 6, ObsId is column 7, and there is no review date.
const std::vector<DisenoListaDistribucion>& Disenos() {
    static const std::vector<DisenoListaDistribucion> disenos = {
        {QStringLiteral("DisRepDsv"), TipoListaDistribucion::Variable,
         QStringLiteral("Lista de Reportes (Distribución Interna (Saldo Variable))"), QStringLiteral("OtrLisDisDsv.jpg"),
         {QStringLiteral("Nº"), QStringLiteral("Nº Doc."), QStringLiteral("F. / Reposición"), QStringLiteral("Programa"),
          QStringLiteral("Botiquín"), QStringLiteral("Representante"), QStringLiteral("Fecha"), QStringLiteral("ObsId")},
         {700, 1000, 2000, 2000, 3100, 4000, 1000, 0},
         kColumnasDistribucion,
         {0, 1, 2, 3, 4, 5, 6, -1, 7, -1},
         QStringLiteral("No hay distribuciones internas registradas."),
         QStringLiteral("No hay distribuciones internas con esa búsqueda.")},
        {QStringLiteral("DisRepDsf"), TipoListaDistribucion::Fija,
         QStringLiteral("Lista de Reportes (Distribución Interna (Saldo Fijo))"), QStringLiteral("OtrLisDisDsf.jpg"),
         {QStringLiteral("Nº"), QStringLiteral("Nº Doc."), QStringLiteral("F. / Reposición"), QStringLiteral("Programa"),
          QStringLiteral("Botiquín"), QStringLiteral("Representante"), QStringLiteral("Fecha Rev."), QStringLiteral("Fecha"),
          QStringLiteral("ObsTxt")},
         {700, 1000, 2000, 2000, 3100, 3000, 1000, 1000, 0},
         kColumnasDistribucion,
         {0, 1, 2, 3, 4, 5, 7, 6, -1, 8},
         QStringLiteral("No hay distribuciones registradas."),
         QStringLiteral("No hay distribuciones con esa búsqueda.")},
        {QStringLiteral("DisRepFra"), TipoListaDistribucion::Consumo, QStringLiteral("Lista de Reportes (Consumo Interno)"),
         QStringLiteral("OtrLisDisFra.jpg"),
         {QStringLiteral("Id"), QStringLiteral("Nº"), QStringLiteral("Nº Doc."), QStringLiteral("F. / Reposición"),
          QStringLiteral("Programa"), QStringLiteral("Botiquín"), QStringLiteral("Representante"), QStringLiteral("Fecha"),
          QStringLiteral("ObsId")},
         // The typed document number gets the width the representative's two names do not use.
         {0, 700, 1400, 2000, 2000, 3100, 3600, 1000, 0},
         {QStringLiteral("Nº"), QStringLiteral("Nº Documento"), QStringLiteral("F. / Reposición"), QStringLiteral("Programa"),
          QStringLiteral("Botiquín"), QStringLiteral("Representante"), QStringLiteral("Fecha")},
         {0, 2, 3, 4, 5, 6, 7, -1, 8, -1},  // the typed document number, never the running one
         QStringLiteral("No hay consumo interno registrados."),
         QStringLiteral("No hay consumo interno con esa búsqueda.")},
    };
    return disenos;
}

// The names of a representative joined by single blanks (a missing part reads as empty).
QString Nombres(const char* alias, bool materno) {
    const QString a = QString::fromLatin1(alias);
    // Builds an SQL text expression with the || operator, with the alias put in by %1: alias "f"
    // gives f.RepNom then f.RepApe, plus f.RepApm when materno is set.
    QString r = QStringLiteral("COALESCE(%1.RepNom, '') || ' ' || COALESCE(%1.RepApe, '')").arg(a);
    if (materno) r += QStringLiteral(" || ' ' || COALESCE(%1.RepApm, '')").arg(a);
    return r;
}

// The column expressions a kind searches: id, document number, source, programme, kit,
// representative (three names), review date, date.
struct ColumnasTipo {
    // The consumption kind leaves revision empty, so a "Fecha Revisión" search adds no condition
    // for it.
    QString numero, documento, fuente, programa, botiquin, repNom, repApe, repApm, revision, fecha;
};

void AgregarBusqueda(Sentencia& s, const ColumnasTipo& c, const BusquedaLista& b) {
    // An inactive search adds nothing, leaving the kind's statement as it is.
    if (!b.activa) return;
    Condiciones w;
    const QString& col = b.columna;
    // The first title that matches wins; an unknown title adds no condition of its own.
    if (col == QStringLiteral("Nº")) w.Prefijo(c.numero, b.texto);
    else if (col == QStringLiteral("Nº Documento")) w.Prefijo(c.documento, b.texto);
    else if (col == QStringLiteral("F. / Reposición")) w.Prefijo(c.fuente, b.texto);
    else if (col == QLatin1String("Programa")) w.Prefijo(c.programa, b.texto);
    else if (col == QStringLiteral("Botiquín")) w.Prefijo(c.botiquin, b.texto);
    else if (col == QLatin1String("Representante")) PrefijosNombre(w, c.repNom, c.repApe, c.repApm, b);
    else if (col == QStringLiteral("Fecha Revisión") && !c.revision.isEmpty()) PrefijosFecha(w, c.revision, b);
    else if (col == QLatin1String("Fecha")) PrefijosFecha(w, c.fecha, b);
    Agregar(s, w);
}

} // namespace

// A linear search over the three keys; any other key gives nullptr.
const DisenoListaDistribucion* BuscarListaDistribucion(const QString& clave) {
    for (const auto& d : Disenos())
        if (d.clave == clave) return &d;
    return nullptr;
}

bool TresCajasDistribucion(const QString& columna) {
    // These titles take the three name boxes or the day, month and year boxes; every other column
    // takes one text.
    return columna == QLatin1String("Representante") || columna == QStringLiteral("Fecha Revisión") ||
           columna == QLatin1String("Fecha");
}

FilasLista ListarDocumentosDistribucion(Conexion& db, TipoListaDistribucion tipo, const BusquedaLista& b) {
    // campos is how many cells LeerFilas takes from each row, and it equals the length of the
    // select list: 8, 9 and 9.
    struct ConsultaTipo {
        QString sql;              // select, from and the kind's own conditions
        ColumnasTipo columnas;    // what the search columns search
        QString orden;
        int campos;
    };
    // The select repeats BotId so both of the first two cells hold the distribution number; the
    // search still reaches a.BotRev even though it is not shown.
    static const ConsultaTipo variable{
        // One row per distribution: its kit-ledger lines share source, programme and date.
        QStringLiteral("SELECT DISTINCT a.BotId, a.BotId, c.FinNom, d.PrgSgs, e.BqsNom, %1, b.MvbFch, a.ObsId "
                       "FROM TblBotiquin AS a, TblMovimientoBot AS b, TblFinanciamiento AS c, TblProgramas AS d, "
                       "TblBotiquines AS e, TblRepresentantes AS f "
                       "WHERE a.BotId = b.BotId AND a.BotId > 0 AND b.FinId = c.FinId AND b.PrgId = d.PrgId "
                       "AND a.BqsId = e.BqsId AND a.RepId = f.RepId ")
            .arg(Nombres("f", true)),
        {"a.BotId", "a.BotId", "c.FinNom", "d.PrgSgs", "e.BqsNom", "f.RepNom", "f.RepApe", "f.RepApm", "a.BotRev", "b.MvbFch"},
        QStringLiteral("ORDER BY a.BotId DESC LIMIT 50"),
        8};
    // Cell 6 is the review date and cell 7 the date, which is why the fixed layout's entrega swaps
    // fecha and revision.
    static const ConsultaTipo fija{
        QStringLiteral("SELECT a.DisId, a.DisId, b.FinNom, c.PrgSgs, d.BqsNom, %1, a.DisRev, a.DisFch, a.DisObs "
                       "FROM TblDistribuciones AS a, TblFinanciamiento AS b, TblProgramas AS c, TblBotiquines AS d, "
                       "TblRepresentantes AS e "
                       "WHERE a.FinId = b.FinId AND a.PrgId = c.PrgId AND a.BqsId = d.BqsId AND a.RepId = e.RepId ")
            .arg(Nombres("e", true)),
        {"a.DisId", "a.DisId", "b.FinNom", "c.PrgSgs", "d.BqsNom", "e.RepNom", "e.RepApe", "e.RepApm", "a.DisRev", "a.DisFch"},
        QStringLiteral("ORDER BY a.DisId DESC"),
        9};
    // The representative is searched by all three names although the list shows two.
    static const ConsultaTipo consumo{
        QStringLiteral("SELECT a.SalId, a.SalNro, a.SalDoc, b.FinNom, c.PrgSgs, d.BqsNom AS Bqs, %1, a.SalFch, a.ObsId "
                       "FROM TblSalidas AS a, TblFinanciamiento AS b, TblProgramas AS c, TblBotiquines AS d, "
                       "TblRepresentantes AS e "
                       "WHERE a.FinId = b.FinId AND a.PrgId = c.PrgId AND a.BqsId = d.BqsId AND a.RepId = e.RepId "
                       "AND a.SalTip = 3 AND a.SalId > 0 ")
            .arg(Nombres("e", false)),
        {"a.SalNro", "a.SalDoc", "b.FinNom", "c.PrgSgs", "d.BqsNom", "e.RepNom", "e.RepApe", "e.RepApm", QString(), "a.SalFch"},
        QStringLiteral("ORDER BY a.SalNro DESC"),
        9};
    // Any kind that is neither Variable nor Fija reads the consumption list.
    const ConsultaTipo& c = tipo == TipoListaDistribucion::Variable ? variable : tipo == TipoListaDistribucion::Fija ? fija : consumo;
    // Each fragment ends in a blank, so the search's AND conditions and then the ordering can be
    // appended in turn; ORDER BY and LIMIT must come after every condition.
    Sentencia s{c.sql, {}};
    AgregarBusqueda(s, c.columnas, b);
    s.sql += c.orden;
    return LeerFilas(db, s, c.campos);
}

} // namespace pluva
