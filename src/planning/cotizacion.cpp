/*
 * Builds the data side of a request for quotation on the open connection.
 * ListarSuministrosCotizacion gives the candidate supplies. For a chosen supply,
 * LeerInformacionSuministro gathers prices and balances and reads the newest quarterly CPMs. It
 * also asks HistoriaMensual for a monthly history, which CpmHistorico averages, and fills each
 * row's months of stock, quantity and band through TextoMed, TextoCantidadSolicitar and
 * ClasificarMed. GuardarCotizacion writes a header in TblCotizaciones and the requested lines in
 * TblCotizacion under one CotId, which the list, the deletion and the print-view query read back
 * by that id.
 */
#include "planning/cotizacion.h"

#include <QHash>

#include <cmath>

#include "core/basedatos.h"
#include "core/fechas.h"
#include "domain/bandas.h"
#include "domain/costos.h"
#include "domain/ids.h"
#include "domain/saldos.h"

namespace pluva {

namespace {

// The calendar quarter `atras` quarters before (year, quarter).
std::pair<int, int> TrimestreAnterior(int anio, int trimestre, int atras) {
    // Counts quarters from year zero so that going back crosses year boundaries: 2023 Q1 one
    // quarter back gives 8092 + 0 − 1 = 8091, which is 2022 with remainder 3, so 2022 Q4.
    const int indice = anio * 4 + (trimestre - 1) - atras;
    return {indice / 4, indice % 4 + 1};
}

// A number written "0" or "0.0": halves away from zero, never "-0".
QString Redondeado(double valor, int decimales) {
    // Scales the value so std::round acts on the last kept decimal; std::round takes halves away
    // from zero, so 12.5 with no decimals gives 13 and −12.5 gives −13.
    const double escala = decimales == 0 ? 1.0 : std::pow(10.0, decimales);
    double r = std::round(valor * escala) / escala;
    // A small negative such as −0.4 rounds to −0.0, which compares equal to 0; assigning 0 stores
    // a positive zero so the text reads "0" and not "-0".
    if (r == 0) r = 0;
    return QString::number(r, 'f', decimales);
}

} // namespace

// ---- the supply list

const QStringList& ListasCotizacion() {
    // Built once on the first call and returned by reference, so callers can compare against these
    // exact texts.
    static const QStringList l = {QStringLiteral("Lista (CPT)"), QStringLiteral("Lista Selección")};
    return l;
}

std::vector<SuministroCotizacion> ListarSuministrosCotizacion(Conexion& db, ListaCotizacion lista, int finId, int prgId,
                                                              const ClasificacionPlan& cla) {
    // The base filter depends on the list: the selection list takes active supplies, while the CPT
    // list takes supplies with a saved quarterly line, from the programme's TblCPP lines for
    // source 2 and from TblCPT for any other source.
    Condiciones c;
    if (lista == ListaCotizacion::Seleccion) c.Fija(QStringLiteral("AND a.SelAct = 1 "));
    else if (finId == 2)
        c.Fija(QStringLiteral("AND a.SelId IN (SELECT b.SelId FROM TblCPP AS b JOIN TblCPPs AS k ON k.CPPId = b.CPPId "
                              "WHERE k.PrgId = ?) "),
               {prgId});
    else c.Fija(QStringLiteral("AND a.SelId IN (SELECT b.SelId FROM TblCPT AS b) "));
    // The classification condition is appended after the list's one; the statement starts with
    // "WHERE 1 = 1" so every condition can begin with AND, and Parametros gives the placeholder
    // values in the order the conditions were added.
    CondicionClasificacion(c, cla, QStringLiteral("a.SelId"), QStringLiteral("a.SelCod"));
    Consulta q = db.Consultar(QStringLiteral("SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon FROM TblSeleccion AS a "
                                             "WHERE 1 = 1 ") +
                                  c.Sql() +
                                  QStringLiteral("ORDER BY a.SelTip, a.SelNom COLLATE ES, a.SelFof COLLATE ES, "
                                                 "a.SelCon COLLATE ES"),
                              c.Parametros());
    std::vector<SuministroCotizacion> r;
    while (q.Siguiente())
        r.push_back({static_cast<int>(q.Entero(0)), q.Texto(1), q.Texto(2), q.Texto(3), q.Texto(4)});
    return r;
}

// ---- a supply's information

std::vector<double> HistoriaMensual(Conexion& db, int selId, int finId, int prgId, int* alcance) {
    // Twelve quarters of three months each; slots never filled stay 0, and CpmHistorico does not
    // count zeros as months with consumption.
    std::vector<double> historia(48, 0.0);
    if (alcance) *alcance = 0;
    int anio = 0, trimestre = 0, alcanzados = 0;
    {
        // The anchor quarter is taken from the TblCPTs report with the highest CPTId, for every
        // source including 2.
        Consulta q = db.Consultar(QStringLiteral("SELECT g.GesNro, b.CPTNro FROM TblCPTs AS b "
                                                 "JOIN TblGestion AS g ON g.GesId = b.GesId ORDER BY b.CPTId DESC LIMIT 1"));
        // With no saved quarterly report the history stays all zeros and alcance stays 0.
        if (!q.Siguiente()) return historia;
        anio = static_cast<int>(q.Entero(0));
        trimestre = static_cast<int>(q.Entero(1));
    }
    {
        Consulta q = db.Consultar(QStringLiteral("SELECT g.GesNro, b.CPTNro FROM TblCPTs AS b "
                                                 "JOIN TblGestion AS g ON g.GesId = b.GesId "
                                                 "ORDER BY g.GesNro, b.CPTNro LIMIT 1"));
        if (q.Siguiente()) {
            const int desde = static_cast<int>(q.Entero(0)) * 4 + static_cast<int>(q.Entero(1)) - 1;
            // Quarters are keyed as year × 4 + quarter − 1. With the newest at 2024 Q2 (8097) and
            // the oldest at 2023 Q3 (8094), 8097 − 8094 + 1 gives 4 quarters reached; anything
            // above 12 is clamped to fit the 48 slots.
            alcanzados = std::clamp(anio * 4 + trimestre - 1 - desde + 1, 0, 12);
        }
    }
    if (alcance) *alcance = alcanzados;

    // The supply's lines by calendar quarter, the newest report of a quarter first.
    QString sql;
    QVariantList parametros;
    // Source 2 reads the programme's TblCPP lines, source 3 the CV columns of TblCPT, and any
    // other source the CS columns; each query yields the year, the quarter number and the three
    // monthly values 1, 2 and 3.
    switch (finId) {
    case 2:
        sql = QStringLiteral("SELECT g.GesNro, b.CPPNro, c.CPPCP1, c.CPPCP2, c.CPPCP3 FROM TblCPP AS c "
                             "JOIN TblCPPs AS b ON b.CPPId = c.CPPId JOIN TblGestion AS g ON g.GesId = b.GesId "
                             "WHERE b.PrgId = ? AND c.SelId = ? ORDER BY b.CPPId DESC");
        parametros = {prgId, selId};
        break;
    case 3:
        sql = QStringLiteral("SELECT g.GesNro, b.CPTNro, c.CPTCV1, c.CPTCV2, c.CPTCV3 FROM TblCPT AS c "
                             "JOIN TblCPTs AS b ON b.CPTId = c.CPTId JOIN TblGestion AS g ON g.GesId = b.GesId "
                             "WHERE c.SelId = ? ORDER BY b.CPTId DESC");
        parametros = {selId};
        break;
    default:
        sql = QStringLiteral("SELECT g.GesNro, b.CPTNro, c.CPTCS1, c.CPTCS2, c.CPTCS3 FROM TblCPT AS c "
                             "JOIN TblCPTs AS b ON b.CPTId = c.CPTId JOIN TblGestion AS g ON g.GesId = b.GesId "
                             "WHERE c.SelId = ? ORDER BY b.CPTId DESC");
        parametros = {selId};
        break;
    }
    QHash<int, std::array<double, 3>> porTrimestre;
    Consulta q = db.Consultar(sql, parametros);
    while (q.Siguiente()) {
        const int clave = static_cast<int>(q.Entero(0)) * 4 + static_cast<int>(q.Entero(1)) - 1;
        // Rows arrive with the highest report id first, so the first row of a quarter wins and
        // later reports for the same quarter are skipped.
        if (porTrimestre.contains(clave)) continue;
        porTrimestre.insert(clave, {q.Real(2), q.Real(3), q.Real(4)});
    }
    // Quarter k lies k − 1 quarters back from the anchor and fills slots 3k − 3 to 3k − 1 with its
    // third, second and first month, keeping the newest month first; a quarter without the
    // supply's line leaves its three slots at 0.
    for (int k = 1; k <= alcanzados; ++k) {
        const auto [a, t] = TrimestreAnterior(anio, trimestre, k - 1);
        const auto it = porTrimestre.constFind(a * 4 + t - 1);
        if (it == porTrimestre.constEnd()) continue;
        historia[3 * k - 3] = (*it)[2];
        historia[3 * k - 2] = (*it)[1];
        historia[3 * k - 1] = (*it)[0];
    }
    return historia;
}

// Every month is summed but only positive ones are counted. For 30, 0, 10, 0, 0, 20 over 6 months,
// the sum 60 is divided by 3 months with consumption, giving "20"; all zeros give "0" without
// dividing.
QString CpmHistorico(const std::vector<double>& historia, int meses) {
    double suma = 0;
    int conConsumo = 0;
    // Stops at the vector's end, so asking for more months than the slots hold reads only the
    // slots that exist.
    for (int i = 0; i < meses && i < static_cast<int>(historia.size()); ++i) {
        suma += historia[i];
        if (historia[i] > 0) ++conConsumo;
    }
    if (suma == 0 || conConsumo == 0) return QStringLiteral("0");
    return Redondeado(suma / conConsumo, 0);
}

QString TextoMed(double saldo, double cpm) {
    // The zero checks avoid dividing by zero. A balance of 45 with a CPM of 20 gives 2.25, written
    // "2.3" because the half rounds up.
    if (saldo == 0 || cpm == 0) return QStringLiteral("0.0");
    return Redondeado(saldo / cpm, 1);
}

QString TextoCantidadSolicitar(double saldo, double cpm, double maximo) {
    if (saldo == 0 && cpm == 0) return QStringLiteral("0");
    // With maximum 4 and CPM 20 the target is 80: a balance of 45 asks for 35 and a balance of 100
    // gives −20. A zero CPM with a balance gives minus the balance.
    return Redondeado(maximo * cpm - saldo, 0);
}

BandaMed ClasificarMed(double saldo, double cpm, double maximo, double minimo) {
    // No balance is red whatever the consumption; otherwise the shared months-of-stock bands
    // (a balance without consumption over-supplied), on the figures rather than the text shown.
    if (saldo <= 0) return BandaMed::SinSaldo;
    switch (ClasificarExistencia(MesesExistencia(saldo, cpm), maximo, minimo)) {
    case BandaExistencia::Sobre: return BandaMed::Sobre;
    case BandaExistencia::Bajo: return BandaMed::Bajo;
    // The shared bands' zero case is shown as no balance, the same band as the early return for a
    // balance of 0 or less.
    case BandaExistencia::Cero: return BandaMed::SinSaldo;
    case BandaExistencia::Adecuado: break;
    }
    return BandaMed::Adecuado;
}

InformacionSuministro LeerInformacionSuministro(Conexion& db, int selId, int finId, int prgId, const QString& maximo,
                                                const QString& minimo) {
    InformacionSuministro r;
    r.referencial = ObtenerCostoReferencial(db, selId);
    r.promedio = CalcularCostoPromedioLotes(db, selId);
    // The lots' average "0" is widened to "0.00" so it shows two decimals like a real average.
    if (r.promedio == QStringLiteral("0")) r.promedio = QStringLiteral("0.00");
    r.maximo = maximo;
    r.saldoGeneral = ObtenerSaldoSuministro(db, selId);
    // The source balance drives every row's figures below; the programme is passed only for source
    // 2, and other sources pass 0.
    r.saldoFuente = CalcularSaldoFuente(db, selId, finId, finId == 2 ? prgId : 0);
    // Val reads the reference text; when it reads as 0, the average is used as the unit price
    // instead.
    r.unitario = Val(r.referencial) != 0 ? r.referencial : r.promedio;

    // Rows 1 … 4: the CPM stored by the four latest quarterly reports with the supply's line.
    {
        QString sql;
        QVariantList parametros;
        // Source 2 takes the programme's TblCPP CPM. Otherwise the column is chosen by source,
        // CPTCPMV for 3 and CPTCPMS for the rest, and it is formatted into the statement as a
        // column name, not bound as a parameter.
        if (finId == 2) {
            sql = QStringLiteral("SELECT a.GesNro AS Ges, b.CPPNro AS Tri, c.CPPCPM AS CPM FROM TblCPP AS c "
                                 "JOIN TblCPPs AS b ON b.CPPId = c.CPPId JOIN TblGestion AS a ON a.GesId = b.GesId "
                                 "WHERE b.PrgId = ? AND c.SelId = ? ORDER BY b.CPPId DESC LIMIT 4");
            parametros = {prgId, selId};
        } else {
            sql = QStringLiteral("SELECT a.GesNro AS Ges, b.CPTNro AS Tri, c.%1 AS CPM FROM TblCPT AS c "
                                 "JOIN TblCPTs AS b ON b.CPTId = c.CPTId JOIN TblGestion AS a ON a.GesId = b.GesId "
                                 "WHERE c.SelId = ? ORDER BY b.CPTId DESC LIMIT 4")
                      .arg(finId == 3 ? QStringLiteral("CPTCPMV") : QStringLiteral("CPTCPMS"));
            parametros = {selId};
        }
        Consulta q = db.Consultar(sql, parametros);
        // Fewer than four reports leave the remaining rows at their "-" defaults, which Vacia
        // treats as empty below.
        for (int k = 0; k < 4 && q.Siguiente(); ++k) {
            r.filas[k].titulo = QStringLiteral("(CPT) ") + q.Texto(1) + QStringLiteral(" Trimestre de la gestión ") + q.Texto(0);
            r.filas[k].cpm = q.Texto(2);
        }
    }

    // Rows 5 … 9: the CPM over 6 to 36 months, where the saved orders reach that far back.
    int alcance = 0;
    const std::vector<double> historia = HistoriaMensual(db, selId, finId, prgId, &alcance);
    const int meses[] = {6, 12, 18, 24, 36};
    for (int i = 0; i < 5; ++i) {
        // A span is shown only when the quarters reached cover it: with 4 quarters (12 months)
        // only the 6- and 12-month rows appear, and 36 months needs all 12 quarters.
        if (alcance * 3 < meses[i]) continue;
        FilaInformacion& f = r.filas[4 + i];
        f.titulo = QStringLiteral("Consumo histórico %1 Meses atrás:").arg(meses[i]);
        f.cpm = CpmHistorico(historia, meses[i]);
    }

    const double max = Val(maximo), min = Val(minimo);
    // Each filled row is judged against the source balance, not the general one, using the maximum
    // and minimum read from the texts the caller passed.
    for (FilaInformacion& f : r.filas) {
        if (f.Vacia()) continue;
        const double cpm = Val(f.cpm);
        f.med = TextoMed(r.saldoFuente, cpm);
        f.cantidad = TextoCantidadSolicitar(r.saldoFuente, cpm, max);
        f.banda = ClasificarMed(r.saldoFuente, cpm, max, min);
    }
    return r;
}

// ---- save

int ContarSolicitados(const std::vector<LineaCotizacion>& lineas) {
    int n = 0;
    for (const LineaCotizacion& l : lineas)
        if (Val(l.cantidad) > 0) ++n;
    return n;
}

QString ContadorSolicitados(const std::vector<LineaCotizacion>& lineas) {
    // Shows requested rows over total rows, so 3 rows with a quantity out of 25 give "3/25".
    return QString::number(ContarSolicitados(lineas)) + QLatin1Char('/') + QString::number(lineas.size());
}

int GuardarCotizacion(Conexion& db, const CotizacionNueva& c) {
    Transaccion t(db);
    // The id is drawn after the transaction opens, as the highest stored CotId plus 1, so it is
    // read and used within the same transaction as the inserts.
    const int cotId = SiguienteIdPlan(db, QStringLiteral("TblCotizaciones"), QStringLiteral("CotId"));
    // The programme is stored only for source 2 and is 0 otherwise. Texts are cut to 25
    // characters, and an empty classification is saved as "0", which the print view's header then
    // leaves out.
    db.Ejecutar(QStringLiteral("INSERT INTO TblCotizaciones (CotId, FinId, PrgId, CotTip, CotLis, CotSol, CotCla, CotFch) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {cotId, c.finId, c.finId == 2 ? c.prgId : 0, c.tipo.left(25), c.lista.left(25),
                 ContadorSolicitados(c.lineas).left(25),
                 c.clasificacion.isEmpty() ? QStringLiteral("0") : c.clasificacion.left(25), FechaAIso(c.fecha)});
    for (const LineaCotizacion& l : c.lineas) {
        // Written as a negated test, so any quantity that does not read above 0, NaN included, is
        // skipped; the header's counter counts the same rows.
        if (!(Val(l.cantidad) > 0)) continue;
        // The quantity is cast to a whole number, which drops any fraction toward zero; the unit
        // cost is kept as text of at most 20 characters.
        db.Ejecutar(QStringLiteral("INSERT INTO TblCotizacion (CotId, SelId, CotCan, CotCos) VALUES (?, ?, ?, ?)"),
                    {cotId, l.selId, static_cast<qint64>(Val(l.cantidad)), l.unitario.left(20)});
    }
    GuardarUltimoRegistro(db);
    t.Confirmar();
    return cotId;
}

// ---- the saved requests

const QStringList& ColumnasListaCotizaciones() {
    static const QStringList c = {QStringLiteral("Nº"),
                                  QStringLiteral("F. / Reposición"),
                                  QStringLiteral("Programa de Salud"),
                                  QStringLiteral("Tipo de Solicitud"),
                                  QStringLiteral("Lista de Suministros"),
                                  QStringLiteral("Clasificación"),
                                  QStringLiteral("Fecha")};
    return c;
}

FilasLista ListarCotizaciones(Conexion& db, const BusquedaLista& b) {
    // Source 0 stands for all sources and is shown as "TODAS"; the same expression is used both as
    // a column and as a search target, so a search matches the text shown.
    const QString fuente = QStringLiteral("CASE WHEN a.FinId = 0 THEN 'TODAS' ELSE b.FinNom END");
    Condiciones c;
    // Each search column maps to the SQL expression whose start must match the typed text; the
    // date column uses the day, month and year boxes instead.
    if (b.activa) {
        if (b.columna == QStringLiteral("Nº")) c.Prefijo(QStringLiteral("CAST(a.CotId AS TEXT)"), b.texto);
        else if (b.columna == QStringLiteral("F. / Reposición")) c.Prefijo(fuente, b.texto);
        else if (b.columna == QStringLiteral("Programa de Salud")) c.Prefijo(QStringLiteral("c.PrgSgs"), b.texto);
        else if (b.columna == QStringLiteral("Tipo de Solicitud")) c.Prefijo(QStringLiteral("a.CotTip"), b.texto);
        else if (b.columna == QStringLiteral("Lista de Suministros")) c.Prefijo(QStringLiteral("a.CotLis"), b.texto);
        else if (b.columna == QStringLiteral("Clasificación")) c.Prefijo(QStringLiteral("a.CotCla"), b.texto);
        else if (b.columna == QStringLiteral("Fecha"))
            CondicionFechaPlan(c, QStringLiteral("a.CotFch"), b.texto1, b.texto2, b.texto3);
    }
    // Outer joins keep requests whose source or programme has no matching row, such as those
    // stored with PrgId 0 for sources other than 2.
    Consulta q = db.Consultar(QStringLiteral("SELECT a.CotId, ") + fuente +
                                  QStringLiteral(", c.PrgSgs, a.CotTip, a.CotLis, a.CotSol, a.CotCla, a.CotFch "
                                                 "FROM TblCotizaciones AS a "
                                                 "LEFT JOIN TblFinanciamiento AS b ON b.FinId = a.FinId "
                                                 "LEFT JOIN TblProgramas AS c ON c.PrgId = a.PrgId WHERE 1 = 1 ") +
                                  c.Sql() + QStringLiteral("ORDER BY a.CotId DESC LIMIT 50"),
                              c.Parametros());
    FilasLista r;
    while (q.Siguiente()) {
        QStringList fila;
        // The first seven cells are copied as text; the eighth, the ISO date, is rewritten by
        // IsoATexto.
        for (int i = 0; i < 7; ++i) fila << q.Texto(i);
        fila << IsoATexto(q.Texto(7));
        r.push_back(std::move(fila));
    }
    return r;
}

ResultadoEliminacionPlan EliminarCotizacion(Conexion& db, int cotId) {
    // The refusal is checked before a transaction opens, so a refused deletion touches nothing.
    if (!MotivoSinEliminacion(QStringLiteral("la solicitud de cotización")).isEmpty())
        return ResultadoEliminacionPlan::Rechazado;
    Transaccion t(db);
    // A request that no longer exists reports NoExiste instead of running deletes that would
    // remove nothing.
    if (!db.Escalar(QStringLiteral("SELECT 1 FROM TblCotizaciones AS a WHERE a.CotId = ? LIMIT 1"), {cotId}).isValid())
        return ResultadoEliminacionPlan::NoExiste;
    // The lines and the header are removed by the same CotId inside one transaction, lines first.
    db.Ejecutar(QStringLiteral("DELETE FROM TblCotizacion WHERE CotId = ?"), {cotId});
    db.Ejecutar(QStringLiteral("DELETE FROM TblCotizaciones WHERE CotId = ?"), {cotId});
    t.Confirmar();
    return ResultadoEliminacionPlan::Eliminado;
}

// ---- the print view

const QStringList& ColumnasVistaCotizacion() {
    static const QStringList c = {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Suministro Esencial"),
                                  QStringLiteral("Suministro NO Esencial"), QStringLiteral("Costo Unitario")};
    return c;
}

Sentencia ConsultaVistaCotizacion(int cotId, const BusquedaLista& b) {
    // The search conditions are built over the supply alias b and over the stored unit cost
    // a.CotCos.
    const Condiciones c = CondicionesVistaPlan(b, QStringLiteral("a.CotCos"));
    Sentencia s;
    // The line cost multiplies the quantity by the cost text read through the SQL function Val and
    // prints two decimals: 12 units at "3.5" give "42.00".
    s.sql = QStringLiteral("SELECT b.SelCod, b.SelNom, b.SelFof, b.SelCon, a.CotCan, a.CotCos, "
                           "printf('%.2f', a.CotCan * Val(a.CotCos)) "
                           "FROM TblCotizacion AS a JOIN TblSeleccion AS b ON b.SelId = a.SelId WHERE a.CotId = ? ") +
            c.Sql() +
            QStringLiteral("ORDER BY b.SelTip, b.SelNom COLLATE ES, b.SelFof COLLATE ES, b.SelCon COLLATE ES");
    // cotId goes first because its placeholder comes before the search conditions' placeholders in
    // the statement.
    s.parametros << cotId;
    s.parametros += c.Parametros();
    return s;
}

QStringList ParametrosVistaCotizacion(ImpresionCotizacion tipo, const QString& numero, const QStringList& cabecera,
                                      const QString& total) {
    // QStringList::value returns an empty string past the end, so a short header gives empty
    // cells. Index 4 is the list and index 6 the classification; index 5, the requested counter,
    // is not printed.
    QString lista = cabecera.value(4);
    const QString cla = cabecera.value(6);
    if (!cla.isEmpty() && cla != QStringLiteral("0")) lista += QStringLiteral(", ") + cla;
    // The writer expects this order: number, source, programme, date, type and list, then the
    // total, which is empty unless this is a purchase request.
    return {numero, cabecera.value(0), cabecera.value(1), cabecera.value(2), cabecera.value(3), lista,
            tipo == ImpresionCotizacion::Compra ? total : QString()};
}

} // namespace pluva
