/*
 * Builds the patient picker's rows from TblPacientes joined to TblDepartamentos. ListarPacientes
 * starts from the shared select in kBase, adds the window key's filter and then the search, and
 * hands the query to Leer. Leer orders by surnames and name and rewrites the birth date for
 * display. LeerPaciente reuses the same select with only an id condition. The identity searches
 * are split into their own function so other patient lists can apply them and fall back to their
 * own columns when it returns false.
 */
#include "catalog/lista_pacientes.h"

#include "core/basedatos.h"
#include "core/fechas.h"

namespace pluva {

namespace {

const QString kBase = QStringLiteral(
    "SELECT a.PacId, a.PacNom, COALESCE(a.PacApe, '') || ' ' || COALESCE(a.PacApm, ''), "
    "COALESCE(a.PacIde, '') || ' ' || COALESCE(b.DepSgs, ''), a.PacAfi, a.PacOtr, a.PacSex, a.PacFch, a.PacSts, "
    "a.PacAct FROM TblPacientes AS a, TblDepartamentos AS b WHERE a.DepCod = b.DepCod");
const QString kOrden = QStringLiteral("a.PacApe COLLATE ES, a.PacApm COLLATE ES, a.PacNom COLLATE ES");

FilasLista Leer(Conexion& db, const ConsultaSelector& c) {
    // Each row has ten cells. Cell 7 holds PacFch, and FechaMostrada rewrites it as the shown date
    // before the row is returned.
    return c.Leer(db, kOrden, 10, [](QStringList& f) { f[7] = FechaMostrada(f[7]); });
}

} // namespace

QStringList ColumnasBusquedaPacientes() {
    return {QStringLiteral("Paciente"), QStringLiteral("Documento de Identidad"), QStringLiteral("Fecha de Nacimiento"),
            QStringLiteral("Códifo de Afiliación"), QStringLiteral("Otro registro")};
}

bool BuscarPacientePorIdentidad(ConsultaSelector& c, const BusquedaLista& b) {
    if (b.columna == QLatin1String("Paciente"))
        c.Prefijos(QStringLiteral("a.PacNom"), QStringLiteral("a.PacApe"), QStringLiteral("a.PacApm"), b);
    else if (b.columna == QLatin1String("Documento de Identidad"))
        c.Prefijo(QStringLiteral("a.PacIde"), b.texto);
    else
        return false;
    return true;
}

FilasLista ListarPacientes(Conexion& db, const QString& v, const BusquedaLista& b) {
    ConsultaSelector c(kBase);
    // The document keys that need a named patient take only active records with ids above 0. The
    // next group of keys keeps id 0 but still needs active records. The register's modification
    // key shows inactive records but not id 0 or below. Any other key adds no filter at all.
    if (ClaveEntre(v, {"UsoRrs", "UsoRrp", "DisDesRrs", "DisDesRrp", "UsoPreTra", "AdmModPreTra", "AdmHerCon"}))
        c.Condicion(QStringLiteral("a.PacId > 0 AND a.PacAct = 1"));
    else if (ClaveEntre(v, {"UsoRrv", "DisDesRrv", "AdmModRre"}))
        c.Condicion(QStringLiteral("a.PacAct = 1"));
    else if (v == QLatin1String("AdmModPac"))
        c.Condicion(QStringLiteral("a.PacId > 0"));
    // The identity search is tried first, and this list's own columns apply only when it reports
    // another column. A column that none of these branches knows adds no condition.
    if (b.activa && !BuscarPacientePorIdentidad(c, b)) {
        const QString& col = b.columna;
        if (col == QLatin1String("Fecha de Nacimiento")) {
            // The birth date search splits over day, month and year, using the same three-box form
            // as the name search.
            c.Prefijos(QStringLiteral("Day(a.PacFch)"), QStringLiteral("Month(a.PacFch)"), QStringLiteral("Year(a.PacFch)"), b);
        } else if (col == QStringLiteral("Códifo de Afiliación")) {
            c.Prefijo(QStringLiteral("a.PacAfi"), b.texto);
        } else if (col == QLatin1String("Otro registro")) {
            c.Texto(QStringLiteral("a.PacOtr"), b.texto, b.automatica);
        }
    }
    return Leer(db, c);
}

FilasLista LeerPaciente(Conexion& db, int id) {
    ConsultaSelector c(kBase);
    c.Condicion(QStringLiteral("a.PacId = ?"), {id});
    return Leer(db, c);
}

} // namespace pluva
