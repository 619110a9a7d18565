/*
 * Builds the "months of stock" table, one row per active supply. Each row holds a balance, one
 * consumption value per month column, the monthly average and the months of stock. The flow runs
 * in order: LeerSuministros lists the supplies with their general balance, or CalcularSaldoFuente
 * replaces it with a per-source balance. The current period's months up to mesUltimo come from the
 * monthly reports (IMM, or IMP for one programme). The older months come from the quarterly
 * reports (CPT, or CPP) of the two previous periods. Finally the average and the months of stock
 * are computed from the filled consumption array.
 */
#include "upper_reports/meses_existencia.h"

#include <QHash>
#include <algorithm>
#include <QLocale>
#include <QSet>
#include <cmath>

#include "core/basedatos.h"
#include "core/fechas.h"
#include "domain/bandas.h"
#include "domain/clasificaciones.h"
#include "domain/saldos.h"

namespace pluva {

// Cell order: id, code, name, form, concentration, balance, each consumption column, average,
// months of stock.
QStringList FilaMed::Celdas() const {
    QStringList c;
    c.reserve(kColumnasMed);
    c << QString::number(selId) << codigo << nombre << forma << concentracion << NumeroATexto(saldo);
    for (double v : consumo) c << NumeroATexto(v);
    c << cpm << med;
    return c;
}

// Takes the number of the IMM with the highest id. It returns 0 when the year has no IMM or the
// number falls outside 0..12.
int MesUltimoImm(Conexion& db, int anio) {
    const QVariant v = db.Escalar(QStringLiteral("SELECT a.IMMNro FROM TblIMMs AS a, TblGestion AS b "
                                                 "WHERE a.GesId = b.GesId AND b.GesNro = ? ORDER BY a.IMMId DESC LIMIT 1"),
                                  {anio});
    const int mes = v.isNull() ? 0 : v.toInt();
    return mes >= 0 && mes <= 12 ? mes : 0;
}

// `j` counts back from December of the previous period. j=1 gives i=0, so quarter 4, month 3
// (December) of anio-1. j=4 gives i=3, so quarter 3, month 3. j=13 wraps to quarter 4, month 3 of
// anio-2.
MesTrimestre MesAnterior(int anio, int j) {
    const int i = (j - 1) % 12;
    return {j <= 12 ? anio - 1 : anio - 2, 4 - i / 3, 3 - i % 3};
}

// Only the last `meses` columns are used, with `meses` clamped to 0..kColumnasMes. Zero and
// negative months count in neither the sum nor the count. Example: 10, 0, 20 gives 30/2 = 15. An
// all-zero window gives "0".
QString PromedioMensualMed(const std::array<double, kColumnasMes>& consumo, int meses) {
    double suma = 0;
    int cuenta = 0;
    for (int k = kColumnasMes - std::clamp(meses, 0, kColumnasMes); k < kColumnasMes; ++k)
        if (consumo[static_cast<size_t>(k)] > 0) {
            suma += consumo[static_cast<size_t>(k)];
            ++cuenta;
        }
    if (cuenta == 0) return QStringLiteral("0");
    return NumeroATexto(std::round(suma / cuenta));
}

namespace {

// The consumption expression of the monthly report line by source (0: the three).
QString ConsumoImm(int fuente) {
    // Sources 1 to 3 select their own consumption column of the monthly line. Any other value sums
    // the three.
    switch (fuente) {
    case 1: return QStringLiteral("c.IMMCMS");
    case 2: return QStringLiteral("c.IMMCMP");
    case 3: return QStringLiteral("c.IMMCMV");
    default: return QStringLiteral("c.IMMCMS + c.IMMCMP + c.IMMCMV");
    }
}

QString ConsumosCpt(int fuente) {
    // Each quarterly line holds three monthly columns per source, so the expression always yields
    // three values in month order.
    switch (fuente) {
    case 1: return QStringLiteral("c.CPTCS1, c.CPTCS2, c.CPTCS3");
    case 2: return QStringLiteral("c.CPTCP1, c.CPTCP2, c.CPTCP3");
    case 3: return QStringLiteral("c.CPTCV1, c.CPTCV2, c.CPTCV3");
    default:
        return QStringLiteral("c.CPTCS1 + c.CPTCP1 + c.CPTCV1, c.CPTCS2 + c.CPTCP2 + c.CPTCV2, "
                              "c.CPTCS3 + c.CPTCP3 + c.CPTCV3");
    }
}

// The supplies of the report with their general balance up to `hasta` (exclusive) or
// without one (the source balance is read afterwards).
std::vector<FilaMed> LeerSuministros(Conexion& db, const CriteriosMed& c, bool general, const QDate& hasta) {
    // Up to the ledger's newest date the bound takes every row: the balances of the whole
    // ledger in one pass (the domain's), the supplies with rows among them.
    const QDate ultima = IsoAFecha(db.Escalar(QStringLiteral("SELECT MAX(a.MovFch) FROM TblMovimiento AS a")).toString());
    // When the ledger is empty, or the bound lies past its newest date, the bound excludes
    // nothing. The whole-ledger balances are used instead, and supplies absent from that hash
    // (644) are left out of the report.
    if (!ultima.isValid() || hasta > ultima) {
        const QHash<int, int> saldos = ObtenerSaldosSuministros(db);
        QVariantList p;
        QString sql = QStringLiteral("SELECT b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon FROM TblSeleccion AS b "
                                     "WHERE b.SelId > 0 AND b.SelAct = 1 ");
        if (c.grupo > 0)
            sql += CondicionClasificacion(QStringLiteral("SUM"), c.grupo, QStringLiteral("b.SelId"),
                                          QStringLiteral("b.SelCod"), p);
        sql += QStringLiteral("ORDER BY b.SelTip, b.SelNom COLLATE ES, b.SelFof COLLATE ES, b.SelCon COLLATE ES");
        std::vector<FilaMed> filas;
        Consulta q = db.Consultar(sql, p);
        while (q.Siguiente()) {
            const int selId = static_cast<int>(q.Entero(0));
            const auto saldo = saldos.constFind(selId);
            if (saldo == saldos.constEnd()) continue;
            FilaMed f;
            f.selId = selId;
            f.codigo = q.Texto(1);
            f.nombre = q.Texto(2);
            f.forma = q.Texto(3);
            f.concentracion = q.Texto(4);
            // Without a general balance the value is 0, and CalcularMesesExistencia fills in the
            // source balance afterwards.
            f.saldo = general ? *saldo : 0;
            filas.push_back(std::move(f));
        }
        return filas;
    }
    // The inner join lists only supplies that have ledger rows. The balance is entries plus
    // positive adjustments, minus outputs and negative adjustments. COALESCE treats a sum with no
    // values as 0.
    QVariantList p;
    QString sql = general ? QStringLiteral("SELECT b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, "
                                           "COALESCE(SUM(a.MovEnt), 0) + COALESCE(SUM(a.MovPos), 0) - "
                                           "COALESCE(SUM(a.MovSal), 0) - COALESCE(SUM(a.MovNeg), 0) ")
                          : QStringLiteral("SELECT b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, 0 ");
    sql += QStringLiteral("FROM TblMovimiento AS a, TblSeleccion AS b WHERE a.SelId = b.SelId AND a.SelId > 0 "
                          "AND b.SelAct = 1 ");
    if (c.grupo > 0)
        sql += CondicionClasificacion(QStringLiteral("SUM"), c.grupo, QStringLiteral("b.SelId"), QStringLiteral("b.SelCod"), p);
    // The date bound applies only to the general balance. The source-balance path reads all rows
    // just to find the supplies.
    if (general) {
        sql += QStringLiteral("AND a.MovFch < ? ");
        p << hasta;
    }
    // SelTip is grouped because the ORDER BY uses it.
    sql += QStringLiteral("GROUP BY b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, b.SelTip "
                          "ORDER BY b.SelTip, b.SelNom COLLATE ES, b.SelFof COLLATE ES, b.SelCon COLLATE ES");
    std::vector<FilaMed> filas;
    Consulta q = db.Consultar(sql, p);
    while (q.Siguiente()) {
        FilaMed f;
        f.selId = static_cast<int>(q.Entero(0));
        f.codigo = q.Texto(1);
        f.nombre = q.Texto(2);
        f.forma = q.Texto(3);
        f.concentracion = q.Texto(4);
        f.saldo = q.Real(5);
        filas.push_back(std::move(f));
    }
    return filas;
}

} // namespace

std::vector<FilaMed> CalcularMesesExistencia(Conexion& db, const CriteriosMed& c, int anio, int mesUltimo,
                                             const QDate& ultimoMovimiento) {
    // "All programmes" turns off both the programme filter and the general balance. Passing the
    // day after the last movement makes the strict "<" bound include that day's rows.
    const bool programa = c.programa > 0 && !c.todosProgramas;
    const bool general = c.saldoGeneral && !c.todosProgramas;
    std::vector<FilaMed> filas = LeerSuministros(db, c, general, ultimoMovimiento.addDays(1));
    if (!general)
        for (FilaMed& f : filas) f.saldo = CalcularSaldoFuente(db, f.selId, c.fuente, programa ? c.programa : 0);
    QHash<int, FilaMed*> porId;
    porId.reserve(static_cast<qsizetype>(filas.size()));
    // porId points into `filas`, which is never resized after this, so the pointers stay valid.
    for (FilaMed& f : filas) porId.insert(f.selId, &f);

    // Months 1 … M of the period, from the monthly reports (the first report of a month counts).
    if (mesUltimo > 0) {
        // Ascending id combined with `vistos` keeps only the first report of each month for each
        // supply. Supplies not in the table are skipped.
        const QString sql =
            programa ? QStringLiteral("SELECT b.IMPNro, c.SelId, c.IMPCM FROM TblGestion AS a, TblIMPs AS b, TblIMP AS c "
                                      "WHERE a.GesId = b.GesId AND b.IMPId = c.IMPId AND a.GesNro = ? AND b.PrgId = ? "
                                      "AND b.IMPNro BETWEEN 1 AND ? ORDER BY b.IMPId")
                     : QStringLiteral("SELECT b.IMMNro, c.SelId, %1 FROM TblGestion AS a, TblIMMs AS b, TblIMM AS c "
                                      "WHERE a.GesId = b.GesId AND b.IMMId = c.IMMId AND a.GesNro = ? "
                                      "AND b.IMMNro BETWEEN 1 AND ? ORDER BY b.IMMId")
                           .arg(ConsumoImm(c.fuente));
        const QVariantList p = programa ? QVariantList{anio, c.programa, mesUltimo} : QVariantList{anio, mesUltimo};
        QSet<qint64> vistos;
        Consulta q = db.Consultar(sql, p);
        while (q.Siguiente()) {
            const int mes = static_cast<int>(q.Entero(0));
            const int selId = static_cast<int>(q.Entero(1));
            FilaMed* f = porId.value(selId);
            if (!f || vistos.contains(qint64(mes) << 32 | selId)) continue;
            vistos.insert(qint64(mes) << 32 | selId);
            // ColumnaMesGestion gives the grid column, and kPrimeraColumnaMes turns it into an
            // index into the consumption array.
            f->consumo[static_cast<size_t>(ColumnaMesGestion(mes, mesUltimo) - kPrimeraColumnaMes)] = q.Real(2);
        }
    }

    // The older months, from the quarterly orders of the two periods before.
    const int anteriores = c.meses - mesUltimo;
    if (anteriores > 0) {
        // (gestion, quarter, month in quarter) -> j
        QHash<int, int> columnaDe;
        for (int j = 1; j <= anteriores; ++j) {
            const MesTrimestre m = MesAnterior(anio, j);
            // The key encodes period, quarter and month in quarter. For j=1 it is (anio-1)*100 +
            // 4*10 + 3.
            columnaDe.insert(m.gestion * 100 + m.trimestre * 10 + m.mes, ColumnaMesAnterior(j, mesUltimo));
        }
        const QString sql =
            programa ? QStringLiteral("SELECT a.GesNro, b.CPPNro, c.SelId, c.CPPCP1, c.CPPCP2, c.CPPCP3 "
                                      "FROM TblGestion AS a, TblCPPs AS b, TblCPP AS c WHERE a.GesId = b.GesId "
                                      "AND b.CPPId = c.CPPId AND a.GesNro IN (?, ?) AND b.PrgId = ? ORDER BY b.CPPId")
                     : QStringLiteral("SELECT a.GesNro, b.CPTNro, c.SelId, %1 FROM TblGestion AS a, TblCPTs AS b, "
                                      "TblCPT AS c WHERE a.GesId = b.GesId AND b.CPTId = c.CPTId AND a.GesNro IN (?, ?) "
                                      "ORDER BY b.CPTId")
                           .arg(ConsumosCpt(c.fuente));
        const QVariantList p = programa ? QVariantList{anio - 1, anio - 2, c.programa} : QVariantList{anio - 1, anio - 2};
        QSet<qint64> vistos;
        Consulta q = db.Consultar(sql, p);
        while (q.Siguiente()) {
            const int gestion = static_cast<int>(q.Entero(0));
            const int trimestre = static_cast<int>(q.Entero(1));
            const int selId = static_cast<int>(q.Entero(2));
            FilaMed* f = porId.value(selId);
            // Keeps the first quarterly report of each period and quarter for each supply.
            const qint64 clave = (qint64(gestion) * 10 + trimestre) << 32 | selId;
            if (!f || vistos.contains(clave)) continue;
            vistos.insert(clave);
            // Each quarter row carries three months. Only the months that map to a requested
            // column are written, with month m read from result column 2+m.
            for (int m = 1; m <= 3; ++m) {
                const auto col = columnaDe.constFind(gestion * 100 + trimestre * 10 + m);
                if (col != columnaDe.constEnd()) f->consumo[static_cast<size_t>(*col - kPrimeraColumnaMes)] = q.Real(2 + m);
            }
        }
    }

    for (FilaMed& f : filas) {
        // The average is kept as text, and the months of stock are computed from its numeric value
        // together with the balance.
        f.cpm = PromedioMensualMed(f.consumo, c.meses);
        f.med = MesesExistencia(f.saldo, f.cpm.toDouble());
    }
    return filas;
}

QString MesesConsumoImpresion(const QString& meses, int mesUltimo, int anio) {
    // Without any IMM the heading ends at December of the previous period. Otherwise it ends at
    // the lower-case Spanish name of month mesUltimo, for example "marzo" for 3.
    if (mesUltimo <= 0) return meses + QStringLiteral(" (Diciembre/") + QString::number(anio - 1) + QLatin1Char(')');
    const QLocale regional(QLocale::Spanish, QLocale::Bolivia);
    return meses + QStringLiteral(" (") + regional.monthName(mesUltimo, QLocale::LongFormat).toLower() + QLatin1Char('/') +
           QString::number(anio) + QLatin1Char(')');
}

} // namespace pluva
