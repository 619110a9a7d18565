/*
 * Builds a programming of needs. The active supplies are listed first, then each one gets its
 * average lot cost and twelve months of consumption, read from the saved quarterly reports of the
 * chosen source, and from those its CPM and Total; GenerarProgramacion runs the two steps in that
 * order. The period position and year map each grid month onto a calendar month, so each quarter
 * the window touches is queried once. Saving writes the header and its lines in one transaction,
 * and the list, deletion and print-view query read those same two tables back.
 */
#include "planning/programacion.h"

#include <QHash>

#include <cfenv>
#include <cmath>

#include "core/basedatos.h"
#include "core/fechas.h"
#include "domain/costos.h"
#include "domain/ids.h"

namespace pluva {

namespace {

// The fragment of the month columns a source reads, and the report tables it joins.
struct LecturaTrimestre {
    // The query of one quarter: column 0 is SelId and columns 1 to 3 are that quarter's three
    // months. Its parameters are the year (GesNro) and the quarter number, in that order.
    QString sql;
    // True only for source 2 with a programme chosen; the query then reads TblCPP and takes PrgId
    // as a third parameter.
    bool porPrograma = false;
};

// Source 1 reads the CS columns, 3 the CV columns, and 2 the CP columns (per programme from
// TblCPP, or the totals from TblCPT when prgId is 0). Rows come ordered by report id then rowid,
// so a supply's first line in the quarter arrives first.
LecturaTrimestre LecturaDe(const CriteriosProgramacion& c) {
    const QString cpt = QStringLiteral("FROM TblCPT AS c JOIN TblCPTs AS b ON b.CPTId = c.CPTId "
                                       "JOIN TblGestion AS g ON g.GesId = b.GesId "
                                       "WHERE g.GesNro = ? AND b.CPTNro = ? ORDER BY b.CPTId, c.rowid");
    switch (c.fuente) {
    case 1:
        return {QStringLiteral("SELECT c.SelId, c.CPTCS1, c.CPTCS2, c.CPTCS3 ") + cpt};
    case 2:
        if (c.prgId != 0)
            return {QStringLiteral("SELECT c.SelId, c.CPPCP1, c.CPPCP2, c.CPPCP3 FROM TblCPP AS c "
                                   "JOIN TblCPPs AS b ON b.CPPId = c.CPPId JOIN TblGestion AS g ON g.GesId = b.GesId "
                                   "WHERE g.GesNro = ? AND b.CPPNro = ? AND b.PrgId = ? ORDER BY b.CPPId, c.rowid"),
                    true};
        return {QStringLiteral("SELECT c.SelId, c.CPTCP1, c.CPTCP2, c.CPTCP3 ") + cpt};
    case 3:
        return {QStringLiteral("SELECT c.SelId, c.CPTCV1, c.CPTCV2, c.CPTCV3 ") + cpt};
    default:
        // Source 4 and any other value sum the three sources month by month.
        return {QStringLiteral("SELECT c.SelId, c.CPTCS1 + c.CPTCP1 + c.CPTCV1, c.CPTCS2 + c.CPTCP2 + c.CPTCV2, "
                               "c.CPTCS3 + c.CPTCP3 + c.CPTCV3 ") + cpt};
    }
}

} // namespace

// ---- the period

const QStringList& PeriodosProgramacion() {
    static const QStringList p = {
        QStringLiteral("enero - diciembre"),     QStringLiteral("diciembre - noviembre"), QStringLiteral("noviembre - octubre"),
        QStringLiteral("octubre - septiembre"),  QStringLiteral("septiembre - agosto"),   QStringLiteral("agosto - julio"),
        QStringLiteral("julio - junio"),         QStringLiteral("junio - mayo"),          QStringLiteral("mayo - abril"),
        QStringLiteral("abril - marzo"),         QStringLiteral("marzo - febrero"),       QStringLiteral("febrero - enero")};
    return p;
}

// Months before position k fall in the previous year. Example: periodo 2 ("noviembre - octubre"),
// year Y gives k = 2, so i = 0 is {Y-1, 11}, i = 1 is {Y-1, 12}, i = 2 is {Y, 1} and i = 11 is {Y,
// 10}.
std::array<MesCalendario, 12> MesesPeriodo(int periodo, int anio) {
    std::array<MesCalendario, 12> r{};
    // An out-of-range period is treated as position 0 or 11 rather than producing month numbers
    // outside 1 … 12.
    const int k = std::clamp(periodo, 0, 11);
    for (int i = 0; i < 12; ++i) {
        if (i < k) r[i] = {anio - 1, 13 - k + i};
        else r[i] = {anio, i - k + 1};
    }
    return r;
}

std::vector<int> AniosProgramacion(Conexion& db) {
    std::vector<int> r;
    // Gives fewer than three years when fewer distinct GesNro exist, and none for an empty table.
    Consulta q = db.Consultar(QStringLiteral("SELECT DISTINCT a.GesNro FROM TblGestion AS a ORDER BY a.GesNro DESC LIMIT 3"));
    while (q.Siguiente()) r.push_back(static_cast<int>(q.Entero(0)));
    return r;
}

// ---- generation

QString TextoCantidad(double valor) { return NumeroATexto(valor); }

QStringList LineaProgramacion::Celdas() const {
    QStringList r;
    // Six text cells, twelve months, CPM and Total make the twenty cells.
    r.reserve(20);
    r << QString::number(selId) << codigo << nombre << forma << concentracion << costo;
    for (double m : meses) r << TextoCantidad(m);
    r << TextoCantidad(cpm) << TextoCantidad(total);
    return r;
}

std::vector<LineaProgramacion> ListarSuministrosProgramacion(Conexion& db, const ClasificacionPlan& cla) {
    Condiciones c;
    // Adds the classification's condition on SelId and SelCod; its parameters are passed in the
    // same order as its placeholders.
    CondicionClasificacion(c, cla, QStringLiteral("a.SelId"), QStringLiteral("a.SelCod"));
    Consulta q = db.Consultar(QStringLiteral("SELECT a.SelId AS Id, a.SelCod AS Cod, a.SelNom AS Nom, a.SelFof AS Fof, "
                                             "a.SelCon AS Con FROM TblSeleccion AS a WHERE a.SelId > 0 AND a.SelAct = 1 ") +
                                  c.Sql() +
                                  QStringLiteral("ORDER BY a.SelTip, a.SelNom COLLATE ES, a.SelFof COLLATE ES, "
                                                 "a.SelCon COLLATE ES"),
                              c.Parametros());
    std::vector<LineaProgramacion> r;
    while (q.Siguiente()) {
        LineaProgramacion l;
        l.selId = static_cast<int>(q.Entero(0));
        l.codigo = q.Texto(1);
        l.nombre = q.Texto(2);
        l.forma = q.Texto(3);
        l.concentracion = q.Texto(4);
        r.push_back(std::move(l));
    }
    return r;
}

void CompletarProgramacion(Conexion& db, const CriteriosProgramacion& c, std::vector<LineaProgramacion>& lineas) {
    // An empty list runs no query at all.
    if (lineas.empty()) return;
    QHash<int, int> fila;
    fila.reserve(static_cast<qsizetype>(lineas.size()));
    for (int i = 0; i < static_cast<int>(lineas.size()); ++i) {
        LineaProgramacion& l = lineas[i];
        // Maps each SelId to its line index so report rows find their line; a repeated SelId keeps
        // only its last index.
        fila.insert(l.selId, i);
        l.meses.fill(0);
        // One cost query per line. A cost of "0" is shown as "0.00", like the default.
        const QString costo = CalcularCostoPromedioLotes(db, l.selId);
        l.costo = costo == QStringLiteral("0") ? QStringLiteral("0.00") : costo;
    }

    // Each quarter the window touches is read once; its first line of a supply counts.
    const auto meses = MesesPeriodo(c.periodo, c.anio);
    const LecturaTrimestre lectura = LecturaDe(c);
    std::vector<std::pair<int, int>> leidos;   // (year, quarter)
    for (const MesCalendario& m : meses) {
        const std::pair<int, int> clave{m.anio, m.Trimestre()};
        // A period starting on a quarter boundary touches four quarters. "noviembre - octubre",
        // for instance, touches five: Q4 of the previous year, Q1 to Q3, and Q4 of the year.
        if (std::find(leidos.begin(), leidos.end(), clave) != leidos.end()) continue;
        leidos.push_back(clave);
        // Only the grid months belonging to this quarter get a column. The others keep what an
        // earlier quarter wrote, or 0.
        std::vector<int> columnas(12, -1);   // grid month i ← quarter column, -1 not from this quarter
        for (int i = 0; i < 12; ++i)
            if (meses[i].anio == clave.first && meses[i].Trimestre() == clave.second) columnas[i] = meses[i].Columna();
        QVariantList parametros{clave.first, clave.second};
        if (lectura.porPrograma) parametros << c.prgId;
        Consulta q = db.Consultar(lectura.sql, parametros);
        // Supplies not in the list are skipped. Within one quarter only a supply's first row
        // counts, and its later rows are ignored.
        QSet<int> vistos;
        while (q.Siguiente()) {
            const int selId = static_cast<int>(q.Entero(0));
            const auto it = fila.constFind(selId);
            if (it == fila.constEnd() || vistos.contains(selId)) continue;
            vistos.insert(selId);
            LineaProgramacion& l = lineas[*it];
            for (int i = 0; i < 12; ++i)
                if (columnas[i] >= 0) l.meses[i] = q.Real(1 + columnas[i]);
        }
    }
    for (LineaProgramacion& l : lineas) {
        // Lines never found in a report keep twelve zeros, so their CPM and Total are 0.
        l.cpm = CalcularCpm(l.meses);
        l.total = l.cpm * 12;
    }
}

std::vector<LineaProgramacion> GenerarProgramacion(Conexion& db, const CriteriosProgramacion& c) {
    std::vector<LineaProgramacion> r = ListarSuministrosProgramacion(db, c.clasificacion);
    CompletarProgramacion(db, c, r);
    return r;
}

// All months are summed, but only those above 0 are counted. Example: months 10 and 5, the rest 0,
// give 15 / 2 = 7.5, which is rounded up to 8.
double CalcularCpm(const std::array<double, 12>& meses) {
    double suma = 0;
    int n = 0;
    for (double m : meses) {
        suma += m;
        if (m > 0) ++n;
    }
    if (n == 0) return 0;
    const double promedio = suma / n;
    // Whole to 15 significant digits: the average stays as it is.
    const QString texto = NumeroATexto(promedio);
    // An average like 7.000000000000001 prints as "7" at 15 digits and returns 7; rounding it up
    // would give 8.
    if (!texto.contains(QLatin1Char('.'))) return texto.toDouble();
    return std::ceil(promedio);
}

double CalcularProgramado(double total, int incremento) {
    // Example: a Total of 25 with increment 10 gives 2.5, which rounds to 2 (even), so 27. With
    // increment 30 it gives 7.5, which rounds to 8, so 33.
    const double aumento = total * incremento / 100.0;
    // The current rounding mode is to nearest with ties to even.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double n = std::nearbyint(aumento);
    // Restoring the caller's rounding mode keeps this call from changing other floating-point
    // work.
    std::fesetround(modo);
    return n + total;
}

// ---- save

QString ContadorProgramados(const std::vector<LineaProgramada>& lineas) {
    int programados = 0;
    for (const LineaProgramada& l : lineas)
        if (l.programado > 0) ++programados;
    return QString::number(programados) + QLatin1Char('/') + QString::number(lineas.size());
}

int GuardarProgramacion(Conexion& db, const ProgramacionNueva& p) {
    int programados = 0;
    for (const LineaProgramada& l : p.lineas)
        if (l.programado > 0) ++programados;
    // When no row is programmed, the whole grid is saved as consumptions only.
    const bool soloConsumos = programados == 0;

    Transaccion t(db);
    const int pgsId = SiguienteIdPlan(db, QStringLiteral("TblProgramaciones"), QStringLiteral("PgsId"));
    db.Ejecutar(QStringLiteral("INSERT INTO TblProgramaciones (PgsId, PgsTip, FinId, PrgId, PgsPer, PgsPro, PgsCla, PgsFch) "
                               "VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
                {pgsId, p.finId, p.finId == 2 ? p.prgId : 0, p.periodo.left(50),
                 soloConsumos ? QStringLiteral("Solo consumos") : ContadorProgramados(p.lineas),
                 p.clasificacion.isEmpty() ? QStringLiteral("0") : p.clasificacion.left(25), FechaAIso(p.fecha)});
    const QString insertar = QStringLiteral(
        "INSERT INTO TblProgramacion (PgsId, SelId, PgmCos, PgmMs1, PgmMs2, PgmMs3, PgmMs4, PgmMs5, PgmMs6, PgmMs7, "
        "PgmMs8, PgmMs9, PgmMs10, PgmMs11, PgmMs12, PgmCPM, PgmCon, PgmInc, PgmObs) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const LineaProgramada& l : p.lineas) {
        // With programmed rows, a row whose Programado is 0 is not written.
        if (!soloConsumos && !(l.programado > 0)) continue;
        QVariantList v{pgsId, l.linea.selId, l.linea.costo};
        for (double m : l.linea.meses) v << m;
        // PgmCon holds Total as the grid's text; the print view converts it back to a number.
        v << l.linea.cpm << TextoCantidad(l.linea.total);
        if (soloConsumos) v << 0 << QStringLiteral("0");
        else v << l.incremento << (l.observacion.isEmpty() ? QStringLiteral("0") : l.observacion.left(250));
        db.Ejecutar(insertar, v);
    }
    // The last-use stamp is part of the same transaction as the rows.
    GuardarUltimoRegistro(db);
    t.Confirmar();
    return pgsId;
}

// ---- the saved programmings

const QStringList& ColumnasListaProgramaciones() {
    static const QStringList c = {QStringLiteral("Nº"),      QStringLiteral("F. / Reposición"),
                                  QStringLiteral("Programa de Salud"), QStringLiteral("Periodo"),
                                  QStringLiteral("Clasificación"),     QStringLiteral("Fecha")};
    return c;
}

FilasLista ListarProgramaciones(Conexion& db, const BusquedaLista& b) {
    // The same expression is selected and searched, so a search on the source matches the "TODAS"
    // that is displayed.
    const QString fuente = QStringLiteral("CASE WHEN a.FinId = 0 THEN 'TODAS' ELSE b.FinNom END");
    Condiciones c;
    if (b.activa) {
        // A search column other than these six adds no condition.
        if (b.columna == QStringLiteral("Nº")) c.Prefijo(QStringLiteral("CAST(a.PgsId AS TEXT)"), b.texto);
        else if (b.columna == QStringLiteral("F. / Reposición")) c.Prefijo(fuente, b.texto);
        else if (b.columna == QStringLiteral("Programa de Salud")) c.Prefijo(QStringLiteral("c.PrgSgs"), b.texto);
        else if (b.columna == QStringLiteral("Periodo")) c.Prefijo(QStringLiteral("a.PgsPer"), b.texto);
        else if (b.columna == QStringLiteral("Clasificación")) c.Prefijo(QStringLiteral("a.PgsCla"), b.texto);
        else if (b.columna == QStringLiteral("Fecha"))
            CondicionFechaPlan(c, QStringLiteral("a.PgsFch"), b.texto1, b.texto2, b.texto3);
    }
    Consulta q = db.Consultar(QStringLiteral("SELECT a.PgsId, ") + fuente +
                                  QStringLiteral(", c.PrgSgs, a.PgsPer, a.PgsPro, a.PgsCla, a.PgsFch "
                                                 "FROM TblProgramaciones AS a "
                                                 "LEFT JOIN TblFinanciamiento AS b ON b.FinId = a.FinId "
                                                 "LEFT JOIN TblProgramas AS c ON c.PrgId = a.PrgId WHERE 1 = 1 ") +
                                  c.Sql() + QStringLiteral("ORDER BY a.PgsId DESC LIMIT 50"),
                              c.Parametros());
    FilasLista r;
    while (q.Siguiente()) {
        QStringList fila;
        for (int i = 0; i < 6; ++i) fila << q.Texto(i);
        // Cells 0 to 5 are the stored text; the date is turned from ISO into display form.
        fila << IsoATexto(q.Texto(6));
        r.push_back(std::move(fila));
    }
    return r;
}

ResultadoEliminacionPlan EliminarProgramacion(Conexion& db, int pgsId) {
    // The refusal is checked before the transaction opens, so a refused deletion writes nothing.
    if (!MotivoSinEliminacion(QStringLiteral("la programación")).isEmpty()) return ResultadoEliminacionPlan::Rechazado;
    Transaccion t(db);
    if (!db.Escalar(QStringLiteral("SELECT 1 FROM TblProgramaciones AS a WHERE a.PgsId = ? LIMIT 1"), {pgsId}).isValid())
        return ResultadoEliminacionPlan::NoExiste;
    // Lines are deleted before their header, inside the transaction that confirmed the header
    // exists.
    db.Ejecutar(QStringLiteral("DELETE FROM TblProgramacion WHERE PgsId = ?"), {pgsId});
    db.Ejecutar(QStringLiteral("DELETE FROM TblProgramaciones WHERE PgsId = ?"), {pgsId});
    t.Confirmar();
    return ResultadoEliminacionPlan::Eliminado;
}

// ---- the print view

const QStringList& ColumnasVistaProgramacion() {
    static const QStringList c = {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Suministro Esencial"),
                                  QStringLiteral("Suministro NO Esencial"), QStringLiteral("Costo Promedio")};
    return c;
}

Sentencia ConsultaVistaProgramacion(int pgsId, const BusquedaLista& b) {
    const Condiciones c = CondicionesVistaPlan(b, QStringLiteral("a.PgmCos"));
    // X: Total raised by the increment in double precision; P: X to the nearest whole
    // number, a half to the even one (X is never negative). A line saved without an
    // observation holds "0": it reads empty.
    Sentencia s;
    // Example of P: an X of 27.5 has an odd integer part and becomes 28, while 26.5 stays 26.
    // "Costo" is P times the cost, printed with two decimals.
    s.sql = QStringLiteral(
                "SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, a.PgmCos, a.PgmMs1, a.PgmMs2, a.PgmMs3, a.PgmMs4, "
                "a.PgmMs5, a.PgmMs6, a.PgmMs7, a.PgmMs8, a.PgmMs9, a.PgmMs10, a.PgmMs11, a.PgmMs12, a.PgmCPM, a.PgmCon, "
                "a.PgmInc || ' %', a.P AS Pro, printf('%.2f', a.P * Val(a.PgmCos)), "
                "CASE WHEN a.PgmObs = '0' THEN '' ELSE a.PgmObs END "
                "FROM (SELECT d.*, CASE WHEN d.X - CAST(d.X AS INTEGER) > 0.5 THEN CAST(d.X AS INTEGER) + 1 "
                "WHEN d.X - CAST(d.X AS INTEGER) < 0.5 THEN CAST(d.X AS INTEGER) "
                "WHEN CAST(d.X AS INTEGER) % 2 = 0 THEN CAST(d.X AS INTEGER) ELSE CAST(d.X AS INTEGER) + 1 END AS P "
                "FROM (SELECT e.*, ((Val(e.PgmCon) / 100.0) * e.PgmInc) + Val(e.PgmCon) AS X "
                "FROM TblProgramacion AS e WHERE e.PgsId = ?) AS d) AS a "
                "JOIN TblSeleccion AS b ON b.SelId = a.SelId WHERE 1 = 1 ") +
            c.Sql() +
            QStringLiteral("ORDER BY b.SelTip, b.SelNom COLLATE ES, b.SelFof COLLATE ES, b.SelCon COLLATE ES");
    // pgsId goes first because its placeholder sits in the inner subquery, ahead of the search
    // fragment's placeholders.
    s.parametros << pgsId;
    s.parametros += c.Parametros();
    return s;
}

QStringList ParametrosVistaProgramacion(const QString& numero, const QStringList& cabecera, const QString& total) {
    // Header position 4 is not passed, and a missing position gives an empty string.
    return {numero,           cabecera.value(0), cabecera.value(1), cabecera.value(2),
            cabecera.value(3), cabecera.value(5), total};
}

} // namespace pluva
