/*
 * Reads the option lists for the combo boxes as (integer id, text) pairs, in the order each
 * query's ORDER BY gives. Most lists go through Leer, which takes columns 0 and 1 by position, so
 * the order of the SELECT's columns matters and their aliases do not. LeerOpciones instead finds
 * its two columns by name in a query the caller supplies. OpcionesClasificaciones joins two lists,
 * classifications then monitoring groups, with a separator row between them.
 */
#include "domain/combos_dominio.h"

#include "core/basedatos.h"

namespace pluva {

namespace {

// (id, text) of every row of the query, from columns 0 and 1.
std::vector<OpcionCombo> Leer(Conexion& db, const QString& sql, const QVariantList& p = {}) {
    // Column 0 is read as an integer and narrowed to int, and column 1 is read as text; a query
    // with no rows gives an empty vector.
    std::vector<OpcionCombo> r;
    Consulta q = db.Consultar(sql, p);
    while (q.Siguiente()) r.push_back({static_cast<int>(q.Entero(0)), q.Texto(1)});
    return r;
}

// (id, full name) of the active people of a register (`tabla`, its columns' prefix `p`), by
// their surnames and name.
std::vector<OpcionCombo> OpcionesPersonas(Conexion& db, const char* tabla, const char* p) {
    // The text is the name followed by both surnames, while the order is by the two surnames and
    // then the name. `tabla` and `p` are pasted into the statement text rather than bound.
    return Leer(db, QStringLiteral("SELECT a.%2Id AS Id, a.%2Nom || ' ' || a.%2Ape || ' ' || a.%2Apm AS Nom "
                                   "FROM %1 AS a WHERE a.%2Act = 1 "
                                   "ORDER BY a.%2Ape COLLATE ES, a.%2Apm COLLATE ES, a.%2Nom COLLATE ES")
                        .arg(QLatin1String(tabla), QLatin1String(p)));
}

} // namespace

// Columns are looked up by name, so the query may carry extra columns in any order. A missing
// column throws ErrorBaseDatos before any row is read.
std::vector<OpcionCombo> LeerOpciones(Conexion& db, const QString& campoId, const QString& campoTexto,
                                      const QString& sql, const QVariantList& parametros) {
    Consulta q = db.Consultar(sql, parametros);
    const int colId = q.IndiceColumna(campoId);
    const int colTexto = q.IndiceColumna(campoTexto);
    if (colId < 0 || colTexto < 0) throw ErrorBaseDatos(QStringLiteral("La consulta no tiene las columnas del combo."));
    std::vector<OpcionCombo> r;
    while (q.Siguiente()) r.push_back({static_cast<int>(q.Entero(colId)), q.Texto(colTexto)});
    return r;
}

// FinId 0 is left out, and the rest are listed by id.
std::vector<OpcionCombo> OpcionesFuentes(Conexion& db) {
    return Leer(db, QStringLiteral("SELECT a.FinId AS Cod, a.FinNom AS Fin FROM TblFinanciamiento AS a "
                                   "WHERE a.FinId > 0 ORDER BY a.FinId"));
}

std::vector<OpcionCombo> OpcionesProgramas(Conexion& db) {
    return Leer(db, QStringLiteral("SELECT a.PrgId AS Cod, a.PrgSgs AS Sgs FROM TblProgramas AS a "
                                   "WHERE a.PrgId > 0 AND a.PrgAct = 1 ORDER BY 1"));
}

std::vector<OpcionCombo> OpcionesProgramasConServicios(Conexion& db) {
    return OpcionesProgramasMenu(db, ProgramasMenu::ConServicios);
}

// There is no default case, so a value outside the three enumerators leaves the condition empty
// and lists every programme with PrgId > 0.
std::vector<OpcionCombo> OpcionesProgramasMenu(Conexion& db, ProgramasMenu cuales) {
    QString condicion;
    switch (cuales) {
    case ProgramasMenu::ConServicios: condicion = QStringLiteral("AND a.PrgTip = 3 AND a.PrgAct = 1 "); break;
    case ProgramasMenu::Activos: condicion = QStringLiteral("AND a.PrgAct = 1 "); break;
    case ProgramasMenu::Locales: condicion = QStringLiteral("AND a.PrgTip = 1 "); break;
    }
    // Each condition ends in a space so that the ORDER BY can follow it directly.
    return Leer(db, QStringLiteral("SELECT a.PrgId AS Cod, a.PrgSgs AS Sgs FROM TblProgramas AS a WHERE a.PrgId > 0 ") +
                        condicion + QStringLiteral("ORDER BY a.PrgTip, a.PrgSgs COLLATE ES"));
}

std::vector<OpcionCombo> OpcionesBotiquines(Conexion& db) {
    return Leer(db, QStringLiteral("SELECT a.BqsId AS Cod, a.BqsNom AS Nom FROM TblBotiquines AS a "
                                   "WHERE a.BqsId > 0 AND a.BqsAct = 1 ORDER BY 1"));
}

// Positive adjustments are class 2 with MvsId above 20; negative ones, below, are every row of
// class 4 with no id bound.
std::vector<OpcionCombo> OpcionesTiposAjustePositivo(Conexion& db) {
    return Leer(db, QStringLiteral("SELECT a.MvsId AS Cod, a.MvsTip AS Tip FROM TblMovimientos AS a "
                                   "WHERE a.ClaNro = 2 AND a.MvsId > 20 ORDER BY a.MvsId"));
}

std::vector<OpcionCombo> OpcionesTiposAjusteNegativo(Conexion& db) {
    return Leer(db, QStringLiteral("SELECT a.MvsId AS Cod, a.MvsTip AS Tip FROM TblMovimientos AS a "
                                   "WHERE a.ClaNro = 4 ORDER BY a.MvsId"));
}

std::vector<OpcionCombo> OpcionesProfesiones(Conexion& db) {
    return Leer(db, QStringLiteral("SELECT a.PrfId AS Id, a.PrfNom AS Pro FROM TblProfesiones AS a "
                                   "ORDER BY a.PrfNom COLLATE ES ASC"));
}

std::vector<OpcionCombo> OpcionesCargos(Conexion& db) {
    return Leer(db, QStringLiteral("SELECT a.CarId AS Id, a.CarNom AS Car FROM TblCargos AS a "
                                   "ORDER BY a.CarNom COLLATE ES ASC"));
}

std::vector<OpcionCombo> OpcionesDepartamentos(Conexion& db) {
    // DepCod is the department's code (text of digits); its number is the item data.
    return Leer(db, QStringLiteral("SELECT a.DepCod AS Cod, a.DepSgs AS Exp FROM TblDepartamentos AS a ORDER BY a.DepSgs ASC"));
}

// The codes are the same as those of OpcionesDepartamentos and the order is also by acronym rather
// than by name, so both combos list the departments in the same sequence.
std::vector<OpcionCombo> OpcionesNombresDepartamentos(Conexion& db) {
    return Leer(db, QStringLiteral("SELECT a.DepCod AS Cod, a.DepNom AS Nom FROM TblDepartamentos AS a ORDER BY a.DepSgs ASC"));
}

std::vector<OpcionCombo> OpcionesDispensadores(Conexion& db) { return OpcionesPersonas(db, "TblDispensadores", "Dsr"); }

std::vector<OpcionCombo> OpcionesPrescriptores(Conexion& db) { return OpcionesPersonas(db, "TblPrescriptores", "Psr"); }

std::vector<OpcionCombo> OpcionesClasificaciones(Conexion& db, int tipo) {
    std::vector<OpcionCombo> r = Leer(db, QStringLiteral("SELECT a.ClaId AS Id, a.ClaSgs AS Nom FROM TblClasificaciones AS a "
                                                         "WHERE a.ClaTip = ? ORDER BY a.ClaId ASC"),
                                      {tipo});
    // The separator, with id 0, appears only when at least one classification was read; monitoring
    // groups with no classifications follow without it. For example, two classifications and one
    // group give four entries.
    if (!r.empty()) r.push_back({0, QStringLiteral("-------------------------")});
    for (OpcionCombo& o : OpcionesMonitoreos(db, tipo)) r.push_back(std::move(o));
    return r;
}

// The kind is bound as a parameter and the groups are ordered by id.
std::vector<OpcionCombo> OpcionesMonitoreos(Conexion& db, int tipo) {
    return Leer(db, QStringLiteral("SELECT a.MonId AS Id, a.MonNom AS Nom FROM TblMonitoreos AS a "
                                   "WHERE a.MonTip = ? ORDER BY a.MonId ASC"),
                {tipo});
}

} // namespace pluva
