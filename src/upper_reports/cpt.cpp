/*
 * Builds the quarterly consolidated order from the monthly reports already saved, checks which
 * quarter may be generated, and writes the order with its programme parts. GenerarCpt reads the
 * supply lines, then three months of consumption and the third month's closing balance for each
 * supply and each programme. CalcularFiguras then derives the averages, maximum quantities and
 * quantities to order. MotivoSecuenciaCpt compares the requested quarter with the newest saved
 * order and the saved quarter-closing monthly reports. GuardarCpt writes the header and lines in
 * one transaction and draws fresh ids; ConsultaCptGuardado reads a saved order back and recomputes
 * its totals in SQL.
 */
#include "upper_reports/cpt.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "domain/ids.h"
#include "domain/restriccion.h"
#include "upper_reports/consultas_interno.h"
#include "upper_reports/numeros_interno.h"

namespace pluva {

namespace {

QString T(double v) { return NumeroATexto(v); }
// Packs two ids into one 64-bit key, the first in the high 32 bits and the second in the low 32,
// so a programme and a supply can key one map entry.
const auto Clave = ClaveDoble;

// Both queries list every supply with at least one line in a saved monthly report. They sort by
// kind, then by name, form and concentration under the ES collation, so the lines keep the order
// of the printed grids. The macro argument is pasted in front of the columns.
#define PLUVA_SUMINISTROS_CPT(distintos)                                                                          \
    "SELECT " distintos "a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelTip FROM TblSeleccion a "            \
    "WHERE EXISTS (SELECT 1 FROM TblIMM b WHERE b.SelId = a.SelId) "                                            \
    "ORDER BY a.SelTip, a.SelNom COLLATE ES, a.SelFof COLLATE ES, a.SelCon COLLATE ES"
const QString kSuministrosCpt = QStringLiteral(PLUVA_SUMINISTROS_CPT(""));
const QString kSuministrosCptDistintos = QStringLiteral(PLUVA_SUMINISTROS_CPT("DISTINCT "));
#undef PLUVA_SUMINISTROS_CPT

// True when two lines carry ids that SQL could take as the same value.
bool IdRepetido(const std::vector<LineaCpt>& lineas) {
    // Reserving for every line keeps the scan to one allocation. insert reports false on the
    // second appearance of an id, which ends the scan early.
    std::unordered_set<int> ids;
    ids.reserve(lineas.size());
    for (const LineaCpt& l : lineas)
        if (!ids.insert(l.selId).second) return true;
    return false;
}

// Derives the order figures from what GenerarCpt read, so it must run after the balances and
// consumptions are in place. With maximo "4" and monthly consumptions of 10, 0 and 20 in one
// source, the average is 30 / 2 = 15 and the maximum quantity is 15 × 4 = 60; a closing balance of
// 25 then leaves 35 to order.
void CalcularFiguras(ReporteCpt& r) {
    // The maximum months arrive as text and are turned into a number once, for every line.
    const double nma = Val(r.maximo);
    for (LineaCpt& l : r.lineas) {
        for (int f = 0; f < 3; ++f) {
            l.cpm[f] = PromedioMensual(l.consumo[f][0], l.consumo[f][1], l.consumo[f][2]);
            l.cm[f] = CantidadMaxima(l.cpm[f], nma);
            // This is negative when the closing balance already exceeds the maximum quantity.
            l.cs[f] = l.cm[f] - l.sfp[f];
        }
        l.cpmT = l.cpm[0] + l.cpm[1] + l.cpm[2];
        // Months of stock are taken on the totals of all three sources, not per source.
        l.med = MesesExistencia(l.sfpT, l.cpmT);
        l.cmT = l.cm[0] + l.cm[1] + l.cm[2];
        l.csT = l.cs[0] + l.cs[1] + l.cs[2];
    }
    // Programme lines follow the same average and maximum rules on their single figure, but get no
    // quantity to order.
    for (LineaCpp& c : r.lineasCpp) {
        c.cpm = PromedioMensual(c.cp[0], c.cp[1], c.cp[2]);
        c.med = MesesExistencia(c.sfp, c.cpm);
        c.cmp = CantidadMaxima(c.cpm, nma);
    }
}

}  // namespace

// Numbers outside 1 to 4 give an empty text, which GuardarCpt would also write into CPTTri.
QString TextoTrimestre(int trimestre) {
    switch (trimestre) {
    case 1: return QStringLiteral("primer trimestre");
    case 2: return QStringLiteral("segundo trimestre");
    case 3: return QStringLiteral("tercer trimestre");
    case 4: return QStringLiteral("cuarto trimestre");
    default: return QString();
    }
}

// Vacia and the save depend on this cell order. Cells 0–4 identify the supply, 5–8 hold the
// balances and their total, 9–20 the three months and the average for each source, 21 the average
// total, 22 the months of stock, 23–26 the maximum quantities and 27–30 the quantities to order.
QStringList LineaCpt::Celdas() const {
    QStringList c{QString::number(selId), codigo, nombre, forma, concentracion};
    for (int f = 0; f < 3; ++f) c << T(sfp[f]);
    c << T(sfpT);
    for (int f = 0; f < 3; ++f) {
        for (int m = 0; m < 3; ++m) c << T(consumo[f][m]);
        c << T(cpm[f]);
    }
    c << T(cpmT) << med;
    for (int f = 0; f < 3; ++f) c << T(cm[f]);
    c << T(cmT);
    for (int f = 0; f < 3; ++f) c << T(cs[f]);
    c << T(csT);
    return c;
}

bool LineaCpt::Vacia() const {
    // Compares the formatted texts, so the months-of-stock text at position 22 must also read "0"
    // for the line to count as empty.
    const QStringList c = Celdas();
    for (int i = 5; i <= 30; ++i)
        if (c[i] != QLatin1String("0")) return false;
    return true;
}

QStringList LineaCpp::Celdas(int cppId) const {
    return {QString::number(cppId), QString::number(selId), T(sfp), T(cp[0]), T(cp[1]), T(cp[2]), T(cpm), med, T(cmp)};
}

// Linear search over the programmes; returns 0 when the programme has no part in this order.
int ReporteCpt::CppIdPrograma(int prgId) const {
    for (const ProgramaCpt& p : programas)
        if (p.prgId == prgId) return p.cppId;
    return 0;
}

// ---------------------------------------------------------------- sequence

int ObtenerUltimoTrimestreCpt(Conexion& db, int anio) { return UltimoNumeroReporte(db, kReporteCpt, anio); }

// Only the quarter-closing months are tried, in calendar order. A year whose first saved closing
// is month 6 therefore returns 6.
int ObtenerPrimerCierreTrimestral(Conexion& db, int anio) {
    for (int mes : {3, 6, 9, 12})
        if (ReporteGuardado(db, kReporteImm, mes, anio)) return mes;
    return 0;
}

namespace {

// Returns the reason to refuse, or an empty text when the quarter is due. With orders saved up to
// quarter 2, quarter 3 passes the sequence step and still needs the monthly report of month 3 × 3
// = 9 to be saved.
QString MotivoSecuenciaCpt(Conexion& db, int trimestre, int anio) {
    const auto corresponde = [](int q) {
        return QStringLiteral("El (CPT) que corresponde generar es el (CPT) del ") + TextoTrimestre(q) +
               QStringLiteral(".");
    };
    const QString sinImm = QStringLiteral("Este trimestre no tiene los (IMM) correpondientes.");
    const int ultimo = ObtenerUltimoTrimestreCpt(db, anio);
    if (ultimo != 0) {
        if (trimestre == ultimo) return QStringLiteral("Este (CPT) ya fue reportado.");
        // Any quarter other than the next one is refused. Once quarter 4 is saved the period is
        // complete, so no quarter is due.
        if (trimestre != ultimo + 1) {
            if (ultimo >= 4)
                return QStringLiteral("Ya fueron reportados todos los trimestres correspondientes a la gestión ") +
                       QString::number(anio) + QStringLiteral(".");
            return corresponde(ultimo + 1);
        }
    } else {
        // With no order yet this period, the first saved quarter-closing month fixes the quarter:
        // month 6 makes 6 / 3 = quarter 2 the one due.
        const int mes = ObtenerPrimerCierreTrimestral(db, anio);
        if (mes == 0) return sinImm;
        if (trimestre != mes / 3) return corresponde(mes / 3);
    }
    // The next quarter in sequence also reaches this test: the monthly report of the quarter's
    // third month must be saved.
    if (!ReporteGuardado(db, kReporteImm, 3 * trimestre, anio)) return sinImm;
    return QString();
}

} // namespace

// An empty reason means no verdict; any other reason becomes a warning tied to the quarter
// selector CboTri.
Veredicto VerificarSecuenciaCpt(Conexion& db, int trimestre, int anio) {
    const QString motivo = MotivoSecuenciaCpt(db, trimestre, anio);
    if (motivo.isEmpty()) return std::nullopt;
    return Rechazo(motivo, TipoRechazo::Advertencia, QStringLiteral("CboTri"));
}

// ---------------------------------------------------------------- rules

double PromedioMensual(double a, double b, double c) {
    // Only months above 0 that are not EsCero count toward the divisor, yet the sum takes all
    // three values. Months 0, 12 and 0 give 12 / 1 = 12, not 4.
    int n = 0;
    for (double v : {a, b, c})
        if (v > 0 && !EsCero(v)) ++n;
    // With no positive month the average is 0, which also avoids a division by zero.
    if (n == 0) return 0;
    return TechoLimpio((a + b + c) / n);
}

double CantidadMaxima(double promedio, double mesesMaximo) { return TechoLimpio(promedio * mesesMaximo); }

// ---------------------------------------------------------------- generation

ReporteCpt GenerarCpt(Conexion& db, int trimestre, int anio, const QString& maximo, const QString& minimo) {
    ReporteCpt r;
    r.trimestre = trimestre;
    r.anio = anio;
    r.maximo = maximo;
    r.minimo = minimo;
    // The quarter's months run from tercerMes − 2 to tercerMes, so quarter 3 reads months 7, 8 and
    // 9.
    const int tercerMes = 3 * trimestre;

    // Supplies with a line in any saved monthly report. Rows with different ids are never
    // alike, so the list needs its DISTINCT only where an id repeats (a damaged catalogue);
    // without it the same rows reach the same sort in the same order.
    r.lineas = LineasDeSuministros<LineaCpt>(db, kSuministrosCpt);
    if (IdRepetido(r.lineas)) r.lineas = LineasDeSuministros<LineaCpt>(db, kSuministrosCptDistintos);
    // Active programmes with ledger rows, and the ids their parts show.
    {
        // These CppIds only number the parts on screen. Counting from the highest saved id, each
        // programme in PrgId order takes the next one; GuardarCpt draws its own ids when saving.
        int id = UltimoIdReporte(db, kPartesCpt);
        auto q = db.Consultar(QStringLiteral(
            "SELECT a.PrgId FROM TblProgramas a WHERE a.PrgAct = 1 "
            "AND EXISTS (SELECT 1 FROM TblMovimiento b WHERE b.PrgId = a.PrgId) GROUP BY a.PrgId ORDER BY a.PrgId"));
        while (q.Siguiente()) r.programas.push_back({++id, static_cast<int>(q.Entero(0))});
    }
    // Closing balances (third month) and consumptions (three months) of the report lines.
    // The headers are walked in id order and the period is tested on each header, so only
    // the quarter's lines are read (a period row written twice would only repeat lines, and
    // the first line of a supply and month is the one kept).
    struct Figuras {
        std::array<double, 3> sfp{};
        // Set only once the third month's line is read; until then the closing balances stay 0.
        bool saldo = false;
        std::array<std::array<double, 3>, 3> consumo{};
        unsigned meses = 0;  // the months already read
    };
    QHash<int, Figuras> figuras;
    {
        auto q = db.Consultar(QStringLiteral(
            // A balance with no null figure is the plain sum (the same operations in the same
            // order); only a null one takes the sum with nulls as 0.
            "SELECT b.SelId, a.IMMNro, "
            "IFNULL(b.IMMSMS + b.IMMRMS - b.IMMCMS + b.IMMAPS - b.IMMANS, "
            "IFNULL(b.IMMSMS,0) + IFNULL(b.IMMRMS,0) - IFNULL(b.IMMCMS,0) + IFNULL(b.IMMAPS,0) - IFNULL(b.IMMANS,0)), "
            "IFNULL(b.IMMSMP + b.IMMRMP - b.IMMCMP + b.IMMAPP - b.IMMANP, "
            "IFNULL(b.IMMSMP,0) + IFNULL(b.IMMRMP,0) - IFNULL(b.IMMCMP,0) + IFNULL(b.IMMAPP,0) - IFNULL(b.IMMANP,0)), "
            "IFNULL(b.IMMSMV + b.IMMRMV - b.IMMCMV + b.IMMAPV - b.IMMANV, "
            "IFNULL(b.IMMSMV,0) + IFNULL(b.IMMRMV,0) - IFNULL(b.IMMCMV,0) + IFNULL(b.IMMAPV,0) - IFNULL(b.IMMANV,0)), "
            "IFNULL(b.IMMCMS,0), IFNULL(b.IMMCMP,0), IFNULL(b.IMMCMV,0) "
            "FROM TblIMMs a JOIN TblIMM b ON a.IMMId = b.IMMId "
            "WHERE a.IMMNro BETWEEN ?1 AND ?2 AND +a.GesId IN (SELECT GesId FROM TblGestion WHERE GesNro = ?3) "
            "ORDER BY a.IMMId"),
            {tercerMes - 2, tercerMes, anio});
        figuras.reserve(static_cast<qsizetype>(r.lineas.size()));
        while (q.Siguiente()) {
            const int sel = static_cast<int>(q.Entero(0));
            const int mes = static_cast<int>(q.Entero(1));
            Figuras& fg = figuras[sel];
            // Gives the month's position within the quarter: with tercerMes 9, month 8 gives 8 − 7
            // = 1. The bit at that position in meses marks the month as read.
            const int p = mes - (tercerMes - 2);
            if (fg.meses & (1u << p)) continue;  // one line per supply and month
            fg.meses |= 1u << p;
            // Consumption for all three sources comes from columns 5 to 7 in every month. The
            // closing balance comes from columns 2 to 4, and only in the third month.
            for (int f = 0; f < 3; ++f) fg.consumo[f][p] = q.Real(5 + f);
            if (mes == tercerMes) {
                fg.saldo = true;
                for (int f = 0; f < 3; ++f) fg.sfp[f] = q.Real(2 + f);
            }
        }
    }
    for (LineaCpt& l : r.lineas) {
        const auto it = figuras.constFind(l.selId);
        // Supplies with no line in the quarter's monthly reports keep every figure at 0.
        if (it == figuras.constEnd()) continue;
        // Without a third-month line the closing balances stay 0 even when earlier months had
        // consumption; the total is still formed from them.
        if (it->saldo) l.sfp = it->sfp;
        l.sfpT = l.sfp[0] + l.sfp[1] + l.sfp[2];
        l.consumo = it->consumo;
    }
    // Programme lines: the supplies with a line in the programme's third-month report.
    if (!r.programas.empty()) {
        struct FigurasPrograma {
            double sfp = 0;
            bool saldo = false;
            std::array<double, 3> cp{};
            unsigned meses = 0;  // the months already read
        };
        std::unordered_map<qint64, FigurasPrograma> fp;
        auto q = db.Consultar(QStringLiteral(
            "SELECT a.PrgId, b.SelId, a.IMPNro, "
            "IFNULL(b.IMPSM + b.IMPRM - b.IMPCM + b.IMPAP - b.IMPAN, "
            "IFNULL(b.IMPSM,0) + IFNULL(b.IMPRM,0) - IFNULL(b.IMPCM,0) + IFNULL(b.IMPAP,0) - IFNULL(b.IMPAN,0)), "
            "IFNULL(b.IMPCM,0) "
            "FROM TblIMPs a JOIN TblIMP b ON a.IMPId = b.IMPId "
            "WHERE a.IMPNro BETWEEN ?1 AND ?2 AND +a.GesId IN (SELECT GesId FROM TblGestion WHERE GesNro = ?3) "
            "ORDER BY a.IMPId"),
            {tercerMes - 2, tercerMes, anio});
        while (q.Siguiente()) {
            const int prg = static_cast<int>(q.Entero(0));
            const int sel = static_cast<int>(q.Entero(1));
            const int mes = static_cast<int>(q.Entero(2));
            // Keyed by programme and supply through ClaveDoble, matching the lookup in the
            // programme loop below.
            FigurasPrograma& f = fp[Clave(prg, sel)];
            const int p = mes - (tercerMes - 2);
            if (f.meses & (1u << p)) continue;  // one line per programme, supply and month
            f.meses |= 1u << p;
            // Column 4 holds the month's consumption. Column 3 holds the closing balance, which is
            // kept only from the third month.
            f.cp[p] = q.Real(4);
            if (mes == tercerMes) {
                f.saldo = true;
                f.sfp = q.Real(3);
            }
        }
        // Lines follow programme order, then the order of the supply lines. A pair gets a line
        // only when the programme's third-month report holds the supply; supplies absent from
        // r.lineas never get one.
        for (const ProgramaCpt& p : r.programas)
            for (const LineaCpt& l : r.lineas) {
                const auto it = fp.find(Clave(p.prgId, l.selId));
                if (it == fp.end() || !it->second.saldo) continue;
                LineaCpp c;
                c.prgId = p.prgId;
                c.selId = l.selId;
                c.sfp = it->second.sfp;
                c.cp = it->second.cp;
                r.lineasCpp.push_back(c);
            }
    }
    // Runs last, once every line and programme line holds its balances and consumptions.
    CalcularFiguras(r);
    return r;
}

// ---------------------------------------------------------------- supervision gate

int BuscarSupervisionTrimestre(Conexion& db, int numero, int anio) {
    // Takes the lowest SupId when several supervisions share the number and the period year.
    const QVariant v = db.Escalar(QStringLiteral("SELECT a.SupId FROM TblSupervisiones a JOIN TblGestion b "
                                                 "ON a.GesId = b.GesId WHERE a.SupNro = ?1 AND b.GesNro = ?2 "
                                                 "ORDER BY a.SupId LIMIT 1"),
                                  {numero, anio});
    // When there is no row the result is 0, the "none" value.
    return v.isNull() ? 0 : v.toInt();
}

void EliminarSupervision(Conexion& db, int supId) {
    // The answers in TblSupervision are deleted before their header in TblSupervisiones, and
    // Confirmar runs only after both deletions.
    Transaccion t(db);
    db.Ejecutar(QStringLiteral("DELETE FROM TblSupervision WHERE SupId = ?1"), {supId});
    db.Ejecutar(QStringLiteral("DELETE FROM TblSupervisiones WHERE SupId = ?1"), {supId});
    t.Confirmar();
}

// ---------------------------------------------------------------- save

CptGuardado GuardarCpt(Conexion& db, const ReporteCpt& r) {
    return ConEtapaRestaurada([&] {
        CptGuardado g;
        Transaccion t(db);
        // Tested inside the transaction, so an order of the same quarter and period year saved
        // since generation stops the save before any row is written.
        if (ReporteGuardado(db, kReporteCpt, r.trimestre, r.anio))
            throw ErrorDuplicado(QStringLiteral("Este (CPT) ya fue reportado."));
        // Every header of this save, the order and all programme parts, carries this same period
        // id.
        const int gesId = ObtenerUltimoIdGestion(db);
        const QString texto = TextoTrimestre(r.trimestre);
        g.cptId = GuardarCabeceraReporte(db, kReporteCpt, r.trimestre, gesId,
                                         {{QStringLiteral("CPTTri"), texto},
                                          {QStringLiteral("CPTMax"), r.maximo},
                                          {QStringLiteral("CPTMin"), r.minimo}});
        // Only the stored figures are inserted: the balances, the three months and the average for
        // each source, the months of stock and the maximum quantities. Totals and quantities to
        // order are left out because ConsultaCptGuardado recomputes them.
        const QString insertar = QStringLiteral(
            "INSERT INTO TblCPT (CPTId, SelId, CPTSFPS, CPTSFPP, CPTSFPV, CPTCS1, CPTCS2, CPTCS3, CPTCPMS, CPTCP1, CPTCP2, "
            "CPTCP3, CPTCPMP, CPTCV1, CPTCV2, CPTCV3, CPTCPMV, CPTMED, CPTCMS, CPTCMP, CPTCMV) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21)");
        for (const LineaCpt& l : r.lineas) {
            // All-zero lines are skipped, so a saved order may list fewer supplies than the grid
            // showed.
            if (l.Vacia()) continue;
            QVariantList v{g.cptId, l.selId, T(l.sfp[0]), T(l.sfp[1]), T(l.sfp[2])};
            for (int f = 0; f < 3; ++f) {
                for (int m = 0; m < 3; ++m) v << T(l.consumo[f][m]);
                v << T(l.cpm[f]);
            }
            v << l.med << T(l.cm[0]) << T(l.cm[1]) << T(l.cm[2]);
            db.Ejecutar(insertar, v);
        }
        QHash<int, int> idPrograma;
        // Writes one header per programme, whether or not it has lines. The ids are drawn now, in
        // programme order, instead of using the CppIds shown after generation.
        for (const ProgramaCpt& p : r.programas)
            idPrograma.insert(p.prgId, GuardarCabeceraReporte(db, kPartesCpt, r.trimestre, gesId,
                                                              {{QStringLiteral("PrgId"), p.prgId},
                                                               {QStringLiteral("CPPTri"), texto},
                                                               {QStringLiteral("CPPMax"), r.maximo},
                                                               {QStringLiteral("CPPMin"), r.minimo}}));
        // Programme lines are written whatever their figures; a line whose programme got no header
        // is skipped.
        for (const LineaCpp& c : r.lineasCpp) {
            if (!idPrograma.contains(c.prgId)) continue;
            db.Ejecutar(QStringLiteral("INSERT INTO TblCPP (CPPId, SelId, CPPSFP, CPPCP1, CPPCP2, CPPCP3, CPPCPM, CPPMED, "
                                       "CPPCMP) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
                        {idPrograma.value(c.prgId), c.selId, T(c.sfp), T(c.cp[0]), T(c.cp[1]), T(c.cp[2]), T(c.cpm),
                         c.med, T(c.cmp)});
        }
        // Counts every programme header written, including headers without lines.
        g.programas = static_cast<int>(r.programas.size());
        // Moves stage 6 to stage 7 only; saving from any other stage leaves the stage as it is.
        if (RestriccionActual == 6) RegistrarRestriccion(db, 7);
        GuardarUltimoRegistro(db);
        t.Confirmar();
        return g;
    });
}

// Reads a saved order by CPTId (?1), joined to the catalogue and in the generation's order. The
// totals, and the quantities to order as CM − SFP per source, are computed here, so they match
// what CalcularFiguras showed.
QString ConsultaCptGuardado() {
    return QStringLiteral(
        "SELECT a.SelCod AS \"Código\", a.SelNom AS \"Suministro\", a.SelFof AS \"Forma F./Pres.\", "
        "a.SelCon AS \"Con./Unid.\", b.CPTSFPS AS \"SFP S\", b.CPTSFPP AS \"SFP P\", b.CPTSFPV AS \"SFP V\", "
        "b.CPTSFPS + b.CPTSFPP + b.CPTSFPV AS \"SFP T\", b.CPTCS1 AS \"CS-1\", b.CPTCS2 AS \"CS-2\", b.CPTCS3 AS \"CS-3\", "
        "b.CPTCPMS AS \"CPM-S\", b.CPTCP1 AS \"CP-1\", b.CPTCP2 AS \"CP-2\", b.CPTCP3 AS \"CP-3\", b.CPTCPMP AS \"CPM-P\", "
        "b.CPTCV1 AS \"CV-1\", b.CPTCV2 AS \"CV-2\", b.CPTCV3 AS \"CV-3\", b.CPTCPMV AS \"CPM-V\", "
        "b.CPTCPMS + b.CPTCPMP + b.CPTCPMV AS \"CPM-T\", b.CPTMED AS \"MED\", b.CPTCMS AS \"CM S\", "
        "b.CPTCMP AS \"CM P\", b.CPTCMV AS \"CM V\", b.CPTCMS + b.CPTCMP + b.CPTCMV AS \"CM T\", "
        "b.CPTCMS - b.CPTSFPS AS \"CS S\", b.CPTCMP - b.CPTSFPP AS \"CS P\", b.CPTCMV - b.CPTSFPV AS \"CS V\", "
        "(b.CPTCMS - b.CPTSFPS) + (b.CPTCMP - b.CPTSFPP) + (b.CPTCMV - b.CPTSFPV) AS \"CS T\" "
        "FROM TblSeleccion a JOIN TblCPT b ON a.SelId = b.SelId WHERE b.CPTId = ?1 "
        "ORDER BY a.SelTip, a.SelNom COLLATE ES, a.SelFof COLLATE ES, a.SelCon COLLATE ES");
}

} // namespace pluva
