/*
 * Builds the eleven reference lists: patients and attentions, the ledger lines of one supply in a
 * month, the lots of a supply, and the documents of a provider or receiver. Each kind has a text
 * name to find it by and a design built once. ListarDocumentosReferencia picks the kind's
 * statement builder. Each builder starts from a fixed select, appends conditions with their bound
 * values through Condiciones and Agregar, and ends with the ordering. Rows are read with as many
 * cells as the design has titles, and numbered lists get their first cell rewritten as a running
 * number.
 */
#include "documents/documentos_referencia.h"

#include "core/basedatos.h"
#include "core/fechas.h"
#include "domain/catalogo_dominio.h"

namespace pluva {

namespace {

// Pairs a kind with the text name callers use for it; the lookups go through kNombres in both
// directions.
struct Nombrada {
    ListaReferencia lista;
    const char* nombre;
};

const Nombrada kNombres[] = {
    {ListaReferencia::PacientesPorAtencionPeriodo, "ListaPacientesPorAtencionPeriodo"},
    {ListaReferencia::AtencionesPorPacienteMes, "ListaAtencionesPorPacienteMes"},
    {ListaReferencia::PacientesPorPrestacionMes, "ListaPacientesPorPrestacionMes"},
    {ListaReferencia::EntradasPorSuministroMes, "ListaEntradasPorSuministroMes"},
    {ListaReferencia::RecetariosPorSuministroMes, "ListaRecetariosPorSuministroMes"},
    {ListaReferencia::PositivosPorSuministroMes, "ListaPositivosPorSuministroMes"},
    {ListaReferencia::NegativosPorSuministroMes, "ListaNegativosPorSuministroMes"},
    {ListaReferencia::LotesFechasSaldo, "ListaLotesFechasSaldo"},
    {ListaReferencia::ProveedorEntradas, "ListaProveedorEntradas"},
    {ListaReferencia::ProveedorPositivos, "ListaProveedorPositivos"},
    {ListaReferencia::ProveedorNegativos, "ListaProveedorNegativos"},
};

// Converts from UTF-8 because several titles carry characters such as º and ó.
QStringList Textos(std::initializer_list<const char*> textos) {
    QStringList r;
    for (const char* t : textos) r << QString::fromUtf8(t);
    return r;
}

// A person's three names as one text (a missing part reads as empty).
QString Nombres(const char* alias, const char* prefijo) {
    // The prefix picks the columns: prefix "Pac" with alias "c" gives c.PacNom, c.PacApe and
    // c.PacApm, joined by single blanks.
    return QStringLiteral("COALESCE(%1.%2Nom, '') || ' ' || COALESCE(%1.%2Ape, '') || ' ' || COALESCE(%1.%2Apm, '')")
        .arg(QLatin1String(alias), QLatin1String(prefijo));
}

// "Paciente" (three boxes) or a date column's day, month and year.
bool Columna(const BusquedaLista& b, const char* titulo) { return b.columna == QString::fromUtf8(titulo); }

// The first day of a month of the year and the first day of the month after it: a date
// range that keeps to the period year (and lets the date indexes work).
std::pair<QDate, QDate> RangoMes(int anio, int mes) {
    // A half-open range: month 12 runs from the first of December up to, but not including, the
    // first of January of the next year, which addMonths rolls over.
    const QDate desde(anio, mes, 1);
    return {desde, desde.addMonths(1)};
}

std::vector<DisenoReferencia> CrearDisenos() {
    using L = ListaReferencia;
    using V = VisorReferencia;
    // Nine patient titles; the last, SalId, has width 0 and is the column that columnaDocumento 8
    // points at.
    const QStringList pacientes = Textos({"Nº", "Nº R/R", "Nº Doc.", "Nro./Ate.", "Paciente", "Fecha Reg.", "Fecha Ate.",
                                          "Fecha Alt.", "SalId"});
    // The attention list differs only in column 4, which shows the service or diagnosis name in
    // place of the patient.
    QStringList atenciones = pacientes;
    atenciones[4] = QStringLiteral("Atención");
    const std::vector<int> anchosPacientes = {400, 1000, 1000, 1000, 7400, 1200, 1200, 1200, 0};
    const auto stock = [](const char* numero, const char* documento, const char* parte) {
        return Textos({"Nº", numero, documento, "Cantidad", "Movimiento", parte, "Fecha"});
    };
    const std::vector<int> anchosStock = {400, 1000, 1000, 1000, 3900, 5500, 1200};
    const auto partes = [](const char* numero) {
        return Textos({"Nº", numero, "Nº Doc", "F. / Reposición", "Programa", "Observaciones", "Fecha"});
    };
    const std::vector<int> anchosPartes = {400, 1000, 1000, 2500, 2500, 5400, 1200};
    const QStringList busquedaPartes =
        Textos({"Nº de Documento", "F. / Reposición", "Programa de Salud", "Observaciones", "Fecha Registro"});
    // Fills a design from its arguments in declaration order; numerada and vencimiento keep their
    // defaults unless they are changed below.
    const auto d = [](L lista, QStringList titulos, std::vector<int> anchos, QStringList busqueda, int inicial, int total,
                      const char* vacio, const char* sinResultado, V visor, int columnaDocumento) {
        DisenoReferencia r;
        r.lista = lista;
        r.titulos = std::move(titulos);
        r.anchos = std::move(anchos);
        r.columnasBusqueda = std::move(busqueda);
        r.columnaInicial = inicial;
        r.columnaTotal = total;
        r.vacio = QString::fromUtf8(vacio);
        r.sinResultado = QString::fromUtf8(sinResultado);
        r.visor = visor;
        r.columnaDocumento = columnaDocumento;
        return r;
    };
    // Each entry's position must equal its kind's enum value minus 1, since BuscarDisenoReferencia
    // and the two lines after the table index the vector that way. The last argument is the grid
    // column holding the document's id. It is the hidden SalId for recetario lists, the number
    // column for stock and party lists, and -1 for lots, whose viewer is Ninguno.
    std::vector<DisenoReferencia> t = {
        d(L::PacientesPorAtencionPeriodo, pacientes, anchosPacientes,
          Textos({"Nº Recetario/Recibo", "Nº Documento", "Nro. de Atenciones", "Paciente"}), 3, 3, "",
          "No hay pacientes atendidos con esa búsqueda.", V::Recetario, 8),
        d(L::AtencionesPorPacienteMes, atenciones, anchosPacientes,
          Textos({"Nº Recetario/Recibo", "Nº Documento", "Nro. de Atenciones", "Atención"}), 3, 3, "",
          "No hay servicios establecidos con esa búsqueda.", V::Recetario, 8),
        d(L::PacientesPorPrestacionMes, pacientes, anchosPacientes,
          Textos({"Nº Recetario/Recibo", "Nº Documento", "Nro. de Atenciones", "Paciente", "Fecha Registro",
                  "Fecha de Atención", "Fecha de Alta"}),
          2, 3, "", "No hay pacientes atendidos con esa búsqueda.", V::Recetario, 8),
        d(L::EntradasPorSuministroMes, stock("Nº Ent.", "Nº. Doc", "Proveedor"), anchosStock,
          Textos({"Nº Entrada", "Nº Documento", "Proveedor", "Fecha Registro"}), 1, 3, "",
          "No hay entradas con esa búsqueda.", V::Entrada, 1),
        d(L::RecetariosPorSuministroMes,
          Textos({"Nº", "Nº R/R", "Nº Doc.", "Cantidad", "Movimiento", "Paciente", "Fecha Reg.", "SalId"}),
          {400, 1000, 1000, 1000, 3900, 5500, 1200, 0},
          Textos({"Nro. Recetario/Recibo", "Nº Documento", "Paciente", "Fecha Registro"}), 1, 3, "",
          "No hay consumos con esa búsqueda.", V::Recetario, 7),
        d(L::PositivosPorSuministroMes, stock("Nº Pos.", "Nº Doc", "Proveedor"), anchosStock,
          Textos({"Nº Positivo", "Nº Documento", "Proveedor", "Fecha Registro"}), 1, 3, "",
          "No hay ajustes positivos con esa búsqueda.", V::Positivo, 1),
        d(L::NegativosPorSuministroMes, stock("Nº Neg.", "Nº Doc", "Receptor"), anchosStock,
          Textos({"Nº Negativo", "Nº Documento", "Receptor", "Fecha Registro"}), 1, 3, "",
          "No hay ajustes negativos con esa búsqueda.", V::Negativo, 1),
        d(L::LotesFechasSaldo, Textos({"Código", "Suministro", "Nº de Lote", "Fecha Vto.", "Saldo"}),
          {900, 8800, 2000, 1200, 1100}, Textos({"Nº de Lote"}), 0, 4, "", "No hay lotes con esa búsqueda.", V::Ninguno, -1),
        d(L::ProveedorEntradas, partes("Nº Ent."), anchosPartes, busquedaPartes, 0, -1, "No hay entradas registradas.",
          "No hay entradas con esa búsqueda.", V::Entrada, 1),
        d(L::ProveedorPositivos, partes("Nº Pos."), anchosPartes, busquedaPartes, 0, -1,
          "No hay ajustes positivos registrados.", "No hay ajustes positivos con esa búsqueda.", V::Positivo, 1),
        d(L::ProveedorNegativos, partes("Nº Neg."), anchosPartes, busquedaPartes, 0, -1,
          "No hay ajustes negativos registrados.", "No hay ajustes negtivos con esa búsqueda.", V::Negativo, 1),
    };
    // Lots show the supply code in column 0, so the running number must not overwrite it.
    t[static_cast<int>(L::LotesFechasSaldo) - 1].numerada = false;
    t[static_cast<int>(L::LotesFechasSaldo) - 1].vencimiento = true;
    return t;
}

// ---- kinds 1 to 3: outflow documents

void TipoAtencion(Condiciones& w, const QString& tipo) {
    static const QStringList tipos = Textos({"AMBULATORIO", "INTERNACION", "ODONTOLOGIA", "ESPECIALIDAD"});
    const int rre = static_cast<int>(tipos.indexOf(tipo)) + 1;
    if (rre > 0) w.Fija(QStringLiteral("AND a.SalTip > 0 AND a.SalTip < 3 AND a.SalRre = ? "), {rre});
    else if (tipo == QLatin1String("COMPLEMENTARIAS")) w.Fija(QStringLiteral("AND a.SalTip > 3 AND a.SalTip < 9 "));
    else if (tipo == QLatin1String("TODOS")) w.Fija(QStringLiteral("AND a.SalTip > 0 AND a.SalTip < 9 "));
}

// The search of the patient lists (kinds 1 and 3).
void BusquedaPacientes(Condiciones& w, const BusquedaLista& b) {
    // The first matching title decides; "Paciente" and the three date titles search in three
    // boxes, and the rest search by one prefix.
    if (Columna(b, "Nº Recetario/Recibo")) w.Prefijo(QStringLiteral("a.SalNro"), b.texto);
    else if (Columna(b, "Nº Documento")) w.Prefijo(QStringLiteral("a.SalDoc"), b.texto);
    else if (Columna(b, "Nro. de Atenciones")) w.Prefijo(QStringLiteral("b.RelNro"), b.texto);
    else if (Columna(b, "Paciente")) PrefijosNombre(w, QStringLiteral("c.PacNom"), QStringLiteral("c.PacApe"), QStringLiteral("c.PacApm"), b);
    else if (Columna(b, "Fecha Registro")) PrefijosFecha(w, QStringLiteral("a.SalFch"), b);
    else if (Columna(b, "Fecha de Atención")) PrefijosFecha(w, QStringLiteral("a.SalAte"), b);
    else if (Columna(b, "Fecha de Alta")) PrefijosFecha(w, QStringLiteral("a.SalAlt"), b);
}

// The values fuente, programa and id fill the select's three ? in that order. Every later
// condition adds its own values behind them, so the date range, added last, binds last.
Sentencia PacientesPorAtencion(Conexion& db, const PeticionReferencia& p, const BusquedaLista& b) {
    // Source 1, and source 2 when the programme has a service list of its own, count services;
    // otherwise diagnoses.
    // The report's row says which it is when it knows ("PRE" or "DIA").
    const bool servicios = p.clase == QLatin1String("PRE")   ? true
                           : p.clase == QLatin1String("DIA") ? false
                                                              : p.fuente == 1 || (p.fuente == 2 && ExistenPrestacionesCatalogoPrograma(db, p.programa));
    // The empty first cell is replaced by the running number when the design is numbered. Services
    // join TblRelSalPre by PreId; diagnoses join TblRelSalDia by DiaId.
    Sentencia s{QStringLiteral("SELECT '', a.SalNro, a.SalDoc, b.RelNro, ") + Nombres("c", "Pac") +
                    QStringLiteral(", a.SalFch, a.SalAte, a.SalAlt, a.SalId FROM TblSalidas AS a, %1 AS b, TblPacientes AS c "
                                   "WHERE a.FinId = ? AND a.PrgId = ? AND b.%2 = ? ")
                        .arg(servicios ? QStringLiteral("TblRelSalPre") : QStringLiteral("TblRelSalDia"),
                             servicios ? QStringLiteral("PreId") : QStringLiteral("DiaId")),
                {p.fuente, p.programa, p.id}};
    Condiciones w;
    TipoAtencion(w, p.tipoAtencion);
    w.Fija(QStringLiteral("AND a.SalId = b.SalId AND a.PacId = c.PacId "));
    if (b.activa) BusquedaPacientes(w, b);
    // BETWEEN includes both p.inicio and p.fin.
    w.Fija(QStringLiteral("AND a.SalFch BETWEEN ? AND ? "), {p.inicio, p.fin});
    Agregar(s, w);
    // Attention date first, then id, so documents of one day stay in id order.
    s.sql += QStringLiteral("ORDER BY a.SalAte, a.SalId");
    return s;
}

// Chooses the service part, the diagnosis part, or both joined by UNION ALL, from the requested
// source, each part built by forma.
Sentencia AtencionesPorPaciente(const PeticionReferencia& p, const BusquedaLista& b) {
    // The month of the period year, or the whole period year.
    const auto [desde, hasta] = p.mes >= 1 && p.mes <= 12 ? RangoMes(p.gestion, p.mes)
                                                          : std::pair{QDate(p.gestion, 1, 1), QDate(p.gestion + 1, 1, 1)};
    // Appends one nine-cell SELECT, for services through the catalogue tables or for diagnoses,
    // with its own conditions. Source 0 drops the source filter. Services also require the
    // catalogue row to belong to the same source and programme.
    const auto forma = [&](bool servicios, int fuente, bool programa, Sentencia& s) {
        if (servicios)
            s.sql += QStringLiteral("SELECT '', a.SalNro, a.SalDoc, b.RelNro, d.PreNom, a.SalFch, a.SalAte, a.SalAlt, a.SalId "
                                    "FROM TblSalidas AS a, TblRelSalPre AS b, TblPrestacion AS c, TblPrestaciones AS d "
                                    "WHERE a.PacId = ? ");
        else
            s.sql += QStringLiteral("SELECT '', a.SalNro, a.SalDoc, b.RelNro, c.DiaNom, a.SalFch, a.SalAte, a.SalAlt, a.SalId "
                                    "FROM TblSalidas AS a, TblRelSalDia AS b, TblDiagnosticos AS c WHERE a.PacId = ? ");
        // Bound right after the text so it fills the part's first ?, a.PacId.
        s.parametros << p.id;
        Condiciones w;
        if (fuente > 0) {
            w.Fija(QStringLiteral("AND a.FinId = ? "), {fuente});
            if (servicios) w.Fija(QStringLiteral("AND d.FinId = ? "), {fuente});
        }
        if (programa) {
            w.Fija(QStringLiteral("AND a.PrgId = ? "), {p.programa});
            if (servicios) w.Fija(QStringLiteral("AND d.PrgId = ? "), {p.programa});
        }
        w.Fija(QStringLiteral("AND a.SalFch >= ? AND a.SalFch < ? AND a.SalId = b.SalId "), {desde, hasta});
        // The service's own catalogue row (a code may stand in the catalogue of several sources).
        if (servicios) w.Fija(QStringLiteral("AND b.PreId = c.PreId AND c.PreCod = d.PreCod AND d.FinId = c.FinId AND d.PrgId = c.PrgId "));
        else w.Fija(QStringLiteral("AND b.DiaId = c.DiaId "));
        // The search applies to each part; "Atención" reads the service name in one part and the
        // diagnosis name in the other.
        if (b.activa) {
            if (Columna(b, "Nº Recetario/Recibo")) w.Prefijo(QStringLiteral("a.SalNro"), b.texto);
            else if (Columna(b, "Nº Documento")) w.Prefijo(QStringLiteral("a.SalDoc"), b.texto);
            else if (Columna(b, "Nro. de Atenciones")) w.Prefijo(QStringLiteral("b.RelNro"), b.texto);
            else if (Columna(b, "Atención")) w.Prefijo(servicios ? QStringLiteral("d.PreNom") : QStringLiteral("c.DiaNom"), b.texto);
        }
        Agregar(s, w);
    };
    Sentencia s;
    const bool programa = p.fuente == 2 && p.programa > 0;
    // Source 1 lists services only and source 3 diagnoses only. Source 2 lists both, filtered by
    // programme when one is given. Any other source lists both parts without filters.
    switch (p.fuente) {
    case 1: forma(true, 1, false, s); break;
    case 2:
        forma(true, 2, programa, s);
        // Each part's values are appended after the previous part's, matching the order of their ?
        // marks in the joined text.
        s.sql += QStringLiteral("UNION ALL ");
        forma(false, 2, programa, s);
        break;
    case 3: forma(false, 3, false, s); break;
    default:  // 4: all sources
        forma(true, 0, false, s);
        s.sql += QStringLiteral("UNION ALL ");
        forma(false, 0, false, s);
        break;
    }
    // Positions 7 and 9 are SalAte and SalId in both parts, and the ordering applies to the whole
    // union.
    s.sql += QStringLiteral("ORDER BY 7, 9");
    return s;
}

Sentencia PacientesPorPrestacion(const PeticionReferencia& p, const BusquedaLista& b) {
    // The fallback to month 1 only keeps RangoMes from building an invalid date; the range is used
    // only when the month is valid.
    const auto [desde, hasta] = RangoMes(p.gestion, p.mes >= 1 && p.mes <= 12 ? p.mes : 1);
    Sentencia s{QStringLiteral("SELECT '', a.SalNro, a.SalDoc, b.RelNro, ") + Nombres("c", "Pac") +
                    QStringLiteral(", a.SalFch, a.SalAte, a.SalAlt, a.SalId FROM TblSalidas AS a, TblRelSalPre AS b, "
                                   "TblPacientes AS c WHERE a.SalId = b.SalId AND a.PacId = c.PacId AND b.PreId = ? "),
                {p.id}};
    Condiciones w;
    // Without a valid month no date condition is added.
    if (p.mes >= 1 && p.mes <= 12) w.Fija(QStringLiteral("AND a.SalFch >= ? AND a.SalFch < ? "), {desde, hasta});
    else w.Ninguna();
    if (b.activa) BusquedaPacientes(w, b);
    Agregar(s, w);
    s.sql += QStringLiteral("ORDER BY a.SalAte, a.SalId");
    return s;
}

// ---- kinds 4 to 7: the stock-ledger lines of one supply in one month

struct Stock {
    // Carries %1, which is filled with the movement description.
    const char* select;
    const char* from;
    // The WHERE text that ties header, ledger line and party together and keeps only lines with a
    // positive quantity of the kind.
    const char* union_;
    const char* numero;       // "Nº Entrada" … column
    const char* documento;    // "Nº Documento" column
    const char* parte;        // the party's search column title
    // Empty for patients, whose names are searched in three boxes instead.
    const char* parteColumna;
    bool paciente;            // the party is a patient (three boxes)
};

// Any kind other than the three named ones, entries included, takes the entries layout. The
// recetario layout reads an eighth cell, SalId, to match its eight titles. Negatives show NegId as
// both number and document.
Stock StockDe(ListaReferencia lista) {
    switch (lista) {
    case ListaReferencia::RecetariosPorSuministroMes:
        return {"SELECT '', a.SalNro, a.SalDoc, b.MovSal, %1, "
                "COALESCE(d.PacNom, '') || ' ' || COALESCE(d.PacApe, '') || ' ' || COALESCE(d.PacApm, ''), b.MovFch, a.SalId ",
                "FROM TblSalidas AS a, TblMovimiento AS b, TblMovimientos AS c, TblPacientes AS d, TblFinanciamiento AS e, "
                "TblProgramas AS f ",
                "WHERE a.SalId = b.SalId AND a.PacId = d.PacId AND b.MovSal > 0 ", "a.SalNro", "a.SalDoc", "Paciente", "", true};
    case ListaReferencia::PositivosPorSuministroMes:
        return {"SELECT '', a.PosId, a.PosDoc, b.MovPos, %1, d.ProNom, b.MovFch ",
                "FROM TblPositivos AS a, TblMovimiento AS b, TblMovimientos AS c, TblProveedores AS d, "
                "TblFinanciamiento AS e, TblProgramas AS f ",
                "WHERE a.PosId = b.PosId AND a.ProId = d.ProId AND b.MovPos > 0 ", "a.PosId", "a.PosDoc", "Proveedor",
                "d.ProNom", false};
    case ListaReferencia::NegativosPorSuministroMes:
        return {"SELECT '', a.NegId, a.NegId, b.MovNeg, %1, d.RecNom, b.MovFch ",
                "FROM TblNegativos AS a, TblMovimiento AS b, TblMovimientos AS c, TblReceptores AS d, "
                "TblFinanciamiento AS e, TblProgramas AS f ",
                "WHERE a.NegId = b.NegId AND a.RecId = d.RecId AND b.MovNeg > 0 ", "a.NegId", "a.NegId", "Receptor",
                "d.RecNom", false};
    default:
        return {"SELECT '', a.EntId, a.EntDoc, b.MovEnt, %1, d.ProNom, b.MovFch ",
                "FROM TblEntradas AS a, TblMovimiento AS b, TblMovimientos AS c, TblProveedores AS d, "
                "TblFinanciamiento AS e, TblProgramas AS f ",
                "WHERE a.EntId = b.EntId AND a.ProId = d.ProId AND b.MovEnt > 0 ", "a.EntId", "a.EntDoc", "Proveedor",
                "d.ProNom", false};
    }
}

Sentencia LineasSuministroMes(const PeticionReferencia& p, const BusquedaLista& b) {
    const Stock k = StockDe(p.lista);
    // The movement cell reads as its type followed by the source and programme acronyms in
    // brackets; the supply id binds the base text's one ?.
    Sentencia s{QString::fromUtf8(k.select)
                        .arg(QStringLiteral("COALESCE(c.MvsTip, '') || ' (' || COALESCE(e.FinSgs, '') || ' ' || "
                                            "COALESCE(f.PrgSgs, '') || ')'")) +
                    QString::fromUtf8(k.from) + QString::fromUtf8(k.union_) +
                    QStringLiteral("AND b.MvsId = c.MvsId AND b.FinId = e.FinId AND b.PrgId = f.PrgId AND b.SelId = ? "),
                {p.id}};
    Condiciones w;
    // A programme filter is added only together with a source filter.
    if (p.fuente > 0) {
        w.Fija(QStringLiteral("AND b.FinId = ? "), {p.fuente});
        if (p.programa > 0) w.Fija(QStringLiteral("AND b.PrgId = ? "), {p.programa});
    }
    // A month outside 1 to 12 adds no date range.
    if (p.mes >= 1 && p.mes <= 12) {
        const auto [desde, hasta] = RangoMes(p.gestion, p.mes);
        w.Fija(QStringLiteral("AND b.MovFch >= ? AND b.MovFch < ? "), {desde, hasta});
    } else {
        w.Ninguna();
    }
    if (b.activa) {
        const QString& col = b.columna;
        // All four number titles map to the kind's number column, since each design offers only
        // its own.
        const bool numero = col == QStringLiteral("Nº Entrada") || col == QStringLiteral("Nº Positivo") ||
                            col == QStringLiteral("Nº Negativo") || col == QStringLiteral("Nro. Recetario/Recibo");
        // The party title searches three name boxes for recetarios and one prefix on the provider
        // or receiver name otherwise.
        if (numero) w.Prefijo(QString::fromLatin1(k.numero), b.texto);
        else if (Columna(b, "Nº Documento")) w.Prefijo(QString::fromLatin1(k.documento), b.texto);
        else if (col == QString::fromUtf8(k.parte) && k.paciente)
            PrefijosNombre(w, QStringLiteral("d.PacNom"), QStringLiteral("d.PacApe"), QStringLiteral("d.PacApm"), b);
        else if (col == QString::fromUtf8(k.parte)) w.Prefijo(QString::fromLatin1(k.parteColumna), b.texto);
        else if (Columna(b, "Fecha Registro")) PrefijosFecha(w, QStringLiteral("b.MovFch"), b);
    }
    Agregar(s, w);
    // Oldest line first, by date and then by ledger id.
    s.sql += QStringLiteral("ORDER BY b.MovFch, b.MovId");
    return s;
}

// ---- kind 8: the active lots of one supply

Sentencia LotesFechasSaldo(const PeticionReferencia& p, const BusquedaLista& b) {
    // Each lot's balance is entries plus positive adjustments minus outflows minus negative
    // adjustments, over active supplies and lots only. Example: 10 in, 2 positive, 5 out and 1
    // negative give 6.
    Sentencia s{QStringLiteral("SELECT b.SelCod, COALESCE(b.SelNom, '') || ', ' || COALESCE(b.SelFof, '') || ', ' || "
                               "COALESCE(b.SelCon, ''), c.LotNro, c.LotVto, "
                               "SUM(a.MovEnt) + SUM(a.MovPos) - SUM(a.MovSal) - SUM(a.MovNeg) AS Sdo "
                               "FROM TblMovimiento AS a, TblSeleccion AS b, TblLotes AS c "
                               "WHERE a.SelId = b.SelId AND a.LotId = c.LotId AND a.SelId = ? AND b.SelAct = 1 AND c.LotAct = 1 "),
                {p.id}};
    // The lot search must be appended here, before GROUP BY, because a WHERE condition cannot
    // follow it.
    if (b.activa && Columna(b, "Nº de Lote")) {
        Condiciones w;
        w.Prefijo(QStringLiteral("c.LotNro"), b.texto);
        Agregar(s, w);
    }
    s.sql += QStringLiteral("GROUP BY b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotVto "
                            "ORDER BY b.SelNom COLLATE ES, b.SelFof COLLATE ES, b.SelCon COLLATE ES, c.LotVto");
    return s;
}

// ---- kinds 9 to 11: the documents of one provider or receiver

Sentencia DocumentosParte(const PeticionReferencia& p, const BusquedaLista& b) {
    // Entries and positives belong to a provider (ProId); negatives belong to a receiver (RecId)
    // and show NegId in the document column too.
    const char* header = "TblEntradas";
    const char* id = "EntId";
    const char* documento = "a.EntDoc";
    const char* parte = "ProId";
    if (p.lista == ListaReferencia::ProveedorPositivos) {
        header = "TblPositivos";
        id = "PosId";
        documento = "a.PosDoc";
    } else if (p.lista == ListaReferencia::ProveedorNegativos) {
        header = "TblNegativos";
        id = "NegId";
        documento = "a.NegId";
        parte = "RecId";
    }
    // %2 appears three times, joining the header to its ledger lines by the same id. DISTINCT
    // merges ledger lines of one document that share source, programme, observation and date. A
    // document whose lines differ in these gives several rows.
    Sentencia s{QStringLiteral("SELECT DISTINCT '', a.%2, %3, c.FinNom, d.PrgSgs, e.ObsTxt, b.MovFch "
                               "FROM %1 AS a, TblMovimiento AS b, TblFinanciamiento AS c, TblProgramas AS d, "
                               "TblObservaciones AS e WHERE a.%4 = ? AND a.%2 = b.%2 AND b.FinId = c.FinId "
                               "AND b.PrgId = d.PrgId AND a.ObsId = e.ObsId ")
                    .arg(QLatin1String(header), QLatin1String(id), QLatin1String(documento), QLatin1String(parte)),
                {p.id}};
    if (b.activa) {
        Condiciones w;
        if (Columna(b, "Nº de Documento")) w.Prefijo(QString::fromLatin1(documento), b.texto);
        else if (Columna(b, "F. / Reposición")) w.Prefijo(QStringLiteral("c.FinNom"), b.texto);
        else if (Columna(b, "Programa de Salud")) w.Prefijo(QStringLiteral("d.PrgSgs"), b.texto);
        else if (Columna(b, "Observaciones")) w.Prefijo(QStringLiteral("e.ObsTxt"), b.texto);
        else if (Columna(b, "Fecha Registro")) PrefijosFecha(w, QStringLiteral("b.MovFch"), b);
        Agregar(s, w);
    }
    // Newest document first, then its newest date.
    s.sql += QStringLiteral("ORDER BY a.%1 DESC, b.MovFch DESC, c.FinNom, d.PrgSgs").arg(QLatin1String(id));
    return s;
}

} // namespace

ListaReferencia ListaReferenciaPorNombre(const QString& nombre) {
    // Unknown names give ListaReferencia::Ninguna.
    for (const Nombrada& n : kNombres)
        if (nombre == QLatin1String(n.nombre)) return n.lista;
    return ListaReferencia::Ninguna;
}

QString NombreListaReferencia(ListaReferencia lista) {
    // A kind without a name gives an empty string.
    for (const Nombrada& n : kNombres)
        if (n.lista == lista) return QLatin1String(n.nombre);
    return QString();
}

const DisenoReferencia* BuscarDisenoReferencia(ListaReferencia lista) {
    // Built on the first call. The kind's value minus 1 indexes it, and any value outside the
    // table gives nullptr.
    static const std::vector<DisenoReferencia> disenos = CrearDisenos();
    const int i = static_cast<int>(lista) - 1;
    return i >= 0 && i < static_cast<int>(disenos.size()) ? &disenos[static_cast<std::size_t>(i)] : nullptr;
}

bool TresCajasReferencia(const QString& columna) {
    // The titles searched in three boxes: a patient's names, or a date's day, month and year.
    return columna == QLatin1String("Paciente") || columna == QLatin1String("Fecha Registro") ||
           columna == QStringLiteral("Fecha de Atención") || columna == QLatin1String("Fecha de Alta");
}

FilasLista ListarDocumentosReferencia(Conexion& db, const PeticionReferencia& p, const BusquedaLista& b) {
    const DisenoReferencia* d = BuscarDisenoReferencia(p.lista);
    // A kind without a design returns no rows.
    if (!d) return {};
    Sentencia s;
    switch (p.lista) {
    case ListaReferencia::PacientesPorAtencionPeriodo: s = PacientesPorAtencion(db, p, b); break;
    case ListaReferencia::AtencionesPorPacienteMes: s = AtencionesPorPaciente(p, b); break;
    case ListaReferencia::PacientesPorPrestacionMes: s = PacientesPorPrestacion(p, b); break;
    case ListaReferencia::EntradasPorSuministroMes:
    case ListaReferencia::RecetariosPorSuministroMes:
    case ListaReferencia::PositivosPorSuministroMes:
    case ListaReferencia::NegativosPorSuministroMes: s = LineasSuministroMes(p, b); break;
    case ListaReferencia::LotesFechasSaldo: s = LotesFechasSaldo(p, b); break;
    // Kinds 9 to 11, and any other kind with a design, read provider or receiver documents.
    default: s = DocumentosParte(p, b); break;
    }
    // Cells per row equal the number of titles, hidden ones included, so SalId reaches the grid.
    FilasLista filas = LeerFilas(db, s, static_cast<int>(d->titulos.size()));
    if (d->numerada)
        for (std::size_t i = 0; i < filas.size(); ++i) filas[i][0] = QString::number(i + 1);
    return filas;
}

QString TotalReferencia(const FilasLista& filas, int columna) {
    double total = 0;
    // A column index past the end of a row reads as an empty string.
    for (const QStringList& f : filas) total += Val(f.value(columna));
    return NumeroATexto(total);
}

} // namespace pluva
