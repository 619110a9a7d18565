/*
 * Turns a transaction concept chosen by name, with the source, programme, dispenser, prescriber
 * and period in CriteriosRt, into one SQL statement that lists each matching document with its
 * date, type, source, programme, number and amount. Conceptos maps every concept name to
 * member/code pairs. ConsultaTransacciones groups a concept's pairs by member and feeds each
 * member once to a Compositor, which appends one SELECT per member joined by UNION ALL. Terminar
 * then adds the ordering and the price tables. ConceptosTransaccion gives the names a window
 * offers for a direction and source position.
 */
#include "rational_use/transacciones.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/fechas.h"

namespace pluva {

namespace {

// Each value picks one statement shape in Compositor::Agregar: sale documents with no lines,
// service or diagnosis lines, transfer lines, or a ledger table read through TblMovimiento.
enum class Miembro { Suministros, Servicios, Diagnosticos, ServiciosTraslado, DiagnosticosTraslado, Entradas, Positivos, Negativos };

struct Parte {
    Miembro miembro;
    const char* codigo;
};

// One entry of the concept menu. `ingreso` puts it under "INGRESOS", otherwise under "EGRESOS",
// and `partes` lists the members whose rows are stacked.
struct Concepto {
    const char* nombre;
    bool ingreso;
    const char* posiciones;  // the source positions offering it ("0123": 1, 2, 3, TODOS)
    std::vector<Parte> partes;
};

// The menu order here is the order ConceptosTransaccion returns. A name is unique within its
// direction, because ConsultaTransacciones uses the first match only.
const std::vector<Concepto>& Conceptos() {
    using M = Miembro;
    static const std::vector<Concepto> c{
        {"R/R-Suministros", true, "0123", {{M::Suministros, "SumRre"}}},
        {"R/R-Suministros (AMB)", true, "0123", {{M::Suministros, "SumRreAmb"}}},
        {"R/R-Suministros (INT)", true, "0123", {{M::Suministros, "SumRreInt"}}},
        {"R/R-Suministros (ODO)", true, "0123", {{M::Suministros, "SumRreOdo"}}},
        {"R/R-Suministros (ESP)", true, "0123", {{M::Suministros, "SumRreEsp"}}},
        {"Consumo Interno", true, "0123", {{M::Suministros, "SumFU"}}},
        {"R/R-Suministros/Consumo Interno", true, "0123", {{M::Suministros, "SumRre"}, {M::Suministros, "SumFU"}}},
        {"R/R-Servicios", true, "013", {{M::Servicios, "PreRre"}}},
        {"R/R-Servicios (AMB)", true, "013", {{M::Servicios, "PreRreAmb"}}},
        {"R/R-Servicios (INT)", true, "013", {{M::Servicios, "PreRreInt"}}},
        {"R/R-Servicios (ODO)", true, "013", {{M::Servicios, "PreRreOdo"}}},
        {"R/R-Servicios (ESP)", true, "013", {{M::Servicios, "PreRreEsp"}}},
        {"Servicios Complementarios", true, "013", {{M::Servicios, "PreCom"}, {M::ServiciosTraslado, ""}}},
        {"Servicios Complementarios (LAB)", true, "013", {{M::Servicios, "PreComLab"}}},
        {"Servicios Complementarios (IMA)", true, "013", {{M::Servicios, "PreComIma"}}},
        {"Servicios Complementarios (SER)", true, "013", {{M::Servicios, "PreComSer"}}},
        {"Servicios Complementarios (TRA)", true, "013", {{M::ServiciosTraslado, ""}}},
        {"R/R-Servicios/Servicios Com.", true, "013",
         {{M::Servicios, "PreRre"}, {M::Servicios, "PreCom"}, {M::ServiciosTraslado, ""}}},
        {"R/R-Diagnósticos", true, "123", {{M::Diagnosticos, "DiaRre"}}},
        {"R/R-Diagnósticos (AMB)", true, "123", {{M::Diagnosticos, "DiaRreAmb"}}},
        {"R/R-Diagnósticos (INT)", true, "123", {{M::Diagnosticos, "DiaRreInt"}}},
        {"R/R-Diagnósticos (ODO)", true, "123", {{M::Diagnosticos, "DiaRreOdo"}}},
        {"R/R-Diagnósticos (ESP)", true, "123", {{M::Diagnosticos, "DiaRreEsp"}}},
        {"Diagnósticos Complementarios", true, "123", {{M::Diagnosticos, "DiaCom"}, {M::DiagnosticosTraslado, ""}}},
        {"Diagnósticos Complementarios (LAB)", true, "123", {{M::Diagnosticos, "DiaComLab"}}},
        {"Diagnósticos Complementarios (IMA)", true, "123", {{M::Diagnosticos, "DiaComIma"}}},
        {"Diagnósticos Complementarios (SER)", true, "123", {{M::Diagnosticos, "DiaComSer"}}},
        {"Diagnósticos Complementarios (TRA)", true, "123", {{M::DiagnosticosTraslado, ""}}},
        {"R/R-Diagnósticos/DC", true, "123",
         {{M::Diagnosticos, "DiaRre"}, {M::Diagnosticos, "DiaCom"}, {M::DiagnosticosTraslado, ""}}},
        {"R/R-Servicios y Diagnósticos", true, "13", {{M::Servicios, "PreRre"}, {M::Diagnosticos, "DiaRre"}}},
        {"PC/DC", true, "13",
         {{M::Servicios, "PreCom"}, {M::ServiciosTraslado, ""}, {M::Diagnosticos, "DiaCom"}, {M::DiagnosticosTraslado, ""}}},
        {"R/R-Servicios y Diagnósticos/PC/DC", true, "13",
         {{M::Servicios, "PreRre"},
          {M::Diagnosticos, "DiaRre"},
          {M::Servicios, "PreCom"},
          {M::ServiciosTraslado, ""},
          {M::Diagnosticos, "DiaCom"},
          {M::DiagnosticosTraslado, ""}}},
        {"Ajustes Positivos", true, "0123", {{M::Positivos, ""}}},
        {"R/R-Suministros/Frac./Ajustes Pos.", true, "0123",
         {{M::Suministros, "SumRre"}, {M::Suministros, "SumFU"}, {M::Positivos, ""}}},
        {"Entradas", false, "0123", {{M::Entradas, ""}}},
        {"Ajustes Negativos", false, "0123", {{M::Negativos, ""}}},
        {"Todos los egresos", false, "0123", {{M::Entradas, ""}, {M::Negativos, ""}}},
    };
    return c;
}

// The document families and kinds of a code (alias a).
QString CondicionesCodigo(const QString& codigo) {
    // Codes ending in "Rre" take both prescription kinds (SalTip 1 and 2), e.g. "SumRre". A suffix
    // after "Rre" narrows them by SalRre, e.g. "PreRreOdo" gives SalRre = 3.
    const QString rre = QStringLiteral("AND a.SalTip > 0 AND a.SalTip < 3 ");
    const QString fin = codigo.right(3);
    // This is checked before `contains`, so a plain "…Rre" code never has its last three letters
    // read as a suffix.
    if (codigo.endsWith(QLatin1String("Rre"))) return rre;
    if (codigo.contains(QLatin1String("Rre"))) {
        if (fin == QLatin1String("Amb")) return rre + QStringLiteral("AND a.SalRre = 1 ");
        if (fin == QLatin1String("Int")) return rre + QStringLiteral("AND a.SalRre = 2 ");
        if (fin == QLatin1String("Odo")) return rre + QStringLiteral("AND a.SalRre = 3 ");
        if (fin == QLatin1String("Esp")) return rre + QStringLiteral("AND a.SalRre = 4 ");
    }
    // "SumFU" (internal consumption) is document kind 3 alone.
    if (codigo == QLatin1String("SumFU")) return QStringLiteral("AND a.SalTip = 3 ");
    // The bare complementary codes take kinds 4 to 6, the union of the LAB, IMA and SER codes
    // below.
    if (codigo == QLatin1String("PreCom") || codigo == QLatin1String("DiaCom"))
        return QStringLiteral("AND a.SalTip > 3 AND a.SalTip < 7 ");
    if (codigo.endsWith(QLatin1String("ComLab"))) return QStringLiteral("AND a.SalTip = 4 ");
    if (codigo.endsWith(QLatin1String("ComIma"))) return QStringLiteral("AND a.SalTip = 5 ");
    if (codigo.endsWith(QLatin1String("ComSer"))) return QStringLiteral("AND a.SalTip = 6 ");
    // An unknown code, or the empty code of the transfer and ledger members, adds no condition, so
    // that member's documents are not narrowed by kind.
    return QString();
}

// The price of each facility's service under each source and programme: its catalogue rows
// of that source and programme, valued. Looked up once per line (a small table made once
// per statement) instead of reading the service and its catalogue row for every line.
const QString kPreciosServicio = QStringLiteral(
    "PreciosServicio AS MATERIALIZED (SELECT c.PreId AS PreId, c.FinId AS FinId, c.PrgId AS PrgId, Val(d.PreCos) AS Costo "
    "FROM TblPrestacion AS c CROSS JOIN TblPrestaciones AS d WHERE c.PreCod = d.PreCod AND d.FinId = c.FinId "
    "AND d.PrgId = c.PrgId)");
// The value of each diagnosis, the same way.
const QString kCostosDiagnostico =
    QStringLiteral("CostosDiagnostico AS MATERIALIZED (SELECT DiaId, Val(DiaCos) AS Costo FROM TblDiagnosticos)");

// The documents of every member are read in the order they are stored, the period's filter
// applied to each (the table holds one period's documents): through the date index each
// document would be a jump to another page, while the lines of consecutive documents lie
// together.
class Compositor {
public:
    // Keeps a reference, so the criteria must outlive the compositor until Terminar has returned.
    explicit Compositor(const CriteriosRt& c) : c_(c) {}

    // One member of the concept; `codigos` are its kinds of document (several read in one pass).
    void Agregar(Miembro miembro, const QStringList& codigos) {
        // The ledger and transfer members ignore this condition. Ledger members filter on their
        // own tables, and transfer members fix SalTip = 7.
        const QString codigo = Condicion(codigos);
        switch (miembro) {
        case Miembro::Suministros:
            // Supplies need no line join, so each document yields one row whose amount is its
            // stored total, with no GROUP BY.
            Cabeza(QStringLiteral("a.SalId, a.SalAte"), QStringLiteral("Suministros"), QStringLiteral("a.SalDoc"),
                   QStringLiteral("printf('%.2f', Val(a.SalTot))"));
            s_.sql += QStringLiteral("FROM TblSalidas AS a NOT INDEXED CROSS JOIN TblFinanciamiento AS y CROSS JOIN TblProgramas AS z "
                                     "WHERE a.FinId = y.FinId AND a.PrgId = z.PrgId AND a.SalId > 0 ") +
                      codigo;
            Filtros();
            break;
        case Miembro::Servicios:
            Cabeza(QStringLiteral("a.SalId, a.SalAte"), QStringLiteral("Servicios"), QStringLiteral("a.SalDoc"),
                   QStringLiteral("printf('%.2f', TOTAL(b.RelNro * k.Costo))"));
            // The joins in the order written (the document first): the planner would otherwise
            // read the year's documents once per programme.
            // The facility's service and its catalogue row of the document's own source and
            // programme price each line once, whichever source and programme were chosen
            // (kPreciosServicio: one row per pair of them, as the join of the two tables).
            precios_ = true;
            // Each service line is priced as RelNro times the catalogue cost that matches the
            // document's own FinId and PrgId. A line with no such catalogue row drops out of the
            // join.
            s_.sql += QStringLiteral(
                          "FROM TblSalidas AS a NOT INDEXED CROSS JOIN TblRelSalPre AS b CROSS JOIN PreciosServicio AS k "
                          "CROSS JOIN TblFinanciamiento AS y CROSS JOIN TblProgramas AS z WHERE a.SalId > 0 AND a.SalId = b.SalId "
                          "AND b.PreId = k.PreId AND k.FinId = a.FinId AND k.PrgId = a.PrgId AND a.FinId = y.FinId "
                          "AND a.PrgId = z.PrgId ") +
                      codigo;
            Filtros();
            Agrupar();
            break;
        case Miembro::ServiciosTraslado:
        case Miembro::DiagnosticosTraslado: {
            // Transfers of services and of diagnoses share this shape. Only the line table and
            // catalogue differ, and the amount sums the cost stored on each line.
            const bool pre = miembro == Miembro::ServiciosTraslado;
            Cabeza(QStringLiteral("a.SalId, a.SalAte"), pre ? QStringLiteral("Servicios") : QString::fromUtf8("Diagnósticos"),
                   QStringLiteral("a.SalDoc"), QStringLiteral("printf('%.2f', TOTAL(Val(b.RelCos)))"));
            s_.sql += pre ? QStringLiteral("FROM TblSalidas AS a NOT INDEXED CROSS JOIN TblRelSalPre AS b CROSS JOIN TblPrestacion AS c "
                                           "CROSS JOIN TblFinanciamiento AS y CROSS JOIN TblProgramas AS z WHERE a.SalId > 0 "
                                           "AND a.SalId = b.SalId AND b.PreId = c.PreId ")
                          : QStringLiteral("FROM TblSalidas AS a NOT INDEXED CROSS JOIN TblRelSalDia AS b CROSS JOIN TblDiagnosticos AS c "
                                           "CROSS JOIN TblFinanciamiento AS y CROSS JOIN TblProgramas AS z WHERE a.SalId > 0 "
                                           "AND a.SalId = b.SalId AND b.DiaId = c.DiaId ");
            s_.sql += QStringLiteral("AND a.FinId = y.FinId AND a.PrgId = z.PrgId AND a.SalTip = 7 ");
            Filtros();
            Agrupar();
            break;
        }
        case Miembro::Diagnosticos:
            Cabeza(QStringLiteral("a.SalId, a.SalAte"), QString::fromUtf8("Diagnósticos"), QStringLiteral("a.SalDoc"),
                   QStringLiteral("printf('%.2f', TOTAL(b.RelNro * c.Costo))"));
            // Makes Terminar declare CostosDiagnostico. A diagnosis line is valued as RelNro times
            // that diagnosis's cost.
            costos_ = true;
            s_.sql += QStringLiteral("FROM TblSalidas AS a NOT INDEXED CROSS JOIN TblRelSalDia AS b CROSS JOIN CostosDiagnostico AS c "
                                     "CROSS JOIN TblFinanciamiento AS y CROSS JOIN TblProgramas AS z WHERE a.SalId > 0 AND a.SalId = b.SalId "
                                     "AND b.DiaId = c.DiaId AND a.FinId = y.FinId AND a.PrgId = z.PrgId ") +
                      codigo;
            Filtros();
            Agrupar();
            break;
        // Ledger members read movement lines joined to their document table, filtered by the
        // movement's source and date. The dispenser and prescriber criteria are not applied to
        // them.
        case Miembro::Entradas: Libro("Ent", "TblEntradas", "Entradas", "a.EntDoc", "MovEnt"); break;
        case Miembro::Positivos: Libro("Pos", "TblPositivos", "Ajustes Positivos", "a.PosDoc", "MovPos"); break;
        // Negative adjustments show their id in the document column, where the other ledgers show
        // a document field.
        case Miembro::Negativos: Libro("Neg", "TblNegativos", "Ajustes Negativos", "a.NegId", "MovNeg"); break;
        }
    }

    // Must be called only between two Agregar calls. ConsultaTransacciones skips it before the
    // first member.
    void Union() { s_.sql += QStringLiteral("UNION ALL "); }
    Sentencia Terminar() {
        // Column 2 is the attention or movement date and column 1 the document id, so the stacked
        // members interleave by date.
        s_.sql += QStringLiteral("ORDER BY 2, 1 ");
        // The price tables the members read, made once before the documents are read (they
        // hold no bound value, so the parameters keep their order).
        QStringList tablas;
        if (precios_) tablas << kPreciosServicio;
        if (costos_) tablas << kCostosDiagnostico;
        // Prepended after every member is built, because only then is it known which tables the
        // members read. Example: Servicios plus Diagnosticos gives "WITH PreciosServicio AS … ,
        // CostosDiagnostico AS … SELECT …".
        if (!tablas.isEmpty()) s_.sql.prepend(QStringLiteral("WITH ") + tablas.join(QStringLiteral(", ")) + QLatin1Char(' '));
        return s_;
    }

private:
    // The document kinds of the codes: one code's conditions, or several joined by OR (a
    // document is of one kind only, so each of its rows comes once).
    static QString Condicion(const QStringList& codigos) {
        // One code keeps its leading "AND " and trailing space as CondicionesCodigo made them.
        if (codigos.size() == 1) return CondicionesCodigo(codigos.front());
        QStringList partes;
        for (const QString& k : codigos) {
            QString t = CondicionesCodigo(k).trimmed();
            // The leading "AND " is stripped so that each condition can stand inside its own
            // parentheses.
            if (t.startsWith(QLatin1String("AND "))) t.remove(0, 4);
            if (t.isEmpty()) return QString();  // one of them takes every document
            partes << t;
        }
        // Example: {"SumRre","SumFU"} gives "AND ((a.SalTip > 0 AND a.SalTip < 3) OR (a.SalTip =
        // 3)) ".
        return QStringLiteral("AND ((") + partes.join(QStringLiteral(") OR (")) + QStringLiteral(")) ");
    }

    void Cabeza(const QString& idFecha, const QString& tipo, const QString& documento, const QString& monto) {
        // Each member's row has eight columns: id, date, concept (bound), type literal, source
        // name, programme, document and amount formatted with two decimals.
        s_.sql += QStringLiteral("SELECT %1, ?, '%2', y.FinNom, z.PrgSgs, %3, %4 ").arg(idFecha, tipo, documento, monto);
        // The concept's placeholder is the first one of each SELECT, so it is bound before that
        // member's filters. This keeps parameters in the order of the placeholders across the
        // UNION ALL.
        s_.parametros << c_.concepto;
    }

    // The document's source and programme, dispenser, prescriber and registration period.
    void Filtros() {
        Fuente(QStringLiteral("a"));
        // A negative id means no dispenser was chosen. Zero is still a filter.
        if (c_.dsrId >= 0) {
            s_.sql += QStringLiteral("AND a.DsrId = ? ");
            s_.parametros << c_.dsrId;
        }
        if (c_.psrId >= 0) {
            s_.sql += QStringLiteral("AND a.PsrId = ? ");
            s_.parametros << c_.psrId;
        }
        // Both ends are inclusive. The dates are bound as ISO text, which compares in date order.
        s_.sql += QStringLiteral("AND a.SalFch BETWEEN ? AND ? ");
        s_.parametros << FechaAIso(c_.desde) << FechaAIso(c_.hasta);
    }

    void Fuente(const QString& alias) {
        // Position 0 is FinId 1, position 1 is FinId 2, position 2 is FinId 3, and any other
        // position takes all three.
        switch (c_.posicionFuente) {
        case 0: s_.sql += QStringLiteral("AND %1.FinId = 1 ").arg(alias); break;
        case 1:
            s_.sql += QStringLiteral("AND %1.FinId = 2 ").arg(alias);
            // A programme narrows only the second source. Zero or less means every programme of
            // it.
            if (c_.prgId > 0) {
                s_.sql += QStringLiteral("AND %1.PrgId = ? ").arg(alias);
                s_.parametros << c_.prgId;
            }
            break;
        case 2: s_.sql += QStringLiteral("AND %1.FinId = 3 ").arg(alias); break;
        default: s_.sql += QStringLiteral("AND %1.FinId < 4 ").arg(alias); break;
        }
    }

    // Line members group by document, so each document is one row whose amount totals its lines.
    void Agrupar() { s_.sql += QStringLiteral("GROUP BY a.SalId, a.SalAte, a.SalDoc, y.FinNom, z.PrgSgs "); }

    void Libro(const char* p, const char* tabla, const char* tipo, const char* documento, const char* cantidad) {
        // Example: prefix "Ent" gives "a.EntId", matched against b.EntId on the movement line.
        const QString id = QStringLiteral("a.%1Id").arg(QLatin1String(p));
        Cabeza(id + QStringLiteral(", b.MovFch"), QLatin1String(tipo), QLatin1String(documento),
               QStringLiteral("printf('%.2f', TOTAL(b.%1 * Val(b.MovCos)))").arg(QLatin1String(cantidad)));
        s_.sql += QStringLiteral("FROM TblMovimiento AS b CROSS JOIN %1 AS a CROSS JOIN TblFinanciamiento AS y CROSS JOIN TblProgramas AS z "
                                 "WHERE %2 > 0 AND %2 = b.%3Id AND b.FinId = y.FinId AND b.PrgId = z.PrgId ")
                      .arg(QLatin1String(tabla), id, QLatin1String(p));
        // Source and programme come from the movement line (alias b), not the document.
        Fuente(QStringLiteral("b"));
        s_.sql += QStringLiteral("AND b.MovFch BETWEEN ? AND ? ");
        s_.parametros << FechaAIso(c_.desde) << FechaAIso(c_.hasta);
        // Grouping also by movement date gives one document with lines on two dates two rows.
        s_.sql += QStringLiteral("GROUP BY %1, b.MovFch, %2, y.FinNom, z.PrgSgs ").arg(id, QLatin1String(documento));
    }

    const CriteriosRt& c_;
    Sentencia s_;
    bool precios_ = false, costos_ = false;
};

} // namespace

// Returns an empty list for any direction other than "INGRESOS" or "EGRESOS". Income concepts are
// kept only when the position's digit is in `posiciones`. Example: position 2 skips every "013"
// and "13" service concept. Expense concepts ignore the position.
QStringList ConceptosTransaccion(const QString& tipo, int posicionFuente) {
    QStringList r;
    const bool ingreso = tipo == QLatin1String("INGRESOS");
    if (!ingreso && tipo != QLatin1String("EGRESOS")) return r;
    for (const Concepto& c : Conceptos()) {
        if (c.ingreso != ingreso) continue;
        // A position outside 0 to 3 leaves no income concept.
        if (ingreso && (posicionFuente < 0 || posicionFuente > 3 ||
                        !QByteArray(c.posiciones).contains(static_cast<char>('0' + posicionFuente))))
            continue;
        r << QString::fromUtf8(c.nombre);
    }
    return r;
}

// Any direction other than "INGRESOS" searches the expense concepts. A name not found there gives
// nullopt.
std::optional<Sentencia> ConsultaTransacciones(const CriteriosRt& c) {
    const bool ingreso = c.tipo == QLatin1String("INGRESOS");
    for (const Concepto& k : Conceptos()) {
        if (k.ingreso != ingreso || QString::fromUtf8(k.nombre) != c.concepto) continue;
        // The parts of one member are read in one pass (their kinds of document joined).
        std::vector<std::pair<Miembro, QStringList>> miembros;
        // Members keep the order of their first part. Example: "R/R-Servicios y
        // Diagnósticos/PC/DC" yields Servicios {PreRre, PreCom}, Diagnosticos {DiaRre, DiaCom},
        // then the two transfer members, which makes four SELECTs.
        for (const Parte& p : k.partes) {
            auto it = std::find_if(miembros.begin(), miembros.end(), [&](const auto& m) { return m.first == p.miembro; });
            if (it == miembros.end()) miembros.push_back({p.miembro, {QString::fromLatin1(p.codigo)}});
            else it->second << QString::fromLatin1(p.codigo);
        }
        // Built per call from `c`, so the statement's bound values are those criteria at this
        // moment.
        Compositor comp(c);
        bool primero = true;
        for (const auto& [miembro, codigos] : miembros) {
            if (!primero) comp.Union();
            primero = false;
            comp.Agregar(miembro, codigos);
        }
        // Every concept has at least one part, so a match always returns a complete statement.
        return comp.Terminar();
    }
    return std::nullopt;
}

} // namespace pluva
