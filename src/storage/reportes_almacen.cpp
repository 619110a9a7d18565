/*
 * Builds the SQL for the store's reports on balances, availability, lots and expiry, together with
 * the report logic around it. The helpers turn a report filter into Condiciones, which Agregar
 * appends ahead of the GROUP BY, HAVING or ORDER BY. The print variants reuse the screen query and
 * swap in labelled columns for everything before " FROM ". Also maps balances, availability and
 * expiry to colour values, and maps a clicked report cell to the document list it opens.
 */
#include "storage/reportes_almacen.h"

#include "core/basedatos.h"
#include "core/fechas.h"
#include "domain/bandas.h"

#include <cmath>

namespace pluva {

namespace {

// One expression serves both the selected balance and the HAVING filters, so what is filtered is
// exactly what is shown.
const QString kSaldoLedger =
    QStringLiteral("(SUM(a.MovEnt) + SUM(a.MovPos) - SUM(a.MovSal) - SUM(a.MovNeg))");

// True only for a non-blank text that parses as a number. The number is written out only on
// success.
bool EsNumero(const QString& texto, double* valor) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (ok && valor) *valor = v;
    return ok && !texto.trimmed().isEmpty();
}

// The members of a classification (up to 99) or of a monitoring group (100 on), joined by
// the supply's id or code.
void CondicionGrupo(Condiciones& c, const QString& selId, const QString& selCod, int grupo) {
    // A group of 0 or less adds nothing. For example, 12 is matched through classification 12 by
    // SelId, and 105 through monitoring group 105 by supply code.
    if (grupo <= 0) return;
    if (grupo < 100)
        c.Fija(QStringLiteral("AND %1 IN (SELECT m.SelId FROM TblClasificacion AS m WHERE m.ClaId = ?) ").arg(selId),
               {grupo});
    else
        c.Fija(QStringLiteral("AND %1 IN (SELECT m.MonCod FROM TblMonitoreo AS m WHERE m.MonId = ?) ").arg(selCod),
               {grupo});
}

// Name, form and concentration prefixes of the three boxes.
void CondicionSuministro(Condiciones& c, const QString& alias, const FiltroReporteAlmacen& f) {
    c.Prefijo(alias + QStringLiteral(".SelNom"), f.texto1);
    c.Prefijo(alias + QStringLiteral(".SelFof"), f.texto2);
    c.Prefijo(alias + QStringLiteral(".SelCon"), f.texto3);
}

// A quantity or cost column: a prefix of its text when ChkBus is ticked, the whole text otherwise.
void CondicionValor(Condiciones& c, const QString& expresion, const FiltroReporteAlmacen& f) {
    const QString texto = f.texto.trimmed();
    // Both branches compare the column as text: with the box ticked, "12" also finds 120 and 12.5;
    // without it, "12" finds only 12.
    if (f.automatica) c.Prefijo(QStringLiteral("CAST(%1 AS TEXT)").arg(expresion), texto);
    else c.Exacta(QStringLiteral("CAST(%1 AS TEXT)").arg(expresion), texto);
}

// The last day follows the month's length, so a date in February of a leap year gives the 29th.
QDate PrimerDia(const QDate& d) { return QDate(d.year(), d.month(), 1); }
QDate UltimoDia(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

} // namespace

bool ReporteAlmacenTresCajas(const QString& columna) {
    return columna == QStringLiteral("Suministro") || columna == QStringLiteral("Suministro Esencial") ||
           columna == QStringLiteral("Suministro NO Esencial") || columna == QStringLiteral("Fecha de Vencimiento") ||
           columna == QStringLiteral("Representante");
}

bool ReporteAlmacenUsaCboBus(const QString& columna) {
    return columna == QStringLiteral("F. / Reposición") || columna == QStringLiteral("Programa de Salud") ||
           columna == QStringLiteral("Clasificaciones (Sum)") || columna == QStringLiteral("Ajustes Positivos") ||
           columna == QStringLiteral("Ajustes Negativos");
}

// ---- balances

const QStringList& ColumnasReporteSaldos() {
    static const QStringList c{QStringLiteral("Código"),
                               QStringLiteral("Suministro"),
                               QStringLiteral("Suministro Esencial"),
                               QStringLiteral("Suministro NO Esencial"),
                               QStringLiteral("Saldo"),
                               QStringLiteral("Saldo menor a:"),
                               QStringLiteral("Saldo mayor a:"),
                               QStringLiteral("F. / Reposición"),
                               QStringLiteral("Programa de Salud"),
                               QStringLiteral("Clasificaciones (Sum)")};
    return c;
}

// Rows are grouped per supply because the balance is a sum. The balance searches therefore go in a
// HAVING clause after the GROUP BY, and their values are appended after the WHERE parameters to
// keep the placeholder order. A balance search whose text is not a number adds no condition.
Sentencia ConsultaReporteSaldos(const FiltroReporteAlmacen& f) {
    Sentencia s;
    s.sql = QStringLiteral("SELECT b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, %1, b.SelSal "
                           "FROM TblMovimiento AS a, TblSeleccion AS b "
                           "WHERE a.SelId = b.SelId AND b.SelId > 0 AND b.SelAct = 1 ")
                .arg(kSaldoLedger);
    Condiciones c;
    QString tener;
    QVariantList tenerValores;
    if (f.busqueda) {
        double numero = 0;
        if (f.columna == QStringLiteral("Código")) {
            c.Prefijo(QStringLiteral("b.SelCod"), f.texto);
        } else if (f.columna == QStringLiteral("Suministro")) {
            CondicionSuministro(c, QStringLiteral("b"), f);
        } else if (f.columna == QStringLiteral("Suministro Esencial")) {
            CondicionSuministro(c, QStringLiteral("b"), f);
            c.Fija(QStringLiteral("AND b.SelTip < 4 "));
        } else if (f.columna == QStringLiteral("Suministro NO Esencial")) {
            CondicionSuministro(c, QStringLiteral("b"), f);
            c.Fija(QStringLiteral("AND b.SelTip > 3 "));
        } else if (f.columna == QStringLiteral("Clasificaciones (Sum)")) {
            CondicionGrupo(c, QStringLiteral("b.SelId"), QStringLiteral("b.SelCod"), f.grupo);
        } else if (f.columna == QStringLiteral("Saldo") && EsNumero(f.texto, &numero)) {
            // "Saldo" matches the balance as text: it is a prefix match when searching as the user
            // types, and the whole text otherwise.
            tener = QStringLiteral("HAVING CAST(%1 AS TEXT) LIKE ? ESCAPE '\\' ").arg(kSaldoLedger);
            tenerValores << EscaparLike(f.texto.trimmed()) + (f.automatica ? QStringLiteral("%") : QString());
        } else if (f.columna == QStringLiteral("Saldo menor a:") && EsNumero(f.texto, &numero)) {
            tener = QStringLiteral("HAVING %1 < ? ").arg(kSaldoLedger);
            tenerValores << numero;
        } else if (f.columna == QStringLiteral("Saldo mayor a:") && EsNumero(f.texto, &numero)) {
            tener = QStringLiteral("HAVING %1 > ? ").arg(kSaldoLedger);
            tenerValores << numero;
        }
    }
    Agregar(s, c);
    // One group per supply (its other columns follow from SelId): the ledger is read in
    // supply order through its index instead of being sorted.
    s.sql += QStringLiteral("GROUP BY b.SelId ");
    s.sql += tener;
    s.parametros += tenerValores;
    s.sql += QStringLiteral("ORDER BY b.SelTip, b.SelNom COLLATE ES, b.SelFof COLLATE ES, b.SelCon COLLATE ES");
    return s;
}

Sentencia ConsultaImpresionSaldos(const FiltroReporteAlmacen& filtro) {
    Sentencia s = ConsultaReporteSaldos(filtro);
    // The first " FROM " in the query ends the select list, so everything from there on (joins,
    // conditions, grouping, order) is kept.
    s.sql = QStringLiteral("SELECT b.SelCod AS \"Código\", b.SelNom AS \"Suministro\", "
                           "b.SelFof AS \"Forma F./Presentación\", b.SelCon AS \"Concentración/Unidad de M.\", "
                           "%1 AS \"Saldo\"")
                .arg(kSaldoLedger) +
            s.sql.mid(s.sql.indexOf(QStringLiteral(" FROM ")));
    return s;
}

// A zero balance takes precedence over the minimum; -1 is returned when neither case applies.
ColorVB ColorSaldoReporte(double saldo, double minimo) {
    if (saldo == 0) return 255;
    if (minimo > saldo) return 0xC0FF;
    return -1;
}

// ---- availability

const QStringList& ColumnasReporteDisponibilidad() {
    static const QStringList c{QStringLiteral("Código"),
                               QStringLiteral("Suministro"),
                               QStringLiteral("Suministro Esencial"),
                               QStringLiteral("Suministro NO Esencial"),
                               QStringLiteral("Saldo"),
                               QStringLiteral("Clasificaciones (Sum)")};
    return c;
}

Sentencia ConsultaReporteDisponibilidad(const FiltroReporteAlmacen& filtro) {
    FiltroReporteAlmacen f = filtro;
    // Only these searches exist here (the balance ranges and sources are the balances report's).
    if (!ColumnasReporteDisponibilidad().contains(f.columna)) f.busqueda = false;
    Sentencia s = ConsultaReporteSaldos(f);
    // Drops the last column by matching its exact text in the balances query, so the two queries
    // must keep that text in step.
    s.sql.replace(QStringLiteral(", b.SelSal FROM"), QStringLiteral(" FROM"));
    return s;
}

// Supplies with no rows in TblCPT are absent from the result.
QHash<int, int> ConsumosPromedio(Conexion& db) {
    // The last four quarterly orders of each supply, as CalcularConsumoPromedio reads them
    // one supply at a time.
    Consulta q = db.Consultar(QStringLiteral(
        "SELECT x.SelId, x.CT1, x.CT2, x.CT3 FROM ("
        "SELECT a.SelId AS SelId, a.CPTCS1 + a.CPTCP1 + a.CPTCV1 AS CT1, a.CPTCS2 + a.CPTCP2 + a.CPTCV2 AS CT2, "
        "a.CPTCS3 + a.CPTCP3 + a.CPTCV3 AS CT3, "
        "ROW_NUMBER() OVER (PARTITION BY a.SelId ORDER BY a.CPTId DESC) AS n FROM TblCPT AS a) AS x "
        "WHERE x.n <= 4"));
    struct Suma {
        double suma = 0;
        int meses = 0;
    };
    QHash<int, Suma> sumas;
    while (q.Siguiente()) {
        Suma& s = sumas[static_cast<int>(q.Entero(0))];
        // Every month adds to the sum, but only a positive month counts toward the divisor. For
        // example, 30, 0 and 60 give a sum of 90 over 2 months, which rounds to 45.
        for (int i = 1; i <= 3; ++i) {
            const double ct = q.Real(i);
            s.suma += ct;
            if (ct > 0) ++s.meses;
        }
    }
    QHash<int, int> r;
    for (auto it = sumas.cbegin(); it != sumas.cend(); ++it)
        r.insert(it.key(), it->meses == 0 || it->suma == 0 ? 0 : static_cast<int>(std::lround(it->suma / it->meses)));
    return r;
}

// Worked through with an average of 10, 2 minimum months and 4 maximum months, giving a minimum of
// 20 and a maximum of 40. A balance of 15 is below both and gives 15·100/20 − 100 = −25 followed
// by %. A balance of 0 gives "Sin Saldo", and a balance of 50 gives 125 followed by %. A balance
// of 30 falls in no branch and keeps the default state and colour.
Disponibilidad CalcularDisponibilidad(double saldo, int promedio, double mesesMinimo, double mesesMaximo) {
    Disponibilidad d;
    const double minimo = std::round(mesesMinimo * promedio);
    const double maximo = std::round(mesesMaximo * promedio);
    d.promedio = QString::number(promedio);
    d.minimo = QString::number(minimo, 'f', 0);
    d.maximo = QString::number(maximo, 'f', 0);
    if (promedio <= 0) {
        d.estado = QStringLiteral("Sin Consumo");
        d.color = 255;
    } else if (maximo >= saldo && minimo > saldo) {
        if (saldo > 0) {
            d.estado = FormatoDecimal(saldo * 100 / minimo - 100) + QStringLiteral("%");
            d.color = 0xC0FF;
        } else {
            d.estado = QStringLiteral("Sin Saldo");
            d.color = 255;
        }
    } else if (maximo < saldo && maximo > 0) {
        d.estado = FormatoDecimal(saldo * 100 / maximo) + QStringLiteral("%");
        d.color = 0x66FFFF;
    }
    return d;
}

// ---- lots

const QStringList& ColumnasReporteLotes() {
    static const QStringList c{QStringLiteral("Nº de Lote"),
                               QStringLiteral("Fecha de Vencimiento"),
                               QStringLiteral("Costo Unitario"),
                               QStringLiteral("Genérico"),
                               QStringLiteral("Nacional"),
                               QStringLiteral("Código"),
                               QStringLiteral("Suministro"),
                               QStringLiteral("Suministro Esencial"),
                               QStringLiteral("Suministro NO Esencial"),
                               QStringLiteral("Costo Valorizado"),
                               QStringLiteral("Entradas"),
                               QStringLiteral("Salidas"),
                               QStringLiteral("Ajustes (+)"),
                               QStringLiteral("Ajustes (-)"),
                               QStringLiteral("Clasificaciones (Sum)")};
    return c;
}

// Result columns 17–20 hold the entry, exit, positive and negative document ids that the
// drill-down reads. Without a search, the first load is cut to kPrimeraCargaLotes rows.
Sentencia ConsultaReporteLotes(const FiltroReporteAlmacen& f) {
    Sentencia s;
    s.sql = QStringLiteral(
        "SELECT a.LotId, a.MovFch, b.LotNro, b.LotVto, b.LotCos, b.LotGen, b.LotNac, "
        "COALESCE(d.FinSgs, '') || ' ' || COALESCE(e.PrgSgs, ''), c.SelCod, c.SelNom, c.SelFof, c.SelCon, c.SelCos, "
        "a.MovEnt, a.MovSal, a.MovPos, a.MovNeg, a.EntId, a.SalId, a.PosId, a.NegId "
        "FROM TblMovimiento AS a, TblLotes AS b, TblSeleccion AS c, TblFinanciamiento AS d, TblProgramas AS e "
        "WHERE a.LotId = b.LotId AND a.SelId = c.SelId AND a.FinId = d.FinId AND a.PrgId = e.PrgId AND a.SelId > 0 ");
    Condiciones c;
    if (f.busqueda) {
        const QString& col = f.columna;
        if (col == QStringLiteral("Nº de Lote")) {
            c.Prefijo(QStringLiteral("b.LotNro"), f.texto);
        } else if (col == QStringLiteral("Fecha de Vencimiento")) {
            // Month and year numbers as written without padding ("1" finds 1, 10, 11, 12).
            c.Prefijo(QStringLiteral("CAST(CAST(substr(b.LotVto, 6, 2) AS INTEGER) AS TEXT)"), f.texto1.trimmed());
            c.Prefijo(QStringLiteral("CAST(CAST(substr(b.LotVto, 1, 4) AS INTEGER) AS TEXT)"), f.texto2.trimmed());
        } else if (col == QStringLiteral("Costo Unitario")) {
            CondicionValor(c, QStringLiteral("b.LotCos"), f);
        } else if (col == QStringLiteral("Genérico")) {
            c.Prefijo(QStringLiteral("CAST(b.LotGen AS TEXT)"), f.texto.trimmed());
        } else if (col == QStringLiteral("Nacional")) {
            c.Prefijo(QStringLiteral("CAST(b.LotNac AS TEXT)"), f.texto.trimmed());
        } else if (col == QStringLiteral("Código")) {
            c.Prefijo(QStringLiteral("c.SelCod"), f.texto);
        } else if (col == QStringLiteral("Suministro")) {
            CondicionSuministro(c, QStringLiteral("c"), f);
        } else if (col == QStringLiteral("Suministro Esencial")) {
            CondicionSuministro(c, QStringLiteral("c"), f);
            c.Fija(QStringLiteral("AND c.SelTip < 4 "));
        } else if (col == QStringLiteral("Suministro NO Esencial")) {
            CondicionSuministro(c, QStringLiteral("c"), f);
            c.Fija(QStringLiteral("AND c.SelTip > 3 "));
        } else if (col == QStringLiteral("Costo Valorizado")) {
            CondicionValor(c, QStringLiteral("c.SelCos"), f);
        } else if (col == QStringLiteral("Entradas")) {
            CondicionValor(c, QStringLiteral("a.MovEnt"), f);
        } else if (col == QStringLiteral("Salidas")) {
            CondicionValor(c, QStringLiteral("a.MovSal"), f);
        } else if (col == QStringLiteral("Ajustes (+)")) {
            CondicionValor(c, QStringLiteral("a.MovPos"), f);
        } else if (col == QStringLiteral("Ajustes (-)")) {
            CondicionValor(c, QStringLiteral("a.MovNeg"), f);
        } else if (col == QStringLiteral("Clasificaciones (Sum)")) {
            CondicionGrupo(c, QStringLiteral("c.SelId"), QStringLiteral("c.SelCod"), f.grupo);
        }
    }
    Agregar(s, c);
    s.sql += QStringLiteral("ORDER BY a.LotId, a.MovId");
    if (!f.busqueda) s.sql += QStringLiteral(" LIMIT %1").arg(kPrimeraCargaLotes);
    return s;
}

// Keeps the screen query's joins, conditions, order and limit, and replaces only its columns.
Sentencia ConsultaImpresionLotes(const FiltroReporteAlmacen& filtro) {
    Sentencia s = ConsultaReporteLotes(filtro);
    s.sql = QStringLiteral("SELECT a.MovFch AS \"Fecha\", b.LotNro AS \"Nº de Lote\", b.LotVto AS \"Fecha Vto.\", "
                           "b.LotCos AS \"C./Unit.\", b.LotGen AS \"G\", b.LotNac AS \"N\", "
                           "COALESCE(d.FinSgs, '') || ' ' || COALESCE(e.PrgSgs, '') AS \"Recib./Exped.\", "
                           "c.SelCod AS \"Código\", c.SelNom AS \"Suministro\", c.SelFof AS \"Forma F./Pres.\", "
                           "c.SelCon AS \"Con./Unid.\", c.SelCos AS \"C./Val.\", a.MovEnt AS \"Entradas\", "
                           "a.MovSal AS \"Salidas\", a.MovPos AS \"Ajuste (+)\", a.MovNeg AS \"Ajuste (-)\"") +
            s.sql.mid(s.sql.indexOf(QStringLiteral(" FROM ")));
    return s;
}

// ---- drill-down

DetalleReporte DetalleFilaReporte(const QString& clave, const QString& variante, const QStringList& fila, int columna) {
    DetalleReporte d;
    auto celda = [&](int c) { return c >= 0 && c < fila.size() ? fila[c] : QString(); };
    auto mayorQueCero = [&](int c) { return Val(celda(c)) > 0; };
    if (clave == QStringLiteral("AlmRepSdo") || clave == QStringLiteral("AlmRepDis")) {
        // Balances need a positive balance (cell 5) and a positive supply id (cell 0).
        if (!mayorQueCero(5) || !mayorQueCero(0)) return d;
        d.clave = QStringLiteral("OtrLisDoc");
        d.lista = QStringLiteral("ListaLotesFechasSaldo");
        d.id = static_cast<int>(Val(celda(0)));
        d.codigo = celda(1);
        d.descripcion = celda(2) + QStringLiteral(", ") + celda(3) + QStringLiteral(", ") + celda(4);
    } else if (clave == QStringLiteral("AlmRepLot")) {
        static const QString listas[] = {QStringLiteral("OtrMovEnt"), QString(), QStringLiteral("OtrMovPos"),
                                         QStringLiteral("OtrMovNeg")};
        // Grid columns 13–16 (entries to negative adjustments) map to the id cells 17–20. For
        // example, column 15 reads the PosId in cell 19 and opens "OtrMov" with the list
        // "OtrMovPos". Column 14, the exits, opens "OtrRre" with an empty list.
        if (columna < 13 || columna > 16 || !mayorQueCero(columna + 4)) return d;
        d.id = static_cast<int>(Val(celda(columna + 4)));
        d.clave = columna == 14 ? QStringLiteral("OtrRre") : QStringLiteral("OtrMov");
        d.lista = listas[columna - 13];
    } else if ((clave == QStringLiteral("AlmRepPro") &&
                (variante == QStringLiteral("Entradas") || variante == QStringLiteral("Positivos"))) ||
               (clave == QStringLiteral("AlmRepRec") && variante == QStringLiteral("Negativos"))) {
        if (!mayorQueCero(6)) return d;
        d.clave = QStringLiteral("OtrLisDoc");
        // Only the provider report's "Entradas" and "Positivos" variants and the receiver report's
        // "Negativos" variant reach here, so the last branch is the receivers' list.
        d.lista = variante == QStringLiteral("Entradas")    ? QStringLiteral("ListaProveedorEntradas")
                  : variante == QStringLiteral("Positivos") ? QStringLiteral("ListaProveedorPositivos")
                                                            : QStringLiteral("ListaProveedorNegativos");
        d.id = static_cast<int>(Val(celda(6)));
        // The party's code and name for the list's two boxes.
        d.codigo = celda(6);
        d.descripcion = celda(0);
    }
    return d;
}

// ---- expiry

bool MesesVencimientoValidos(int desde, int hasta) {
    const bool mes1 = desde >= 1 && desde <= kMesesVencimiento;
    const bool mes2 = hasta >= 1 && hasta <= kMesesVencimiento;
    return !(mes1 && mes2) || desde <= hasta;
}

ConsultaVencimiento ConsultaReporteVencimiento(const FiltroVencimiento& f, const QDate& hoy) {
    ConsultaVencimiento r;
    Sentencia& s = r.sentencia;
    // Each lot's sums first (the ledger read through its supply-and-lot index), then the
    // rows of lots sharing supply, number and expiry added up: each quantity on its own, so
    // the balance is the ledger's sum of the row's group exactly.
    s.sql = QStringLiteral(
        "SELECT a.SelCod, a.SelNom, a.SelFof, a.SelCon, c.LotNro, c.LotVto, "
        "SUM(b.Ent) + SUM(b.Pos) - SUM(b.Sal) - SUM(b.Neg) "
        "FROM (SELECT m.SelId AS SelId, m.LotId AS LotId, SUM(m.MovEnt) AS Ent, SUM(m.MovPos) AS Pos, "
        "SUM(m.MovSal) AS Sal, SUM(m.MovNeg) AS Neg "
        "FROM TblMovimiento AS m GROUP BY m.SelId, m.LotId) AS b, TblSeleccion AS a, TblLotes AS c "
        "WHERE a.SelAct = 1 AND c.LotAct = 1 AND a.SelId = b.SelId AND b.LotId = c.LotId ");
    Condiciones c;
    // The group condition applies whatever expiry range is chosen.
    CondicionGrupo(c, QStringLiteral("a.SelId"), QStringLiteral("a.SelCod"), f.grupo);
    const QDate primero = PrimerDia(hoy);
    // The first day a month item covers (the one-month item from today) and its last day.
    auto desde = [&](int m) { return m == 1 ? hoy : primero.addMonths(m - 1); };
    auto hasta = [&](int m) { return UltimoDia(primero.addMonths(m - 1)); };
    const bool mes1 = f.desde >= 1 && f.desde <= kMesesVencimiento;
    const bool mes2 = f.hasta >= 1 && f.hasta <= kMesesVencimiento;
    // Expiry dates may carry a time part: whole days are compared.
    const QString vto = QStringLiteral("substr(c.LotVto, 1, 10)");
    // The expired item overrides any other choice on either end and keeps the lots whose expiry is
    // before today.
    if (f.desde == kItemVencido || f.hasta == kItemVencido) {
        c.Fija(QStringLiteral("AND %1 < ? ").arg(vto), {FechaAIso(hoy)});
    } else if (mes1 && mes2) {
        c.Fija(QStringLiteral("AND %1 BETWEEN ? AND ? ").arg(vto), {FechaAIso(desde(f.desde)), FechaAIso(hasta(f.hasta))});
        // Colour is used only when the range spans more than one month item.
        r.colorear = f.desde != f.hasta;
    } else if (mes1) {
        c.Fija(QStringLiteral("AND %1 >= ? ").arg(vto), {FechaAIso(desde(f.desde))});
    } else if (mes2) {
        c.Fija(QStringLiteral("AND %1 <= ? ").arg(vto), {FechaAIso(hasta(f.hasta))});
    }
    Agregar(s, c);
    // The outer grouping joins the lots that share supply, number and expiry into one row.
    s.sql += QStringLiteral("GROUP BY a.SelCod, a.SelNom, a.SelFof, a.SelCon, c.LotNro, c.LotVto "
                            "ORDER BY a.SelNom COLLATE ES, a.SelFof COLLATE ES, a.SelCon COLLATE ES, c.LotVto");
    return r;
}

ColorVB ColorVencimientoReporte(const QDate& vencimiento, const QDate& hoy) {
    // The bands the alerts count, so the report paints exactly the lots they name.
    const BandaVencimiento banda = ClasificarVencimiento(vencimiento, hoy);
    // Lots more than a year away get -1; every other band takes its colour from ColorVencimiento.
    return banda == BandaVencimiento::MasDeUnAnio ? ColorVB{-1} : ColorVencimiento(banda);
}

} // namespace pluva
