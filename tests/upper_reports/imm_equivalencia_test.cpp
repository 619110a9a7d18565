// The monthly report's ledger figures against the plain SQL that states them: the kardex
// balance of each supply at the month's end (every row dated before the next month) and
// the month's sums per active programme and supply, with several sources and programmes,
// rows after the month and without a date, values that are not integers, nulls, and a
// sum out of range.
#include <QDate>
#include <map>

#include "core/basedatos.h"
#include "support/reportes_prueba.h"
#include "upper_reports/imm.h"

namespace pluva::prueba {
namespace {

class ImmEquivalencia : public ReportesPrueba {
public:
    using BasePrueba::Db;

protected:
    void SetUp() override {
        ReportesPrueba::SetUp();
        for (int s = 1; s <= 4; ++s) Suministro(s, s % 3 + 1);
        Programa(1);
        Programa(2);
        Programa(3, 0);  // inactive: no programme line
        // Before April, in April with every source and programme, after April.
        Mov(1, 20, 0, 0, 0, QDate(2026, 2, 10));
        Mov(1, 0, 5, 0, 0, QDate(2026, 3, 5), 2, 1);
        Mov(2, 9, 0, 0, 0, QDate(2026, 3, 31), 3);
        Mov(1, 7, 0, 0, 0, QDate(2026, 4, 1), 2, 1);
        Mov(1, 0, 0, 3, 0, QDate(2026, 4, 2), 2, 2);
        Mov(1, 0, 0, 0, 1, QDate(2026, 4, 30), 2, 3);
        Mov(2, 0, 2, 0, 0, QDate(2026, 4, 15), 2, 2);
        Mov(3, 0, 0, 4, 0, QDate(2026, 4, 20), 1);
        Mov(3, 11, 0, 0, 0, QDate(2026, 5, 1));
        Mov(4, 0, 0, 0, 6, QDate(2026, 6, 3), 2, 1);
    }

    // What the report computed against the plain statements.
    void Comparar(const char* caso) {
        SCOPED_TRACE(caso);
        const ReporteImm r = GenerarImm(Db(), 4, 2026);
        std::map<int, double> kardex;
        Consulta k = Db().Consultar(
            "SELECT SelId, IFNULL(SUM(MovEnt),0) + IFNULL(SUM(MovPos),0) - IFNULL(SUM(MovSal),0) - IFNULL(SUM(MovNeg),0) "
            "FROM TblMovimiento WHERE MovFch < '2026-05-01' GROUP BY SelId");
        while (k.Siguiente()) kardex[static_cast<int>(k.Entero(0))] = k.Real(1);
        ASSERT_FALSE(r.lineas.empty());
        for (const pluva::LineaImm& l : r.lineas) EXPECT_DOUBLE_EQ(l.sdoKar, kardex[l.selId]) << "suministro " << l.selId;

        std::map<std::pair<int, int>, std::array<double, 4>> programas;
        Consulta p = Db().Consultar(
            "SELECT PrgId, SelId, IFNULL(SUM(MovEnt),0), IFNULL(SUM(MovSal),0), IFNULL(SUM(MovPos),0), IFNULL(SUM(MovNeg),0) "
            "FROM TblMovimiento WHERE MovFch >= '2026-04-01' AND MovFch < '2026-05-01' "
            "AND PrgId IN (SELECT PrgId FROM TblProgramas WHERE PrgAct = 1) GROUP BY PrgId, SelId");
        while (p.Siguiente())
            programas[{static_cast<int>(p.Entero(0)), static_cast<int>(p.Entero(1))}] = {p.Real(2), p.Real(3), p.Real(4),
                                                                                         p.Real(5)};
        int conMovimiento = 0;
        for (const LineaImp& li : r.lineasImp) {
            const auto it = programas.find({li.prgId, li.selId});
            if (it == programas.end()) continue;
            ++conMovimiento;
            EXPECT_DOUBLE_EQ(li.rm, it->second[0]) << li.prgId << "/" << li.selId;
            EXPECT_DOUBLE_EQ(li.cm, it->second[1]) << li.prgId << "/" << li.selId;
            EXPECT_DOUBLE_EQ(li.ap, it->second[2]) << li.prgId << "/" << li.selId;
            EXPECT_DOUBLE_EQ(li.an, it->second[3]) << li.prgId << "/" << li.selId;
        }
        EXPECT_EQ(conMovimiento, static_cast<int>(programas.size()));
    }
};

TEST_F(ImmEquivalencia, ConCantidadesEnteras) {
    Comparar("enteros");
    // A row without a date is outside the month's end, as in the plain statement.
    Db().Ejecutar("UPDATE TblMovimiento SET MovFch = NULL WHERE SelId = 2 AND MovEnt = 9");
    Comparar("sin fecha");
}

TEST_F(ImmEquivalencia, ConValoresQueSoloLeeLaSuma) {
    Db().Ejecutar("UPDATE TblMovimiento SET MovEnt = 2.5 WHERE SelId = 1 AND MovEnt = 20");
    Comparar("un real antes del mes");
    Db().Ejecutar("UPDATE TblMovimiento SET MovSal = NULL WHERE SelId = 3");
    Db().Ejecutar("UPDATE TblMovimiento SET MovPos = '1.25' WHERE SelId = 2 AND MovPos = 2");
    Comparar("nulos y un texto");
    Db().Ejecutar("UPDATE TblMovimiento SET MovNeg = 0.5 WHERE SelId = 4");
    Comparar("un real después del mes");
}

TEST_F(ImmEquivalencia, UnaSumaFueraDeRangoEsUnErrorComoEnSql) {
    const qint64 grande = Q_INT64_C(4611686018427387904);  // 2^62
    Db().Ejecutar("UPDATE TblMovimiento SET MovEnt = ?1 WHERE SelId = 3", {grande});
    // Out of range over the whole ledger, not up to the month's end: the figures stand.
    EXPECT_THROW(Db().Escalar("SELECT SUM(MovEnt) FROM TblMovimiento WHERE SelId = 3"), ErrorBaseDatos);
    Comparar("fuera de rango después del mes");
    // Out of range up to the month's end: an error, as the plain statement gives.
    Db().Ejecutar("UPDATE TblMovimiento SET MovFch = '2026-04-25' WHERE SelId = 3");
    EXPECT_THROW(GenerarImm(Db(), 4, 2026), ErrorBaseDatos);
}

} // namespace
} // namespace pluva::prueba
