// The attention and transaction reports' statements read the documents in their stored order
// and sum the lines per item before reading the catalogue. Here they are held against the
// plain statements (every line joined with its catalogue rows, then grouped), row for row
// and in the same order, on the small facility plus awkward rows: empty and non-numeric
// amounts, fractional quantities, documents on the period's first and last day and just
// outside it, a catalogue row entered twice, a line whose item is not in the catalogue, a
// service on a document of the third source, and kinds of document no report takes.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "core/basedatos.h"
#include "core/fechas.h"
#include "datos_uso.h"
#include "rational_use/atenciones.h"
#include "rational_use/transacciones.h"
#include "support/base_prueba.h"

namespace pluva {
namespace {

// ---------------------------------------------------------------- the plain statements

QString TipoPlano(const QString& codigo) {
    // Codes AMB, INT, ODO and ESP take kinds 1–2 and tell them apart by SalRre 1–4, COM takes
    // kinds 4–8 and TOD takes 1–8. So kind 3 (internal consumption) is reached only through TOD,
    // and kind 9 is reached by no code.
    if (codigo == QLatin1String("AMB")) return QStringLiteral("AND a.SalTip > 0 AND a.SalTip < 3 AND a.SalRre = 1 ");
    if (codigo == QLatin1String("INT")) return QStringLiteral("AND a.SalTip > 0 AND a.SalTip < 3 AND a.SalRre = 2 ");
    if (codigo == QLatin1String("ODO")) return QStringLiteral("AND a.SalTip > 0 AND a.SalTip < 3 AND a.SalRre = 3 ");
    if (codigo == QLatin1String("ESP")) return QStringLiteral("AND a.SalTip > 0 AND a.SalTip < 3 AND a.SalRre = 4 ");
    if (codigo == QLatin1String("COM")) return QStringLiteral("AND a.SalTip > 3 AND a.SalTip < 9 ");
    if (codigo == QLatin1String("TOD")) return QStringLiteral("AND a.SalTip > 0 AND a.SalTip < 9 ");
    // Any other code adds no condition on the kind, so every kind of document is read, 9 included.
    return QString();
}

// Position 0 reads source 1, position 1 reads source 2, position 2 reads source 3, and any other
// position reads every source below 4. That last case still leaves out document 12, whose source
// is 4.
void FuentePlana(Sentencia& s, const CriteriosRaa& c) {
    switch (c.posicionFuente) {
    case 0: s.sql += QStringLiteral("AND a.FinId = 1 "); break;
    case 1:
        s.sql += QStringLiteral("AND a.FinId = 2 ");
        // A prgId of 0 means every programme of source 2. When it is positive, its value is
        // appended right after the SQL text that holds its placeholder, so the parameters stay in
        // placeholder order.
        if (c.prgId > 0) {
            s.sql += QStringLiteral("AND a.PrgId = ? ");
            s.parametros << c.prgId;
        }
        break;
    case 2: s.sql += QStringLiteral("AND a.FinId = 3 "); break;
    default: s.sql += QStringLiteral("AND a.FinId < 4 "); break;
    }
}

void PeriodoPlano(Sentencia& s, const CriteriosRaa& c) {
    // BETWEEN includes both ends, so the first and last day of a period both count. A document
    // with a null SalFch, such as document 11, never passes this test.
    s.sql += QStringLiteral("AND a.SalFch BETWEEN ? AND ? ");
    s.parametros << FechaAIso(c.desde) << FechaAIso(c.hasta);
}

void ServiciosPlanos(Sentencia& s, const CriteriosRaa& c, int fin, int prg, const QString& codigo) {
    // TOTAL gives 0 on an empty or all-null group, where SUM gives null. Because TblPrestaciones
    // is joined on the code alone, a catalogue row entered twice makes every matching line appear
    // twice.
    s.sql += QStringLiteral(
        "SELECT b.PreId, '', c.PreCod, d.PreNom, SUM(b.RelNro), d.PreCos, TOTAL(b.RelNro) * Val(d.PreCos), "
        "TOTAL(Val(b.RelCos)), a.FinId, a.PrgId, 'PRE' "
        "FROM TblSalidas AS a, TblRelSalPre AS b, TblPrestacion AS c, TblPrestaciones AS d "
        "WHERE a.SalId = b.SalId AND b.PreId = c.PreId AND c.PreCod = d.PreCod ");
    s.sql += TipoPlano(codigo);
    // With source 1, or with source 2 and a chosen programme, the document, the service and the
    // catalogue row must all share that source and programme. Otherwise the catalogue row follows
    // the document's programme, and the service's programme is left free.
    if (c.posicionFuente == 0 || (c.posicionFuente == 1 && prg > 0)) {
        s.sql += QStringLiteral("AND a.FinId = ? AND a.PrgId = ? AND c.FinId = ? AND c.PrgId = ? AND d.FinId = ? AND d.PrgId = ? ");
        s.parametros << fin << prg << fin << prg << fin << prg;
    } else if (c.posicionFuente == 1 || c.posicionFuente == 3) {
        s.sql += QStringLiteral("AND a.FinId = ? AND c.FinId = ? AND d.FinId = ? AND d.PrgId = a.PrgId ");
        s.parametros << fin << fin << fin;
    }
    // The period has to be appended after the source conditions, because its two dates take the
    // last placeholders before GROUP BY.
    PeriodoPlano(s, c);
    // FinId and PrgId are in the grouping, so one service on documents of two programmes gives two
    // rows.
    s.sql += QStringLiteral("GROUP BY b.PreId, c.PreCod, d.PreNom, d.PreCos, a.FinId, a.PrgId ");
}

// A diagnosis line is filtered only by the document's source. A line whose DiaId has no row in
// TblDiagnosticos, such as 99 on document 8, drops out of the inner join.
void DiagnosticosPlanos(Sentencia& s, const CriteriosRaa& c, const QString& codigo) {
    s.sql += QStringLiteral(
        "SELECT b.DiaId, '', c.DiaCod, c.DiaNom, SUM(b.RelNro), c.DiaCos, TOTAL(b.RelNro) * Val(c.DiaCos), "
        "TOTAL(Val(b.RelCos)), a.FinId, a.PrgId, 'DIA' "
        "FROM TblSalidas AS a, TblRelSalDia AS b, TblDiagnosticos AS c WHERE a.SalId = b.SalId AND b.DiaId = c.DiaId ");
    s.sql += TipoPlano(codigo);
    FuentePlana(s, c);
    PeriodoPlano(s, c);
    s.sql += QStringLiteral("GROUP BY b.DiaId, c.DiaCod, c.DiaNom, c.DiaCos, a.FinId, a.PrgId ");
}

// Position 0 yields services of source 1, position 2 yields diagnoses, and position 1 yields
// services of the chosen source and programme plus diagnoses. Any other position yields services
// of sources 1 and 2 with their document's programme, plus diagnoses of every source, so source 3
// services never appear as rows.
Sentencia RaaPlano(const CriteriosRaa& c) {
    const QString codigo = CodigoTipoAtencion(c.tipo);
    const QString unionTodo = QStringLiteral("UNION ALL ");
    Sentencia s;
    switch (c.posicionFuente) {
    case 0: ServiciosPlanos(s, c, 1, 0, codigo); break;
    case 1:
        ServiciosPlanos(s, c, c.finId, c.prgId, codigo);
        s.sql += unionTodo;
        DiagnosticosPlanos(s, c, codigo);
        break;
    case 2: DiagnosticosPlanos(s, c, codigo); break;
    default:
        ServiciosPlanos(s, c, 1, 0, codigo);
        s.sql += unionTodo;
        ServiciosPlanos(s, c, 2, 0, codigo);
        s.sql += unionTodo;
        DiagnosticosPlanos(s, c, codigo);
        break;
    }
    // The union is sorted by its third column, the item code.
    s.sql += QStringLiteral("ORDER BY 3 ");
    return s;
}

// The two counts as plain statements: distinct patients, distinct services plus diagnoses.
std::pair<int, int> ConteosPlanos(Conexion& db, const CriteriosRaa& c) {
    // Patients are counted only where PacId is above 0, so document 8, whose PacId is 0, adds no
    // patient.
    const QString codigo = CodigoTipoAtencion(c.tipo);
    Sentencia p;
    p.sql = QStringLiteral("SELECT COUNT(DISTINCT a.PacId) FROM TblSalidas AS a WHERE a.PacId > 0 ") + TipoPlano(codigo);
    FuentePlana(p, c);
    PeriodoPlano(p, c);
    int atenciones = 0;
    for (const auto& [tabla, id] : {std::pair{"TblRelSalPre", "PreId"}, std::pair{"TblRelSalDia", "DiaId"}}) {
        // Position 2 skips services and position 0 skips diagnoses. Every other position sums both
        // distinct counts, so a service id and a diagnosis id with the same number count twice.
        if ((c.posicionFuente == 2 && QLatin1String(id) == QLatin1String("PreId")) ||
            (c.posicionFuente == 0 && QLatin1String(id) == QLatin1String("DiaId")))
            continue;
        Sentencia a;
        // These counts read only the document and the line table, never the catalogue. So
        // diagnosis 99 and the service line on the source 3 document are counted even though they
        // give no row.
        a.sql = QStringLiteral("SELECT COUNT(DISTINCT b.%2) FROM TblSalidas AS a, %1 AS b WHERE a.SalId = b.SalId ")
                    .arg(QLatin1String(tabla), QLatin1String(id)) +
                TipoPlano(codigo);
        FuentePlana(a, c);
        PeriodoPlano(a, c);
        // The count runs once per table, and each table brings its own parameter list.
        atenciones += db.Escalar(a.sql, a.parametros).toInt();
    }
    return {db.Escalar(p.sql, p.parametros).toInt(), atenciones};
}

// ---------------------------------------------------------------- the fixture

class EquivalenciaUso : public prueba::BasePrueba {
protected:
    void SetUp() override {
        // The base setup has to run first, because the facility and the extra documents 6 to 12
        // are written into the connection it provides.
        BasePrueba::SetUp();
        prueba::LlenarDatosUso(Db());
        // The id is reused as SalNro and inside SalDoc ('D' || id), and the date fills SalFch,
        // SalAte and SalAlt alike. PsrId is 1 for odd ids and 2 for even ones. SalTot is "12.30"
        // unless the id is a multiple of 3, where it is empty: document 7 gets PsrId 1 and
        // "12.30", document 6 gets PsrId 2 and an empty amount.
        const auto salida = [this](int id, int tip, int rre, int fin, int prg, int pac, const QVariant& fch) {
            Db().Ejecutar(QStringLiteral("INSERT INTO TblSalidas (SalId, SalRre, SalNro, SalTip, FinId, PrgId, BqsId, PacId, "
                                         "DsrId, PsrId, RepId, SalAno, SalMes, SalDia, SalTot, SalCos, SalDoc, ObsId, SalFch, "
                                         "SalAte, SalAlt) VALUES (?1, ?2, ?1, ?3, ?4, ?5, 0, ?6, 1, ?7, 0, 20, 0, 0, ?8, '0', "
                                         "'D' || ?1, 0, ?9, ?9, ?9)"),
                          {id, rre, tip, fin, prg, pac, id % 2 ? 1 : 2, id % 3 ? QStringLiteral("12.30") : QString(), fch});
        };
        // The values are given by position, so they follow the line tables' column order. The
        // third and fourth columns are always 1 and 0.
        const auto linea = [this](const char* tabla, int sal, int item, const QVariant& nro, const QVariant& cos) {
            Db().Ejecutar(QStringLiteral("INSERT INTO %1 VALUES (?, ?, 1, 0, ?, ?)").arg(QLatin1String(tabla)),
                          {sal, item, nro, cos});
        };
        // A default QVariant is bound as SQL null.
        const QVariant nulo;
        // Odontology on the last day of April: an empty quantity, a cost that is no number.
        salida(6, 2, 3, 1, 0, 4, QStringLiteral("2026-04-30"));
        // The null quantity adds nothing to SUM, and the null cost adds nothing to TOTAL.
        linea("TblRelSalPre", 6, 1, nulo, nulo);
        linea("TblRelSalPre", 6, 1, 2, QStringLiteral("abc"));
        linea("TblRelSalPre", 6, 3, 1, QStringLiteral("2.75"));
        // Laboratory of the second source's programme 3 on the first of February: the code
        // under two programmes, its catalogue row there entered twice.
        Db().Ejecutar(QStringLiteral("INSERT INTO TblPrestacion VALUES (4, 'P02', 'P02', 2, 3, 0, 1)"));
        // This copies the existing P02 row of programme 3, so that programme holds two identical
        // catalogue rows.
        Db().Ejecutar(QStringLiteral("INSERT INTO TblPrestaciones SELECT * FROM TblPrestaciones WHERE PreCod = 'P02' AND PrgId = 3"));
        // Kind 4, source 2, programme 3 on 2026-02-01. This is the first day of the February–April
        // period and the last day of the 31 January–1 February one.
        salida(7, 4, 0, 2, 3, 2, QStringLiteral("2026-02-01"));
        linea("TblRelSalPre", 7, 4, 2, QStringLiteral("5.5"));
        linea("TblRelSalPre", 7, 2, 1, QStringLiteral("1"));  // the code as entered for programme 1
        // The third source the day before February, with a diagnosis not in the catalogue and
        // a service line.
        salida(8, 1, 2, 3, 0, 0, QStringLiteral("2026-01-31"));
        linea("TblRelSalDia", 8, 2, 1, QStringLiteral("1.1"));
        linea("TblRelSalDia", 8, 99, 4, QStringLiteral("3"));
        linea("TblRelSalPre", 8, 1, 1, QStringLiteral("2"));
        // Programme 2 (diagnoses), imaging in March: a fractional quantity.
        salida(9, 5, 0, 2, 2, 1, QStringLiteral("2026-03-15"));
        linea("TblRelSalDia", 9, 1, 3, QStringLiteral("0.25"));
        // A quantity of 1.5 checks that fractional amounts survive both SUM and the text
        // comparison.
        linea("TblRelSalDia", 9, 1, 1.5, QStringLiteral("0.5"));
        // A kind no report takes, a document without a date, and a fourth source.
        salida(10, 9, 0, 1, 0, 2, QStringLiteral("2026-03-01"));
        linea("TblRelSalPre", 10, 1, 7, QStringLiteral("7"));
        salida(11, 1, 1, 1, 0, 2, nulo);
        linea("TblRelSalPre", 11, 1, 7, QStringLiteral("7"));
        // Source 4 is outside even the all-sources filter, FinId < 4.
        salida(12, 1, 1, 4, 0, 2, QStringLiteral("2026-03-01"));
        linea("TblRelSalPre", 12, 1, 7, QStringLiteral("7"));
    }

    // Every column is read as text, so comparing two results compares both their values and their
    // row order.
    FilasLista Filas(const Sentencia& s) {
        FilasLista r;
        Consulta q = Db().Consultar(s.sql, s.parametros);
        while (q.Siguiente()) {
            QStringList f;
            for (int i = 0; i < q.Columnas(); ++i) f << q.Texto(i);
            r.push_back(f);
        }
        return r;
    }
};

struct Periodo {
    QDate desde, hasta;
};
// The periods are the whole year; February to April, which has document 7 on its first day,
// document 6 on its last and document 8 one day before; 30 April alone; and 31 January to 1
// February, which holds only documents 8 and 7 of those added here.
const Periodo kPeriodos[] = {
    {QDate(2026, 1, 1), QDate(2026, 12, 31)},
    {QDate(2026, 2, 1), QDate(2026, 4, 30)},
    {QDate(2026, 4, 30), QDate(2026, 4, 30)},
    {QDate(2026, 1, 31), QDate(2026, 2, 1)},
};

TEST_F(EquivalenciaUso, ElRaaDaLasFilasYLosConteosDeLaFormaPlana) {
    struct Fuente {
        int posicion, finId, prgId;
    };
    // Each entry is a position with its finId and prgId. A prgId of 0 under position 1 reads every
    // programme of source 2.
    const Fuente fuentes[] = {{0, 1, 0}, {1, 2, 0}, {1, 2, 1}, {1, 2, 2}, {1, 2, 3}, {2, 3, 0}, {3, 0, 0}};
    int conFilas = 0;
    for (const Fuente& f : fuentes)
        for (const char* tipo : {"TODOS", "AMBULATORIO", "INTERNACION", "ODONTOLOGIA", "COMPLEMENTARIAS"})
            for (const Periodo& p : kPeriodos) {
                CriteriosRaa c;
                c.posicionFuente = f.posicion;
                c.finId = f.finId;
                c.prgId = f.prgId;
                c.tipo = QString::fromLatin1(tipo);
                c.desde = p.desde;
                c.hasta = p.hasta;
                SCOPED_TRACE(QStringLiteral("%1/%2 %3 %4–%5")
                                 .arg(f.posicion)
                                 .arg(f.prgId)
                                 .arg(c.tipo, FechaAIso(p.desde), FechaAIso(p.hasta))
                                 .toStdString());
                // The reported statement must match the plain one row for row and in the same
                // order, not only as a set.
                const FilasLista plana = Filas(RaaPlano(c));
                EXPECT_EQ(Filas(ConsultaRaa(c)), plana);
                const ResultadoRaa r = GenerarRaa(Db(), c);
                const auto [pacientes, atenciones] = ConteosPlanos(Db(), c);
                EXPECT_EQ(r.pacientes, pacientes);
                EXPECT_EQ(r.atenciones, atenciones);
                if (!plana.empty()) ++conFilas;
            }
    // There are 7 × 5 × 4 = 140 combinations. At least 41 of them must give rows, so the equality
    // is not shown mostly on empty results.
    EXPECT_GT(conFilas, 40);
    // The awkward rows are in the figures: the twice-entered catalogue row doubles its
    // line, the empty quantity adds nothing and the non-numeric cost counts as 0.
    CriteriosRaa todos;
    todos.posicionFuente = 3;
    todos.tipo = QStringLiteral("TODOS");
    todos.desde = QDate(2026, 1, 1);
    todos.hasta = QDate(2026, 12, 31);
    const FilasLista f = Filas(ConsultaRaa(todos));
    QStringList vistas;
    // Each row is reduced to code/name/quantity/total line cost/programme, taken from columns 2–4,
    // 7 and 9.
    for (const QStringList& x : f) vistas << x.mid(2, 3).join(QLatin1Char('/')) + QLatin1Char('/') + x[7] + QLatin1Char('/') + x[9];
    // On document 7, the PreId 4 line has quantity 2 and cost 5.5, and it joins both copies of its
    // catalogue row. That gives 2 + 2 = 4 and 5.5 + 5.5 = 11 in programme 3.
    EXPECT_TRUE(vistas.contains(QStringLiteral("P02/CONTROL PRENATAL OTRO/4/11/3"))) << vistas.join(QLatin1Char(' ')).toStdString();
    // P01 of source 1 over the year: 2 from document 1, 2 from document 6 (its null line adds
    // nothing) and 1 from transfer 5, giving 5. Costs are 3.5 + 15 + 0 for "abc", giving 18.5.
    // Documents 10, 11 and 12 stay out.
    EXPECT_TRUE(vistas.contains(QStringLiteral("P01/CONSULTA EXTERNA/5/18.5/0"))) << vistas.join(QLatin1Char(' ')).toStdString();
    // Document 9 gives 3 + 1.5 = 4.5 and 0.25 + 0.5 = 0.75 in programme 2. Document 2's A00 line
    // stays in a separate row because its programme differs.
    EXPECT_TRUE(vistas.contains(QStringLiteral("A00/COLERA/4.5/0.75/2"))) << vistas.join(QLatin1Char(' ')).toStdString();
}

// ---------------------------------------------------------------- RT, the plain members

enum class Parte { Suministros, Servicios, Diagnosticos, ServiciosTraslado, DiagnosticosTraslado };

// One member of a transactions concept as a plain statement: every line joined with the
// service (or diagnosis) and its catalogue row, the documents through whichever index the
// planner picks. `tipos` is the member's condition on the kind of document.
void MiembroPlano(Sentencia& s, const CriteriosRt& c, Parte parte, const QString& tipos) {
    // Supplies take the document's SalTot, one row per document. Services and diagnoses take
    // quantity times catalogue cost. The two transfer members take the cost recorded on each line.
    const bool pre = parte == Parte::Servicios || parte == Parte::ServiciosTraslado;
    const QString monto = parte == Parte::Suministros     ? QStringLiteral("Val(a.SalTot)")
                          : parte == Parte::Servicios    ? QStringLiteral("TOTAL(b.RelNro * Val(d.PreCos))")
                          : parte == Parte::Diagnosticos ? QStringLiteral("TOTAL(b.RelNro * Val(c.DiaCos))")
                                                         : QStringLiteral("TOTAL(Val(b.RelCos))");
    // The concept is bound as the first parameter because its placeholder comes first.
    // QString::arg leaves '%.2f' alone, since no digit follows the %.
    s.sql += QStringLiteral("SELECT a.SalId, a.SalAte, ?, '%1', y.FinNom, z.PrgSgs, a.SalDoc, printf('%.2f', %2) ")
                 .arg(parte == Parte::Suministros ? QStringLiteral("Suministros")
                      : pre                       ? QStringLiteral("Servicios")
                                                  : QString::fromUtf8("Diagnósticos"),
                      monto);
    s.parametros << c.concepto;
    switch (parte) {
    case Parte::Suministros: s.sql += QStringLiteral("FROM TblSalidas AS a, TblFinanciamiento AS y, TblProgramas AS z WHERE 1 "); break;
    case Parte::Servicios:
        // Here the service and its catalogue row must share the document's source and programme.
        // The transfer member below does not join the catalogue at all.
        s.sql += QStringLiteral("FROM TblSalidas AS a, TblRelSalPre AS b, TblPrestacion AS c, TblPrestaciones AS d, "
                                "TblFinanciamiento AS y, TblProgramas AS z WHERE a.SalId = b.SalId AND b.PreId = c.PreId "
                                "AND c.PreCod = d.PreCod AND c.FinId = a.FinId AND c.PrgId = a.PrgId AND d.FinId = a.FinId "
                                "AND d.PrgId = a.PrgId ");
        break;
    case Parte::ServiciosTraslado:
        s.sql += QStringLiteral("FROM TblSalidas AS a, TblRelSalPre AS b, TblPrestacion AS c, TblFinanciamiento AS y, "
                                "TblProgramas AS z WHERE a.SalId = b.SalId AND b.PreId = c.PreId ");
        break;
    case Parte::Diagnosticos:
    case Parte::DiagnosticosTraslado:
        s.sql += QStringLiteral("FROM TblSalidas AS a, TblRelSalDia AS b, TblDiagnosticos AS c, TblFinanciamiento AS y, "
                                "TblProgramas AS z WHERE a.SalId = b.SalId AND b.DiaId = c.DiaId ");
        break;
    }
    // The member's condition is wrapped in parentheses so that an OR inside it, as built by o(),
    // cannot escape the AND chain around it. Documents whose source or programme is missing from y
    // or z drop out.
    s.sql += QStringLiteral("AND a.FinId = y.FinId AND a.PrgId = z.PrgId AND a.SalId > 0 AND (%1) ").arg(tipos);
    switch (c.posicionFuente) {
    case 0: s.sql += QStringLiteral("AND a.FinId = 1 "); break;
    case 1:
        s.sql += QStringLiteral("AND a.FinId = 2 ");
        if (c.prgId > 0) {
            s.sql += QStringLiteral("AND a.PrgId = ? ");
            s.parametros << c.prgId;
        }
        break;
    case 2: s.sql += QStringLiteral("AND a.FinId = 3 "); break;
    default: s.sql += QStringLiteral("AND a.FinId < 4 "); break;
    }
    // A psrId of -1 means any prescriber. The case with psrId 1 keeps only odd-numbered documents
    // among those added here.
    if (c.psrId >= 0) {
        s.sql += QStringLiteral("AND a.PsrId = ? ");
        s.parametros << c.psrId;
    }
    s.sql += QStringLiteral("AND a.SalFch BETWEEN ? AND ? ");
    s.parametros << FechaAIso(c.desde) << FechaAIso(c.hasta);
    // Supplies are not grouped, so each document gives one row. Every other member sums its lines
    // per document.
    if (parte != Parte::Suministros) s.sql += QStringLiteral("GROUP BY a.SalId, a.SalAte, a.SalDoc, y.FinNom, z.PrgSgs ");
}

// These R/R kinds are 1–2 and the complementary kinds are 4–6. Transfers, kind 7, come only
// through the Traslado members.
const char* const kRre = "a.SalTip > 0 AND a.SalTip < 3";
const char* const kCom = "a.SalTip > 3 AND a.SalTip < 7";

struct ConceptoPlano {
    const char* nombre;
    std::vector<std::pair<Parte, QString>> miembros;
};

// The table is built once, on first use. A concept with several members becomes their UNION ALL,
// in the order listed here.
const std::vector<ConceptoPlano>& ConceptosPlanos() {
    using P = Parte;
    const auto o = [](const char* x, const char* y) { return QStringLiteral("(%1) OR (%2)").arg(QLatin1String(x), QLatin1String(y)); };
    static const std::vector<ConceptoPlano> c{
        {"R/R-Suministros/Consumo Interno", {{P::Suministros, o(kRre, "a.SalTip = 3")}}},
        {"R/R-Servicios", {{P::Servicios, QLatin1String(kRre)}}},
        {"R/R-Servicios (ODO)", {{P::Servicios, QLatin1String(kRre) + QStringLiteral(" AND a.SalRre = 3")}}},
        {"Servicios Complementarios", {{P::Servicios, QLatin1String(kCom)}, {P::ServiciosTraslado, QStringLiteral("a.SalTip = 7")}}},
        {"Servicios Complementarios (LAB)", {{P::Servicios, QStringLiteral("a.SalTip = 4")}}},
        {"R/R-Diagnósticos", {{P::Diagnosticos, QLatin1String(kRre)}}},
        {"R/R-Diagnósticos (INT)", {{P::Diagnosticos, QLatin1String(kRre) + QStringLiteral(" AND a.SalRre = 2")}}},
        {"Diagnósticos Complementarios (IMA)", {{P::Diagnosticos, QStringLiteral("a.SalTip = 5")}}},
        {"Diagnósticos Complementarios (TRA)", {{P::DiagnosticosTraslado, QStringLiteral("a.SalTip = 7")}}},
        {"R/R-Servicios y Diagnósticos/PC/DC",
         {{P::Servicios, o(kRre, kCom)},
          {P::Diagnosticos, o(kRre, kCom)},
          {P::ServiciosTraslado, QStringLiteral("a.SalTip = 7")},
          {P::DiagnosticosTraslado, QStringLiteral("a.SalTip = 7")}}},
    };
    return c;
}

Sentencia RtPlano(const CriteriosRt& c, const ConceptoPlano& k) {
    Sentencia s;
    for (std::size_t i = 0; i < k.miembros.size(); ++i) {
        // UNION ALL keeps duplicate rows between members. Each member appends its own parameters
        // in turn, which matches the order of the placeholders.
        if (i > 0) s.sql += QStringLiteral("UNION ALL ");
        MiembroPlano(s, c, k.miembros[i].first, k.miembros[i].second);
    }
    // Rows are ordered by attention date, then by document id.
    s.sql += QStringLiteral("ORDER BY 2, 1 ");
    return s;
}

TEST_F(EquivalenciaUso, ElRtDaLasFilasDeLaFormaPlana) {
    struct Caso {
        int posicion, prgId, psrId;
    };
    // Each case is a position, a programme and a prescriber, where -1 means any prescriber.
    const Caso casos[] = {{0, 0, -1}, {1, 0, -1}, {1, 1, -1}, {1, 3, -1}, {2, 0, -1}, {3, 0, -1}, {3, 0, 1}};
    int conFilas = 0;
    for (const ConceptoPlano& k : ConceptosPlanos())
        for (const Caso& caso : casos)
            for (const Periodo& p : kPeriodos) {
                CriteriosRt c;
                c.tipo = QStringLiteral("INGRESOS");
                c.posicionFuente = caso.posicion;
                c.prgId = caso.prgId;
                c.psrId = caso.psrId;
                c.concepto = QString::fromUtf8(k.nombre);
                c.desde = p.desde;
                c.hasta = p.hasta;
                SCOPED_TRACE(QStringLiteral("%1 %2/%3/%4 %5–%6")
                                 .arg(c.concepto)
                                 .arg(caso.posicion)
                                 .arg(caso.prgId)
                                 .arg(caso.psrId)
                                 .arg(FechaAIso(p.desde), FechaAIso(p.hasta))
                                 .toStdString());
                const std::optional<Sentencia> s = ConsultaTransacciones(c);
                // Every concept listed here must produce a statement for the INGRESOS type.
                ASSERT_TRUE(s.has_value());
                const FilasLista esperadas = Filas(RtPlano(c, k));
                EXPECT_EQ(Filas(*s), esperadas);
                if (!esperadas.empty()) ++conFilas;
            }
    // There are 10 × 7 × 4 = 280 combinations, and more than 100 of them must yield rows.
    EXPECT_GT(conFilas, 100);
}

} // namespace
} // namespace pluva
