/*
 * Serves the five party pickers from one definition per type. Definicion gives each type's
 * register, column prefix, select, order and cell count, and every public function starts from it.
 * ListarPartes takes the base select, or for dispensers under AdmHerSal a variant joined to
 * TblUsuarios. It then adds the window filter through FiltrarPorVentana and the search through
 * Buscar, and reads the rows in the definition's order. LeerParte and InactivarParte use the same
 * definition with only the id, so the Id and Act column names are always built from the prefix.
 */
#include "catalog/lista_partes.h"

#include "core/basedatos.h"
#include "domain/ids.h"

namespace pluva {

namespace {

// Holds one party type's query parts. tabla and prefijo also give InactivarParte the table and the
// prefix+Id and prefix+Act columns it writes. columnas is the cell count passed to Leer.
struct DefinicionParte {
    QString tabla;      // the register
    QString prefijo;    // column prefix: Psr, Dsr …
    QString base;       // select list, tables and joins, ending in a WHERE clause
    QString orden;
    int columnas;
};

// "a.XApe a.XApm" and "a.XIde DepSgs" as the lists show them (a Null part reads as "").
QString Personas(const QString& x, const QString& cuarta, const QString& desde) {
    // The three person types share this select. %1 is the prefix and %2 the fifth cell: with "Psr"
    // and "c.PrfNom" the cells are PsrId, PsrNom, both surnames, the identity number with the
    // department abbreviation, the profession, PsrSts and PsrAct. `desde` must alias the register
    // as a and the departments as b.
    return QStringLiteral("SELECT a.%1Id, a.%1Nom, COALESCE(a.%1Ape, '') || ' ' || COALESCE(a.%1Apm, ''), "
                          "COALESCE(a.%1Ide, '') || ' ' || COALESCE(b.DepSgs, ''), %2, a.%1Sts, a.%1Act ")
               .arg(x, cuarta) +
           desde;
}

// Receivers and providers join no other table, so their base ends in WHERE 1 = 1. Every base
// therefore ends in a WHERE clause, as the struct's rule for `base` requires.
DefinicionParte Definicion(TipoParte tipo) {
    switch (tipo) {
    case TipoParte::Prescriptor:
        return {QStringLiteral("TblPrescriptores"), QStringLiteral("Psr"),
                Personas(QStringLiteral("Psr"), QStringLiteral("c.PrfNom"),
                         QStringLiteral("FROM TblPrescriptores AS a, TblDepartamentos AS b, TblProfesiones AS c "
                                        "WHERE a.DepCod = b.DepCod AND a.PrfId = c.PrfId")),
                QStringLiteral("a.PsrApe COLLATE ES, a.PsrApm COLLATE ES, a.PsrNom COLLATE ES"), 7};
    case TipoParte::Dispensador:
        return {QStringLiteral("TblDispensadores"), QStringLiteral("Dsr"),
                Personas(QStringLiteral("Dsr"), QStringLiteral("c.PrfNom"),
                         QStringLiteral("FROM TblDispensadores AS a, TblDepartamentos AS b, TblProfesiones AS c "
                                        "WHERE a.DepCod = b.DepCod AND a.PrfId = c.PrfId")),
                QStringLiteral("a.DsrApe COLLATE ES, a.DsrApm COLLATE ES, a.DsrNom COLLATE ES"), 7};
    case TipoParte::Representante:
        return {QStringLiteral("TblRepresentantes"), QStringLiteral("Rep"),
                Personas(QStringLiteral("Rep"), QStringLiteral("a.RepCel"),
                         QStringLiteral("FROM TblRepresentantes AS a, TblDepartamentos AS b WHERE a.DepCod = b.DepCod")),
                QStringLiteral("a.RepApe COLLATE ES, a.RepApm COLLATE ES, a.RepNom COLLATE ES"), 7};
    case TipoParte::Receptor:
        return {QStringLiteral("TblReceptores"), QStringLiteral("Rec"),
                QStringLiteral("SELECT a.RecId, a.RecNom, a.RecDir, a.RecTel, a.RecCor, a.RecSts, a.RecAct "
                               "FROM TblReceptores AS a WHERE 1 = 1"),
                QStringLiteral("a.RecNom COLLATE ES"), 7};
    case TipoParte::Proveedor:
        // Providers carry an eighth cell, ProTip, and sort by it descending before the name.
        return {QStringLiteral("TblProveedores"), QStringLiteral("Pro"),
                QStringLiteral("SELECT a.ProId, a.ProNom, a.ProDir, a.ProTel, a.ProCor, a.ProSts, a.ProAct, a.ProTip "
                               "FROM TblProveedores AS a WHERE 1 = 1"),
                QStringLiteral("a.ProTip DESC, a.ProNom COLLATE ES"), 8};
    }
    // Reached only for a value outside the enum; it returns an empty definition.
    return {};
}

// Keys of the prescription/receipt windows that name a person (the sale and the
// modification may name none: the fixed record 0 stays in their lists).
bool RecetaConPersona(const QString& v) { return ClaveEntre(v, {"UsoRrs", "UsoRrp", "DisDesRrs", "DisDesRrp"}); }
bool RecetaSinPersona(const QString& v) { return ClaveEntre(v, {"UsoRrv", "DisDesRrv", "AdmModRre"}); }

// The document keys whose representative must be an active record with an id above 0.
bool DocumentoConRepresentante(const QString& v) {
    return ClaveEntre(v, {"AlmEnt", "AlmPos", "AlmNeg", "DisDsv", "DisDsf", "DisDesFra", "DisDesNeg", "UsoPreLab",
                          "UsoPreIma", "UsoPreSer", "UsoPrePro", "UsoPreTra", "AdmHerSal", "AdmModPreLab",
                          "AdmModPreIma", "AdmModPreSer", "AdmModPrePro", "AdmModPreTra"});
}

// Adds at most one condition per call. A key not named for the type adds none, so that list shows
// every record, active or not, including id 0.
void FiltrarPorVentana(TipoParte tipo, const QString& v, ConsultaSelector& c) {
    switch (tipo) {
    case TipoParte::Prescriptor:
    case TipoParte::Dispensador: {
        // Prescribers and dispensers share these rules and differ only in the prefix and in their
        // own register's modification key.
        const QString x = tipo == TipoParte::Prescriptor ? QStringLiteral("Psr") : QStringLiteral("Dsr");
        if (RecetaConPersona(v)) {
            c.Condicion(QStringLiteral("a.%1Id > 0 AND a.%1Act = 1").arg(x));
        } else if (RecetaSinPersona(v)) {
            c.Condicion(QStringLiteral("a.%1Act = 1").arg(x));
        } else if (v == QLatin1String(tipo == TipoParte::Prescriptor ? "AdmModPsr" : "AdmModDsr")) {
            c.Condicion(QStringLiteral("a.%1Id > 0").arg(x));
        } else if (tipo == TipoParte::Dispensador && v == QLatin1String("AdmHerSal")) {
            // The dispensers who are users, once per user, active or not.
            c.Condicion(QStringLiteral("a.DsrId > 0"));
        }
        break;
    }
    case TipoParte::Representante:
        if (DocumentoConRepresentante(v))
            c.Condicion(QStringLiteral("a.RepAct = 1 AND a.RepId > 0"));
        else if (v == QLatin1String("AdmModRep"))
            c.Condicion(QStringLiteral("a.RepId > 0"));
        break;
    case TipoParte::Receptor:
        // The two negative-adjustment keys offer active receivers only, id 0 included. The
        // receivers' modification key drops id 0 but keeps inactive records.
        if (ClaveEntre(v, {"AlmNeg", "DisDesNeg"}))
            c.Condicion(QStringLiteral("a.RecAct = 1"));
        else if (v == QLatin1String("AdmModRec"))
            c.Condicion(QStringLiteral("a.RecId > 0"));
        break;
    case TipoParte::Proveedor:
        // AlmEnt needs an active provider above id 0, while AlmPos takes any active one. The
        // modification key shows only records with ProTip 1 and ids above 0.
        if (v == QLatin1String("AlmEnt"))
            c.Condicion(QStringLiteral("a.ProId > 0 AND a.ProAct = 1"));
        else if (v == QLatin1String("AlmPos"))
            c.Condicion(QStringLiteral("a.ProAct = 1"));
        else if (v == QLatin1String("AdmModPro"))
            c.Condicion(QStringLiteral("a.ProId > 0 AND a.ProTip = 1"));
        break;
    }
}

// The column prefix comes from the definition, so a("Nom") gives, for example, "a.PsrNom". A
// column that this type does not offer adds no condition.
void Buscar(TipoParte tipo, const BusquedaLista& b, ConsultaSelector& c) {
    const QString x = Definicion(tipo).prefijo;
    const auto a = [&](const char* sufijo) { return QStringLiteral("a.") + x + QLatin1String(sufijo); };
    const bool persona = tipo == TipoParte::Prescriptor || tipo == TipoParte::Dispensador ||
                         tipo == TipoParte::Representante;
    const QString& col = b.columna;
    if (persona) {
        // The three-box name search accepts any of the four name titles. This is how the dispenser
        // list's "Responsable" title under AdmHerSal reaches it.
        if (col == QLatin1String("Prescriptor") || col == QLatin1String("Dispensador") ||
            col == QLatin1String("Responsable") || col == QLatin1String("Representante")) {
            c.Prefijos(a("Nom"), a("Ape"), a("Apm"), b);
        } else if (col == QLatin1String("Documento de Identidad")) {
            c.Prefijo(a("Ide"), b.texto);
        } else if (col == QStringLiteral("Profesión") && tipo != TipoParte::Representante) {
            c.Prefijo(QStringLiteral("c.PrfNom"), b.texto);
        } else if (col == QStringLiteral("Teléfono/Celular") && tipo == TipoParte::Representante) {
            c.Prefijo(a("Cel"), b.texto);
        }
    } else if (col == QLatin1String(tipo == TipoParte::Receptor ? "Receptor" : "Proveedor")) {
        c.Prefijos(a("Nom"), a("Dir"), a("Tel"), b);
    } else if (col == QStringLiteral("Correo Electrónico")) {
        c.Prefijo(a("Cor"), b.texto);
    }
}

} // namespace

// These titles must match the strings Buscar compares. A title renamed here but not in Buscar
// would add no search condition.
QStringList ColumnasBusquedaPartes(TipoParte tipo, const QString& ventana) {
    switch (tipo) {
    case TipoParte::Prescriptor:
        return {QStringLiteral("Prescriptor"), QStringLiteral("Documento de Identidad"), QStringLiteral("Profesión")};
    case TipoParte::Dispensador:
        return {ventana == QLatin1String("AdmHerSal") ? QStringLiteral("Responsable") : QStringLiteral("Dispensador"),
                QStringLiteral("Documento de Identidad"), QStringLiteral("Profesión")};
    case TipoParte::Representante:
        return {QStringLiteral("Representante"), QStringLiteral("Documento de Identidad"),
                QStringLiteral("Teléfono/Celular")};
    case TipoParte::Receptor: return {QStringLiteral("Receptor"), QStringLiteral("Correo Electrónico")};
    case TipoParte::Proveedor: return {QStringLiteral("Proveedor"), QStringLiteral("Correo Electrónico")};
    }
    return {};
}

int ColumnasParte(TipoParte tipo) { return Definicion(tipo).columnas; }

FilasLista ListarPartes(Conexion& db, TipoParte tipo, const QString& ventana, const BusquedaLista& b) {
    const DefinicionParte d = Definicion(tipo);
    // Under the balance control the dispensers are those of the users.
    const bool responsables = tipo == TipoParte::Dispensador && ventana == QLatin1String("AdmHerSal");
    // The join to TblUsuarios as d keeps only dispensers named by a user row. The cells stay those
    // of Personas, so the rows have the same shape as the plain dispenser list.
    ConsultaSelector c(responsables ? Personas(QStringLiteral("Dsr"), QStringLiteral("c.PrfNom"),
                                            QStringLiteral("FROM TblDispensadores AS a, TblDepartamentos AS b, "
                                                           "TblProfesiones AS c, TblUsuarios AS d "
                                                           "WHERE a.DsrId = d.DsrId AND a.DepCod = b.DepCod "
                                                           "AND a.PrfId = c.PrfId"))
                                 : d.base);
    // Under AdmHerSal, FiltrarPorVentana adds a.DsrId > 0 on top of the user join.
    FiltrarPorVentana(tipo, ventana, c);
    if (b.activa) Buscar(tipo, b, c);
    // Order and cell count come from the type's definition, even when the base select is the
    // AdmHerSal variant.
    return c.Leer(db, d.orden, d.columnas);
}

FilasLista LeerParte(Conexion& db, TipoParte tipo, int id) {
    const DefinicionParte d = Definicion(tipo);
    // Uses the plain base even for dispensers, so the record is read without the user join or any
    // window filter. The id is bound as a parameter.
    ConsultaSelector c(d.base);
    c.Condicion(QStringLiteral("a.%1Id = ?").arg(d.prefijo), {id});
    return c.Leer(db, d.orden, d.columnas);
}

void InactivarParte(Conexion& db, TipoParte tipo, int id) {
    const DefinicionParte d = Definicion(tipo);
    // Writes prefix+Act = 0 on the row whose prefix+Id matches the id; for receivers that is
    // RecAct in TblReceptores where RecId matches.
    ActualizarCampo(db, d.tabla, d.prefijo + QStringLiteral("Id"), id, d.prefijo + QStringLiteral("Act"), 0);
}

} // namespace pluva
