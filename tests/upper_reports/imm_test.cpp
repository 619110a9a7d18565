// The monthly movement report: the month that is due, the figures from the ledger and the
// previous report, the programme part, the kardex check and the save.
#include <QDate>
#include <functional>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "support/reportes_prueba.h"
#include "upper_reports/imm.h"
#include "support/rechazos_prueba.h"

namespace pluva::prueba {
namespace {

using pluva::LineaImm;

// Brings Mov and Db into the public part so the case lambdas in SecuenciaDeMeses, which receive an
// ImmPrueba&, can seed the ledger and the saved reports.
class ImmPrueba : public ReportesPrueba {
public:
    using ReportesPrueba::Mov;
    using BasePrueba::Db;

protected:
    // Finds a supply's line by id. On a miss it records a non-fatal failure and returns a static
    // default line, so the caller still gets a valid reference and the test goes on to its other
    // checks.
    const LineaImm& Linea(const ReporteImm& r, int selId) {
        for (const LineaImm& l : r.lineas)
            if (l.selId == selId) return l;
        ADD_FAILURE() << "sin línea " << selId;
        static LineaImm vacia;
        return vacia;
    }
    // Saves under the month name NombreMesPrueba gives, so a save of April stores "mes 4" as
    // IMMMes, as GuardaLineasNoNulasProgramasYEtapa checks.
    ImmGuardado Guardar(const ReporteImm& r, bool cierre = false) {
        return GuardarImm(Db(), r, NombreMesPrueba(r.mes), cierre);
    }
    static QString NombreMesPrueba(int mes) { return QStringLiteral("mes %1").arg(mes); }
    // Reads the first column of the query's first row as an integer, whether it holds a count or a
    // stored value.
    int Contar(const QString& sql) { return Db().Escalar(sql).toInt(); }
};

// ---------------------------------------------------------------- the month that is due

TEST_F(ImmPrueba, SecuenciaDeMeses) {
    Suministro(1);
    struct Caso {
        const char* nombre;
        std::function<void(ImmPrueba&)> preparar;
        int mes;
        QString esperado;
    };
    const QString mayo = QStringLiteral("El (IMM) que corresponde generar es el (IMM) del mes de mayo.");
    const Caso casos[] = {
        {"sin nada", [](ImmPrueba&) {}, 1, QStringLiteral("No hay movimientos registrados.")},
        {"primer movimiento en mayo: solo mayo", [](ImmPrueba& p) { p.Mov(1, 5, 0, 0, 0, QDate(2026, 5, 3)); }, 5, QString()},
        {"primer movimiento en mayo: abril no", [](ImmPrueba& p) { p.Mov(1, 5, 0, 0, 0, QDate(2026, 5, 3)); }, 4, mayo},
        {"movimiento del año anterior no cuenta", [](ImmPrueba& p) { p.Mov(1, 5, 0, 0, 0, QDate(2025, 3, 3)); }, 3,
         QStringLiteral("No hay movimientos registrados.")},
        {"enero tras diciembre del año anterior",
         [](ImmPrueba& p) { InsertarImm(p.Db(), 1, 12, 1); }, 1, QString()},
        {"febrero sin enero del año",
         [](ImmPrueba& p) { InsertarImm(p.Db(), 1, 12, 1); }, 2, QStringLiteral("No hay movimientos registrados.")},
        {"el último reportado", [](ImmPrueba& p) { InsertarImm(p.Db(), 1, 4, 2); }, 4,
         QStringLiteral("Este mes ya fue reportado.")},
        {"el siguiente", [](ImmPrueba& p) { InsertarImm(p.Db(), 1, 4, 2); }, 5, QString()},
        {"dos después", [](ImmPrueba& p) { InsertarImm(p.Db(), 1, 4, 2); }, 6, mayo},
        {"el anterior", [](ImmPrueba& p) { InsertarImm(p.Db(), 1, 4, 2); }, 3, mayo},
        {"tras diciembre nada más", [](ImmPrueba& p) { InsertarImm(p.Db(), 1, 12, 2); }, 1,
         QStringLiteral("Este mes ya fue reportado.")},
    };
    // Both tables are emptied before each case, so no case sees another's reports or rows; only
    // the supply from above stays. An empty expected text means the month is the one due.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Db().Ejecutar(QStringLiteral("DELETE FROM TblIMMs"));
        Db().Ejecutar(QStringLiteral("DELETE FROM TblMovimiento"));
        c.preparar(*this);
        EXPECT_EQ(TextoRechazo(VerificarSecuenciaImm(Db(), c.mes, 2026)), c.esperado);
    }
}

// A month counts as finished only from the first day of the next month, across the year's end too:
// December 2026 is still open on 31 December and finished on 1 January 2027. A future month is
// never finished.
TEST_F(ImmPrueba, MesFinalizado) {
    struct Caso {
        int anio, mes;
        QDate hoy;
        bool finalizado;
    } casos[] = {{2026, 11, QDate(2026, 12, 1), true},  {2026, 12, QDate(2026, 12, 31), false},
                 {2026, 12, QDate(2027, 1, 1), true},   {2026, 5, QDate(2026, 5, 20), false},
                 {2026, 6, QDate(2026, 5, 20), false},  {2025, 12, QDate(2026, 1, 2), true}};
    for (const Caso& c : casos) EXPECT_EQ(MesFinalizado(c.anio, c.mes, c.hoy), c.finalizado) << c.anio << "/" << c.mes;
}

// ---------------------------------------------------------------- generation

TEST_F(ImmPrueba, FigurasPorFuenteDesdeElReporteAnteriorYElKardex) {
    Suministro(1);
    Suministro(2, 2);
    Suministro(3, 1, 0);  // inactive, with ledger rows: a line, not counted
    Suministro(4);        // no ledger row: no line
    // March's saved report: supply 1 closes S 10, P 0, V 4; supply 2 has no line.
    InsertarImm(Db(), 1, 3, 2);
    // The three lists are S, P and V, each as SIM, RM, CM, AP, AN. S closes at 8 + 5 - 3 = 10, V
    // at 4 and P, left empty, at 0.
    InsertarLineaImm(Db(), 1, 1, {8, 5, 3, 0, 0}, {}, {4, 0, 0, 0, 0});
    // Ledger: earlier rows that make the kardex, then April.
    Mov(1, 14, 0, 0, 0, QDate(2026, 3, 1));
    Mov(2, 0, 6, 0, 0, QDate(2026, 3, 2));
    Mov(3, 1, 0, 0, 0, QDate(2026, 3, 2));
    Mov(1, 7, 0, 0, 0, QDate(2026, 4, 2), 1);
    Mov(1, 0, 0, 2, 0, QDate(2026, 4, 3), 1);
    Mov(1, 0, 0, 1, 0, QDate(2026, 4, 3), 3);
    Mov(1, 0, 2, 0, 0, QDate(2026, 4, 30), 3);
    // Supply 2 has no March line, so its April balance is 0 - 1 = -1 while its kardex is 6 - 1 =
    // 5. The mismatch is kept in the line as generated.
    Mov(2, 0, 0, 0, 1, QDate(2026, 4, 15), 1);
    Mov(1, 9, 0, 0, 0, QDate(2026, 5, 1), 1);  // next month: not counted

    const ReporteImm r = GenerarImm(Db(), 4, 2026);
    ASSERT_EQ(r.lineas.size(), 3u);
    EXPECT_EQ(r.lineas[0].selId, 1);  // medicines first, by name
    EXPECT_EQ(r.lineas[1].selId, 3);
    EXPECT_EQ(r.lineas[2].selId, 2);
    const LineaImm& a = Linea(r, 1);
    // Past the five descriptive cells come SIM, RM, CM, AP and AN by source, then SFM and the
    // kardex. S gives 10 + 7 - 2 = 15 and V gives 4 - 1 + 2 = 5, so SFM-T is 20. The kardex is 14
    // + 7 - 2 - 1 + 2 = 20, and the 9 dated in May stays out.
    EXPECT_EQ(a.Celdas().mid(5), QStringList({"10", "0", "4", "14", "7", "0", "0", "7", "2", "0", "1", "3", "0", "0",
                                              "2", "0", "0", "0", "15", "0", "5", "20", "20"}));
    const LineaImm& b = Linea(r, 2);
    EXPECT_EQ(b.sim[0], 0);  // no line in March's report
    EXPECT_EQ(b.an[0], 1);
    EXPECT_EQ(b.sfmT, -1);
    EXPECT_EQ(b.sdoKar, 5);
    EXPECT_EQ(r.medicamentos, 2);  // supplies 1 and 4 are active medicines…
    EXPECT_EQ(r.medicamentosMovidos, 1);  // …one of them with ledger rows; the inactive one not counted
    EXPECT_EQ(r.insumos, 1);
    EXPECT_EQ(r.insumosMovidos, 1);
}

// January opens from the previous December's report. The kardex takes every row up to the end of
// January, including the one of 31 December 2025, so both totals are 3 + 2 = 5.
TEST_F(ImmPrueba, EneroAbreConElDiciembreAnteriorYElKardexLlegaAlFinDeEnero) {
    Suministro(1);
    InsertarImm(Db(), 1, 12, 1);
    InsertarLineaImm(Db(), 1, 1, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {3, 0, 0, 0, 0});
    Mov(1, 0, 3, 0, 0, QDate(2025, 12, 31), 3);  // carried forward
    Mov(1, 2, 0, 0, 0, QDate(2026, 1, 31), 3);
    const ReporteImm r = GenerarImm(Db(), 1, 2026);
    ASSERT_EQ(r.lineas.size(), 1u);
    EXPECT_EQ(r.lineas[0].sim[2], 3);
    EXPECT_EQ(r.lineas[0].sfmT, 5);
    EXPECT_EQ(r.lineas[0].sdoKar, 5);
    EXPECT_FALSE(ExisteDiferenciaKardex(r));
}

TEST_F(ImmPrueba, ParteDeProgramasConciliadaConLaColumnaP) {
    Suministro(1);
    Suministro(2);
    Suministro(3);
    Programa(1);
    Programa(2);
    Programa(3, 0);  // inactive: no report, its rows reach the first line through Dif
    // March: programme 1 closes supply 1 with 4, programme 2 supply 2 with 6; the report's P
    // column holds 10 for supply 1 (programme lines add up to 4: Dif 6 later) and 6 for 2.
    InsertarImm(Db(), 1, 3, 2);
    InsertarLineaImm(Db(), 1, 1, {}, {10, 0, 0, 0, 0});
    InsertarLineaImm(Db(), 1, 2, {}, {6, 0, 0, 0, 0});
    InsertarLineaImm(Db(), 1, 3, {2, 0, 0, 0, 0}, {5, 0, 0, 0, 0});  // P balance, no programme line
    InsertarImp(Db(), 10, 1, 3, 2);
    InsertarLineaImp(Db(), 10, 1, {4, 0, 0, 0, 0});
    InsertarImp(Db(), 11, 2, 3, 2);
    InsertarLineaImp(Db(), 11, 2, {6, 0, 0, 0, 0});
    // April: supply 1 moves in programmes 1 and 2 and in the inactive 3.
    Mov(1, 5, 0, 0, 0, QDate(2026, 4, 2), 2, 1);
    Mov(1, 3, 0, 0, 0, QDate(2026, 4, 2), 2, 2);
    Mov(1, 0, 0, 1, 0, QDate(2026, 4, 3), 2, 3);
    Mov(2, 0, 0, 0, 0, QDate(2026, 4, 3), 1, 0);
    Mov(3, 1, 0, 0, 0, QDate(2026, 4, 3), 1, 0);

    const ReporteImm r = GenerarImm(Db(), 4, 2026);
    ASSERT_EQ(r.programas.size(), 2u);
    // Programme header ids go on from the highest saved id: 11 gives 12 and then 13.
    EXPECT_EQ(r.programas[0].impId, 12);  // highest 11 + 1
    EXPECT_EQ(r.programas[1].impId, 13);
    ASSERT_EQ(r.lineasImp.size(), 3u);
    // Movement lines first (programme 1 then 2), then the line added for supply 2's balance.
    const LineaImp& p1 = r.lineasImp[0];
    const LineaImp& p2 = r.lineasImp[1];
    const LineaImp& s2 = r.lineasImp[2];
    EXPECT_EQ(p1.prgId, 1);
    EXPECT_EQ(p1.selId, 1);
    EXPECT_EQ(p2.prgId, 2);
    EXPECT_EQ(p2.selId, 1);
    EXPECT_EQ(s2.selId, 2);
    // Supply 1: SFM-P = 10 + 5 + 3 - 1 = 17; lines 4 + 5 and 0 + 3 make 12: Dif 5 on the first.
    EXPECT_EQ(p1.sdo, 9);
    EXPECT_EQ(p1.sumSdo.Texto(), QStringLiteral("12"));
    EXPECT_EQ(p1.dif.Texto(), QStringLiteral("5"));
    EXPECT_EQ(p1.sm, 9);  // 4 + 5
    EXPECT_EQ(p2.sumSdo.Texto(), QStringLiteral("X"));
    EXPECT_EQ(p2.dif.Texto(), QStringLiteral("0"));
    EXPECT_EQ(p2.sm, 0);
    EXPECT_EQ(s2.sm, 6);
    EXPECT_EQ(s2.dif.Texto(), QStringLiteral("0"));
    // Invariant: the programme lines of each supply add up to its SFM-P.
    for (int sel : {1, 2}) {
        double suma = 0;
        for (const LineaImp& li : r.lineasImp)
            if (li.selId == sel) suma += li.sm + li.rm - li.cm + li.ap - li.an;
        // Each line contributes sm + rm - cm + ap - an. For supply 1 that is (9 + 5) + (0 + 3) =
        // 17, and for supply 2 it is 6 from its added balance line.
        EXPECT_EQ(suma, Linea(r, sel).sfm[1]) << sel;
    }
    // Supply 3: P balance without programme line goes to S (it has an S balance).
    const LineaImm& c = Linea(r, 3);
    // March left S 2 and P 5 with no programme line. The P 5 moves into S, so SIM-S is 7, and
    // SFM-S is 7 + 1 = 8 after the April entry.
    EXPECT_EQ(c.sim[1], 0);
    EXPECT_EQ(c.sim[0], 7);
    EXPECT_EQ(c.sfm[0], 8);
    EXPECT_EQ(c.sfm[1], 0);
    EXPECT_EQ(c.simT, 7);
}

// With no S balance to take it, the P balance of 5 goes to V. The all-zero row in source 3 only
// gives the supply a ledger row, and so a line.
TEST_F(ImmPrueba, SaldoPSinProgramaVaAVCuandoSNoSeMueve) {
    Suministro(1);
    InsertarImm(Db(), 1, 3, 2);
    InsertarLineaImm(Db(), 1, 1, {}, {5, 0, 0, 0, 0});
    Mov(1, 0, 0, 0, 0, QDate(2026, 4, 3), 3);
    const ReporteImm r = GenerarImm(Db(), 4, 2026);
    EXPECT_EQ(r.lineas[0].Celdas().mid(5, 4), QStringList({"0", "0", "5", "5"}));
    EXPECT_EQ(r.lineas[0].sfm[2], 5);
}

// Without December programme reports the programme line opens with December's SIM-P of 7. SFM-P is
// 7 + 2 = 9 and the line gives 7 + 2 = 9, so Dif is 0.
TEST_F(ImmPrueba, EneroSinReportesDeProgramaTomaSimP) {
    Suministro(1);
    Programa(1);
    InsertarImm(Db(), 1, 12, 1);
    InsertarLineaImm(Db(), 1, 1, {}, {7, 0, 0, 0, 0});
    Mov(1, 2, 0, 0, 0, QDate(2026, 1, 5), 2, 1);
    const ReporteImm r = GenerarImm(Db(), 1, 2026);
    ASSERT_EQ(r.lineasImp.size(), 1u);
    EXPECT_EQ(r.lineasImp[0].sm, 7);
    EXPECT_EQ(r.lineasImp[0].dif.Texto(), QStringLiteral("0"));
}

// ---------------------------------------------------------------- kardex and balances

TEST_F(ImmPrueba, AjusteDeDiferenciaKardex) {
    struct Caso {
        const char* nombre;
        // With no movements, SFM equals SIM, so setting sim states the closing balances.
        PorFuente sfm;       // closing balances before the adjustment (through SIM)
        double kardex;
        PorFuente simEsperado;
        bool quedaDiferencia;
    } casos[] = {
        {"kardex mayor: al primer saldo positivo (P)", {0, 5, 0}, 8, {0, 8, 0}, false},
        {"ningún saldo positivo: a S", {0, 0, -2}, 1, {3, 0, -2}, false},
        {"SFM-T mayor: se resta del primer positivo", {4, 6, 0}, 8, {2, 6, 0}, false},
        {"media unidad no se absorbe", {4, 0, 0}, 4.5, {4, 0, 0}, true},
        {"2.5 se redondea a 2 (mitades a par)", {4, 0, 0}, 6.5, {6, 0, 0}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ReporteImm r;
        LineaImm l;
        l.sim = c.sfm;
        l.sdoKar = c.kardex;
        r.lineas.push_back(l);
        // Totals must be computed before the difference check, which reads them. Every case starts
        // with a difference.
        CalcularTotalesImm(r);
        EXPECT_TRUE(ExisteDiferenciaKardex(r));
        AjustarDiferenciaKardex(r);
        EXPECT_EQ(r.lineas[0].sim, c.simEsperado);
        EXPECT_EQ(ExisteDiferenciaKardex(r), c.quedaDiferencia);
    }
}

TEST_F(ImmPrueba, SaldosFinalesNegativos) {
    ReporteImm r;
    LineaImm l;
    l.sim = {3, 0, 0};
    l.cm = {0, 0, 0};
    r.lineas.push_back(l);
    CalcularTotalesImm(r);
    EXPECT_FALSE(ExistenSaldosFinalesNegativos(r));
    // A consumption of 4 against an opening of 3 closes at -1. Totals are recomputed because the
    // check reads SFM and not cm directly.
    r.lineas[0].cm[0] = 4;
    CalcularTotalesImm(r);
    EXPECT_TRUE(ExistenSaldosFinalesNegativos(r));
}

// ---------------------------------------------------------------- save

TEST_F(ImmPrueba, GuardaLineasNoNulasProgramasYEtapa) {
    Suministro(1);
    Suministro(2);
    Suministro(3);
    Programa(1);
    Programa(2);
    InsertarImp(Db(), 40, 2, 1, 1);  // an older programme header: ids go on from 40
    Mov(1, 5, 0, 0, 0, QDate(2026, 4, 2), 2, 1);
    // A line whose figures are all zero is not stored, so TblIMM gets 2 rows for 3 supplies.
    Mov(2, 0, 0, 0, 0, QDate(2026, 4, 2), 1);  // all zero: not stored
    Mov(3, 0, 4, 0, 0, QDate(2026, 4, 2), 1);
    ReporteImm r = GenerarImm(Db(), 4, 2026);
    const ImmGuardado g = Guardar(r);
    EXPECT_EQ(g.immId, 1);
    EXPECT_EQ(g.programas, 2);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMM WHERE IMMId = 1")), 2);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT IMMRMP FROM TblIMM WHERE SelId = 1")).toInt(), 5);
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT IMMMes || '/' || IMMNro || '/' || GesId FROM TblIMMs")).toString(),
              QStringLiteral("mes 4/4/2"));
    // Both programmes get their header (the second one has no line), ids drawn at the save.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT group_concat(IMPId || ':' || PrgId, ' ') FROM "
                                          "(SELECT * FROM TblIMPs WHERE IMPNro = 4 ORDER BY IMPId)")).toString(),
              QStringLiteral("41:1 42:2"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMP WHERE IMPId = 41 AND SelId = 1 AND IMPRM = 5")), 1);
    // The save moves the stage to 6 and also writes it as the newest restriction row.
    EXPECT_EQ(RestriccionActual, 6);
    EXPECT_EQ(Contar(QStringLiteral("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1")), 6);
}

TEST_F(ImmPrueba, EtapasQueAvanzaElGuardado) {
    Suministro(1);
    struct Caso {
        int antes;
        int despues;
        int filas;  // stage rows appended
        bool cierre;
    } casos[] = {{5, 6, 1, false}, {9, 11, 2, false}, {10, 11, 1, false}, {6, 6, 0, false},
                 {7, 7, 0, false}, {11, 11, 0, false}, {7, 8, 1, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.antes);
        Db().Ejecutar(QStringLiteral("DELETE FROM TblIMMs"));
        Db().Ejecutar(QStringLiteral("DELETE FROM TblIMM"));
        Db().Ejecutar(QStringLiteral("DELETE FROM TblRestriccion"));
        Etapa(c.antes);
        ReporteImm r;
        r.mes = c.cierre ? 12 : 4;
        r.anio = 2026;
        Guardar(r, c.cierre);
        EXPECT_EQ(RestriccionActual, c.despues);
        // Etapa leaves one restriction row, and the save appends the expected number on top of it.
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblRestriccion")), 1 + c.filas);
    }
}

TEST_F(ImmPrueba, UnMesGuardadoEntreLaGeneracionYElGuardadoSeRechazaSinEscribir) {
    Suministro(1);
    Mov(1, 5, 0, 0, 0, QDate(2026, 4, 2));
    const ReporteImm primero = GenerarImm(Db(), 4, 2026);
    // Both reports are generated before either is saved, so the second still reflects a month not
    // yet reported when it reaches the save.
    const ReporteImm segundo = GenerarImm(Db(), 4, 2026);  // generated before the first is saved
    Guardar(primero);
    // The stage is set after the first save so the check below can show that the refused save left
    // it at 5.
    Etapa(5);
    try {
        Guardar(segundo);
        FAIL() << "no rechazado";
    } catch (const ErrorDuplicado& e) {
        EXPECT_EQ(e.Mensaje(), QStringLiteral("Este mes ya fue reportado."));
    }
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMMs")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMM")), 1);
    // The refused save writes no report rows, and both the stage and the newest restriction row
    // stay at 5.
    EXPECT_EQ(RestriccionActual, 5);  // put back: nothing landed
    EXPECT_EQ(Contar(QStringLiteral("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1")), 5);
}

TEST_F(ImmPrueba, UnLoteNegativoRechazaElGuardado) {
    Suministro(1);
    // The trailing arguments put 5 in one lot and take 2 from another, so the supply's total stays
    // positive while one lot goes below zero. The save is refused and TblIMMs stays empty.
    Mov(1, 5, 0, 0, 0, QDate(2026, 4, 2), 1, 0, 1, 1);
    Mov(1, 0, 0, 2, 0, QDate(2026, 4, 3), 1, 0, 1, 2);  // lot 2 goes below 0
    const ReporteImm r = GenerarImm(Db(), 4, 2026);
    EXPECT_THROW(Guardar(r), ErrorDuplicado);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblIMMs")), 0);
}

// Closing December from stage 7 leaves stage 8 and December's header.
TEST_F(ImmPrueba, ElCierreEscribeLaEtapa8AntesDeLasFilasDelReporte) {
    Suministro(1);
    Etapa(7);
    Mov(1, 5, 0, 0, 0, QDate(2026, 12, 2));
    const ReporteImm r = GenerarImm(Db(), 12, 2026);
    Guardar(r, true);
    EXPECT_EQ(RestriccionActual, 8);
    EXPECT_EQ(Contar(QStringLiteral("SELECT IMMNro FROM TblIMMs")), 12);
}

} // namespace
} // namespace pluva::prueba
