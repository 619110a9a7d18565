/*
 * Builds the yearly indicator table: each function runs one or a few grouped SQL queries over the
 * period's year and turns the rows into FilaIndicador rows of twelve monthly cells and a last
 * column. Anio binds the year's bounds as ?1 and ?2, Mes and EnAnio build the month expression and
 * the range test on a date column, and PorClaveYMes folds (keys …, month, count) rows into twelve
 * counts per key. FaseIndicadores groups the functions into numbered phases and
 * CalcularIndicadores concatenates the phases in order, so row order follows phase order and,
 * within a phase, call order. The last column is the month sum, except for patients attended
 * (distinct patients of the year) and for supply levels and the medicine average (averages of the
 * months above zero).
 */
#include "upper_reports/indicadores.h"

#include <QHash>
#include <QVariantList>
#include <cmath>
#include <map>

#include "core/basedatos.h"
#include "core/fechas.h"
#include "domain/bandas.h"

namespace pluva {

namespace {

using Cuentas = std::array<qint64, 12>;

// The period's days as bound values: ?1 the first day, ?2 the first day of the next year.
// Dates are ISO text, so the range also keeps out what is not a date of that year.
QVariantList Anio(const ParametrosIndicadores& p) {
    // ?2 is the first day of the following year and EnAnio tests it with "<", so the range is
    // half-open and the whole last day of the year falls inside.
    return {FechaAIso(QDate(p.anio, 1, 1)), FechaAIso(QDate(p.anio + 1, 1, 1))};
}
// Extra values are appended after the two bounds, so they bind as ?3, ?4 …; this is why
// CuentaPorTipo and IndicadoresDocumentos number their own placeholders from 3.
QVariantList Anio(const ParametrosIndicadores& p, const QVariantList& mas) { return Anio(p) + mas; }

// The month of an ISO date column, and the test of the period's year on it.
QString Mes(const char* columna) { return QStringLiteral("CAST(substr(%1, 6, 2) AS INTEGER)").arg(QLatin1String(columna)); }
// The comparison is on text, which orders ISO dates as dates; a value carrying a time after the
// last day's date still sorts below the next year's first day.
QString EnAnio(const char* columna) { return QStringLiteral("%1 >= ?1 AND %1 < ?2").arg(QLatin1String(columna)); }

// Rows of (key columns …, month, count): the twelve counts of each key (the key columns'
// texts joined by "|"). A month outside 1 … 12 is left out.
std::map<QString, Cuentas> PorClaveYMes(Conexion& db, const QString& sql, const QVariantList& parametros, int claves) {
    // Keyed by the joined text, so keys come out in text order, and a missing key reads as twelve
    // zeros through De.
    std::map<QString, Cuentas> r;
    Consulta q = db.Consultar(sql, parametros);
    while (q.Siguiente()) {
        QString clave;
        for (int i = 0; i < claves; ++i) {
            if (i) clave += QLatin1Char('|');
            // With claves 0 nothing is appended and every row shares the empty key, which PorMes
            // relies on.
            clave += q.Texto(i);
        }
        // The month column comes right after the key columns and the count right after the month.
        const qint64 mes = q.Entero(claves);
        if (mes < 1 || mes > 12) continue;
        // try_emplace starts a new key at twelve zeros; the count is added rather than assigned,
        // so two rows with the same key and month accumulate.
        auto it = r.try_emplace(clave, Cuentas{}).first;
        it->second[static_cast<size_t>(mes - 1)] += q.Entero(claves + 1);
    }
    return r;
}

// Rows of (month, count).
Cuentas PorMes(Conexion& db, const QString& sql, const QVariantList& parametros) {
    // With no key columns the map holds at most the one empty key, found here.
    const auto r = PorClaveYMes(db, sql, parametros, 0);
    const auto it = r.find(QString());
    return it == r.end() ? Cuentas{} : it->second;
}

Cuentas Sumar(const Cuentas& a, const Cuentas& b) {
    Cuentas r;
    for (size_t i = 0; i < 12; ++i) r[i] = a[i] + b[i];
    return r;
}

// A key without rows gives a row of zeros, so every listed programme, type or kind still gets its
// row.
Cuentas De(const std::map<QString, Cuentas>& m, const QString& clave) {
    const auto it = m.find(clave);
    return it == m.end() ? Cuentas{} : it->second;
}

// A row of counts whose last column is their sum.
FilaIndicador FilaSuma(const QString& etiqueta, const Cuentas& c) {
    FilaIndicador f;
    f.etiqueta = etiqueta;
    // The counts are written as text first and the total is then summed back from those cells
    // through SumaFila, so every row's total goes the same way.
    for (size_t i = 0; i < 12; ++i) f.meses[i] = QString::number(c[i]);
    f.total = SumaFila(f.meses);
    return f;
}

double Numero(const QString& celda) { return Val(celda); }

// The selected programmes with an id above 1, in the order of their ids.
std::vector<std::pair<int, QString>> Programas(Conexion& db) {
    std::vector<std::pair<int, QString>> r;
    // Programmes with id 1 or below are left out; only active ones (PrgAct = 1) are listed.
    Consulta q = db.Consultar(QStringLiteral("SELECT a.PrgId AS Prg, a.PrgSgs AS Sgs FROM TblProgramas AS a "
                                             "WHERE a.PrgId > 1 AND a.PrgAct = 1 ORDER BY a.PrgId"));
    while (q.Siguiente()) r.emplace_back(static_cast<int>(q.Entero(0)), q.Texto(1));
    return r;
}

// Distinct documents of one kind of ledger line (entries, adjustments) per month.
QString DocumentosLedger(const char* columna) {
    // %1 names the document column, e.g. EntId; COUNT DISTINCT counts a document with many ledger
    // lines once in each month it has lines.
    return QStringLiteral("SELECT %2 AS Mes, COUNT(DISTINCT a.%1) AS Nro FROM TblMovimiento AS a "
                          "WHERE a.%1 > 0 AND %3 GROUP BY Mes")
        .arg(QLatin1String(columna), Mes("a.MovFch"), EnAnio("a.MovFch"));
}

// A plain count of a table's rows per month: `tabla` with alias a, its key and its date.
QString CuentaTabla(const char* tabla, const char* clave, const char* fecha) {
    // Unlike DocumentosLedger this counts rows, not distinct keys: a key repeated in a month
    // counts each time.
    return QStringLiteral("SELECT %3 AS Mes, COUNT(a.%2) AS Nro FROM %1 AS a WHERE a.%2 > 0 AND %4 GROUP BY Mes")
        .arg(QLatin1String(tabla), QLatin1String(clave), Mes(fecha), EnAnio(fecha));
}

// The same count for two kinds of the rows (?3 and ?4 in the column `tipo`), by kind and month.
QString CuentaPorTipo(const char* tabla, const char* tipo, const char* clave, const char* fecha) {
    // Grouped by kind and month, and used with one key column, so the map's key is the kind's text
    // itself and must match the bound ?3 or ?4 exactly.
    return QStringLiteral("SELECT a.%2, %4 AS Mes, COUNT(a.%3) AS Nro FROM %1 AS a "
                          "WHERE a.%3 > 0 AND (a.%2 = ?3 OR a.%2 = ?4) AND %5 GROUP BY a.%2, Mes")
        .arg(QLatin1String(tabla), QLatin1String(tipo), QLatin1String(clave), Mes(fecha), EnAnio(fecha));
}

} // namespace

// ---------------------------------------------------------------- last column

QString SumaFila(const MesesIndicador& meses) {
    double suma = 0;
    for (const QString& m : meses) suma += Numero(m);
    return NumeroATexto(suma);
}

// Averages only the months whose value is above 0; zero or negative months add to the sum but not
// to the divisor.
QString PromedioFila(const MesesIndicador& meses, bool conDecimales) {
    double suma = 0;
    int n = 0;
    for (const QString& m : meses) {
        const double v = Numero(m);
        suma += v;
        if (v > 0) ++n;
    }
    // No positive month, or a sum of 0, gives "0" rather than dividing.
    if (suma == 0 || n == 0) return QStringLiteral("0");
    const double media = suma / n;
    if (conDecimales) return FormatoDecimal(media);
    // To the nearest whole number, a half to the even neighbour (2.5 → 2, 3.5 → 4).
    const double piso = std::floor(media);
    const double resto = media - piso;
    double entero = piso;
    // E.g. cells 4, 0, 5: suma 9, n 2, media 4.5, piso 4, resto 0.5, and 4 is even, so the result
    // is 4; with 5, 0, 6 the media 5.5 rounds to 6.
    if (resto > 0.5 || (resto == 0.5 && std::fmod(piso, 2.0) != 0)) entero = piso + 1;
    return NumeroATexto(entero);
}

double UmbralMeses(const QString& texto, double porDefecto) {
    QString t = texto.trimmed();
    // A decimal comma is read as a point, so "1,5" and "1.5" give the same threshold.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
    if (i < t.size() && t[i] == QLatin1Char('.')) ++i;
    // The text is handed to MesesUmbral only when, after an optional sign and an optional leading
    // point, an ASCII digit follows; e.g. " ,5" becomes ".5" and is read, while "", "abc" or "-x"
    // give porDefecto.
    const bool legible = i < t.size() && t[i].isDigit() && t[i].unicode() < 128;
    return legible ? MesesUmbral(t, porDefecto) : porDefecto;
}

// ---------------------------------------------------------------- outflow documents

FilasIndicador IndicadoresDocumentos(Conexion& db, int tipo, const ParametrosIndicadores& p) {
    QString nombre;
    switch (tipo) {
    case 1: nombre = QStringLiteral("Recetario/Recibo"); break;
    case 2: nombre = QStringLiteral("R/R Botiquín"); break;
    case 3: nombre = QStringLiteral("Consumo Interno"); break;
    // Only the three outflow families 1 to 3 have rows; any other tipo gives no rows.
    default: return {};
    }
    // One pass over the period's documents of the family, by source, programme and month.
    const auto c = PorClaveYMes(db,
                                QStringLiteral("SELECT a.FinId, a.PrgId, %1 AS Mes, COUNT(a.SalId) AS Nro FROM TblSalidas AS a "
                                               "WHERE a.SalId > 0 AND a.SalTip = ?3 AND %2 GROUP BY a.FinId, a.PrgId, Mes")
                                    .arg(Mes("a.SalFch"), EnAnio("a.SalFch")),
                                Anio(p, {tipo}), 2);
    // fuente is indexed by FinId directly, leaving index 0 unused; documents of a source outside 1
    // to 3 count only in the total.
    Cuentas total{}, fuente[4]{};
    for (const auto& [clave, cuentas] : c) {
        total = Sumar(total, cuentas);
        // Section 0 of the key is the FinId text.
        const int fin = clave.section(QLatin1Char('|'), 0, 0).toInt();
        if (fin >= 1 && fin <= 3) fuente[fin] = Sumar(fuente[fin], cuentas);
    }
    const QString inicio = QStringLiteral("Numero de registros (") + nombre;
    FilasIndicador r;
    r.push_back(FilaSuma(inicio + QStringLiteral(") TOTAL"), total));
    // The source rows are labelled with the names passed in the parameters, in source order 1, 2,
    // 3.
    const QString* nombres[] = {nullptr, &p.fuente1, &p.fuente2, &p.fuente3};
    for (int f = 1; f <= 3; ++f) r.push_back(FilaSuma(inicio + QLatin1Char(' ') + *nombres[f] + QLatin1Char(')'), fuente[f]));
    // Programme rows read only the key "2|PrgId", i.e. documents of source 2; a programme's
    // documents under another source appear in the source rows and the total but not in its own
    // row.
    for (const auto& [prg, sigla] : Programas(db))
        r.push_back(FilaSuma(inicio + QLatin1Char(' ') + sigla + QLatin1Char(')'),
                             De(c, QStringLiteral("2|") + QString::number(prg))));
    return r;
}

FilasIndicador IndicadoresServicios(Conexion& db, const ParametrosIndicadores& p) {
    // Every SalTip above 3 goes into the total, including any kind not listed below, which then
    // has no row of its own.
    const auto c = PorClaveYMes(db,
                                QStringLiteral("SELECT a.SalTip, %1 AS Mes, COUNT(a.SalId) AS Nro FROM TblSalidas AS a "
                                               "WHERE a.SalId > 0 AND a.SalTip > 3 AND %2 GROUP BY a.SalTip, Mes")
                                    .arg(Mes("a.SalFch"), EnAnio("a.SalFch")),
                                Anio(p), 1);
    Cuentas total{};
    for (const auto& [clave, cuentas] : c) total = Sumar(total, cuentas);
    FilasIndicador r;
    r.push_back(FilaSuma(QStringLiteral("Numero de registros (Servicios Complemetarios) TOTAL"), total));
    // Rows come out in this listed order, so kind 8 precedes kind 7.
    const std::pair<int, const char*> tipos[] = {{4, "Laboratorio"},
                                                 {5, "Imágenes y Gabinete"},
                                                 {6, "Banco de Sangre"},
                                                 {8, "Promoción de la Salud"},
                                                 {7, "Traslados de Emergencia"}};
    for (const auto& [tipo, nombre] : tipos)
        r.push_back(FilaSuma(QStringLiteral("Numero de registros (Servicios Comp. ") + QString::fromUtf8(nombre) + QLatin1Char(')'),
                             De(c, QString::number(tipo))));
    return r;
}

// ---------------------------------------------------------------- stock documents

FilasIndicador IndicadoresEntradas(Conexion& db, const ParametrosIndicadores& p) {
    return {FilaSuma(QStringLiteral("Numero de registros (Entradas)"), PorMes(db, DocumentosLedger("EntId"), Anio(p)))};
}

FilasIndicador IndicadoresAjustes(Conexion& db, bool positivos, const ParametrosIndicadores& p) {
    // Positive adjustments are counted by PosId, negative ones by NegId.
    const char* columna = positivos ? "PosId" : "NegId";
    // One pass: each (month, document, type) once, in month and document order, so the
    // documents of a month are counted as they change and each type's as they come.
    Consulta q = db.Consultar(QStringLiteral("SELECT %2 AS Mes, a.%1 AS Doc, a.MvsId AS Mvs FROM TblMovimiento AS a "
                                             "WHERE a.%1 > 0 AND %3 GROUP BY Mes, Doc, Mvs ORDER BY Mes, Doc")
                                  .arg(QLatin1String(columna), Mes("a.MovFch"), EnAnio("a.MovFch")),
                              Anio(p));
    Cuentas total{};
    std::map<qint64, Cuentas> porTipo;
    qint64 mesAnterior = -1, docAnterior = -1;
    while (q.Siguiente()) {
        const qint64 mes = q.Entero(0);
        if (mes < 1 || mes > 12) continue;
        const qint64 doc = q.Entero(1);
        const auto m = static_cast<size_t>(mes - 1);
        // Rows arrive ordered by month and document and grouped by type too, so consecutive rows
        // with the same month and document are one document with several types; counting only on a
        // change counts it once. E.g. in month 3, document 10 with types 1 and 2 and document 11
        // with type 1 give total 2, type 1 a count of 2 and type 2 a count of 1. The starting -1
        // values make the first row count.
        if (mes != mesAnterior || doc != docAnterior) ++total[m];
        mesAnterior = mes;
        docAnterior = doc;
        // A document counts once for each of its types in that month, so the type rows can add up
        // to more than the total.
        ++porTipo[q.Entero(2)][m];
    }
    FilasIndicador r;
    r.push_back(FilaSuma(positivos ? QStringLiteral("Numero de registros (Ajustes Positivos)")
                                   : QStringLiteral("Numero de registros (Ajustes Negativos)"),
                         total));
    // Without typed rows the names are not queried.
    if (porTipo.empty()) return r;
    QHash<qint64, QString> nombres;
    {
        Consulta t = db.Consultar(QStringLiteral("SELECT a.MvsId, a.MvsTip FROM TblMovimientos AS a"));
        while (t.Siguiente()) nombres.insert(t.Entero(0), t.Texto(1));
    }
    const QString inicio = positivos ? QStringLiteral("Numero de registros (AP - ") : QStringLiteral("Numero de registros (AN - ");
    // porTipo is a std::map, so the type rows come in ascending MvsId order.
    for (const auto& [tipo, cuentas] : porTipo) {
        // A type the movement types do not name has no row (its documents count in the total).
        const auto it = nombres.constFind(tipo);
        if (it == nombres.constEnd()) continue;
        r.push_back(FilaSuma(inicio + *it + QLatin1Char(')'), cuentas));
    }
    return r;
}

FilasIndicador IndicadoresDistribuciones(Conexion& db, const ParametrosIndicadores& p) {
    // SV counts distinct BotId per month from the kit ledger, while SF counts the rows of
    // TblDistribuciones through CuentaTabla.
    const Cuentas sv = PorMes(db,
                              QStringLiteral("SELECT %1 AS Mes, COUNT(DISTINCT a.BotId) AS Nro FROM TblMovimientoBot AS a "
                                             "WHERE a.BotId > 0 AND %2 GROUP BY Mes")
                                  .arg(Mes("a.MvbFch"), EnAnio("a.MvbFch")),
                              Anio(p));
    const Cuentas sf = PorMes(db, CuentaTabla("TblDistribuciones", "DisId", "a.DisFch"), Anio(p));
    return {FilaSuma(QStringLiteral("Numero de registros (Distribución Interna - SV)"), sv),
            FilaSuma(QStringLiteral("Numero de registros (Distribución Interna - SF)"), sf)};
}

// ---------------------------------------------------------------- patients

FilasIndicador IndicadoresPacientesRegistrados(Conexion& db, const ParametrosIndicadores& p) {
    return {FilaSuma(QStringLiteral("Numero de Pacientes registrados"),
                     PorMes(db, CuentaTabla("TblPacientes", "PacId", "a.PacReg"), Anio(p)))};
}

FilasIndicador IndicadoresPacientesAtendidos(Conexion& db, const ParametrosIndicadores& p) {
    // Each month counts its distinct patients; the total is then replaced, so a patient attended
    // in two months counts 2 across the months but 1 in the last column.
    FilaIndicador f = FilaSuma(QStringLiteral("Numero de Pacientes atendidos"),
                               PorMes(db,
                                      QStringLiteral("SELECT %1 AS Mes, COUNT(DISTINCT a.PacId) AS Nro FROM TblSalidas AS a "
                                                     "WHERE a.PacId > 0 AND %2 GROUP BY Mes")
                                          .arg(Mes("a.SalFch"), EnAnio("a.SalFch")),
                                      Anio(p)));
    // Each patient once, however many months he was attended in.
    f.total = QString::number(db.Escalar(QStringLiteral("SELECT COUNT(DISTINCT a.PacId) AS Nro FROM TblSalidas AS a "
                                                        "WHERE a.PacId > 0 AND %1")
                                             .arg(EnAnio("a.SalFch")),
                                         Anio(p))
                                  .toLongLong());
    return {f};
}

// ---------------------------------------------------------------- supply levels

FilasIndicador IndicadoresAbastecimiento(Conexion& db, const ParametrosIndicadores& p) {
    // Lines of the period's quarterly orders, by quarter, in the bands every report and
    // alert uses ("00" over-stocked; a level equal to a limit adequate).
    std::array<qint64, 4> sobre{}, adecuado{}, bajo{};
    // Each quarter's lines grouped by their stored text: a text is classified once.
    Consulta q = db.Consultar(QStringLiteral("SELECT b.CPTNro, a.CPTMED, COUNT(*) FROM TblCPT AS a "
                                             "JOIN TblCPTs AS b ON a.CPTId = b.CPTId JOIN TblGestion AS c ON b.GesId = c.GesId "
                                             "WHERE c.GesNro = ?1 AND b.CPTNro BETWEEN 1 AND 4 GROUP BY b.CPTNro, a.CPTMED"),
                              {p.anio});
    // The query binds only ?1 = p.anio, matched with GesNro, not the date range; CPTNro is limited
    // to 1 to 4, so t is always 0 to 3.
    while (q.Siguiente()) {
        const auto t = static_cast<size_t>(q.Entero(0) - 1);
        // n is the number of lines sharing that text, so each distinct text is classified once and
        // weighted by its count.
        const qint64 n = q.Entero(2);
        switch (ClasificarExistencia(q.Texto(1).trimmed(), p.mesesMaximo, p.mesesMinimo)) {
        case BandaExistencia::Sobre: sobre[t] += n; break;
        case BandaExistencia::Adecuado: adecuado[t] += n; break;
        case BandaExistencia::Bajo:
        // A zero level is counted among the under-stocked lines.
        case BandaExistencia::Cero: bajo[t] += n; break;
        }
    }
    const auto fila = [](const char* etiqueta, const std::array<qint64, 4>& c) {
        FilaIndicador f;
        f.etiqueta = QString::fromUtf8(etiqueta);
        // Quarter t goes to month index 3t + 2, e.g. quarter 1 to index 2 and quarter 4 to index
        // 11; the other months stay untouched.
        for (size_t t = 0; t < 4; ++t) f.meses[3 * t + 2] = QString::number(c[t]);  // "Mar", "Jun", "Sep", "Dic"
        // The total averages the quarters with a positive count, halves to even: e.g. 3, 0, 4, 0
        // give 7 / 2 = 3.5 and so 4.
        f.total = PromedioFila(f.meses, false);
        return f;
    };
    return {fila("Numero de suministros sobreabastecidos", sobre), fila("Numero de suministros abastecidos", adecuado),
            fila("Numero de suministros desabastecidos", bajo)};
}

// ---------------------------------------------------------------- dispensing quality

FilasIndicador IndicadoresDispensacion(Conexion& db, const ParametrosIndicadores& p) {
    // Both rows from one pass over the period's outflow lines.
    Consulta q = db.Consultar(
        QStringLiteral("SELECT %1 AS Mes, COUNT(DISTINCT CASE WHEN a.MovSal = 0 THEN a.SelId END) AS Cer, "
                       "COUNT(DISTINCT CASE WHEN a.MovRec > a.MovSal AND a.MovSal > 0 THEN a.SelId END) AS Men "
                       "FROM TblMovimiento AS a WHERE a.SelId > 0 AND a.SalId > 0 AND %2 GROUP BY Mes")
            .arg(Mes("a.MovFch"), EnAnio("a.MovFch")),
        Anio(p));
    Cuentas cero{}, menor{};
    // GROUP BY Mes yields one row per month, so the counts are assigned, not added.
    while (q.Siguiente()) {
        const qint64 mes = q.Entero(0);
        if (mes < 1 || mes > 12) continue;
        // A supply counts once a month if some outflow line of it dispensed 0; the next count
        // takes those that dispensed more than 0 but less than requested, and a supply can be in
        // both in the same month.
        cero[static_cast<size_t>(mes - 1)] = q.Entero(1);
        menor[static_cast<size_t>(mes - 1)] = q.Entero(2);
    }
    return {FilaSuma(QStringLiteral("Numero de suministros con dispensación (0)"), cero),
            FilaSuma(QStringLiteral("Numero de suministros con dispensación menor"), menor)};
}

FilasIndicador IndicadoresPromedioMedicamentos(Conexion& db, const ParametrosIndicadores& p) {
    // Per patient and month his medicine lines (essential or not), averaged over the
    // patients of the month.
    Consulta q = db.Consultar(
        QStringLiteral("SELECT b.Mes, AVG(b.Med) AS Pro FROM ("
                       "SELECT %1 AS Mes, s.PacId, COUNT(a.SelId) AS Med FROM TblSalidas AS s "
                       "JOIN TblMovimiento AS a ON a.SalId = s.SalId JOIN TblSeleccion AS c ON c.SelId = a.SelId "
                       "WHERE s.SalId > 0 AND s.PacId > 0 AND (c.SelTip = 1 OR c.SelTip = 4) AND %2 "
                       "GROUP BY Mes, s.PacId) AS b GROUP BY b.Mes")
            .arg(Mes("s.SalFch"), EnAnio("s.SalFch")),
        Anio(p));
    // A patient without medicine lines (SelTip 1 or 4) in a month is not in that month's average.
    FilaIndicador f;
    f.etiqueta = QStringLiteral("Promedio de Medicamentos por Paciente");
    // Months without rows show "0" and are left out of the total, which averages the positive
    // months with decimals; e.g. one month where two patients had 2 and 3 lines shows 2.5.
    f.meses.fill(QStringLiteral("0"));
    while (q.Siguiente()) {
        const qint64 mes = q.Entero(0);
        // A NULL average leaves that month at "0".
        if (mes < 1 || mes > 12 || q.EsNulo(1)) continue;
        f.meses[static_cast<size_t>(mes - 1)] = FormatoDecimal(q.Real(1));
    }
    f.total = PromedioFila(f.meses, true);
    return {f};
}

FilasIndicador IndicadoresNoEsenciales(Conexion& db, const ParametrosIndicadores& p) {
    // Counts distinct outflow documents of kinds 1 and 2 holding at least one SelTip 4 line; the
    // month is taken from the ledger line's date, not the document's.
    return {FilaSuma(QStringLiteral("Numero de R/R (Medicamentos NO Esenciales)"),
                     PorMes(db,
                            QStringLiteral("SELECT %1 AS Mes, COUNT(DISTINCT a.SalId) AS Nro FROM TblMovimiento AS a "
                                           "JOIN TblSalidas AS s ON s.SalId = a.SalId JOIN TblSeleccion AS c ON c.SelId = a.SelId "
                                           "WHERE a.SalId > 0 AND (s.SalTip = 1 OR s.SalTip = 2) AND c.SelTip = 4 AND %2 "
                                           "GROUP BY Mes")
                                .arg(Mes("a.MovFch"), EnAnio("a.MovFch")),
                            Anio(p)))};
}

// ---------------------------------------------------------------- controls and logs

FilasIndicador IndicadoresControlSaldos(Conexion& db, const ParametrosIndicadores& p) {
    // Counts TblSaldos rows by their SalFch within the year.
    return {FilaSuma(QStringLiteral("Numero de registros (Control de Saldos)"),
                     PorMes(db, CuentaTabla("TblSaldos", "SalId", "a.SalFch"), Anio(p)))};
}

FilasIndicador IndicadoresModificaciones(Conexion& db, const ParametrosIndicadores& p) {
    const QString modificacion = QStringLiteral("Modificación"), eliminacion = QStringLiteral("Eliminación");
    // The kinds are bound as ?3 and ?4 and read back by the same texts, so the stored ModTip must
    // match them exactly.
    const auto c = PorClaveYMes(db, CuentaPorTipo("TblModificaciones", "ModTip", "ModId", "a.ModFch"),
                                Anio(p, {modificacion, eliminacion}), 1);
    return {FilaSuma(QStringLiteral("Numero de registros (Mofificaciones)"), De(c, modificacion)),
            FilaSuma(QStringLiteral("Numero de registros (Eliminaciones)"), De(c, eliminacion))};
}

FilasIndicador IndicadoresReportesError(Conexion& db, const ParametrosIndicadores& p) {
    const QString error = QStringLiteral("Error"), sugerencia = QStringLiteral("Sugerencia");
    // Same scheme as the modifications: ErrTip must equal "Error" or "Sugerencia" exactly to be
    // counted.
    const auto c = PorClaveYMes(db, CuentaPorTipo("TblErrores", "ErrTip", "ErrId", "a.ErrFch"), Anio(p, {error, sugerencia}), 1);
    return {FilaSuma(QStringLiteral("Numero de reportes (Errores)"), De(c, error)),
            FilaSuma(QStringLiteral("Numero de reportes (Sugerencias)"), De(c, sugerencia))};
}

// ---------------------------------------------------------------- the build

FilasIndicador FaseIndicadores(Conexion& db, int fase, const ParametrosIndicadores& p) {
    FilasIndicador r;
    // Takes the rows by value and moves each into r, keeping their order.
    const auto agregar = [&r](FilasIndicador filas) {
        for (FilaIndicador& f : filas) r.push_back(std::move(f));
    };
    switch (fase) {
    case 1: agregar(IndicadoresDocumentos(db, 1, p)); break;
    // Phase 2 is outflow family 3 and phase 3 is family 2, so the document rows come out in the
    // order 1, 3, 2.
    case 2: agregar(IndicadoresDocumentos(db, 3, p)); break;
    case 3: agregar(IndicadoresDocumentos(db, 2, p)); break;
    case 4: agregar(IndicadoresServicios(db, p)); break;
    case 5:
        agregar(IndicadoresEntradas(db, p));
        agregar(IndicadoresAjustes(db, true, p));
        agregar(IndicadoresAjustes(db, false, p));
        agregar(IndicadoresDistribuciones(db, p));
        agregar(IndicadoresPacientesRegistrados(db, p));
        break;
    case 6:
        agregar(IndicadoresPacientesAtendidos(db, p));
        agregar(IndicadoresAbastecimiento(db, p));
        break;
    case 7:
        agregar(IndicadoresDispensacion(db, p));
        agregar(IndicadoresPromedioMedicamentos(db, p));
        agregar(IndicadoresNoEsenciales(db, p));
        break;
    case 8:
        agregar(IndicadoresControlSaldos(db, p));
        agregar(IndicadoresModificaciones(db, p));
        agregar(IndicadoresReportesError(db, p));
        break;
    // A phase number without a case gives no rows.
    default: break;
    }
    return r;
}

FilasIndicador CalcularIndicadores(Conexion& db, const ParametrosIndicadores& p) {
    FilasIndicador r;
    // Each phase is built and appended in turn, so the result equals calling FaseIndicadores for
    // every phase from 1 up in order.
    for (int fase = 1; fase <= kFasesIndicadores; ++fase)
        for (FilaIndicador& f : FaseIndicadores(db, fase, p)) r.push_back(std::move(f));
    return r;
}

} // namespace pluva
