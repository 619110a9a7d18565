// The quarterly order read as it was first written (the supplies with DISTINCT, every
// figure with its nulls as 0 one by one, the programme lines' repeats by a set) and as it
// is read now give the same lines in the same order: supplies alike in every sort key
// (ties, accents and case), nulls, reals, a month's line written twice, a programme line
// written twice, a supply row repeated whole in the catalogue.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "core/basedatos.h"
#include "support/reportes_prueba.h"
#include "upper_reports/cpt.h"

namespace pluva::prueba {
namespace {

// One row of the older reading. `lineas` holds id, code, name, form, concentration, last-month
// balances per column and consumption [column][month]; `partes` holds programme, supply,
// last-month balance and consumption per month.
struct Plano {
    std::vector<std::tuple<int, QString, QString, QString, QString, std::array<double, 3>, std::array<std::array<double, 3>, 3>>> lineas;
    std::vector<std::tuple<int, int, double, std::array<double, 3>>> partes;
};

// Reads the quarter the old way, in plain C++ loops. `tercer` is the quarter's last month: quarter
// 3 gives months 7 to 9, indexed 0 to 2 by `mes - (tercer - 2)`.
Plano LeerPlano(Conexion& db, int trimestre, int anio) {
    Plano p;
    const int tercer = 3 * trimestre;
    // The supply list takes every catalogue row with a monthly line in any period, not only this
    // quarter, and DISTINCT folds whole repeated rows. Supply 3, with only empty 2026 values, is
    // still listed.
    auto q = db.Consultar(QStringLiteral(
        "SELECT DISTINCT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelTip FROM TblSeleccion a "
        "WHERE EXISTS (SELECT 1 FROM TblIMM b WHERE b.SelId = a.SelId) "
        "ORDER BY a.SelTip, a.SelNom COLLATE ES, a.SelFof COLLATE ES, a.SelCon COLLATE ES"));
    std::vector<int> ids;
    while (q.Siguiente()) {
        p.lineas.emplace_back(static_cast<int>(q.Entero(0)), q.Texto(1), q.Texto(2), q.Texto(3), q.Texto(4),
                              std::array<double, 3>{}, std::array<std::array<double, 3>, 3>{});
        ids.push_back(static_cast<int>(q.Entero(0)));
    }
    // `(supply, month)` pairs already taken. With rows in IMMId order, only the first line of a
    // supply's month counts.
    std::set<std::pair<int, int>> vistos;
    // Each of the three balances is stock plus receipts minus consumption plus APx minus ANx, with
    // each NULL read as 0. For IMM 13 supply 1 that is {9-1, 3, 20+1} = {8, 3, 21}.
    auto m = db.Consultar(QStringLiteral(
        "SELECT b.SelId, a.IMMNro, "
        "IFNULL(b.IMMSMS,0) + IFNULL(b.IMMRMS,0) - IFNULL(b.IMMCMS,0) + IFNULL(b.IMMAPS,0) - IFNULL(b.IMMANS,0), "
        "IFNULL(b.IMMSMP,0) + IFNULL(b.IMMRMP,0) - IFNULL(b.IMMCMP,0) + IFNULL(b.IMMAPP,0) - IFNULL(b.IMMANP,0), "
        "IFNULL(b.IMMSMV,0) + IFNULL(b.IMMRMV,0) - IFNULL(b.IMMCMV,0) + IFNULL(b.IMMAPV,0) - IFNULL(b.IMMANV,0), "
        "IFNULL(b.IMMCMS,0), IFNULL(b.IMMCMP,0), IFNULL(b.IMMCMV,0) "
        "FROM TblIMMs a JOIN TblIMM b ON a.IMMId = b.IMMId JOIN TblGestion c ON a.GesId = c.GesId "
        "WHERE a.IMMNro BETWEEN ?1 AND ?2 AND c.GesNro = ?3 ORDER BY a.IMMId"),
        {tercer - 2, tercer, anio});
    while (m.Siguiente()) {
        const int sel = static_cast<int>(m.Entero(0)), mes = static_cast<int>(m.Entero(1));
        if (!vistos.emplace(sel, mes).second) continue;
        // A supply id listed twice (same id, other code) has both of its lines filled from the
        // same month.
        for (auto& l : p.lineas) {
            if (std::get<0>(l) != sel) continue;
            for (int f = 0; f < 3; ++f) std::get<6>(l)[f][mes - (tercer - 2)] = m.Real(5 + f);
            // Only the quarter's last month sets the balances; earlier months fill consumption
            // only.
            if (mes == tercer)
                for (int f = 0; f < 3; ++f) std::get<5>(l)[f] = m.Real(2 + f);
        }
    }
    // Keyed by (programme, supply): whether the last month was seen, that month's balance, and
    // consumption per month.
    std::map<std::pair<int, int>, std::tuple<bool, double, std::array<double, 3>>> fp;
    std::set<std::tuple<int, int, int>> vistosPrg;
    auto i = db.Consultar(QStringLiteral(
        "SELECT a.PrgId, b.SelId, a.IMPNro, "
        "IFNULL(b.IMPSM,0) + IFNULL(b.IMPRM,0) - IFNULL(b.IMPCM,0) + IFNULL(b.IMPAP,0) - IFNULL(b.IMPAN,0), "
        "IFNULL(b.IMPCM,0) FROM TblIMPs a JOIN TblIMP b ON a.IMPId = b.IMPId JOIN TblGestion c ON a.GesId = c.GesId "
        "WHERE a.IMPNro BETWEEN ?1 AND ?2 AND c.GesNro = ?3 ORDER BY a.IMPId"),
        {tercer - 2, tercer, anio});
    while (i.Siguiente()) {
        const int prg = static_cast<int>(i.Entero(0)), sel = static_cast<int>(i.Entero(1)), mes = static_cast<int>(i.Entero(2));
        // Repeated (programme, supply, month) rows are skipped, so IMP 22's second row for supply
        // 1 (all 8s) is ignored.
        if (!vistosPrg.emplace(prg, sel, mes).second) continue;
        auto& f = fp[{prg, sel}];
        std::get<2>(f)[mes - (tercer - 2)] = i.Real(4);
        if (mes == tercer) {
            std::get<0>(f) = true;
            std::get<1>(f) = i.Real(3);
        }
    }
    // Lists active programmes with any movement, one row per id. Programme 3 is inactive and never
    // appears.
    auto g = db.Consultar(QStringLiteral("SELECT a.PrgId FROM TblProgramas a WHERE a.PrgAct = 1 AND EXISTS (SELECT 1 FROM "
                                         "TblMovimiento b WHERE b.PrgId = a.PrgId) GROUP BY a.PrgId ORDER BY a.PrgId"));
    while (g.Siguiente()) {
        const int prg = static_cast<int>(g.Entero(0));
        // Parts follow the supply list's order within each programme, and only a pair with a
        // last-month line is emitted. Programme 1, supply 1 gives balance 4-1 = 3 (the NULL as 0)
        // and consumption {1, 0, 1}.
        for (const int sel : ids) {
            const auto it = fp.find({prg, sel});
            if (it == fp.end() || !std::get<0>(it->second)) continue;
            p.partes.emplace_back(prg, sel, std::get<1>(it->second), std::get<2>(it->second));
        }
    }
    return p;
}

// The fixture seeds a catalogue and a quarter's lines, then checks that the report matches
// `LeerPlano` line by line.
class CptEquivalencia : public ReportesPrueba {
protected:
    void Catalogo() {
        // Inserted out of id order; 1, 2 and 6 alike under the Spanish order (accents, case).
        Db().EjecutarScript(QString::fromUtf8(
            "INSERT INTO TblSeleccion (SelId, SelCod, SelNom, SelFof, SelCon, SelTip) VALUES "
            "(7, 'C7', 'Zinc', 'TAB', '20 mg', 1), (3, 'C3', 'Ñandú', 'JBE', '1%', 1), "
            "(6, 'C6', 'Ácido fólico', 'TAB', '5 mg', 1), (1, 'C1', 'ÁCIDO FÓLICO', 'TAB', '5 mg', 1), "
            "(2, 'C2', 'acido folico', 'tab', '5 MG', 1), (4, 'C4', 'Nitrofurantoína', 'TAB', '100 mg', 2), "
            "(5, 'C5', NULL, NULL, NULL, 1), (8, 'C8', 'Sin reporte', 'TAB', '1 mg', 1), "
            "(9, 'C9', 'Nistatina', 'SUS', NULL, NULL);"
            "INSERT INTO TblProgramas (PrgId, PrgAct) VALUES (1, 1), (2, 1), (3, 0);"));
        Mov(1, 1, 0, 0, 0, QDate(2026, 7, 2), 2, 1);
        Mov(2, 1, 0, 0, 0, QDate(2026, 7, 2), 2, 2);
        Mov(3, 1, 0, 0, 0, QDate(2026, 7, 2), 2, 3);
        // July, August, September of 2026 (GesId 2) and a September of 2025.
        Db().EjecutarScript(QStringLiteral(
            "INSERT INTO TblIMMs (IMMId, IMMNro, IMMMes, GesId) VALUES (11, 7, 'JUL', 2), (12, 8, 'AGO', 2), "
            "(13, 9, 'SEP', 2), (10, 9, 'SEP', 1);"
            "INSERT INTO TblIMPs (IMPId, PrgId, IMPNro, IMPMes, GesId) VALUES (21, 1, 7, 'JUL', 2), (22, 1, 9, 'SEP', 2), "
            "(23, 2, 9, 'SEP', 2), (24, 3, 9, 'SEP', 2), (25, 2, 8, 'AGO', 1);"));
        // Each tuple is IMMId, SelId, then stock, receipts, consumption, AP and AN, each in three
        // columns. IMM 10 is September 2025 and falls outside the compared year.
        const char* lineas[] = {
            "(11, 1, 5, 0, 0, 10, 1, 0, 3, 0, 1, 0, 0, 0, 0, 0, 0)",
            "(11, 6, NULL, 2, 0, 4, NULL, 0, 2.5, 1, NULL, 0, 0, 0, 0, 0, 0)",
            "(12, 6, 1, 1, 1, 0, 0, 0, 7, 1.25, 0, 0, 0, 0, 0, 0, 0)",
            "(12, 6, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9)",  // August written twice: the first counts
            "(13, 1, 9, 3, 20, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0)",
            "(13, 2, 0.1, 0.2, 0, 0, 0, 0, 0.3, 0, 0, 0, 0, 0, 0, 0, 0)",
            "(13, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "(13, 4, 12, 0, 0, 3, 0, 0, 5, 0, 0, 1, 0, 0, 2, 0, 0)",
            "(13, 5, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
            "(13, 7, 1e300, 0, 0, 1e300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
            "(13, 9, 4, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0)",
            "(10, 3, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
        };
        for (const char* l : lineas)
            Db().Ejecutar(QStringLiteral("INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, "
                                         "IMMCMS, IMMCMP, IMMCMV, IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) VALUES ") +
                          QString::fromLatin1(l));
        // IMP 22 repeats supply 1, so the later row must be skipped. IMP 24 belongs to the
        // inactive programme and IMP 25 to the other year; neither may appear.
        Db().EjecutarScript(QStringLiteral(
            "INSERT INTO TblIMP (IMPId, SelId, IMPSM, IMPRM, IMPCM, IMPAP, IMPAN) VALUES "
            "(21, 1, 0, 5, 1, 0, 0), (22, 1, 4, 0, 1, 0, NULL), (22, 1, 8, 8, 8, 8, 8), (22, 6, 2.5, 0, 0.5, 0, 0), "
            "(23, 2, NULL, NULL, NULL, NULL, NULL), (23, 3, 1, 1, 1, 1, 1), (24, 1, 3, 0, 0, 0, 0), (25, 2, 7, 0, 0, 0, 0);"));
    }

    // Compares both lists in order, field by field, with the line's index traced on any failure.
    void Comparar() {
        const Plano p = LeerPlano(Db(), 3, 2026);
        // The report is asked for the same quarter and year as `LeerPlano`.
        const ReporteCpt r = GenerarCpt(Db(), 3, 2026, QStringLiteral("4.5"), QStringLiteral("1.5"));
        ASSERT_EQ(r.lineas.size(), p.lineas.size());
        for (std::size_t i = 0; i < p.lineas.size(); ++i) {
            const LineaCpt& l = r.lineas[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(l.selId, std::get<0>(p.lineas[i]));
            EXPECT_EQ(l.codigo, std::get<1>(p.lineas[i]));
            EXPECT_EQ(l.nombre, std::get<2>(p.lineas[i]));
            EXPECT_EQ(l.forma, std::get<3>(p.lineas[i]));
            EXPECT_EQ(l.concentracion, std::get<4>(p.lineas[i]));
            EXPECT_EQ(l.sfp, std::get<5>(p.lineas[i]));
            EXPECT_EQ(l.consumo, std::get<6>(p.lineas[i]));
        }
        ASSERT_EQ(r.lineasCpp.size(), p.partes.size());
        for (std::size_t i = 0; i < p.partes.size(); ++i) {
            EXPECT_EQ(r.lineasCpp[i].prgId, std::get<0>(p.partes[i]));
            EXPECT_EQ(r.lineasCpp[i].selId, std::get<1>(p.partes[i]));
            EXPECT_EQ(r.lineasCpp[i].sfp, std::get<2>(p.partes[i]));
            EXPECT_EQ(r.lineasCpp[i].cp, std::get<3>(p.partes[i]));
        }
    }
};

TEST_F(CptEquivalencia, LasLineasSonLasDeLaLecturaPlana) {
    Catalogo();
    Comparar();
    const ReporteCpt r = GenerarCpt(Db(), 3, 2026, QStringLiteral("4.5"), QStringLiteral("1.5"));
    // Eight supplies have monthly lines: 1 to 7 and 9.
    ASSERT_EQ(r.lineas.size(), 8u);  // supply 8 has no monthly line
    EXPECT_EQ(r.lineas[0].selId, 9);  // the kind NULL sorts first
}

// A repeated catalogue row, and the period's row written twice.
TEST_F(CptEquivalencia, UnSuministroRepetidoEnElCatalogoSaleUnaVez) {
    Catalogo();
    Db().EjecutarScript(QString::fromUtf8(
        "INSERT INTO TblSeleccion (SelId, SelCod, SelNom, SelFof, SelCon, SelTip) VALUES "
        "(6, 'C6', 'Ácido fólico', 'TAB', '5 mg', 1), (4, 'C4b', 'Nitrofurantoína', 'TAB', '100 mg', 2);"
        "INSERT INTO TblGestion (GesId, GesNro) SELECT GesId, GesNro FROM TblGestion WHERE GesNro = 2026;"));
    // The identical row 6 folds away under DISTINCT, while the id-4 row with code C4b stays. The
    // copied 2026 period row doubles every join match, and the skip sets must absorb that.
    Comparar();
    const ReporteCpt r = GenerarCpt(Db(), 3, 2026, QStringLiteral("4.5"), QStringLiteral("1.5"));
    EXPECT_EQ(r.lineas.size(), 9u);  // the whole repeat once, the other id-4 row kept
}

} // namespace
} // namespace pluva::prueba
