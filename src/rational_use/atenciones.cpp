/*
 * Builds the SQL and parameters of the RAA and RAR reports from their criteria, over the documents
 * (TblSalidas) joined to their service and diagnosis lines and catalogues. Each helper appends its
 * SQL text and the matching parameters together, so the parameters stay in placeholder order only
 * when the helpers run in the order their text appears. The source position picks the parts joined
 * with UNION ALL: 0 services, 2 diagnoses, 1 both for the chosen programme, any other all three.
 * GenerarRaa also reads the rows and values those without a unit cost by their supplies. It then
 * counts distinct patients and items under the same filters.
 */
#include "rational_use/atenciones.h"

#include "core/basedatos.h"
#include "core/fechas.h"
#include "domain/catalogo_dominio.h"
#include "domain/clasificaciones.h"

namespace pluva {

namespace {

// The conditions of an attention type on the document (alias a).
QString CondicionesTipo(const QString& codigo) {
    // SalTip 1 or 2 with SalRre 1 to 4 gives the four single kinds. "COM" takes SalTip 4 to 8 and
    // "TOD" takes 1 to 8, so a SalTip of 3 counts only under "TOD". An unknown code adds no
    // condition.
    if (codigo == QLatin1String("AMB")) return QStringLiteral("AND a.SalTip > 0 AND a.SalTip < 3 AND a.SalRre = 1 ");
    if (codigo == QLatin1String("INT")) return QStringLiteral("AND a.SalTip > 0 AND a.SalTip < 3 AND a.SalRre = 2 ");
    if (codigo == QLatin1String("ODO")) return QStringLiteral("AND a.SalTip > 0 AND a.SalTip < 3 AND a.SalRre = 3 ");
    if (codigo == QLatin1String("ESP")) return QStringLiteral("AND a.SalTip > 0 AND a.SalTip < 3 AND a.SalRre = 4 ");
    if (codigo == QLatin1String("COM")) return QStringLiteral("AND a.SalTip > 3 AND a.SalTip < 9 ");
    if (codigo == QLatin1String("TOD")) return QStringLiteral("AND a.SalTip > 0 AND a.SalTip < 9 ");
    return QString();
}

// The document's source (and programme) by the source's position (alias a).
void FuenteDocumento(Sentencia& s, const CriteriosRaa& c) {
    // The source ids are fixed by position (0 → 1, 1 → 2, 2 → 3, any other → below 4), not taken
    // from c.finId. Only position 1 narrows to a programme, and only when prgId is above 0.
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
}

void Periodo(Sentencia& s, const CriteriosRaa& c) {
    // Both ends are inclusive and passed as ISO dates.
    s.sql += QStringLiteral("AND a.SalFch BETWEEN ? AND ? ");
    s.parametros << FechaAIso(c.desde) << FechaAIso(c.hasta);
}

// The documents are read in the order they are stored (the table holds one period's
// documents): through the date index each of them would be a jump to another page, and the
// lines of consecutive documents lie together.
const QString kDocumentos = QStringLiteral("FROM TblSalidas AS a NOT INDEXED ");

// The lines of the period's documents summed per item, source and programme (alias g: the
// item's id, FinId, PrgId, n attentions, t the same as a real, k supplies cost), before the
// catalogue is read: the catalogue rows are then looked up once per item instead of once
// per line. The outer statement groups again by the catalogue columns, so an item that
// matches several catalogue rows adds up as if each line had been joined with them.
void SumasPorItem(Sentencia& s, const char* tabla, const char* id, const QString& codigo) {
    // The text stops inside the subquery's open WHERE; the caller appends its filters and closes
    // it with "GROUP BY ... ) AS g". t is the same count as a real, so the outer statement can
    // multiply it by the unit cost.
    s.sql += QStringLiteral("(SELECT b.%2, a.FinId, a.PrgId, SUM(b.RelNro) AS n, TOTAL(b.RelNro) AS t, TOTAL(Val(b.RelCos)) AS k ")
                 .arg(QLatin1String(id)) +
             kDocumentos +
             QStringLiteral("CROSS JOIN %1 AS b WHERE a.SalId = b.SalId ").arg(QLatin1String(tabla)) + CondicionesTipo(codigo);
}

void Servicios(Sentencia& s, const CriteriosRaa& c, int fin, int prg, const QString& codigo) {
    s.sql += QStringLiteral(
        "SELECT g.PreId, '', c.PreCod, d.PreNom, SUM(g.n), d.PreCos, TOTAL(g.t) * Val(d.PreCos), TOTAL(g.k), g.FinId, "
        "g.PrgId, 'PRE' FROM ");
    SumasPorItem(s, "TblRelSalPre", "PreId", codigo);
    // unPrograma holds for position 0 (called with source 1, programme 0) or for position 1 with a
    // programme; deLaFuente holds for position 1 without one, or for position 3. E.g. position 3
    // called with source 2 keeps documents of FinId 2 and, for each, the catalogue row of its own
    // programme.
    const bool unPrograma = c.posicionFuente == 0 || (c.posicionFuente == 1 && prg > 0);
    const bool deLaFuente = !unPrograma && (c.posicionFuente == 1 || c.posicionFuente == 3);
    if (unPrograma) {
        s.sql += QStringLiteral("AND a.FinId = ? AND a.PrgId = ? ");
        s.parametros << fin << prg;
    } else if (deLaFuente) {
        s.sql += QStringLiteral("AND a.FinId = ? ");
        s.parametros << fin;
    }
    Periodo(s, c);
    s.sql += QStringLiteral("GROUP BY b.PreId, a.FinId, a.PrgId) AS g, TblPrestacion AS c, TblPrestaciones AS d "
                            "WHERE g.PreId = c.PreId AND c.PreCod = d.PreCod ");
    if (unPrograma) {
        // Document, prestación and catalogue row must all share the source and programme, so each
        // item meets a single catalogue row.
        s.sql += QStringLiteral("AND c.FinId = ? AND c.PrgId = ? AND d.FinId = ? AND d.PrgId = ? ");
        s.parametros << fin << prg << fin << prg;
    } else if (deLaFuente) {
        // One catalogue row per line: the one of the document's own programme.
        s.sql += QStringLiteral("AND c.FinId = ? AND d.FinId = ? AND d.PrgId = g.PrgId ");
        s.parametros << fin << fin;
    }
    // The value column is the summed count times the unit cost: e.g. lines of 3 and 2 of a service
    // costing 10.00 give a count of 5 and a value of 50.
    s.sql += QStringLiteral("GROUP BY g.PreId, c.PreCod, d.PreNom, d.PreCos, g.FinId, g.PrgId ");
}

void Diagnosticos(Sentencia& s, const CriteriosRaa& c, const QString& codigo) {
    s.sql += QStringLiteral(
        "SELECT g.DiaId, '', c.DiaCod, c.DiaNom, SUM(g.n), c.DiaCos, TOTAL(g.t) * Val(c.DiaCos), TOTAL(g.k), g.FinId, "
        "g.PrgId, 'DIA' FROM ");
    SumasPorItem(s, "TblRelSalDia", "DiaId", codigo);
    // Unlike services, diagnoses filter the documents through FuenteDocumento and read a single
    // catalogue with no source condition.
    FuenteDocumento(s, c);
    Periodo(s, c);
    s.sql += QStringLiteral("GROUP BY b.DiaId, a.FinId, a.PrgId) AS g, TblDiagnosticos AS c WHERE g.DiaId = c.DiaId "
                            "GROUP BY g.DiaId, c.DiaCod, c.DiaNom, c.DiaCos, g.FinId, g.PrgId ");
}

const QString kUnion = QStringLiteral("UNION ALL ");

} // namespace

QString CodigoTipoAtencion(const QString& tipo) {
    if (tipo == QLatin1String("AMBULATORIO")) return QStringLiteral("AMB");
    // Both spellings of internación map to the same code. An unknown name gives an empty code,
    // which adds no type condition.
    if (tipo == QLatin1String("INTERNACION") || tipo == QString::fromUtf8("INTERNACIÓN")) return QStringLiteral("INT");
    if (tipo == QLatin1String("ODONTOLOGIA")) return QStringLiteral("ODO");
    if (tipo == QLatin1String("ESPECIALIDAD")) return QStringLiteral("ESP");
    if (tipo == QLatin1String("COMPLEMENTARIAS")) return QStringLiteral("COM");
    if (tipo == QLatin1String("TODOS")) return QStringLiteral("TOD");
    return QString();
}

Sentencia ConsultaRaa(const CriteriosRaa& c) {
    const QString codigo = CodigoTipoAtencion(c.tipo);
    Sentencia s;
    // Position 0 passes source 1 with programme 0. Position 1 passes the chosen source and
    // programme and adds diagnoses. Position 2 gives diagnoses only. Any other position unites
    // source-1 services, source-2 services and diagnoses.
    switch (c.posicionFuente) {
    case 0: Servicios(s, c, 1, 0, codigo); break;
    case 1:
        Servicios(s, c, c.finId, c.prgId, codigo);
        s.sql += kUnion;
        Diagnosticos(s, c, codigo);
        break;
    case 2: Diagnosticos(s, c, codigo); break;
    default:
        Servicios(s, c, 1, 0, codigo);
        s.sql += kUnion;
        Servicios(s, c, 2, 0, codigo);
        s.sql += kUnion;
        Diagnosticos(s, c, codigo);
        break;
    }
    // Column 3 is the code, so rows of all united parts are ordered by code together.
    s.sql += QStringLiteral("ORDER BY 3 ");
    return s;
}

ResultadoRaa GenerarRaa(Conexion& db, const CriteriosRaa& c) {
    ResultadoRaa r;
    const Sentencia s = ConsultaRaa(c);
    Consulta q = db.Consultar(s.sql, s.parametros);
    while (q.Siguiente()) {
        QStringList fila;
        for (int i = 0; i < kColumnasRaa; ++i) fila << q.Texto(i);
        // No unit cost: the attention is valued at the supplies used on it.
        if (Val(fila[5]) == 0) fila[6] = fila[7];
        r.filas.push_back(fila);
    }
    const QString codigo = CodigoTipoAtencion(c.tipo);
    // Distinct patients of the documents.
    Sentencia p;
    // Only patients with an id above 0 are counted, under the same type, source and period as the
    // rows.
    p.sql = QStringLiteral("SELECT COUNT(DISTINCT a.PacId) ") + kDocumentos + QStringLiteral("WHERE a.PacId > 0 ") +
            CondicionesTipo(codigo);
    FuenteDocumento(p, c);
    Periodo(p, c);
    r.pacientes = db.Escalar(p.sql, p.parametros).toInt();
    // Distinct services plus distinct diagnoses.
    auto contar = [&](const char* tabla, const char* id) {
        Sentencia a;
        a.sql = QStringLiteral("SELECT COUNT(DISTINCT b.%1) ").arg(QLatin1String(id)) + kDocumentos +
                QStringLiteral("CROSS JOIN %1 AS b WHERE a.SalId = b.SalId ").arg(QLatin1String(tabla)) +
                CondicionesTipo(codigo);
        FuenteDocumento(a, c);
        Periodo(a, c);
        return db.Escalar(a.sql, a.parametros).toInt();
    };
    // Services are counted unless the position is 2, and diagnoses unless it is 0, matching the
    // parts ConsultaRaa unites; the two distinct counts are added.
    if (c.posicionFuente != 2) r.atenciones += contar("TblRelSalPre", "PreId");
    if (c.posicionFuente != 0) r.atenciones += contar("TblRelSalDia", "DiaId");
    return r;
}

// ---------------------------------------------------------------- RAR

namespace {

void FiltrosRar(Sentencia& s, const CriteriosRar& c) {
    // A negative prescriptor id adds no condition.
    if (c.psrId >= 0) {
        s.sql += QStringLiteral("AND a.PsrId = ? ");
        s.parametros << c.psrId;
    }
    if (!c.sexo.isEmpty()) {
        s.sql += QStringLiteral("AND ") + CondicionBusqueda(QStringLiteral("b.PacSex")) + QLatin1Char(' ');
        // The sex is passed escaped, with a trailing '%'.
        s.parametros << EscaparLike(c.sexo) + QLatin1Char('%');
    }
    // Ages bound SalAno inclusively; -1 on either side leaves that side open.
    if (c.edadDesde >= 0) {
        s.sql += QStringLiteral("AND a.SalAno >= ? ");
        s.parametros << c.edadDesde;
    }
    if (c.edadHasta >= 0) {
        s.sql += QStringLiteral("AND a.SalAno <= ? ");
        s.parametros << c.edadHasta;
    }
    // The period always filters the discharge date, with both ends inclusive.
    s.sql += QStringLiteral("AND a.SalAlt BETWEEN ? AND ? ");
    s.parametros << FechaAIso(c.desde) << FechaAIso(c.hasta);
}

void ClasificacionRar(Sentencia& s, const CriteriosRar& c, bool servicios) {
    // A value of 0 or below, as from the blank classification entry, adds nothing.
    if (c.clasificacion <= 0) return;
    QString tipo;
    QString id, codigo;
    // "Pac" filters every part by patient. "Pre" filters only the services part and "Dia" only the
    // diagnoses part, so the other part of a union gets no classification condition.
    if (c.tipoClasificacion == QLatin1String("Pac")) {
        tipo = QStringLiteral("PAC");
        id = QStringLiteral("b.PacId");
    } else if (c.tipoClasificacion == QLatin1String("Pre") && servicios) {
        tipo = QStringLiteral("PRE");
        id = QStringLiteral("d.PreId");
        codigo = QStringLiteral("d.PreCod");
    } else if (c.tipoClasificacion == QLatin1String("Dia") && !servicios) {
        tipo = QStringLiteral("DIA");
        id = QStringLiteral("d.DiaId");
        codigo = QStringLiteral("d.DiaCod");
    } else {
        return;
    }
    s.sql += CondicionClasificacion(tipo, c.clasificacion, id, codigo, s.parametros);
}

// Fifteen shared columns (0–14). Each part adds code, name, unit cost, supplies cost and SalId,
// making the twenty grid columns. Column 0 is left empty for numbering, and a missing surname part
// joins as empty text.
const QString kCabezaRar = QStringLiteral(
    "SELECT '', b.PacIde, b.PacNom, COALESCE(b.PacApe, '') || ' ' || COALESCE(b.PacApm, ''), b.PacOtr, a.SalDoc, "
    "a.SalAte, a.SalAlt, a.SalAno, a.SalMes, a.SalDia, b.PacSex, c.RelNue, c.RelRep, c.RelNro, ");

void ServiciosRar(Sentencia& s, const CriteriosRar& c, bool programa) {
    // Each line meets the catalogue row of its own document's programme (e.PrgId = a.PrgId), and
    // only documents of the year in gestion are read.
    s.sql += kCabezaRar +
             QStringLiteral("d.PreCod, e.PreNom, e.PreCos, c.RelCos, a.SalId "
                            "FROM TblSalidas AS a, TblPacientes AS b, TblRelSalPre AS c, TblPrestacion AS d, "
                            "TblPrestaciones AS e WHERE Year(a.SalFch) = ? AND a.PacId = b.PacId AND a.SalId = c.SalId "
                            "AND c.PreId = d.PreId AND d.PreCod = e.PreCod AND e.PrgId = a.PrgId ");
    s.parametros << c.gestion;
    const bool todos = c.posicionFuente == 3;
    // General services use source 1 when all sources are asked for, else the chosen one, with
    // programme 0 on document, prestación and catalogue.
    if (!programa) {
        const int fin = todos ? 1 : c.finId;
        s.sql += QStringLiteral("AND a.FinId = ? AND a.PrgId = 0 AND d.FinId = ? AND d.PrgId = 0 AND e.FinId = ? AND e.PrgId = 0 ");
        s.parametros << fin << fin << fin;
    } else {
        // Programme services use source 2 when all sources are asked for. With all sources, or
        // with no programme chosen, no programme filter is added; only catalogue rows with PreSts
        // 1 are taken.
        const int fin = todos ? 2 : c.finId;
        const int prg = todos ? 0 : c.prgId;
        s.sql += QStringLiteral("AND a.FinId = ? AND d.FinId = ? AND e.FinId = ? ");
        s.parametros << fin << fin << fin;
        if (prg > 0) {
            s.sql += QStringLiteral("AND a.PrgId = ? AND d.PrgId = ? AND e.PrgId = ? ");
            s.parametros << prg << prg << prg;
        }
        s.sql += QStringLiteral("AND e.PreSts = 1 ");
    }
    ClasificacionRar(s, c, true);
    FiltrosRar(s, c);
}

void DiagnosticosRar(Sentencia& s, const CriteriosRar& c) {
    s.sql += kCabezaRar +
             QStringLiteral("d.DiaCod, d.DiaNom, d.DiaCos, c.RelCos, a.SalId "
                            "FROM TblSalidas AS a, TblPacientes AS b, TblRelSalDia AS c, TblDiagnosticos AS d "
                            "WHERE Year(a.SalFch) = ? AND a.PacId = b.PacId AND a.SalId = c.SalId AND c.DiaId = d.DiaId "
                            "AND d.DiaId > 0 ");
    s.parametros << c.gestion;
    // All sources (position 3) leave the source open. Otherwise the chosen source applies,
    // narrowed to a programme only for position 1 with a programme above 0.
    if (c.posicionFuente != 3) {
        s.sql += QStringLiteral("AND a.FinId = ? ");
        s.parametros << c.finId;
        if (c.posicionFuente == 1 && c.prgId > 0) {
            s.sql += QStringLiteral("AND a.PrgId = ? ");
            s.parametros << c.prgId;
        }
    }
    ClasificacionRar(s, c, false);
    FiltrosRar(s, c);
}

} // namespace

Sentencia ConsultaRar(Conexion& db, const CriteriosRar& c) {
    Sentencia s;
    switch (c.posicionFuente) {
    case 0: ServiciosRar(s, c, false); break;
    case 1:
        // With no programme, programme services and diagnoses are united. With a programme, a
        // single part is used, chosen by whether that programme has catalogue services.
        if (c.prgId <= 0) {
            ServiciosRar(s, c, true);
            s.sql += kUnion;
            DiagnosticosRar(s, c);
        } else if (ExistenPrestacionesCatalogoPrograma(db, c.prgId)) {
            ServiciosRar(s, c, true);
        } else {
            DiagnosticosRar(s, c);
        }
        break;
    case 2: DiagnosticosRar(s, c); break;
    default:
        ServiciosRar(s, c, false);
        s.sql += kUnion;
        ServiciosRar(s, c, true);
        s.sql += kUnion;
        DiagnosticosRar(s, c);
        break;
    }
    // Ordered by attention date (column 7), then by surnames (4) and name (3).
    s.sql += QStringLiteral("ORDER BY 7, 4, 3 ");
    return s;
}

} // namespace pluva
