/*
 * Builds the SQL statements and grid layouts of the fifteen rational-use reports that share one
 * window. The VarianteUso's familia picks the builder: Detalle lists one row per document line
 * with its people, Atenciones and Costos cross-tabulate documents by month, and Lista lists master
 * records. Each builder starts from fixed joins and binds the source (FinId) and, for details, the
 * period. When the criterion's buscar flag is set, it then appends the conditions that its
 * Criterio* helper adds for the one chosen search column. The column names that
 * ColumnasBusquedaUso offers are the same strings those helpers compare against.
 */
#include "rational_use/reportes_uso.h"

#include <array>

#include "core/contexto.h"
#include "core/fechas.h"
#include "domain/clasificaciones.h"
#include "domain/fechas_reglas.h"

namespace pluva {

namespace {

// This is the menu-path prefix that every variant's title continues.
const QString kReportes = QStringLiteral("Uso Racional > Reportes > ");

// Column titles carry accents, so literals are read as UTF-8 before they are compared.
QString L(const char* s) { return QString::fromUtf8(s); }

// A person's three names joined by blanks (a missing part reads as empty).
QString Nombre(const char* alias, const char* p) {
    // For ("c", "Psr") this gives COALESCE(c.PsrNom, '') || ' ' || COALESCE(c.PsrApe, '') || ' '
    // || COALESCE(c.PsrApm, ''). Because of the COALESCE calls, a null surname leaves a blank
    // instead of making the whole text null.
    return QStringLiteral("COALESCE(%1.%2Nom, '') || ' ' || COALESCE(%1.%2Ape, '') || ' ' || COALESCE(%1.%2Apm, '')")
        .arg(QLatin1String(alias), QLatin1String(p));
}

// Builds twelve extra select columns, one per calendar month in order, that match the twelve month
// titles.
QString Meses(const QString& medida) {
    // medida: the expression summed for one output of the month ("1" counts)
    QString s;
    // The month is read from characters 6-7 of SalFch, which is stored as YYYY-MM-DD text. With
    // medida "1" each month column is a count, and it is null for a month with no rows.
    for (int m = 1; m <= 12; ++m) {
        // Padding to two digits with '0' makes m = 3 compare against '03', the form the stored
        // text uses.
        const QString mes = QStringLiteral("substr(a.SalFch, 6, 2) = '%1'").arg(m, 2, 10, QLatin1Char('0'));
        // Any other medida gives the month's sum printed with two decimals. TOTAL gives 0.0 for
        // null amounts, but MAX(month match) = 1 still blanks a month that has no row at all.
        if (medida == QLatin1String("1"))
            s += QStringLiteral(", SUM(CASE WHEN %1 THEN 1 END)").arg(mes);
        else
            s += QStringLiteral(", CASE WHEN MAX(%1) = 1 THEN printf('%.2f', TOTAL(CASE WHEN %1 THEN %2 END)) END")
                     .arg(mes, medida);
    }
    return s;
}

// This is the per-document amount that the Costos crosstabs total and split by month.
const QString kCosto = QStringLiteral("Val(a.SalTot)");

// The three age columns share this prefix and differ only in the comparison word, which
// CondicionEdad reads.
bool EsEdad(const QString& columna) { return columna.startsWith(QStringLiteral("Edad/Paciente (")); }

// The three prefix matches of a person's names.
void TresNombres(Condiciones& c, const char* alias, const char* p, const CriterioUso& k) {
    // texto1, texto2 and texto3 narrow the Nom, Ape and Apm columns in that order, each as its own
    // prefix match.
    c.Prefijo(QStringLiteral("%1.%2Nom").arg(QLatin1String(alias), QLatin1String(p)), k.texto1);
    c.Prefijo(QStringLiteral("%1.%2Ape").arg(QLatin1String(alias), QLatin1String(p)), k.texto2);
    c.Prefijo(QStringLiteral("%1.%2Apm").arg(QLatin1String(alias), QLatin1String(p)), k.texto3);
}

// A date search is split into day, month and year boxes, and each box is a prefix match on that
// part of the column.
void PartesFecha(Condiciones& c, const QString& columna, const CriterioUso& k) {
    c.Prefijo(QStringLiteral("Day(%1)").arg(columna), k.texto1);
    c.Prefijo(QStringLiteral("Month(%1)").arg(columna), k.texto2);
    c.Prefijo(QStringLiteral("Year(%1)").arg(columna), k.texto3);
}

// Restricts a row's id column, and its code column for kinds that have one, to the chosen
// classification group. The SQL and its parameters come from CondicionClasificacion and are added
// as one fixed condition.
void Clasificacion(Condiciones& c, const QString& tipo, int id, const QString& columnaId, const QString& columnaCodigo) {
    if (id == 0) {
        c.Ninguna();  // no group chosen yet: nothing is in it
        return;
    }
    QVariantList p;
    const QString sql = CondicionClasificacion(tipo, id, columnaId, columnaCodigo, p);
    c.Fija(sql, p);
}

// "Nro.", "Recetado", "Dispensado": a prefix with ChkBus ticked, the whole value otherwise.
void Cantidad(Condiciones& c, const QString& columna, const CriterioUso& k) {
    if (k.automatica)
        c.Prefijo(columna, k.texto);
    else
        c.Exacta(columna, k.texto);
}

// ---------------------------------------------------------------- detail

void CriterioDetalle(const VarianteUso& v, const CriterioUso& k, Condiciones& c) {
    // Maps the one search column of a detail report to conditions. The aliases follow Detalle's
    // joins: a is the document, b the patient, c the prescriber, d the dispenser, e the link or
    // movement row, and f and g the item. A column that does not fit the row kind adds nothing, so
    // the search then returns the period's rows unfiltered.
    const QString& col = k.columna;
    const bool pre = v.filas == FilasUso::Servicios;
    const bool dia = v.filas == FilasUso::Diagnosticos;
    const bool sum = v.filas == FilasUso::Suministros;
    if (col == L("Prescriptor")) TresNombres(c, "c", "Psr", k);
    else if (col == L("Dispensador")) TresNombres(c, "d", "Dsr", k);
    else if (col == L("Paciente")) TresNombres(c, "b", "Pac", k);
    else if (col == L("Programa de Salud")) {
        // The programme only exists for source 2; for any other source this column adds no
        // condition.
        if (k.fuente != 2) return;
        // Services are pinned on the document, f and g; diagnoses on the document and f; supplies
        // on the document only. Each PrgId placeholder takes the same programme value.
        c.Fija(QStringLiteral("AND a.PrgId = ? "), {k.valor});
        if (pre) c.Fija(QStringLiteral("AND f.PrgId = ? AND g.PrgId = ? "), {k.valor, k.valor});
        if (dia) c.Fija(QStringLiteral("AND f.PrgId = ? "), {k.valor});
    } else if (col == L("Código")) {
        c.Prefijo(pre ? QStringLiteral("f.PreCod") : dia ? QStringLiteral("f.DiaCod") : QStringLiteral("f.SelCod"), k.texto);
    } else if (col == L("Servicios") && pre) c.Prefijo(QStringLiteral("g.PreNom"), k.texto);
    else if (col == L("Diagnóstico") && dia) c.Prefijo(QStringLiteral("f.DiaNom"), k.texto);
    else if ((col == L("Suministro") || col == L("Suministro Esencial") || col == L("Suministro NO Esencial")) && sum) {
        // For supplies the three boxes match name, SelFof and SelCon, the same three parts that
        // Detalle joins into its supply text.
        c.Prefijo(QStringLiteral("f.SelNom"), k.texto1);
        c.Prefijo(QStringLiteral("f.SelFof"), k.texto2);
        c.Prefijo(QStringLiteral("f.SelCon"), k.texto3);
        // SelTip splits supplies in two: below 4 counts as essential, above 3 as not essential.
        // The name prefixes above still apply.
        if (col == L("Suministro Esencial")) c.Fija(QStringLiteral("AND f.SelTip < 4 "));
        if (col == L("Suministro NO Esencial")) c.Fija(QStringLiteral("AND f.SelTip > 3 "));
    } else if (col == L("Nro.") && !sum) Cantidad(c, QStringLiteral("e.RelNro"), k);
    else if (col == L("Recetado") && sum) Cantidad(c, QStringLiteral("e.MovRec"), k);
    else if (col == L("Dispensado") && sum) Cantidad(c, QStringLiteral("e.MovSal"), k);
    else if (col == L("Fecha de Nacimiento")) PartesFecha(c, QStringLiteral("b.PacFch"), k);
    else if (EsEdad(col)) CondicionEdad(c, col, k.texto1, k.texto2, k.texto3);
    else if (col == L("Sexo del paciente")) c.Prefijo(QStringLiteral("b.PacSex"), k.texto);
    else if (col == L("Clasificaciones (Pac)")) Clasificacion(c, QStringLiteral("PAC"), k.clasificacionPac, QStringLiteral("b.PacId"), {});
    else if (col == L("Clasificaciones (Pre)") && pre)
        Clasificacion(c, QStringLiteral("PRE"), k.clasificacion, QStringLiteral("f.PreId"), QStringLiteral("f.PreCod"));
    else if (col == L("Clasificaciones (Dia)") && dia)
        Clasificacion(c, QStringLiteral("DIA"), k.clasificacion, QStringLiteral("f.DiaId"), QStringLiteral("f.DiaCod"));
    else if (col == L("Clasificaciones (Sum)") && sum)
        Clasificacion(c, QStringLiteral("SUM"), k.clasificacion, QStringLiteral("f.SelId"), QStringLiteral("f.SelCod"));
    else if (col == L("Clasificaciones (Pac) y (Sum)") && sum) {
        Clasificacion(c, QStringLiteral("PAC"), k.clasificacionPac, QStringLiteral("b.PacId"), {});
        Clasificacion(c, QStringLiteral("SUM"), k.clasificacion, QStringLiteral("f.SelId"), QStringLiteral("f.SelCod"));
    }
}

// Builds the detail statement with columns in this order: the three people, then the item's code,
// name and quantities, then SalDoc, SalAlt and SalId last. This order matches DisenoGrillaUso's
// detail titles column by column. The source is bound once per table that holds a FinId, and the
// period's two dates always come after those.
Sentencia Detalle(const VarianteUso& v, const CriterioUso& k) {
    Sentencia s;
    // The three name expressions become columns 0-2: prescriber, dispenser, patient.
    const QString personas = Nombre("c", "Psr") + QStringLiteral(", ") + Nombre("d", "Dsr") + QStringLiteral(", ") +
                             Nombre("b", "Pac") + QStringLiteral(", ");
    const QString personasDesde =
        QStringLiteral("FROM TblSalidas AS a, TblPacientes AS b, TblPrescriptores AS c, TblDispensadores AS d, ");
    // These are inner joins, so a document with no matching patient, prescriber or dispenser row
    // is left out.
    const QString personasDonde = QStringLiteral("AND a.PacId = b.PacId AND a.PsrId = c.PsrId AND a.DsrId = d.DsrId ");
    switch (v.filas) {
    case FilasUso::Servicios:
        s.sql = QStringLiteral("SELECT ") + personas +
                QStringLiteral("f.PreCod, g.PreNom, e.RelNro, a.SalDoc, a.SalAlt, a.SalId ") + personasDesde +
                QStringLiteral("TblRelSalPre AS e, TblPrestacion AS f, TblPrestaciones AS g WHERE a.PacId > 0 ") +
                personasDonde +
                QStringLiteral("AND a.SalId = e.SalId AND e.PreId = f.PreId AND f.PreCod = g.PreCod "
                               "AND a.FinId = ? AND f.FinId = ? AND g.FinId = ? AND g.PrgId = a.PrgId AND f.PreId > 0 ");
        // Three FinId placeholders (a, f, g) take the same source, in the order they appear in the
        // text.
        s.parametros << k.fuente << k.fuente << k.fuente;
        break;
    case FilasUso::Diagnosticos:
        s.sql = QStringLiteral("SELECT ") + personas +
                QStringLiteral("f.DiaCod, f.DiaNom, e.RelNro, a.SalDoc, a.SalAlt, a.SalId ") + personasDesde +
                QStringLiteral("TblRelSalDia AS e, TblDiagnosticos AS f WHERE a.SalId = e.SalId ") + personasDonde +
                QStringLiteral("AND e.DiaId = f.DiaId AND a.FinId = ? AND f.FinId = ? ");
        s.parametros << k.fuente << k.fuente;
        break;
    default:
        // Any other row kind is treated as supplies. Supplies carry two quantities, prescribed
        // (MovRec) and dispensed (MovSal), so their rows have one more column than services and
        // diagnoses.
        s.sql = QStringLiteral("SELECT ") + personas +
                QStringLiteral("f.SelCod, COALESCE(f.SelNom, '') || ', ' || COALESCE(f.SelFof, '') || ', ' || "
                               "COALESCE(f.SelCon, ''), e.MovRec, e.MovSal, a.SalDoc, a.SalAlt, a.SalId ") +
                personasDesde + QStringLiteral("TblMovimiento AS e, TblSeleccion AS f WHERE a.SalId = e.SalId ") +
                personasDonde + QStringLiteral("AND e.SelId = f.SelId AND f.SelId > 0 ");
        // A source of 4 or more stands for all sources, so no FinId filter is added. Services and
        // diagnoses always bind their source.
        if (k.fuente < 4) {
            s.sql += QStringLiteral("AND a.FinId = ? ");
            s.parametros << k.fuente;
        }
        break;
    }
    // The period is matched on SalAte, with both ends included.
    s.sql += QStringLiteral("AND a.SalAte BETWEEN ? AND ? ");
    s.parametros << FechaAIso(k.desde) << FechaAIso(k.hasta);
    // A search adds conditions only for the one column in k.columna; without buscar, only the
    // source and the period filter the rows.
    if (k.buscar) {
        Condiciones c;
        CriterioDetalle(v, k, c);
        Agregar(s, c);
    }
    // Rows are sorted by patient surname, second surname and given name, then by attention date.
    s.sql += QStringLiteral("ORDER BY b.PacApe, b.PacApm, b.PacNom, a.SalAte ");
    // A plain load shows only the first kPrimeraCargaUso rows; a search returns every match.
    if (!k.buscar) s.sql += QStringLiteral("LIMIT %1 ").arg(kPrimeraCargaUso);
    return s;
}

// ---------------------------------------------------------------- crosstabs

struct Cruce {
    // Keeps the parts of a crosstab statement apart, so Crucero can put the measure columns
    // between select and desde, and the source and search conditions between donde and grupo.
    QString select, desde, donde, grupo, orden;
    const char* pac;  // alias of the patients' table (for sex and classification), or nullptr
};

// Each case selects an id followed by four texts, matching the five titles before Total in
// DisenoGrillaUso. Patient, prescriber and dispenser rows count only documents with SalTip 1 or 2
// and active people. Service and diagnosis rows are counted through their link rows.
Cruce CruceDe(FilasUso filas) {
    switch (filas) {
    case FilasUso::Pacientes:
        return {QStringLiteral("SELECT a.PacId, b.PacNom, COALESCE(b.PacApe, '') || ' ' || COALESCE(b.PacApm, ''), "
                               "b.PacAfi, b.PacOtr"),
                QStringLiteral("FROM TblSalidas AS a, TblPacientes AS b "),
                QStringLiteral("WHERE a.SalId > 0 AND a.SalTip > 0 AND a.SalTip < 3 AND b.PacAct = 1 AND a.PacId = b.PacId "),
                QStringLiteral("GROUP BY a.PacId, b.PacNom, b.PacApe, b.PacApm, b.PacAfi, b.PacOtr "),
                QStringLiteral("ORDER BY b.PacNom, b.PacApe, b.PacApm "), "b"};
    case FilasUso::Prescriptores:
    // Prescribers and dispensers share one template, with the column prefix and the table swapped.
    // They join no patient table, so pac is nullptr and the age, sex and patient-classification
    // searches are skipped.
    case FilasUso::Dispensadores: {
        const bool psr = filas == FilasUso::Prescriptores;
        const QString p = psr ? QStringLiteral("Psr") : QStringLiteral("Dsr");
        const QString tabla = psr ? QStringLiteral("TblPrescriptores") : QStringLiteral("TblDispensadores");
        return {QStringLiteral("SELECT a.%1Id, b.%1Nom, COALESCE(b.%1Ape, '') || ' ' || COALESCE(b.%1Apm, ''), c.PrfNom, "
                               "d.CarNom")
                    .arg(p),
                QStringLiteral("FROM TblSalidas AS a, %1 AS b, TblProfesiones AS c, TblCargos AS d ").arg(tabla),
                QStringLiteral("WHERE a.SalId > 0 AND a.SalTip > 0 AND a.SalTip < 3 AND b.%1Act = 1 AND a.%1Id = b.%1Id "
                               "AND b.PrfId = c.PrfId AND b.CarId = d.CarId ")
                    .arg(p),
                QStringLiteral("GROUP BY a.%1Id, b.%1Nom, b.%1Ape, b.%1Apm, c.PrfNom, d.CarNom ").arg(p),
                QStringLiteral("ORDER BY b.%1Nom, b.%1Ape, b.%1Apm ").arg(p), nullptr};
    }
    // Services follow the document's programme (d.PrgId = a.PrgId) and keep only PreSts = 1. g
    // joins the patient so that age, sex and patient classification can be searched.
    case FilasUso::Servicios:
        return {QStringLiteral("SELECT b.PreId, c.PreCod, d.PreNom, e.GruNom, f.TipNom"),
                QStringLiteral("FROM TblSalidas AS a, TblRelSalPre AS b, TblPrestacion AS c, TblPrestaciones AS d, "
                               "TblGrupos AS e, TblTipos AS f, TblPacientes AS g "),
                QStringLiteral("WHERE a.SalId = b.SalId AND a.PacId = g.PacId AND b.PreId = c.PreId AND c.PreCod = d.PreCod "
                               "AND d.PrgId = a.PrgId AND d.GruCod = e.GruCod AND d.TipCod = f.TipCod AND d.PreSts = 1 "),
                QStringLiteral("GROUP BY b.PreId, c.PreCod, d.PreNom, e.GruNom, f.TipNom "),
                QStringLiteral("ORDER BY d.PreNom, e.GruNom, f.TipNom "), "g"};
    // Any other row kind lands here. The fifth select column is empty text, so the row still has
    // five leading columns; its title is empty and its width 0.
    case FilasUso::Diagnosticos:
    default:
        return {QStringLiteral("SELECT b.DiaId, c.DiaCod, c.DiaNom, d.PrgSgs, ''"),
                QStringLiteral("FROM TblSalidas AS a, TblRelSalDia AS b, TblDiagnosticos AS c, TblProgramas AS d, "
                               "TblPacientes AS e "),
                QStringLiteral("WHERE a.SalId = b.SalId AND c.DiaAct = 1 AND a.PacId = e.PacId AND b.DiaId = c.DiaId "
                               "AND c.PrgId = d.PrgId "),
                QStringLiteral("GROUP BY b.DiaId, c.DiaCod, c.DiaNom, d.PrgSgs, c.DiaCos "),
                QStringLiteral("ORDER BY c.DiaNom, d.PrgSgs "), "e"};
    }
}

// Columns that belong to one row kind are handled in the switch, and the shared ones after it.
// Age, sex and patient classification apply only when the row kind joins a patient table (x.pac is
// set); otherwise they add nothing.
void CriterioCruce(const VarianteUso& v, const CriterioUso& k, Condiciones& c) {
    const QString& col = k.columna;
    const Cruce x = CruceDe(v.filas);
    // This is the patient alias as text, and it is empty when the row kind has none.
    const QString pac = x.pac ? QLatin1String(x.pac) : QString();
    switch (v.filas) {
    case FilasUso::Pacientes:
        if (col == L("Paciente")) TresNombres(c, "b", "Pac", k);
        else if (col == L("Código Afiliación")) c.Prefijo(QStringLiteral("b.PacAfi"), k.texto);
        else if (col == L("Otro Registro")) c.Prefijo(QStringLiteral("b.PacOtr"), k.texto);
        break;
    case FilasUso::Prescriptores:
    case FilasUso::Dispensadores:
        if (col == L("Prescriptor") && v.filas == FilasUso::Prescriptores) TresNombres(c, "b", "Psr", k);
        else if (col == L("Dispensador") && v.filas == FilasUso::Dispensadores) TresNombres(c, "b", "Dsr", k);
        else if (col == L("Profesión")) c.Prefijo(QStringLiteral("c.PrfNom"), k.texto);
        else if (col == L("Cargo")) c.Prefijo(QStringLiteral("d.CarNom"), k.texto);
        break;
    case FilasUso::Servicios:
        if (col == L("Código")) c.Prefijo(QStringLiteral("c.PreCod"), k.texto);
        else if (col == L("Servicio")) {
            c.Prefijo(QStringLiteral("d.PreNom"), k.texto1);
            c.Prefijo(QStringLiteral("e.GruNom"), k.texto2);
            c.Prefijo(QStringLiteral("f.TipNom"), k.texto3);
        } else if (col == L("Clasificaciones (Pre)"))
            Clasificacion(c, QStringLiteral("PRE"), k.clasificacion, QStringLiteral("c.PreId"), QStringLiteral("c.PreCod"));
        break;
    case FilasUso::Diagnosticos:
        if (col == L("Código")) c.Prefijo(QStringLiteral("c.DiaCod"), k.texto);
        else if (col == L("Diagnóstico")) c.Prefijo(QStringLiteral("c.DiaNom"), k.texto);
        else if (col == L("Clasificaciones (Dia)"))
            Clasificacion(c, QStringLiteral("DIA"), k.clasificacion, QStringLiteral("c.DiaId"), QStringLiteral("c.DiaCod"));
        break;
    default:
        break;
    }
    // A programme filter needs source 2. For services it also pins c and d, the two service tables
    // that carry PrgId.
    if (col == L("Programa de Salud") && k.fuente == 2) {
        c.Fija(QStringLiteral("AND a.PrgId = ? "), {k.valor});
        if (v.filas == FilasUso::Servicios) c.Fija(QStringLiteral("AND c.PrgId = ? AND d.PrgId = ? "), {k.valor, k.valor});
    } else if (col == L("Tipo de Atención")) {
        // The attention type is matched as an exact SalRre value taken from the list choice.
        c.Fija(QStringLiteral("AND a.SalRre = ? "), {k.valor});
    } else if (EsEdad(col) && x.pac) {
        CondicionEdad(c, col, k.texto1, k.texto2, k.texto3);
    } else if (col == L("Sexo del paciente") && x.pac) {
        c.Prefijo(pac + QStringLiteral(".PacSex"), k.texto);
    } else if (col == L("Clasificaciones (Pac)") && x.pac) {
        Clasificacion(c, QStringLiteral("PAC"), k.clasificacionPac, pac + QStringLiteral(".PacId"), {});
    }
}

// For Costos the measure is the two-decimal TOTAL of the document amount, split into monthly sums;
// for Atenciones it is a count of documents, split into monthly counts. For example, a Costos
// patient report selects 5 leading columns, then Total, then 12 months: 18 columns, the same as
// its 18 titles.
Sentencia Crucero(const VarianteUso& v, const CriterioUso& k) {
    const Cruce x = CruceDe(v.filas);
    const bool costos = v.familia == FamiliaUso::Costos;
    Sentencia s;
    s.sql = x.select +
            (costos ? QStringLiteral(", printf('%.2f', TOTAL(%1))").arg(kCosto) : QStringLiteral(", COUNT(a.SalId)")) +
            Meses(costos ? kCosto : QStringLiteral("1")) + QStringLiteral(" ") + x.desde + x.donde;
    // Services bind the source three times, for a, c and d. Other row kinds bind it once, unless
    // the source is 4 or above, which means all sources.
    if (v.filas == FilasUso::Servicios) {
        s.sql += QStringLiteral("AND a.FinId = ? AND c.FinId = ? AND d.FinId = ? ");
        s.parametros << k.fuente << k.fuente << k.fuente;
    } else if (k.fuente < 4) {
        s.sql += QStringLiteral("AND a.FinId = ? ");
        s.parametros << k.fuente;
    }
    if (k.buscar) {
        Condiciones c;
        CriterioCruce(v, k, c);
        Agregar(s, c);
    }
    // Grouping comes after every condition, so the search filters documents before they are
    // counted or summed.
    s.sql += x.grupo + x.orden;
    return s;
}

// ---------------------------------------------------------------- lists

void CriterioLista(const VarianteUso& v, const CriterioUso& k, Condiciones& c) {
    // In list queries a is the listed table itself. For patients and people, b is the department,
    // and c and d are profession and post. For diagnoses, b is the funding source and c the
    // programme.
    const QString& col = k.columna;
    if (v.filas == FilasUso::Pacientes) {
        if (col == L("Paciente")) TresNombres(c, "a", "Pac", k);
        else if (col == L("Documento de Identidad")) c.Prefijo(QStringLiteral("a.PacIde"), k.texto);
        else if (col == L("Sexo")) c.Prefijo(QStringLiteral("a.PacSex"), k.texto);
        else if (col == L("Fecha de Nacimiento")) PartesFecha(c, QStringLiteral("a.PacFch"), k);
        else if (col == L("Fecha de Registro")) PartesFecha(c, QStringLiteral("a.PacReg"), k);
        else if (col == L("Código Afiliación")) c.Prefijo(QStringLiteral("a.PacAfi"), k.texto);
        else if (col == L("Otro Registro")) c.Prefijo(QStringLiteral("a.PacOtr"), k.texto);
        else if (col == L("Domicilio")) c.Prefijo(QStringLiteral("a.PacDom"), k.texto);
        else if (col == L("Clasificaciones (Pac)"))
            Clasificacion(c, QStringLiteral("PAC"), k.clasificacionPac, QStringLiteral("a.PacId"), {});
    } else if (v.filas == FilasUso::Diagnosticos) {
        // Unlike the detail and crosstab reports, a diagnosis list filters on the programme
        // without looking at the source.
        if (col == L("Código")) c.Prefijo(QStringLiteral("a.DiaCod"), k.texto);
        else if (col == L("Diagnóstico")) c.Prefijo(QStringLiteral("a.DiaNom"), k.texto);
        else if (col == L("F. / Reposición")) c.Prefijo(QStringLiteral("b.FinNom"), k.texto);
        else if (col == L("Programa de Salud")) c.Fija(QStringLiteral("AND a.PrgId = ? "), {k.valor});
        else if (col == L("Costo")) {
            // The stored cost text as typed ("12.5" is not "12.50"); an empty box: every one.
            if (k.texto.isEmpty())
                c.Prefijo(QStringLiteral("a.DiaCos"), k.texto);
            else
                c.Exacta(QStringLiteral("a.DiaCos"), k.texto);
        } else if (col == L("Clasificaciones (Dia)"))
            Clasificacion(c, QStringLiteral("DIA"), k.clasificacion, QStringLiteral("a.DiaId"), QStringLiteral("a.DiaCod"));
    } else {
        // Any row kind that is not patients or diagnoses is treated as a person list. The prefix
        // is Psr for prescribers and Dsr otherwise.
        const char* p = v.filas == FilasUso::Prescriptores ? "Psr" : "Dsr";
        const QString pp = QLatin1String(p);
        if (col == L("Prescriptor") || col == L("Dispensador")) TresNombres(c, "a", p, k);
        else if (col == L("Documento de Identidad")) c.Prefijo(QStringLiteral("a.") + pp + QStringLiteral("Ide"), k.texto);
        else if (col == L("Celular")) c.Prefijo(QStringLiteral("a.") + pp + QStringLiteral("Cel"), k.texto);
        else if (col == L("Correo Electrónico")) c.Prefijo(QStringLiteral("a.") + pp + QStringLiteral("Cor"), k.texto);
        else if (col == L("Profesión")) c.Prefijo(QStringLiteral("c.PrfNom"), k.texto);
        else if (col == L("Cargo")) c.Prefijo(QStringLiteral("d.CarNom"), k.texto);
    }
}

// The first selected column is always the id, which is hidden by a width of 0 in DisenoGrillaUso.
// Patient and person lists drop id 0 and inactive rows; diagnosis lists drop inactive rows.
Sentencia Lista(const VarianteUso& v, const CriterioUso& k) {
    Sentencia s;
    QString orden;
    if (v.filas == FilasUso::Pacientes) {
        // The identity document and the department's initials are joined into one column, shown as
        // Doc./Identidad.
        s.sql = QStringLiteral("SELECT a.PacId, a.PacNom, COALESCE(a.PacApe, '') || ' ' || COALESCE(a.PacApm, ''), "
                               "COALESCE(a.PacIde, '') || ' ' || COALESCE(b.DepSgs, ''), a.PacSex, a.PacFch, a.PacReg, "
                               "a.PacAfi, a.PacOtr, a.PacDom FROM TblPacientes AS a, TblDepartamentos AS b "
                               "WHERE a.DepCod = b.DepCod AND a.PacId > 0 AND a.PacAct = 1 ");
        orden = QStringLiteral("ORDER BY a.PacNom, a.PacApe, a.PacApm ");
    } else if (v.filas == FilasUso::Diagnosticos) {
        s.sql = QStringLiteral("SELECT a.DiaId, a.DiaCod, a.DiaNom, b.FinNom, c.PrgSgs, a.DiaCos "
                               "FROM TblDiagnosticos AS a, TblFinanciamiento AS b, TblProgramas AS c "
                               "WHERE a.FinId = b.FinId AND a.PrgId = c.PrgId AND a.DiaAct = 1 ");
        orden = QStringLiteral("ORDER BY b.FinNom, c.PrgSgs, a.DiaNom ");
    } else {
        const bool psr = v.filas == FilasUso::Prescriptores;
        const QString p = psr ? QStringLiteral("Psr") : QStringLiteral("Dsr");
        s.sql = QStringLiteral("SELECT a.%1Id, a.%1Nom, COALESCE(a.%1Ape, '') || ' ' || COALESCE(a.%1Apm, ''), "
                               "COALESCE(a.%1Ide, '') || ' ' || COALESCE(b.DepSgs, ''), a.%1Cel, a.%1Cor, c.PrfNom, "
                               "d.CarNom, a.%1Sts FROM %2 AS a, TblDepartamentos AS b, TblProfesiones AS c, "
                               "TblCargos AS d WHERE a.%1Id > 0 AND a.%1Act = 1 AND a.DepCod = b.DepCod "
                               "AND a.PrfId = c.PrfId AND a.CarId = d.CarId ")
                    .arg(p, psr ? QStringLiteral("TblPrescriptores") : QStringLiteral("TblDispensadores"));
        orden = QStringLiteral("ORDER BY a.%1Nom, a.%1Ape, a.%1Apm ").arg(p);
    }
    if (k.buscar) {
        Condiciones c;
        CriterioLista(v, k, c);
        Agregar(s, c);
    }
    s.sql += orden;
    // As in the detail list, only a plain load is capped at kPrimeraCargaUso rows.
    if (!k.buscar) s.sql += QStringLiteral("LIMIT %1 ").arg(kPrimeraCargaUso);
    return s;
}

// Converts UTF-8 literals so that accented titles compare equal to strings made with L().
QStringList Titulos(std::initializer_list<const char*> t) {
    QStringList r;
    for (const char* s : t) r << QString::fromUtf8(s);
    return r;
}

// These are the twelve month titles added to every crosstab after Total, in the same calendar
// order as the Meses columns.
const QStringList kMesesTitulos =
    Titulos({"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"});

} // namespace

// The table is built once, on the first call, as a function-local static. The returned reference,
// and the pointers BuscarVarianteUso hands out, therefore stay valid for the rest of the run. Each
// entry holds: key, title, familia, row kind, allowed sources, and a last key shared by several
// variants.
const std::vector<VarianteUso>& VariantesUso() {
    static const std::vector<VarianteUso> v = [] {
        const QString pdi = kReportes + L("Prescripción/Dispensación > ");
        const QString gat = kReportes + L("Gestión de Atenciones > ");
        const QString gco = kReportes + L("Gestión de Costos > ");
        // Sources 1-4, where 4 stands for all sources. Service reports allow 1-2, diagnosis
        // reports 2-3, and lists none.
        const std::vector<int> todas{1, 2, 3, 4};
        using F = FamiliaUso;
        using R = FilasUso;
        return std::vector<VarianteUso>{
            {QStringLiteral("UsoRepPdiPre"), pdi + L("Servicios"), F::Detalle, R::Servicios, {1, 2}, QStringLiteral("UsoRepPdi")},
            {QStringLiteral("UsoRepPdiDia"), pdi + L("Diagnósticos"), F::Detalle, R::Diagnosticos, {2, 3}, QStringLiteral("UsoRepPdi")},
            {QStringLiteral("UsoRepPdiSum"), pdi + L("Suministros"), F::Detalle, R::Suministros, todas, QStringLiteral("UsoRepPdi")},
            {QStringLiteral("UsoRepGatPac"), gat + L("Pacientes"), F::Atenciones, R::Pacientes, todas, QStringLiteral("UsoRepGes")},
            {QStringLiteral("UsoRepGatPsr"), gat + L("Prescriptores"), F::Atenciones, R::Prescriptores, todas, QStringLiteral("UsoRepGes")},
            {QStringLiteral("UsoRepGatDsr"), gat + L("Dispensadores"), F::Atenciones, R::Dispensadores, todas, QStringLiteral("UsoRepGes")},
            {QStringLiteral("UsoRepGatPre"), gat + L("Servicios"), F::Atenciones, R::Servicios, {1, 2}, QStringLiteral("UsoRepGes")},
            {QStringLiteral("UsoRepGatDia"), gat + L("Diagnósticos"), F::Atenciones, R::Diagnosticos, {2, 3}, QStringLiteral("UsoRepGes")},
            {QStringLiteral("UsoRepGcoPac"), gco + L("Pacientes"), F::Costos, R::Pacientes, todas, QStringLiteral("UsoRepGes")},
            {QStringLiteral("UsoRepGcoPsr"), gco + L("Prescriptores"), F::Costos, R::Prescriptores, todas, QStringLiteral("UsoRepGes")},
            {QStringLiteral("UsoRepGcoDsr"), gco + L("Dispensadores"), F::Costos, R::Dispensadores, todas, QStringLiteral("UsoRepGes")},
            {QStringLiteral("UsoRepPac"), kReportes + L("Lista de Pacientes"), F::Lista, R::Pacientes, {}, QStringLiteral("UsoRepPac")},
            {QStringLiteral("UsoRepDia"), kReportes + L("Lista de Diagnósticos"), F::Lista, R::Diagnosticos, {}, QStringLiteral("UsoRepDia")},
            {QStringLiteral("UsoRepPsr"), kReportes + L("Lista de Prescriptores"), F::Lista, R::Prescriptores, {}, QStringLiteral("UsoRepPsr")},
            {QStringLiteral("UsoRepDsr"), kReportes + L("Lista de Dispensadores"), F::Lista, R::Dispensadores, {}, QStringLiteral("UsoRepDsr")},
        };
    }();
    return v;
}

// This is a linear search over the fifteen entries. It returns nullptr for an unknown key.
const VarianteUso* BuscarVarianteUso(const QString& clave) {
    for (const VarianteUso& v : VariantesUso())
        if (v.clave == clave) return &v;
    return nullptr;
}

QString TituloConFuente(const VarianteUso& v, int fuente) {
    QString nombre;
    switch (fuente) {
    case 1: nombre = NombreFuente1; break;
    case 2: nombre = NombreFuente2; break;
    case 3: nombre = NombreFuente3; break;
    // Any source outside 1-3 is labelled TODAS, so source 4 turns a title into "… (TODAS)".
    default: nombre = QStringLiteral("TODAS"); break;
    }
    return v.titulo + QStringLiteral(" (") + nombre + QStringLiteral(")");
}

// The template path is built from the key, so UsoRepPac gives \Reportes\UsoRepPac.kvx.
QString PlantillaUso(const VarianteUso& v) { return QStringLiteral("\\Reportes\\") + v.clave + QStringLiteral(".kvx"); }

// Returns the search columns in display order; ColumnaInicialUso returns an index into this order.
// "Programa de Salud" appears only for source 2, so every later column shifts by one there.
QStringList ColumnasBusquedaUso(const VarianteUso& v, int fuente) {
    const bool prg = fuente == 2;
    QStringList r;
    auto agregar = [&r](std::initializer_list<const char*> t) {
        for (const char* s : t) r << QString::fromUtf8(s);
    };
    // Three age columns, told apart by Menor/Igual/Mayor, are offered wherever a patient is
    // joined.
    const QStringList edades = Titulos({"Edad/Paciente (Menor a: a/m/d)", "Edad/Paciente (Igual a: a/m/d)",
                                        "Edad/Paciente (Mayor a: a/m/d)"});
    switch (v.familia) {
    case FamiliaUso::Detalle:
        agregar({"Prescriptor", "Dispensador", "Paciente"});
        if (prg) agregar({"Programa de Salud"});
        agregar({"Código"});
        if (v.filas == FilasUso::Suministros) {
            agregar({"Suministro", "Suministro Esencial", "Suministro NO Esencial", "Recetado", "Dispensado"});
        } else {
            agregar({v.filas == FilasUso::Servicios ? "Servicios" : "Diagnóstico", "Nro."});
        }
        // "Periodo de Atención" adds no clause in CriterioDetalle; Detalle always binds the period
        // from desde and hasta.
        agregar({"Periodo de Atención", "Fecha de Nacimiento"});
        r << edades;
        agregar({"Sexo del paciente", "Clasificaciones (Pac)"});
        if (v.filas == FilasUso::Servicios) agregar({"Clasificaciones (Pre)"});
        else if (v.filas == FilasUso::Diagnosticos) agregar({"Clasificaciones (Dia)"});
        else agregar({"Clasificaciones (Sum)", "Clasificaciones (Pac) y (Sum)"});
        break;
    case FamiliaUso::Atenciones:
    case FamiliaUso::Costos:
        switch (v.filas) {
        case FilasUso::Pacientes:
            agregar({"Paciente", "Código Afiliación", "Otro Registro"});
            if (prg) agregar({"Programa de Salud"});
            agregar({"Tipo de Atención"});
            r << edades;
            agregar({"Sexo del paciente", "Clasificaciones (Pac)"});
            break;
        case FilasUso::Prescriptores:
        case FilasUso::Dispensadores:
            agregar({v.filas == FilasUso::Prescriptores ? "Prescriptor" : "Dispensador", "Profesión", "Cargo"});
            if (prg) agregar({"Programa de Salud"});
            agregar({"Tipo de Atención"});
            break;
        default: {
            const bool pre = v.filas == FilasUso::Servicios;
            agregar({"Código", pre ? "Servicio" : "Diagnóstico"});
            if (prg) agregar({"Programa de Salud"});
            agregar({"Tipo de Atención"});
            r << edades;
            agregar({"Sexo del paciente", pre ? "Clasificaciones (Pre)" : "Clasificaciones (Dia)", "Clasificaciones (Pac)"});
            break;
        }
        }
        break;
    case FamiliaUso::Lista:
        switch (v.filas) {
        case FilasUso::Pacientes:
            agregar({"Paciente", "Documento de Identidad", "Sexo", "Fecha de Nacimiento", "Fecha de Registro",
                     "Código Afiliación", "Otro Registro", "Domicilio", "Clasificaciones (Pac)"});
            break;
        case FilasUso::Diagnosticos:
            agregar({"Código", "Diagnóstico", "F. / Reposición", "Programa de Salud", "Costo", "Clasificaciones (Dia)"});
            break;
        default:
            agregar({v.filas == FilasUso::Prescriptores ? "Prescriptor" : "Dispensador", "Documento de Identidad",
                     "Celular", "Correo Electrónico", "Profesión", "Cargo"});
            break;
        }
        break;
    }
    return r;
}

// Picks the search column that is preselected. Details start on Paciente (index 2, after the
// prescriber and dispenser columns). Service and diagnosis crosstabs start on their name column
// (1), and every other crosstab on its first column.
int ColumnaInicialUso(const VarianteUso& v, int columnaDiagnosticos) {
    switch (v.familia) {
    case FamiliaUso::Detalle: return 2;
    case FamiliaUso::Atenciones:
    case FamiliaUso::Costos:
        return (v.filas == FilasUso::Servicios || v.filas == FilasUso::Diagnosticos) ? 1 : 0;
    case FamiliaUso::Lista:
        if (v.filas == FilasUso::Diagnosticos) {
            // The diagnosis list has six columns. A stored index that is negative or 6 or more
            // falls back to 1, the "Diagnóstico" column.
            const int n = static_cast<int>(ColumnasBusquedaUso(v, 0).size());
            return columnaDiagnosticos >= 0 && columnaDiagnosticos < n ? columnaDiagnosticos : 1;
        }
        return 0;
    }
    return 0;
}

// Decides which input boxes a search column shows. Programme, attention type and classification
// columns get a list; names, ages and dates get three boxes; the attention period gets a period;
// any other column gets one box.
CajasUso CajasDeColumnaUso(const QString& columna) {
    if (ColumnaConLista(columna)) return CajasUso::Lista;
    static const QStringList tres = Titulos({"Servicio", "Suministro", "Suministro Esencial", "Suministro NO Esencial",
                                             "Paciente", "Prescriptor", "Dispensador", "Edad/Paciente (Menor a: a/m/d)",
                                             "Edad/Paciente (Igual a: a/m/d)", "Edad/Paciente (Mayor a: a/m/d)",
                                             "Fecha de Nacimiento", "Fecha de Registro"});
    if (tres.contains(columna)) return CajasUso::Tres;
    if (columna == L("Periodo de Atención")) return CajasUso::Periodo;
    return CajasUso::Una;
}

// Every classification column, including the combined "(Pac) y (Sum)" one, takes its value from a
// list.
bool ColumnaConLista(const QString& columna) {
    return columna == L("Tipo de Atención") || columna == L("Programa de Salud") ||
           columna.startsWith(QStringLiteral("Clasificaciones ("));
}

// Returns the classification kind code of a column. The combined "(Pac) y (Sum)" column and any
// non-classification column give 0.
int TipoClasificacionColumna(const QString& columna) {
    if (columna == L("Clasificaciones (Sum)")) return 1;
    if (columna == L("Clasificaciones (Pre)")) return 2;
    if (columna == L("Clasificaciones (Dia)")) return 3;
    if (columna == L("Clasificaciones (Pac)")) return 4;
    return 0;
}

// Gives the titles, widths and empty-grid messages of each variant; a width of 0 hides a column.
// For crosstabs, five leading widths cover the six leading titles. The widths for Total and the
// twelve months are then pushed, so titles and widths both end up with 18 entries.
DisenoUso DisenoGrillaUso(const VarianteUso& v) {
    DisenoUso d;
    switch (v.familia) {
    case FamiliaUso::Detalle:
        d.vacioPrimera = L("No hay pacientes Atendidos.");
        d.vacioBusqueda = L("No hay pacientes con esa búsqueda.");
        if (v.filas == FilasUso::Suministros) {
            d.titulos = Titulos({"Prescriptor", "Dispensador", "Paciente", "Código", "Suministro", "Rec.", "Dis.",
                                 "Nº Doc.", "Fecha", "SalId"});
            d.anchos = {2500, 2400, 3000, 900, 3000, 500, 500, 950, 1000, 0};
        } else {
            d.titulos = Titulos({"Prescriptor", "Dispensador", "Paciente", "Código",
                                 v.filas == FilasUso::Servicios ? "Servicio" : "Diagnóstico", "Nro.", "Nº Doc.", "Fecha",
                                 "SalId"});
            d.anchos = {2700, 2700, 3000, 900, 3000, 500, 950, 1000, 0};
        }
        break;
    case FamiliaUso::Atenciones:
    case FamiliaUso::Costos: {
        const bool costos = v.familia == FamiliaUso::Costos;
        d.vacioPrimera = costos ? L("No hay costos registrados.") : L("No hay atenciones registradas.");
        d.vacioBusqueda = costos ? L("No hay costos con esa búsqueda.") : L("No hay atenciones con esa búsqueda.");
        switch (v.filas) {
        case FilasUso::Pacientes:
            d.titulos = Titulos({"PacId", "Nombres", "Apellidos", "Código de Afiliación", "Otro Registro", "Total"});
            d.anchos = {0, 1800, 1900, 1600, 1150};
            break;
        case FilasUso::Prescriptores:
        case FilasUso::Dispensadores:
            d.titulos = Titulos({costos ? (v.filas == FilasUso::Prescriptores ? "PsrId" : "PsrId") : "PacId", "Nombres",
                                 "Apellidos", "Profesión", "Cargo", "Total"});
            d.anchos = {0, 1800, 1900, 1600, 1150};
            break;
        case FilasUso::Servicios:
            d.titulos = Titulos({"PreId", "Código", "Servicio", "Grupo", "Tipo", "Total"});
            d.anchos = {0, 900, 1900, 1600, 1200};
            break;
        default:
            // The fifth diagnosis title is empty and has width 0, matching the empty fifth select
            // column.
            d.titulos = Titulos({"DiaId", "Código", "Diagnóstico", "Tipo", "", "Total"});
            d.anchos = {0, 900, 2800, 1500, 0};
            break;
        }
        d.titulos << kMesesTitulos;
        // The Total width comes first, then one width per month. Costs use wider columns
        // (1200/1000 against 1000/700) to fit two-decimal amounts.
        d.anchos.push_back(costos ? 1200 : 1000);
        for (int m = 0; m < 12; ++m) d.anchos.push_back(costos ? 1000 : 700);
        break;
    }
    case FamiliaUso::Lista:
        switch (v.filas) {
        case FilasUso::Pacientes:
            d.titulos = Titulos({"PacId", "Nombres", "Apellidos", "Doc./Identidad", "Sexo", "Fch./Nac.", "Fch./Reg.",
                                 "Código Afiliación", "Otro Registro", "Domicilio"});
            d.anchos = {0, 1800, 2500, 1300, 550, 1000, 1000, 1400, 1150, 4000};
            d.vacioPrimera = L("No hay pacientes registrados.");
            d.vacioBusqueda = L("No hay pacientes con esa búsqueda.");
            break;
        case FilasUso::Diagnosticos:
            d.titulos = Titulos({"DiaId", "Código", "Nombre", "F. / Reposición", "Programa de Salud", "Costo"});
            d.anchos = {0, 900, 7850, 3000, 2000, 1000};
            d.vacioPrimera = L("No hay diagnósticos registrados.");
            d.vacioBusqueda = L("No hay diagnósticos con esa búsqueda.");
            break;
        default: {
            const bool psr = v.filas == FilasUso::Prescriptores;
            d.titulos = Titulos({psr ? "PsrId" : "DsrId", "Nombres", "Apellidos", "Doc./Identidad", "Celular",
                                 "Correo Electrónico", "Profesión", "Cargo", "Sts"});
            d.anchos = {0, 2500, 3300, 1300, 1200, 2000, 2200, 2200, 0};
            d.vacioPrimera = psr ? L("No hay prescriptores registrados.") : L("No hay dispensadores registrados.");
            d.vacioBusqueda = psr ? L("No hay prescriptores con esa búsqueda.") : L("No hay dispensadores con esa búsqueda.");
            break;
        }
        }
        break;
    }
    // The column count always follows the title count.
    d.columnas = static_cast<int>(d.titulos.size());
    return d;
}

// Builds the print titles. A hidden column (width 0) gets an empty title and is listed 1-based, so
// a list's id column 0 is reported as 1.
void ColumnasImpresionUso(const VarianteUso& v, QStringList& titulos, std::vector<int>& ocultas) {
    const DisenoUso d = DisenoGrillaUso(v);
    titulos.clear();
    ocultas.clear();
    for (int c = 0; c < d.columnas; ++c) {
        // A column past the end of anchos counts as visible.
        const bool oculta = c < static_cast<int>(d.anchos.size()) && d.anchos[static_cast<size_t>(c)] == 0;
        titulos << (oculta ? QString() : d.titulos[c]);
        if (oculta) ocultas.push_back(c + 1);
    }
}

// Dispatches by family. The empty statement at the end is reached only by a familia value outside
// the four handled.
Sentencia ConsultaUso(const VarianteUso& v, const CriterioUso& c) {
    switch (v.familia) {
    case FamiliaUso::Detalle: return Detalle(v, c);
    case FamiliaUso::Atenciones:
    case FamiliaUso::Costos: return Crucero(v, c);
    case FamiliaUso::Lista: return Lista(v, c);
    }
    return {};
}

// Compares the document's stored age parts SalAno, SalMes and SalDia with the typed years, months
// and days. Only the parts up to the last valid box are used, and a blank or invalid earlier box
// counts as 0. For example, "Mayor a" with years 2, months blank and days 5 gives (SalAno, SalMes,
// SalDia) > (2, 0, 5).
void CondicionEdad(Condiciones& c, const QString& columna, const QString& anios, const QString& meses,
                   const QString& dias) {
    QString op;
    // The comparison operator is taken from the column title. A title without any of the three
    // words adds no condition.
    if (columna.contains(QStringLiteral("Menor a"))) op = QStringLiteral("<");
    else if (columna.contains(QStringLiteral("Igual a"))) op = QStringLiteral("=");
    else if (columna.contains(QStringLiteral("Mayor a"))) op = QStringLiteral(">");
    else return;
    const std::array<QString, 3> textos{anios, meses, dias};
    std::array<int, 3> valor{0, 0, 0};
    int ultima = -1;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const QString t = textos[static_cast<size_t>(i)].trimmed();
        const int n = t.toInt(&ok);
        // A non-number, a negative number or a leading '+' leaves the box unused, as if it were
        // empty.
        if (ok && n >= 0 && !t.startsWith(QLatin1Char('+'))) {
            valor[static_cast<size_t>(i)] = n;
            ultima = i;
        }
    }
    // When every box is empty or invalid, no age condition is added.
    if (ultima < 0) return;
    static const char* partes[] = {"a.SalAno", "a.SalMes", "a.SalDia"};
    QStringList columnas, marcas;
    QVariantList p;
    for (int i = 0; i <= ultima; ++i) {
        columnas << QLatin1String(partes[i]);
        marcas << QStringLiteral("?");
        p << valor[static_cast<size_t>(i)];
    }
    // Years alone give a plain comparison on SalAno; two or three parts use a row-value
    // comparison, which compares part by part from the left. For example, "Menor a" with 1 year
    // and 6 months gives (a.SalAno, a.SalMes) < (?, ?), bound to 1 and 6.
    if (ultima == 0)
        c.Fija(QStringLiteral("AND a.SalAno %1 ? ").arg(op), p);
    else
        c.Fija(QStringLiteral("AND (%1) %2 (%3) ").arg(columnas.join(QStringLiteral(", ")), op, marcas.join(QStringLiteral(", "))),
               p);
}

// Finds the first and last movement dates inside the year gestion, with both year ends included.
// CargarFechasPeriodo runs the query, and the result is then read from FechaInicioPeriodo and
// FechaFinPeriodo, so the call must come before those two are read.
std::pair<QDate, QDate> PeriodoMovimientosGestion(Conexion& db, int gestion) {
    CargarFechasPeriodo(db,
                        QStringLiteral("SELECT MIN(a.MovFch) AS Ini, MAX(a.MovFch) AS Fin FROM TblMovimiento AS a "
                                       "WHERE a.MovFch BETWEEN ? AND ?"),
                        {QStringLiteral("%1-01-01").arg(gestion), QStringLiteral("%1-12-31").arg(gestion)});
    return {FechaInicioPeriodo, FechaFinPeriodo};
}

} // namespace pluva
