/*
 * Builds the definitions of the storage window's general reports (initial inventory, monthly
 * movement and cost tables, movements in a period, physical inventory, shelf life, costs and the
 * party lists) as ReporteDefinido values. Each definition holds the grid columns with their
 * titles, widths and SQL expressions, the FROM/WHERE base, grouping, order, search options and the
 * column each option searches, plus its template and print key. DefinirReporte picks the builder
 * by key and is the only place that marks a result valid. ConsultaReporteDefinido turns a valid
 * definition and the window's filter into one Sentencia for both grid and print: date values
 * first, then search conditions, closing, grouping, HAVING, order and limit. The file also
 * computes a year's first and last movement, fractional months to expiry, and a lot's shelf-life
 * loss.
 */
#include "storage/reportes_definiciones.h"

#include <cmath>

#include "core/basedatos.h"
#include "core/fechas.h"

namespace pluva {

namespace {

// Every title and option in this file passes through here, and many carry accented letters
// ("Código", "Teléfono"), so the literals are read as UTF-8.
QString S(const char* texto) { return QString::fromUtf8(texto); }

// Each lot's sums of the rows that meet `condicion`, read once per supply and lot (alias
// a: SelId, LotId and the four quantity sums) from the ledger's supply-lot-date index alone;
// the reports then add up the lots they group together. Each quantity is summed on its
// own so the balance is the ledger's sum of that group exactly (a column empty in every
// row of one lot leaves its sum to the other lots, as it does summed row by row).
QString SaldosLotes(const QString& condicion) {
    // `condicion` is pasted as text into the inner WHERE, so any ? it holds is the statement's
    // first placeholder, bound before any the outer base adds. Inventario and Vida pass "m.MovFch
    // < ?". Ledger rows with a SelId or LotId of 0 or less never reach a balance.
    return QStringLiteral("FROM (SELECT m.SelId AS SelId, m.LotId AS LotId, SUM(m.MovEnt) AS Ent, SUM(m.MovPos) AS Pos, "
                          "SUM(m.MovSal) AS Sal, SUM(m.MovNeg) AS Neg "
                          "FROM TblMovimiento AS m WHERE m.SelId > 0 AND m.LotId > 0 AND %1 GROUP BY m.SelId, m.LotId) AS a")
        .arg(condicion);
}
// The balance of the lots a report groups together: entries plus positive adjustments minus
// outputs minus negative adjustments, each summed over the rows of `a`. For lot sums Ent 100, Pos
// 5, Sal 40 and Neg 2 it gives 63. The same text serves as a column and as the HAVING of "Sin
// Cantidad (0)".
const QString kSaldoLotes = QStringLiteral("(SUM(a.Ent) + SUM(a.Pos) - SUM(a.Sal) - SUM(a.Neg))");

// A prefix test on the report key: "AlmRepGmoEnt" starts with "AlmRepGmo".
bool Empieza(const QString& clave, const char* prefijo) { return clave.startsWith(QLatin1String(prefijo)); }

// The ledger column of a movement kind by the last three letters of the key.
QString ColumnaClase(const QString& clave) {
    if (clave.endsWith(QLatin1String("Ent"))) return QStringLiteral("MovEnt");
    if (clave.endsWith(QLatin1String("Pos"))) return QStringLiteral("MovPos");
    if (clave.endsWith(QLatin1String("Neg"))) return QStringLiteral("MovNeg");
    // Any other ending, such as "Con", reads the outputs column.
    return QStringLiteral("MovSal");
}

// "0.00" of a numeric expression; Null stays Null (an empty month cell).
QString Dos(const QString& expresion) {
    // The expression appears twice, once in the null test and once in printf, so it must have no
    // side effects. 12.5 becomes "12.50". A month with no matching rows sums to NULL and stays an
    // empty cell instead of "0.00".
    return QStringLiteral("CASE WHEN %1 IS NULL THEN NULL ELSE printf('%.2f', %1) END").arg(expresion);
}

// Month titles, read as kMeses[m - 1] for m from 1 to 12.
const QStringList kMeses{S("Ene"), S("Feb"), S("Mar"), S("Abr"), S("May"), S("Jun"),
                         S("Jul"), S("Ago"), S("Sep"), S("Oct"), S("Nov"), S("Dic")};

// The month number taken from characters 6 and 7 of a YYYY-MM-DD movement date: "03" becomes 3. It
// relies on MovFch holding that text form.
const QString kMesMov = QStringLiteral("CAST(substr(a.MovFch, 6, 2) AS INTEGER)");

// The options a supply-based report starts with. The last three are searched through the name,
// form and concentration boxes in ConsultaReporteDefinido, and "Código" is searched by prefix
// through Suministro.
QStringList OpcionesSuministro() {
    return {S("Código"), S("Suministro"), S("Suministro Esencial"), S("Suministro NO Esencial")};
}

// `alias` must be the TblSeleccion alias of the report's base. ConsultaReporteDefinido builds the
// SelNom, SelFof, SelCon, SelTip, SelId and SelCod conditions on it.
void Suministro(ReporteDefinido& r, const QString& alias) {
    r.suministro = alias;
    r.prefijos.insert(S("Código"), alias + QStringLiteral(".SelCod"));
}

// The searches by the lot (`alias`): its number, its expiry and its cost.
void BusquedaLote(ReporteDefinido& r, const QString& alias) {
    // The lot number is a prefix search. The expiry is searched from the three boxes through
    // PrefijosFecha. The cost is a value, matched as text either exactly or by prefix.
    r.prefijos.insert(S("Nº de Lote"), alias + QStringLiteral(".LotNro"));
    r.fechaVencimiento = alias + QStringLiteral(".LotVto");
    r.valores.insert(S("Costo Unitario"), alias + QStringLiteral(".LotCos"));
}

// The options a ledger report of the kind `clave` adds after the supply's (the adjustment
// types, the groups, the programme in source 2), and what they search.
void OpcionesMovimiento(ReporteDefinido& r, const QString& clave, const FiltroReporteAlmacen& f) {
    // The adjustment-type options are added only for keys ending in "Pos" or "Neg", and the
    // programme only for source 2. The datos entries are inserted in every case.
    // ConsultaReporteDefinido compares them with the chosen item's data only when that data is
    // above 0.
    if (clave.endsWith(QLatin1String("Pos"))) r.opciones << S("Ajustes Positivos");
    if (clave.endsWith(QLatin1String("Neg"))) r.opciones << S("Ajustes Negativos");
    r.opciones << S("Clasificaciones (Sum)");
    if (f.fuente == 2) r.opciones << S("Programa de Salud");
    r.datos.insert(S("Ajustes Positivos"), S("a.MvsId"));
    r.datos.insert(S("Ajustes Negativos"), S("a.MvsId"));
    r.datos.insert(S("Programa de Salud"), S("a.PrgId"));
}

// What the report says with no rows, and with none for the search, of `que` ("suministros").
void Vacios(ReporteDefinido& r, const QString& que) {
    // For `que` "costos" this yields "No hay costos registrados." and "No hay costos con esa
    // búsqueda.".
    r.vacio = S("No hay ") + que + S(" registrados.");
    r.vacioBusqueda = S("No hay ") + que + S(" con esa búsqueda.");
}

// ---- initial inventory
ReporteDefinido Inicial() {
    ReporteDefinido r;
    // Each entry is the title, the grid width and the SELECT expression. C./Total multiplies the
    // quantity by the lot cost and prints it with two decimals.
    r.columnas = {{S("Código"), 900, S("b.SelCod")},
                  {S("Suministro"), 2340, S("b.SelNom")},
                  {S("Forma F./Pres."), 1500, S("b.SelFof")},
                  {S("Con./Unid."), 1500, S("b.SelCon")},
                  {S("F. / Reposición"), 1300, S("c.FinNom")},
                  {S("Programa"), 1200, S("d.PrgSgs")},
                  {S("Nº de Lote"), 1800, S("e.LotNro")},
                  {S("Fecha Vto."), 1000, S("e.LotVto")},
                  {S("Cantidad"), 1000, S("a.MovPos")},
                  {S("C./Unit."), 1000, S("e.LotCos")},
                  {S("C./Total"), 1200, S("printf('%.2f', a.MovPos * Val(e.LotCos))")}};
    // Only ledger rows with MvsId 20 are read. The base ends in its WHERE and a space, like every
    // base here, so the conditions' "AND …" text can follow it directly.
    r.desde = S("FROM TblMovimiento AS a, TblSeleccion AS b, TblFinanciamiento AS c, TblProgramas AS d, TblLotes AS e "
                "WHERE a.SelId = b.SelId AND a.FinId = c.FinId AND a.PrgId = d.PrgId AND a.LotId = e.LotId "
                "AND a.MvsId = 20 ");
    r.orden = S("ORDER BY a.MovId");
    r.opciones = OpcionesSuministro();
    r.opciones << S("F. / Reposición") << S("Programa") << S("Nº de Lote") << S("Fecha de Vencimiento") << S("Cantidad")
               << S("Costo Unitario") << S("Clasificaciones (Sum)");
    Suministro(r, S("b"));
    r.datos.insert(S("F. / Reposición"), S("a.FinId"));
    r.prefijos.insert(S("Programa"), S("d.PrgSgs"));
    BusquedaLote(r, S("e"));
    r.valores.insert(S("Cantidad"), S("a.MovPos"));
    Vacios(r, S("suministros"));
    // Column 10 is C./Total. Column 7, counted from 0, is Fecha Vto.
    r.total = TotalReporte::Columna10;
    r.columnaVencimiento = 7;
    r.plantilla = S("\\Reportes\\AlmRepIni.kvx");
    r.claveImpresion = S("AlmRepIni");
    r.filaInicial = 9;
    r.proteger = true;
    return r;
}

// ---- monthly movement and cost tables
ReporteDefinido Mensual(const QString& clave, const FiltroReporteAlmacen& f) {
    ReporteDefinido r;
    // Keys starting with AlmRepGco build the cost table: each value is the quantity times the lot
    // cost, and the lots table is joined for it. The other keys total the plain quantity.
    const bool costos = Empieza(clave, "AlmRepGco");
    const QString k = S("a.") + ColumnaClase(clave);
    const QString valor = costos ? k + S(" * Val(c.LotCos)") : k;
    // For March this is SUM(CASE WHEN month = 3 THEN value END). Rows of other months give NULL,
    // which SUM skips, so each month column adds up only its own rows.
    auto mes = [&](int m) { return QStringLiteral("SUM(CASE WHEN %1 = %2 THEN %3 END)").arg(kMesMov).arg(m).arg(valor); };
    // A zero-width id column leads only the cost table. It is selected for the grid but dropped
    // from the print and its titles.
    if (costos) r.columnas.push_back({S("SelId"), 0, S("b.SelId")});
    r.columnas.push_back({S("Código"), costos ? 800 : 900, S("b.SelCod")});
    r.columnas.push_back({S("Suministro"), costos ? 1900 : 2000, S("b.SelNom")});
    r.columnas.push_back({S("Forma F./Pres."), costos ? 1220 : 1350, S("b.SelFof")});
    r.columnas.push_back({S("Con./Unid."), costos ? 980 : 1100, S("b.SelCon")});
    const QString total = QStringLiteral("SUM(%1)").arg(valor);
    r.columnas.push_back({S("Total"), costos ? 1200 : 1000, costos ? Dos(total) : total});
    for (int m = 1; m <= 12; ++m)
        r.columnas.push_back({kMeses[m - 1], costos ? 1000 : 700, costos ? Dos(mes(m)) : mes(m)});
    r.desde = costos ? S("FROM TblMovimiento AS a, TblSeleccion AS b, TblLotes AS c WHERE a.SelId = b.SelId "
                         "AND a.LotId = c.LotId ")
                     : S("FROM TblMovimiento AS a, TblSeleccion AS b WHERE a.SelId = b.SelId ");
    // The two ? take 1 January of the working year and of the next year from FechasReporte::Anio.
    // `k > 0` keeps only rows that carry the report's kind of movement.
    r.desde += QStringLiteral("AND a.MovFch >= ? AND a.MovFch < ? AND %1 > 0 ").arg(k);
    // Sources 1 to 3 are written into the text as a number. Source 4 (all) adds no condition.
    if (f.fuente >= 1 && f.fuente <= 3) r.desde += QStringLiteral("AND a.FinId = %1 ").arg(f.fuente);
    r.fechas = FechasReporte::Anio;
    // The cost table groups by SelId, so each supply record gets its own row. The quantity table
    // groups by type, code, name, form and concentration only, so records equal in those fields
    // share one row.
    r.agrupar = costos ? S("GROUP BY b.SelTip, b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon ")
                       : S("GROUP BY b.SelTip, b.SelCod, b.SelNom, b.SelFof, b.SelCon ");
    r.orden = costos ? S("ORDER BY b.SelTip, b.SelId")
                     : S("ORDER BY b.SelTip, b.SelNom COLLATE ES, b.SelFof COLLATE ES, b.SelCon COLLATE ES");
    r.opciones = OpcionesSuministro();
    OpcionesMovimiento(r, clave, f);
    Suministro(r, S("b"));
    r.conNulos = true;
    Vacios(r, costos ? S("costos") : S("movimientos"));
    r.total = costos ? TotalReporte::Meses : TotalReporte::Ninguno;
    r.plantilla = S("\\Reportes\\") + clave + S(".kvx");
    // The four kinds of a family share a print key: "AlmRepGmoEnt" becomes "AlmRepGmo".
    r.claveImpresion = clave.left(9);
    return r;
}

// ---- movements in a period
ReporteDefinido Periodo(const QString& clave, const FiltroReporteAlmacen& f) {
    ReporteDefinido r;
    const QString k = S("a.") + ColumnaClase(clave);
    QString doc, tabla, union_;
    // Each kind shows its own document number and joins its own document table. Negative
    // adjustments join no table and show the ledger's NegId. The outputs (any other ending) join
    // TblSalidas. `tabla` opens the WHERE, so the rest of the base starts with AND.
    if (clave.endsWith(QLatin1String("Ent"))) {
        doc = S("d.EntDoc");
        tabla = S(", TblEntradas AS d WHERE a.EntId = d.EntId AND a.EntId > 0 ");
    } else if (clave.endsWith(QLatin1String("Pos"))) {
        doc = S("d.PosDoc");
        tabla = S(", TblPositivos AS d WHERE a.PosId = d.PosId AND a.PosId > 0 ");
    } else if (clave.endsWith(QLatin1String("Neg"))) {
        doc = S("a.NegId");
        tabla = S(" WHERE a.NegId > 0 ");
    } else {
        doc = S("d.SalDoc");
        tabla = S(", TblSalidas AS d WHERE a.SalId = d.SalId AND a.SalId > 0 ");
    }
    r.columnas = {{S("Fecha"), 1000, S("a.MovFch")},
                  {S("Nº Doc."), 1000, doc},
                  {S("Código"), 900, S("b.SelCod")},
                  {S("Suministro"), 2600, S("b.SelNom")},
                  {S("Forma F./Pres."), 1700, S("b.SelFof")},
                  {S("Con./Unid."), 1500, S("b.SelCon")},
                  {S("Lote"), 1750, S("c.LotNro")},
                  {S("Fecha Vto."), 1000, S("c.LotVto")},
                  {S("Cantidad"), 900, k},
                  {S("C./Unitario"), 1000, S("c.LotCos")},
                  {S("C./Total"), 1400, k + S(" * Val(c.LotCos)")}};
    // The ? pair takes the period's start and the day after its end from FechasReporte::Periodo.
    // Because the upper bound is exclusive, movements dated on the last day of the period are
    // still counted.
    r.desde = S("FROM TblMovimiento AS a, TblSeleccion AS b, TblLotes AS c") + tabla +
              S("AND a.SelId = b.SelId AND a.LotId = c.LotId AND b.SelId > 0 AND a.MovFch >= ? AND a.MovFch < ? ");
    if (f.fuente >= 1 && f.fuente <= 3) r.desde += QStringLiteral("AND a.FinId = %1 ").arg(f.fuente);
    r.fechas = FechasReporte::Periodo;
    r.orden = S("ORDER BY b.SelTip, b.SelNom COLLATE ES, b.SelFof COLLATE ES, b.SelCon COLLATE ES, a.MovFch");
    // The period is the first option, and opcionInicial 0 points at it. For the outputs key
    // outside source 2, Código comes before Nº Doc.; in every other case Nº Doc. comes first.
    r.opciones = QStringList{S("Periodo")};
    if (clave.endsWith(QLatin1String("Con")) && f.fuente != 2) r.opciones << S("Código") << S("Nº Doc.");
    else r.opciones << S("Nº Doc.") << S("Código");
    r.opciones << S("Suministro") << S("Suministro Esencial") << S("Suministro NO Esencial");
    OpcionesMovimiento(r, clave, f);
    r.opcionInicial = 0;
    Suministro(r, S("b"));
    // The document number is cast to text so that a prefix search can match it.
    r.prefijos.insert(S("Nº Doc."), QStringLiteral("CAST(%1 AS TEXT)").arg(doc));
    Vacios(r, S("suministros"));
    r.total = TotalReporte::Columna10;
    r.plantilla = S("\\Reportes\\") + clave + S(".kvx");
    r.claveImpresion = S("AlmRepPmo");
    return r;
}

// ---- physical inventory
ReporteDefinido Inventario(const FiltroReporteAlmacen& f) {
    ReporteDefinido r;
    // Without "Valorizado" the two cost columns get width 0. They are still selected for the grid,
    // but TitulosImpresion and the print statement leave them out.
    r.columnas = {{S("Código"), 900, S("b.SelCod")},
                  {S("Nombre"), 4250, S("b.SelNom")},
                  {S("Forma F./Pres."), 3000, S("b.SelFof")},
                  {S("Con./Unid."), 2500, S("b.SelCon")},
                  {S("Nº de Lote"), 1500, S("c.LotNro")},
                  {S("G"), 300, S("c.LotGen")},
                  {S("N"), 300, S("c.LotNac")},
                  {S("Fecha Vto."), 1000, S("c.LotVto")},
                  {S("Cantidad"), 1000, kSaldoLotes},
                  {S("C./Unit."), f.valorizado ? 1000 : 0, S("c.LotCos")},
                  {S("C./Total"), f.valorizado ? 1400 : 0, QStringLiteral("printf('%.2f', %1 * Val(c.LotCos))").arg(kSaldoLotes)}};
    // Its ? is bound to the day after the inventory date (FechasReporte::Corte), so movements
    // dated on the inventory date count toward the balance. Only active supplies are listed.
    r.desde = SaldosLotes(S("m.MovFch < ?")) + S(", TblSeleccion AS b, TblLotes AS c WHERE a.SelId = b.SelId "
                                                   "AND a.LotId = c.LotId AND b.SelAct = 1 ");
    r.fechas = FechasReporte::Corte;
    // Rows are grouped by the lot's visible fields and its cost, not by LotId. Lot records of one
    // supply that match in all of these are shown as one row with their balances added.
    r.agrupar = S("GROUP BY b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotGen, c.LotNac, c.LotVto, c.LotCos, b.SelTip ");
    r.orden = S("ORDER BY b.SelTip, b.SelNom COLLATE ES, b.SelFof COLLATE ES, b.SelCon COLLATE ES, c.LotVto");
    // Setting saldo is what lets "Sin Cantidad (0)" add HAVING balance <> 0. Among the reports
    // built in this file, only the physical inventory sets it.
    r.saldo = kSaldoLotes;
    r.opciones = OpcionesSuministro();
    r.opciones << S("Fecha de Inventario") << S("Nº de Lote") << S("Fecha de Vencimiento") << S("Costo Unitario")
               << S("Clasificaciones (Sum)") << S("Valorizado") << S("Sin Cantidad (0)");
    Suministro(r, S("b"));
    BusquedaLote(r, S("c"));
    Vacios(r, S("suministros"));
    r.total = f.valorizado ? TotalReporte::Columna10 : TotalReporte::Ninguno;
    r.columnaVencimiento = 7;
    r.plantilla = f.valorizado ? S("\\Reportes\\AlmRepInvVal.kvx") : S("\\Reportes\\AlmRepInv.kvx");
    r.claveImpresion = f.valorizado ? S("AlmRepInvVal") : S("AlmRepInv");
    // The two templates start their rows on different lines: 9 with values shown and 10 without.
    r.filaInicial = f.valorizado ? 9 : 10;
    return r;
}

// ---- shelf life
ReporteDefinido Vida() {
    ReporteDefinido r;
    // The last four columns have no expression. They are titled in the grid but not selected, so
    // the statement returns 8 of the 12 columns.
    r.columnas = {{S("SelId"), 0, S("b.SelId")},
                  {S("Código"), 900, S("b.SelCod")},
                  {S("Nombre"), 3450, S("b.SelNom")},
                  {S("Forma F./Pres."), 2000, S("b.SelFof")},
                  {S("Con./Unid."), 2000, S("b.SelCon")},
                  {S("Nº de Lote"), 1500, S("c.LotNro")},
                  {S("Fecha Vto."), 1000, S("c.LotVto")},
                  {S("Cantidad"), 900, kSaldoLotes},
                  {S("Co./Pro."), 800, {}},
                  {S("MED"), 600, {}},
                  {S("Vida Utl."), 800, {}},
                  {S("(%) Per."), 800, {}}};
    // Two ? in placeholder order: the subquery's date bound, then the expiry test.
    // FechasReporte::Hoy binds the day after `desde` and then `desde` itself. The balance
    // therefore includes that day's rows, and only active lots expiring after that day are kept.
    r.desde = SaldosLotes(S("m.MovFch < ?")) + S(", TblSeleccion AS b, TblLotes AS c WHERE a.SelId = b.SelId "
                                                   "AND a.LotId = c.LotId AND c.LotAct = 1 AND b.SelAct = 1 "
                                                   "AND substr(c.LotVto, 1, 10) > ? ");
    r.fechas = FechasReporte::Hoy;
    r.agrupar = S("GROUP BY b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotVto, b.SelTip ");
    r.orden = S("ORDER BY b.SelTip, b.SelNom COLLATE ES, b.SelFof COLLATE ES, b.SelCon COLLATE ES, c.LotVto");
    // The inventory's date and its one-shot options mean nothing for shelf life.
    r.opciones = OpcionesSuministro();
    r.opciones << S("Nº de Lote") << S("Fecha de Vencimiento") << S("Costo Unitario") << S("Clasificaciones (Sum)");
    Suministro(r, S("b"));
    BusquedaLote(r, S("c"));
    Vacios(r, S("suministros"));
    r.imprimeGrilla = true;
    r.plantilla = S("\\Reportes\\AlmRepVid.kvx");
    r.claveImpresion = S("AlmRepVid");
    return r;
}

// ---- costs
ReporteDefinido Costos(const QString& variante) {
    ReporteDefinido r;
    const bool lote = variante == QLatin1String("Lote"), promedio = variante == QLatin1String("Promedio"),
               valorizado = variante == QLatin1String("Valorizado"), venta = variante == QLatin1String("Venta");
    // Any other variant returns a definition with no columns, which DefinirReporte turns into an
    // invalid one.
    if (!lote && !promedio && !valorizado && !venta) return r;
    const QString a = promedio ? QString() : S("a.");
    // The average variant reads from a DISTINCT subquery, so its columns use the subquery's names
    // (Id, Cod …) instead of table aliases.
    r.columnas = {{S("SelId"), 0, promedio ? S("Id") : S("a.SelId")},
                  {S("Código"), 900, promedio ? S("Cod") : S("a.SelCod")},
                  {S("Suministro"), venta ? 5000 : 6000, promedio ? S("Nom") : S("a.SelNom")},
                  {S("Forma F./Pres."), lote ? 2800 : 3300, promedio ? S("Fof") : S("a.SelFof")},
                  {S("Con./Unid."), lote ? 2550 : 3050, promedio ? S("Con") : S("a.SelCon")}};
    const QString movimientos = S("FROM TblSeleccion AS a, TblMovimiento AS b, TblLotes AS c WHERE a.SelId = b.SelId "
                                  "AND b.LotId = c.LotId AND a.SelId > 0 AND a.SelAct = 1 ");
    if (lote) {
        r.columnas.push_back({S("Nº de Lote"), 1500, S("c.LotNro")});
        r.columnas.push_back({S("Costo"), 1000, S("c.LotCos")});
        r.desde = movimientos;
        r.agrupar = S("GROUP BY a.SelTip, a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, c.LotNro, c.LotCos ");
        r.orden = S("ORDER BY a.SelTip, a.SelNom COLLATE ES, a.SelFof COLLATE ES, a.SelCon COLLATE ES, Val(c.LotCos)");
    } else if (promedio) {
        // Each distinct cost of a supply once, whatever the lots or rows that carry it.
        r.columnas.push_back({S("C./Promedio"), 1500, S("printf('%.2f', AVG(Val(Cos)))")});
        // The base opens a subquery that cierre closes. The search conditions are appended before
        // cierre, so they filter inside the subquery, where the a. and c. aliases exist. Because
        // DISTINCT covers the whole row, a cost shared by several lots counts once: costs 10, 10
        // and 20 average to 15.00.
        r.desde = S("FROM (SELECT DISTINCT a.SelId AS Id, a.SelTip AS Tip, a.SelCod AS Cod, a.SelNom AS Nom, "
                    "a.SelFof AS Fof, a.SelCon AS Con, c.LotCos AS Cos ") +
                  movimientos;
        r.cierre = S(") ");
        r.agrupar = S("GROUP BY Id, Tip, Cod, Nom, Fof, Con ");
        r.orden = S("ORDER BY Tip, Nom COLLATE ES, Fof COLLATE ES, Con COLLATE ES");
    } else if (valorizado) {
        r.columnas.push_back({S("C./Valorizado"), 1500, S("a.SelCos")});
        // Only TblSeleccion is read. A supply whose cost reads as the text '0' is left out.
        r.desde = S("FROM TblSeleccion AS a WHERE a.SelId > 0 AND a.SelAct = 1 AND CAST(a.SelCos AS TEXT) <> '0' ");
        r.orden = S("ORDER BY a.SelTip, a.SelNom COLLATE ES, a.SelFof COLLATE ES, a.SelCon COLLATE ES");
    } else {
        r.columnas.push_back({S("Costo"), 900, S("c.LotCos")});
        r.columnas.push_back({S("% Inc."), 600, S("a.SelPor || '%'")});
        // The sale price is the cost plus the percentage of the cost: a cost of 10 with SelPor 25
        // gives 12.50.
        r.columnas.push_back({S("C./Venta"), 1000, S("printf('%.2f', ((Val(c.LotCos) / 100.0) * a.SelPor) + Val(c.LotCos))")});
        r.desde = movimientos + S("AND c.LotAct = 1 ");
        r.agrupar = S("GROUP BY a.SelTip, a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, c.LotCos, a.SelPor ");
        r.orden = S("ORDER BY a.SelTip, a.SelNom COLLATE ES, a.SelFof COLLATE ES, a.SelCon COLLATE ES, Val(c.LotCos)");
    }
    r.opciones = OpcionesSuministro();
    if (lote) r.opciones << S("Nº de Lote");
    r.opciones << S("Costo");
    if (venta) r.opciones << S("% Inc.");
    r.opciones << S("Clasificaciones (Sum)");
    Suministro(r, S("a"));
    r.prefijos.insert(S("Nº de Lote"), S("c.LotNro"));
    r.valores.insert(S("Costo"), valorizado ? S("a.SelCos") : S("c.LotCos"));
    r.valores.insert(S("% Inc."), S("a.SelPor"));
    // A load with no search is capped at 50 rows by ConsultaReporteDefinido's LIMIT.
    r.primeraCarga = 50;
    Vacios(r, S("costos"));
    static const QHash<QString, QString> sufijos{{S("Lote"), S("Lot")}, {S("Promedio"), S("Pro")},
                                                 {S("Valorizado"), S("Val")}, {S("Venta"), S("Ven")}};
    // The template is named after the variant: "Promedio" opens AlmRepCosPro.kvx.
    r.plantilla = S("\\Reportes\\AlmRepCos") + sufijos.value(variante) + S(".kvx");
    r.claveImpresion = S("AlmRepCos");
    return r;
}

// ---- parties
ReporteDefinido ListaPartes(const QString& p, const QString& tabla, const QString& partes) {
    ReporteDefinido r;
    // Field names are built from the prefix `p`: "Pro" gives a.ProId, a.ProNom and so on. Sts, at
    // index 6, has width 0 and is also the column named by columnaCompleto.
    r.columnas = {{S("Código"), 900, QStringLiteral("a.%1Id").arg(p)},
                  {S("Nombre"), 4000, QStringLiteral("a.%1Nom").arg(p)},
                  {S("Dirección"), 4450, QStringLiteral("a.%1Dir").arg(p)},
                  {S("Teléfono"), 1200, QStringLiteral("a.%1Tel").arg(p)},
                  {S("Teléfono Fax"), 1200, QStringLiteral("a.%1Fax").arg(p)},
                  {S("Correo Electrónico"), 3000, QStringLiteral("a.%1Cor").arg(p)},
                  {S("Sts"), 0, QStringLiteral("a.%1Sts").arg(p)}};
    r.desde = QStringLiteral("FROM %1 AS a WHERE a.%2Act = 1 ").arg(tabla, p);
    r.orden = QStringLiteral("ORDER BY a.%1Nom COLLATE ES").arg(p);
    r.opciones = QStringList{S("Nombre"), S("Dirección"), S("Teléfono"), S("Teléfono Fax"), S("Correo Electrónico")};
    const char* campos[] = {"Nom", "Dir", "Tel", "Fax", "Cor"};
    // Options and `campos` are paired by index, so option i searches a.<p><campos[i]>. For
    // example, "Teléfono Fax" searches a.ProFax. Both lists must keep the same order and length.
    for (int i = 0; i < 5; ++i) r.prefijos.insert(r.opciones[i], QStringLiteral("a.%1%2").arg(p, QLatin1String(campos[i])));
    r.opcionInicial = 0;
    r.conNulos = true;
    r.columnaCompleto = 6;
    Vacios(r, partes);
    return r;
}

ReporteDefinido ListaRepresentantes() {
    ReporteDefinido r;
    // COALESCE keeps a missing surname or department from turning the whole joined text into NULL,
    // which is what || does with a NULL operand.
    r.columnas = {{S("Código"), 900, S("a.RepId")},
                  {S("Nombre"), 2000, S("a.RepNom")},
                  {S("Apellidos"), 3000, S("COALESCE(a.RepApe, '') || ' ' || COALESCE(a.RepApm, '')")},
                  {S("Doc. de Identidad"), 1500, S("COALESCE(a.RepIde, '') || ' ' || COALESCE(b.DepSgs, '')")},
                  {S("Profesión"), 1700, S("c.PrfNom")},
                  {S("Cargo"), 1650, S("d.CarNom")},
                  {S("Celular"), 1000, S("a.RepCel")},
                  {S("Correo Electrónico"), 3000, S("a.RepCor")},
                  {S("Sts"), 0, S("a.RepSts")}};
    r.desde = S("FROM TblRepresentantes AS a, TblDepartamentos AS b, TblProfesiones AS c, TblCargos AS d "
                "WHERE a.RepId > 0 AND a.RepAct = 1 AND a.DepCod = b.DepCod AND a.PrfId = c.PrfId AND a.CarId = d.CarId ");
    r.orden = S("ORDER BY a.RepApe COLLATE ES, a.RepApm COLLATE ES, a.RepNom COLLATE ES");
    r.opciones = QStringList{S("Representante"), S("Documento de Identidad"), S("Profesión"), S("Cargo"), S("Celular"),
                             S("Correo Electrónico")};
    // The three name columns searched by the "Representante" option, one for each box (texto1 to
    // texto3). The search uses them only when all three are set.
    r.nombres = {S("a.RepNom"), S("a.RepApe"), S("a.RepApm")};
    r.prefijos.insert(S("Documento de Identidad"), S("a.RepIde"));
    r.prefijos.insert(S("Profesión"), S("c.PrfNom"));
    r.prefijos.insert(S("Cargo"), S("d.CarNom"));
    r.prefijos.insert(S("Celular"), S("a.RepCel"));
    r.prefijos.insert(S("Correo Electrónico"), S("a.RepCor"));
    r.opcionInicial = 0;
    r.conNulos = true;
    r.columnaCompleto = 8;
    Vacios(r, S("representantes"));
    return r;
}

// Party and supply quantities of one document class.
ReporteDefinido CantidadesParte(const QString& clave, const QString& variante) {
    ReporteDefinido r;
    const bool representante = clave == QLatin1String("AlmRepRep");
    const bool receptor = clave == QLatin1String("AlmRepRec");
    QString documentos, id, k;
    // Any variant other than Entradas or Positivos reads the negative adjustments.
    if (variante == QLatin1String("Entradas")) {
        documentos = S("TblEntradas");
        id = S("EntId");
        k = S("MovEnt");
    } else if (variante == QLatin1String("Positivos")) {
        documentos = S("TblPositivos");
        id = S("PosId");
        k = S("MovPos");
    } else {
        documentos = S("TblNegativos");
        id = S("NegId");
        k = S("MovNeg");
    }
    const QString p = representante ? S("Rep") : receptor ? S("Rec") : S("Pro");
    const QString tabla = representante ? S("TblRepresentantes") : receptor ? S("TblReceptores") : S("TblProveedores");
    if (representante) {
        r.columnas.push_back({S("Representante"), 4000,
                              S("COALESCE(a.RepNom, '') || ' ' || COALESCE(a.RepApe, '') || ' ' || COALESCE(a.RepApm, '')")});
    } else {
        r.columnas.push_back({receptor ? S("Receptor") : S("Proveedor"), 4000, QStringLiteral("a.%1Nom").arg(p)});
    }
    r.columnas.push_back({S("Código"), 900, S("d.SelCod")});
    r.columnas.push_back({S("Suministro"), 4000, S("d.SelNom")});
    r.columnas.push_back({representante ? S("Forma F./Pres.") : S("Forma Farmacéutica/Present."), 2500, S("d.SelFof")});
    r.columnas.push_back({representante ? S("Con./Unid.") : S("Concentración/Unidad de M."), 2350, S("d.SelCon")});
    r.columnas.push_back({S("Cantidad"), 1000, QStringLiteral("SUM(c.%1)").arg(k)});
    // Providers and receivers end with a hidden zero-width party id. Representatives have none.
    if (!representante) r.columnas.push_back({p + S("Id"), 0, QStringLiteral("a.%1Id").arg(p)});
    // The join runs from party to document to ledger to supply. For a representative's entries,
    // a.RepId = b.RepId AND b.EntId = c.EntId. `c.<id> > 0` keeps only ledger rows of that
    // document class.
    r.desde = QStringLiteral("FROM %1 AS a, %2 AS b, TblMovimiento AS c, TblSeleccion AS d WHERE a.%3Id = b.%3Id "
                             "AND b.%4 = c.%4 AND c.SelId = d.SelId AND c.%4 > 0 ")
                  .arg(tabla, documentos, p, id);
    // A party is its record: namesakes stay apart.
    if (representante) {
        r.agrupar = S("GROUP BY a.RepId, d.SelTip, d.SelCod, d.SelNom, d.SelFof, d.SelCon ");
        r.orden = S("ORDER BY a.RepApe COLLATE ES, a.RepApm COLLATE ES, a.RepNom COLLATE ES, a.RepId, d.SelTip, "
                    "d.SelNom COLLATE ES, d.SelFof COLLATE ES, d.SelCon COLLATE ES");
    } else {
        r.agrupar = QStringLiteral("GROUP BY a.%1Nom, d.SelTip, d.SelCod, d.SelNom, d.SelFof, d.SelCon, a.%1Id ").arg(p);
        r.orden = QStringLiteral("ORDER BY a.%1Nom COLLATE ES, a.%1Id, d.SelTip, d.SelNom COLLATE ES, d.SelFof COLLATE ES, "
                                 "d.SelCon COLLATE ES")
                      .arg(p);
    }
    r.opciones = QStringList{representante ? S("Representante") : receptor ? S("Receptor") : S("Proveedor")};
    r.opciones << OpcionesSuministro() << S("Clasificaciones (Sum)");
    r.opcionInicial = 0;
    Suministro(r, S("d"));
    if (representante) r.nombres = {S("a.RepNom"), S("a.RepApe"), S("a.RepApm")};
    else r.prefijos.insert(r.opciones.front(), QStringLiteral("a.%1Nom").arg(p));
    r.conNulos = true;
    const QString quien = representante ? S("representante") : receptor ? S("receptor") : S("proveedor");
    Vacios(r, quien + S("/suministros"));
    return r;
}

ReporteDefinido Partes(const QString& clave, const QString& variante) {
    // A variant the key does not list returns an empty definition. AlmRepRec with "Entradas" is
    // one such case, and DefinirReporte then rejects it.
    if (!VariantesReporte(clave).contains(variante)) return {};
    ReporteDefinido r;
    if (variante == QLatin1String("Lista")) {
        if (clave == QLatin1String("AlmRepPro"))
            r = ListaPartes(S("Pro"), S("TblProveedores"), S("proveedores"));
        else if (clave == QLatin1String("AlmRepRec"))
            r = ListaPartes(S("Rec"), S("TblReceptores"), S("receptores"));
        else
            r = ListaRepresentantes();
    } else {
        r = CantidadesParte(clave, variante);
    }
    static const QHash<QString, QString> sufijos{{S("Lista"), S("Lis")}, {S("Entradas"), S("Ent")},
                                                 {S("Positivos"), S("Pos")}, {S("Negativos"), S("Neg")}};
    // The template joins the key and the variant's suffix: AlmRepRep with "Negativos" opens
    // AlmRepRepNeg.kvx.
    r.plantilla = S("\\Reportes\\") + clave + sufijos.value(variante) + S(".kvx");
    r.claveImpresion = clave;
    return r;
}

} // namespace

// Counts only the selected columns. For the shelf-life report this is 8 of 12.
int ReporteDefinido::ColumnasConsulta() const {
    int n = 0;
    for (const ColumnaReporte& c : columnas)
        if (!c.expresion.isEmpty()) ++n;
    return n;
}

QStringList ReporteDefinido::Titulos() const {
    QStringList t;
    for (const ColumnaReporte& c : columnas) t << c.titulo;
    return t;
}

// Uses the same filter as the print branch of ConsultaReporteDefinido: a non-empty expression and
// a width above 0. The titles are trimmed the same way, so they match the print statement's
// aliases one for one.
QStringList ReporteDefinido::TitulosImpresion() const {
    QStringList t;
    for (const ColumnaReporte& c : columnas)
        if (!c.expresion.isEmpty() && c.ancho > 0) t << c.titulo.trimmed();
    return t;
}

// Includes the zero widths and keeps the order of Titulos, so hidden columns keep their places.
std::vector<int> ReporteDefinido::Anchos() const {
    std::vector<int> a;
    for (const ColumnaReporte& c : columnas) a.push_back(c.ancho);
    return a;
}

bool ReporteDefinidoClave(const QString& clave) {
    // The seven single keys plus the three ledger families times four kinds, making 19 keys in
    // all. The list is built once.
    static const QStringList claves = [] {
        QStringList c{S("AlmRepIni"), S("AlmRepInv"), S("AlmRepCos"), S("AlmRepVid"),
                      S("AlmRepPro"), S("AlmRepRec"), S("AlmRepRep")};
        for (const char* g : {"Gmo", "Gco", "Pmo"})
            for (const char* k : {"Ent", "Pos", "Neg", "Con"}) c << S("AlmRep") + S(g) + S(k);
        return c;
    }();
    return claves.contains(clave);
}

QString EleccionReporte(const QString& clave) {
    if (!ReporteDefinidoClave(clave)) return {};
    // The three letters after "AlmRep". Families with no choice on "&Nuevo" (Ini, Inv, Vid) get an
    // empty text.
    const QString familia = clave.mid(6, 3);
    static const QStringList conEleccion{S("Gmo"), S("Gco"), S("Pmo"), S("Cos"), S("Pro"), S("Rec"), S("Rep")};
    return conEleccion.contains(familia) ? familia : QString();
}

QStringList VariantesReporte(const QString& clave) {
    // Keys without variants get an empty list, and Partes rejects every variant for them.
    if (clave == QLatin1String("AlmRepCos")) return {S("Lote"), S("Promedio"), S("Valorizado"), S("Venta")};
    if (clave == QLatin1String("AlmRepPro")) return {S("Lista"), S("Entradas"), S("Positivos")};
    if (clave == QLatin1String("AlmRepRec")) return {S("Lista"), S("Negativos")};
    if (clave == QLatin1String("AlmRepRep")) return {S("Lista"), S("Entradas"), S("Positivos"), S("Negativos")};
    return {};
}

QString EtiquetaVariante(const QString& variante) {
    if (variante == QLatin1String("Positivos")) return S("Ajustes Positivos");
    if (variante == QLatin1String("Negativos")) return S("Ajustes Negativos");
    return variante;
}

// An unknown key leaves `r` with no columns.
ReporteDefinido DefinirReporte(const QString& clave, const FiltroReporteAlmacen& f) {
    ReporteDefinido r;
    if (clave == QLatin1String("AlmRepIni")) r = Inicial();
    else if (Empieza(clave, "AlmRepGmo") || Empieza(clave, "AlmRepGco")) r = Mensual(clave, f);
    else if (Empieza(clave, "AlmRepPmo")) r = Periodo(clave, f);
    else if (clave == QLatin1String("AlmRepInv")) r = Inventario(f);
    else if (clave == QLatin1String("AlmRepVid")) r = Vida();
    else if (clave == QLatin1String("AlmRepCos")) r = Costos(f.variante);
    else if (clave == QLatin1String("AlmRepPro") || clave == QLatin1String("AlmRepRec") || clave == QLatin1String("AlmRepRep"))
        r = Partes(clave, f.variante);
    // A definition with no columns (unknown key, unknown cost variant, variant the party key does
    // not list) comes back invalid. `valido` is set only here.
    if (!ReporteDefinidoClave(clave) || r.columnas.empty()) return {};
    if (Empieza(clave, "AlmRepGmo") || Empieza(clave, "AlmRepGco") || Empieza(clave, "AlmRepPmo")) {
        // The ledger families accept only sources 1 to 4.
        if (f.fuente < 1 || f.fuente > 4) return {};
    }
    r.valido = true;
    return r;
}

Sentencia ConsultaReporteDefinido(const ReporteDefinido& r, const FiltroReporteAlmacen& f, bool impresion) {
    Sentencia s;
    // An invalid definition yields an empty Sentencia.
    if (!r.valido) return s;
    QStringList campos;
    for (const ColumnaReporte& c : r.columnas) {
        if (c.expresion.isEmpty()) continue;
        // The grid selects bare expressions, including hidden ones. The print keeps only visible
        // columns, each named by its trimmed title, e.g. b.SelCod AS "Código".
        if (!impresion) campos << c.expresion;
        else if (c.ancho > 0) campos << QStringLiteral("%1 AS \"%2\"").arg(c.expresion, c.titulo.trimmed());
    }
    s.sql = QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) + QLatin1Char(' ') + r.desde;
    // The values of the base: the year's bounds, the period, the inventory date, today.
    auto anio = [](int a) { return QStringLiteral("%1-01-01").arg(a, 4, 10, QLatin1Char('0')); };
    // These values are bound first because their ? sit in the base, ahead of every search
    // condition. Each case must bind exactly as many values as its base has placeholders, in
    // order.
    switch (r.fechas) {
    case FechasReporte::Ninguna: break;
    case FechasReporte::Anio: s.parametros << anio(f.anio) << anio(f.anio + 1); break;
    case FechasReporte::Periodo: s.parametros << FechaAIso(f.desde) << FechaAIso(f.hasta.addDays(1)); break;
    case FechasReporte::Corte: s.parametros << FechaAIso(f.desde.addDays(1)); break;
    case FechasReporte::Hoy: s.parametros << FechaAIso(f.desde.addDays(1)) << FechaAIso(f.desde); break;
    }
    Condiciones c;
    if (f.busqueda) {
        const QString& o = f.columna;
        const QString& b = r.suministro;
        const bool esencial = o == QLatin1String("Suministro Esencial"), noEsencial = o == QLatin1String("Suministro NO Esencial");
        // Each of the three supply options searches by prefix on name, form and concentration. The
        // essential option also requires SelTip below 4, and the non-essential one SelTip above 3.
        if (o == QLatin1String("Suministro") || esencial || noEsencial) {
            c.Prefijo(b + S(".SelNom"), f.texto1);
            c.Prefijo(b + S(".SelFof"), f.texto2);
            c.Prefijo(b + S(".SelCon"), f.texto3);
            if (esencial) c.Fija(QStringLiteral("AND %1.SelTip < 4 ").arg(b));
            if (noEsencial) c.Fija(QStringLiteral("AND %1.SelTip > 3 ").arg(b));
        } else if (o == QLatin1String("Clasificaciones (Sum)")) {
            // Items 1 to 99 are classifications, matched by supply id. Items from 100 are
            // monitoring groups, whose MonCod is matched against the supply code. Item 0 adds
            // nothing.
            if (f.grupo > 0 && f.grupo < 100)
                c.Fija(QStringLiteral("AND %1.SelId IN (SELECT m.SelId FROM TblClasificacion AS m WHERE m.ClaId = ?) ").arg(b),
                       {f.grupo});
            else if (f.grupo >= 100)
                c.Fija(QStringLiteral("AND %1.SelCod IN (SELECT m.MonCod FROM TblMonitoreo AS m WHERE m.MonId = ?) ").arg(b),
                       {f.grupo});
        } else if (o == QLatin1String("Representante") && r.nombres.size() == 3) {
            c.Prefijo(r.nombres[0], f.texto1);
            c.Prefijo(r.nombres[1], f.texto2);
            c.Prefijo(r.nombres[2], f.texto3);
        } else if (o == QLatin1String("Fecha de Vencimiento") && !r.fechaVencimiento.isEmpty()) {
            BusquedaLista l;
            l.texto1 = f.texto1.trimmed();
            l.texto2 = f.texto2.trimmed();
            l.texto3 = f.texto3.trimmed();
            PrefijosFecha(c, r.fechaVencimiento, l);
        } else if (r.prefijos.contains(o)) {
            c.Prefijo(r.prefijos.value(o), f.texto);
        } else if (r.valores.contains(o)) {
            // The value is compared as text. With ChkBus ticked it is a prefix, so "12" matches 12
            // and 125. Otherwise the text must match exactly.
            const QString texto = f.texto.trimmed();
            bool numero = false;
            texto.toDouble(&numero);
            // "% Inc." is a number; a text that is none narrows nothing.
            if (o != QLatin1String("% Inc.") || numero) {
                const QString col = QStringLiteral("CAST(%1 AS TEXT)").arg(r.valores.value(o));
                if (f.automatica) c.Prefijo(col, texto);
                else c.Exacta(col, texto);
            }
        } else if (r.datos.contains(o) && f.dato > 0) {
            c.Fija(QStringLiteral("AND %1 = ? ").arg(r.datos.value(o)), {f.dato});
        }
    }
    // The search conditions follow the base's WHERE and its values follow the date values, keeping
    // each value in line with its placeholder.
    Agregar(s, c);
    s.sql += r.cierre;
    s.sql += r.agrupar;
    // HAVING sits after the grouping, so it filters each grouped row by its summed balance.
    if (f.sinCantidad && !r.saldo.isEmpty()) s.sql += QStringLiteral("HAVING %1 <> 0 ").arg(r.saldo);
    s.sql += r.orden;
    // A print after the first load holds the same capped rows.
    if (!f.busqueda && r.primeraCarga > 0) s.sql += QStringLiteral(" LIMIT %1").arg(r.primeraCarga);
    return s;
}

// Reads the first and last movement date of a year. Sources 1 to 3 narrow it through a bound
// value, and any other source reads all of them.
Sentencia ConsultaPeriodoFuente(int fuente, int anio) {
    Sentencia s;
    s.sql = QStringLiteral("SELECT MIN(a.MovFch) AS Ini, MAX(a.MovFch) AS Fin FROM TblMovimiento AS a "
                           "WHERE a.MovFch >= ? AND a.MovFch < ? ");
    s.parametros << QStringLiteral("%1-01-01").arg(anio, 4, 10, QLatin1Char('0'))
                 << QStringLiteral("%1-01-01").arg(anio + 1, 4, 10, QLatin1Char('0'));
    if (fuente >= 1 && fuente <= 3) {
        s.sql += QStringLiteral("AND a.FinId = ? ");
        s.parametros << fuente;
    }
    return s;
}

// Returns fractional months from `hoy` to the expiry, or 0 for an invalid date or an expiry on or
// before `hoy`. The whole months come from the calendar difference, lowered while `hoy` plus that
// many months passes the expiry. The rest is days into the next month over that month's length.
// From the 20th to the 5th two months later, 2 drops to 1, and the fraction covers the remaining
// days.
double MesesHasta(const QDate& hoy, const QDate& vencimiento) {
    if (!hoy.isValid() || !vencimiento.isValid()) return 0;
    if (vencimiento <= hoy) return 0;
    int meses = (vencimiento.year() - hoy.year()) * 12 + vencimiento.month() - hoy.month();
    while (meses > 0 && hoy.addMonths(meses) > vencimiento) --meses;
    const QDate inicio = hoy.addMonths(meses);
    const QDate siguiente = hoy.addMonths(meses + 1);
    const double largo = static_cast<double>(inicio.daysTo(siguiente));
    return meses + (largo > 0 ? inicio.daysTo(vencimiento) / largo : 0.0);
}

VidaUtil CalcularVidaUtil(double cantidad, int promedio, const QDate& vencimiento, const QDate& hoy) {
    VidaUtil v;
    // The average appears as given, even when it is 0.
    v.promedio = QString::number(promedio);
    double meses = 0;
    if (promedio > 0) {
        // Months of stock: the quantity over the monthly average, to one decimal. It is read back
        // from the rounded text, so the comparison below uses the figure the grid shows. With an
        // average of 0 it stays 0, and no loss is computed.
        v.meses = QString::number(cantidad / promedio, 'f', 1);
        meses = v.meses.toDouble();
    }
    v.vida = QString::number(MesesHasta(hoy, vencimiento), 'f', 1);
    const double vida = v.vida.toDouble();
    // A loss arises only when the lot expires before its stock would run out. With 10.0 months of
    // stock and 4.0 months of life, the loss is 100 - 40 = 60.00%.
    if (vida < meses && vida > 0 && meses > 0) {
        const QString perdida = QString::number(100 - vida * 100 / meses, 'f', 2);
        const double p = perdida.toDouble();
        // The colour depends on the rounded loss: one colour above 50, another above 20, and a
        // third for anything lower.
        v.color = p > 50 ? ColorVB{255} : p > 20 ? ColorVB{0xC0FF} : ColorVB{0x66FFFF};
        v.perdida = perdida + QStringLiteral("%");
    }
    return v;
}

} // namespace pluva
