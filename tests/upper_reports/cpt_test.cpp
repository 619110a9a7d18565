// The quarterly order: the quarter that is due, the figures from the saved monthly reports,
// the rules of averages, months of stock and maximum quantities, the bands and the save.
#include <functional>

#include "core/basedatos.h"
#include "core/contexto.h"
#include "reports/disenos.h"
#include "support/reportes_prueba.h"
#include "upper_reports/cpt.h"
#include "upper_reports/imm.h"
#include "support/rechazos_prueba.h"

namespace pluva::prueba {
namespace {

class CptPrueba : public ReportesPrueba {
public:
    using BasePrueba::Db;

    int Contar(const QString& sql) { return Db().Escalar(sql).toInt(); }
    void Cpt(int id, int trimestre, int gesId = 2) {
        Db().Ejecutar(QStringLiteral("INSERT INTO TblCPTs (CPTId, CPTNro, CPTTri, GesId) VALUES (?1, ?2, 'x', ?3)"),
                      {id, trimestre, gesId});
    }
};

// InsertarImm takes an id, a month and a management id. A June report under management 2 opens the
// second quarter of 2026. The same month under management 1 opens nothing.
TEST_F(CptPrueba, SecuenciaDeTrimestres) {
    const QString sinImm = QStringLiteral("Este trimestre no tiene los (IMM) correpondientes.");
    const QString segundo = QStringLiteral("El (CPT) que corresponde generar es el (CPT) del segundo trimestre.");
    const QString tercero = QStringLiteral("El (CPT) que corresponde generar es el (CPT) del tercer trimestre.");
    struct Caso {
        const char* nombre;
        std::function<void(CptPrueba&)> preparar;
        int trimestre;
        QString esperado;
    };
    // With a June report, quarter 2 passes and quarter 1 is told to generate the second. Once
    // quarter 2 is saved, asking for it again is a duplicate, quarter 4 names the third, and
    // quarter 3 waits for a September report. Once quarter 4 is saved, every quarter is refused:
    // the fourth as a duplicate and any other as "all reported".
    const Caso casos[] = {
        {"ningún IMM", [](CptPrueba&) {}, 1, sinImm},
        {"primer cierre en junio: solo el segundo", [](CptPrueba& p) { InsertarImm(p.Db(), 1, 6, 2); }, 2, QString()},
        {"primer cierre en junio: el primero no", [](CptPrueba& p) { InsertarImm(p.Db(), 1, 6, 2); }, 1, segundo},
        {"junio del año anterior no cuenta", [](CptPrueba& p) { InsertarImm(p.Db(), 1, 6, 1); }, 2, sinImm},
        {"segundo guardado: el segundo otra vez", [](CptPrueba& p) { p.Cpt(1, 2); }, 2,
         QStringLiteral("Este (CPT) ya fue reportado.")},
        {"segundo guardado: el cuarto nombra al tercero", [](CptPrueba& p) { p.Cpt(1, 2); }, 4, tercero},
        {"segundo guardado: el tercero sin su IMM", [](CptPrueba& p) { p.Cpt(1, 2); }, 3, sinImm},
        {"segundo guardado: el tercero con septiembre",
         [](CptPrueba& p) {
             p.Cpt(1, 2);
             InsertarImm(p.Db(), 1, 9, 2);
         },
         3, QString()},
        {"cuarto guardado: el cuarto", [](CptPrueba& p) { p.Cpt(1, 4); }, 4, QStringLiteral("Este (CPT) ya fue reportado.")},
        {"cuarto guardado: otro trimestre tiene mensaje", [](CptPrueba& p) { p.Cpt(1, 4); }, 1,
         QStringLiteral("Ya fueron reportados todos los trimestres correspondientes a la gestión 2026.")},
    };
    // Both tables are emptied before each case, so only the case's own preparation decides the
    // answer. An empty expected text means the quarter is accepted.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Db().Ejecutar(QStringLiteral("DELETE FROM TblIMMs"));
        Db().Ejecutar(QStringLiteral("DELETE FROM TblCPTs"));
        c.preparar(*this);
        EXPECT_EQ(TextoRechazo(VerificarSecuenciaCpt(Db(), c.trimestre, 2026)), c.esperado);
    }
}

// PromedioMensual averages only the non-zero months and rounds up. For example, 10, 0, 20 gives 30
// / 2 = 15, and 1, 1, 2 gives 4 / 3 ≈ 1.33, which becomes 2. All zeros give 0.
TEST_F(CptPrueba, ReglasDePromedioExistenciaYCantidadMaxima) {
    EXPECT_EQ(PromedioMensual(10, 0, 20), 15);
    EXPECT_EQ(PromedioMensual(1, 1, 2), 2);
    EXPECT_EQ(PromedioMensual(7, 0, 0), 7);
    EXPECT_EQ(PromedioMensual(0, 0, 0), 0);
    EXPECT_EQ(PromedioMensual(0.1, 0.2, 0), 1);  // 0.15 → 1; noise below the 15th digit adds nothing
    // CantidadMaxima multiplies the average by the months maximum and rounds up, so 5 × 4.5 = 22.5
    // becomes 23 and 3 × 4.5 = 13.5 becomes 14.
    EXPECT_EQ(CantidadMaxima(5, 4.5), 23);
    EXPECT_EQ(CantidadMaxima(3, 4.5), 14);
    EXPECT_EQ(CantidadMaxima(4, 4.5), 18);
    // 25 × 4.4 lands a hair above 110 in binary doubles; the rounding must ignore that noise.
    EXPECT_EQ(CantidadMaxima(25, 4.4), 110);  // not 111
    // MesesExistencia divides the balance by the average and keeps one decimal: 5 / 4 = 1.25 gives
    // "1.3" and 1 / 8 = 0.125 gives "0.1". It gives "0" when both are zero, "0.0" for no stock
    // against consumption and "00" for stock with no consumption. A negative balance keeps its
    // sign.
    struct {
        double saldo, promedio;
        const char* med;
    } med[] = {{0, 0, "0"}, {0, 3, "0.0"}, {45, 10, "4.5"}, {5, 0, "00"}, {1, 3, "0.3"}, {1, 8, "0.1"},
               {5, 4, "1.3"}, {7, 2, "3.5"}, {-5, 10, "-0.5"}};
    for (const auto& c : med) EXPECT_EQ(MesesExistencia(c.saldo, c.promedio), QString::fromLatin1(c.med)) << c.med;
}

// Each months-of-stock band, as the rows are coloured and as I034-I036 count them.
TEST_F(CptPrueba, BandasDeMesesDeExistencia) {
    // These cases use a maximum of 4.5 and a minimum of 1.5. Above 4.5 is Sobre, 1.5 through 4.5
    // inclusive is Adecuado, and below 1.5 is Bajo, including "0.0" and negatives. The text "0" is
    // Cero, while "00" (stock never used) counts as Sobre.
    struct {
        const char* med;
        BandaExistencia banda;
    } casos[] = {{"4.6", BandaExistencia::Sobre},    {"4.5", BandaExistencia::Adecuado}, {"3", BandaExistencia::Adecuado},
                 {"1.5", BandaExistencia::Adecuado}, {"1.4", BandaExistencia::Bajo},     {"0.0", BandaExistencia::Bajo},
                 {"0", BandaExistencia::Cero},       {"00", BandaExistencia::Sobre},     {"-0.5", BandaExistencia::Bajo}};
    for (const auto& c : casos)
        EXPECT_EQ(ClasificarExistencia(QString::fromLatin1(c.med), 4.5, 1.5), c.banda) << c.med;
}

// Supplies 1 to 3 and the inactive supply 4 give the four order lines. Reports 1 to 3 are January
// to March under management 2, while report 9 is a March of management 1. The IMP rows feed
// programme 1's part.
TEST_F(CptPrueba, FigurasDesdeLosReportesMensualesYParteDeProgramas) {
    Suministro(1);
    Suministro(2);
    Suministro(3);
    Suministro(4, 1, 0);  // inactive, only in last year's report: listed with zeros
    Programa(1);
    Programa(2);  // no ledger row: not in the order
    Mov(1, 1, 0, 0, 0, QDate(2026, 1, 2), 2, 1);
    InsertarImm(Db(), 1, 1, 2);
    InsertarLineaImm(Db(), 1, 1, {0, 10, 1, 0, 0}, {0, 5, 1, 0, 0});
    InsertarImm(Db(), 2, 2, 2);  // supply 1 missing in February: zero consumption
    InsertarLineaImm(Db(), 2, 2, {0, 4, 0, 0, 0});
    InsertarImm(Db(), 3, 3, 2);
    InsertarLineaImm(Db(), 3, 1, {9, 0, 0, 0, 0}, {4, 0, 1, 0, 0}, {0, 20, 0, 0, 0});
    InsertarLineaImm(Db(), 3, 3, {0, 0, 0, 0, 0});
    InsertarImm(Db(), 9, 3, 1);
    InsertarLineaImm(Db(), 9, 4, {1, 0, 0, 0, 0});
    InsertarImp(Db(), 5, 1, 1, 2);
    InsertarLineaImp(Db(), 5, 1, {0, 5, 1, 0, 0});
    InsertarImp(Db(), 6, 1, 3, 2);
    InsertarLineaImp(Db(), 6, 1, {4, 0, 1, 0, 0});
    // The CPP id 7 already present makes the generated programme id 8, the next after it.
    Db().Ejecutar(QStringLiteral("INSERT INTO TblCPPs (CPPId) VALUES (7)"));

    // The call asks for quarter 1 of 2026, with the months maximum and minimum passed as text.
    const ReporteCpt r = GenerarCpt(Db(), 1, 2026, QStringLiteral("4.5"), QStringLiteral("1.5"));
    ASSERT_EQ(r.lineas.size(), 4u);
    const LineaCpt& a = r.lineas[0];
    EXPECT_EQ(a.selId, 1);
    // SFP 9, 3, 20 (T 32); CS 1, 0, 0 → CPM-S 1; CP 1, 0, 1 → CPM-P 1; CV none; CPM-T 2;
    // MED 32/2 = 16.0; CM 5, 5, 0 (T 10); CS -4, 2, -20 (T -22).
    EXPECT_EQ(a.Celdas().mid(5), QStringList({"9", "3", "20", "32", "1", "0", "0", "1", "1", "0", "1", "1", "0", "0",
                                              "0", "0", "2", "16.0", "5", "5", "0", "10", "-4", "2", "-20", "-22"}));
    EXPECT_EQ(r.lineas[1].selId, 2);  // only in February: no balance; consumption none
    EXPECT_EQ(r.lineas[1].med, QStringLiteral("0"));
    EXPECT_TRUE(r.lineas[1].Vacia());
    EXPECT_EQ(r.lineas[3].selId, 4);
    EXPECT_TRUE(r.lineas[3].Vacia());
    ASSERT_EQ(r.programas.size(), 1u);
    EXPECT_EQ(r.programas[0].cppId, 8);
    ASSERT_EQ(r.lineasCpp.size(), 1u);
    // Celdas(8) lists the programme line's cells, opening with its CPP id 8.
    EXPECT_EQ(r.lineasCpp[0].Celdas(8), QStringList({"8", "1", "3", "1", "0", "1", "1", "3.0", "5"}));
}

// The stage starts at 6. The save must skip lines that report Vacia, store each programme under
// the quarter number and move the stage to 7.
TEST_F(CptPrueba, GuardaSinLineasNulasConProgramasYEtapa) {
    Etapa(6);
    ReporteCpt r;
    r.trimestre = 2;
    r.anio = 2026;
    r.maximo = QStringLiteral("4.5");
    r.minimo = QStringLiteral("1.5");
    LineaCpt llena;
    llena.selId = 1;
    // llena carries one consumption figure, so it is stored. vacia has only the "0" text and no
    // figures, so it is the line left out.
    llena.med = QStringLiteral("0.0");
    llena.consumo[0][1] = 3;
    LineaCpt vacia;
    vacia.selId = 2;
    vacia.med = QStringLiteral("0");
    r.lineas = {llena, vacia};
    // Three programme pairs give three TblCPPs rows with CPPNro 2, and g.programas reports 3.
    r.programas = {{3, 1}, {4, 2}, {5, 3}};
    LineaCpp c;
    c.prgId = 2;
    c.selId = 1;
    c.med = QStringLiteral("0");
    r.lineasCpp = {c};
    // CPP id 20 is already taken, so ids drawn at the save start after it. Programme 2, second in
    // the list, gets 22.
    Db().Ejecutar(QStringLiteral("INSERT INTO TblCPPs (CPPId) VALUES (20)"));

    const CptGuardado g = GuardarCpt(Db(), r);
    EXPECT_EQ(g.cptId, 1);
    EXPECT_EQ(g.programas, 3);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblCPT")), 1);
    // consumo[0][1] lands in CPTCS2. The quarter number is also written out in words in CPTTri.
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT CPTMED || '/' || CPTCS2 FROM TblCPT")).toString(), QStringLiteral("0.0/3"));
    EXPECT_EQ(Db().Escalar(QStringLiteral("SELECT CPTNro || '/' || CPTTri || '/' || CPTMax || '/' || CPTMin || '/' || GesId "
                                          "FROM TblCPTs")).toString(),
              QStringLiteral("2/segundo trimestre/4.5/1.5/2"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblCPPs WHERE CPPNro = 2")), 3);
    EXPECT_EQ(Contar(QStringLiteral("SELECT CPPId FROM TblCPP")), 22);  // drawn at the save: programme 2 is the second
    EXPECT_EQ(RestriccionActual, 7);
    // The same quarter again is refused, stage and rows untouched.
    EXPECT_THROW(GuardarCpt(Db(), r), ErrorDuplicado);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblCPTs")), 1);
    EXPECT_EQ(RestriccionActual, 7);
}

// Supervisions are found by quarter and management year: GesId 2 is 2026 and GesId 1 is 2025. The
// search returns 0 when none matches. Deleting SupId 2 also removes its answer rows, while 2025's
// row is still found.
TEST_F(CptPrueba, SupervisionDelTrimestreSeBuscaYSeElimina) {
    Db().Ejecutar(QStringLiteral("INSERT INTO TblSupervisiones (SupId, SupNro, SupTri, DsrId, GesId) VALUES "
                                 "(1, 2, 'segundo trimestre', 0, 1), (2, 2, 'segundo trimestre', 0, 2)"));
    Db().Ejecutar(QStringLiteral("INSERT INTO TblSupervision (SupId, PtaCod, RtaId, RtaSup) VALUES (2, 'I001', 2001, '0')"));
    EXPECT_EQ(BuscarSupervisionTrimestre(Db(), 2, 2026), 2);
    EXPECT_EQ(BuscarSupervisionTrimestre(Db(), 3, 2026), 0);
    EliminarSupervision(Db(), 2);
    EXPECT_EQ(BuscarSupervisionTrimestre(Db(), 2, 2026), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TblSupervision")), 0);
    EXPECT_EQ(BuscarSupervisionTrimestre(Db(), 2, 2025), 1);
}

// The printouts of a saved report paste the statement's columns under the headings of their
// layout: a heading (the grid's) over every column that prints.
TEST_F(CptPrueba, LasImpresionesTienenUnTituloPorColumna) {
    struct Caso {
        const char* clave;
        QString sql;
    };
    // Each saved-report query must have a layout, looked up by its key, with at least as many
    // headings as the query has columns. Every column whose 1-based number is not in ocultas needs
    // a non-blank heading.
    for (const Caso& caso : {Caso{"BexRepImm", ConsultaImmGuardado()}, Caso{"BexRepCpt", ConsultaCptGuardado()}}) {
        SCOPED_TRACE(caso.clave);
        const DisenoReporte* diseno = BuscarDisenoConsulta(QString::fromLatin1(caso.clave));
        ASSERT_NE(diseno, nullptr);
        // The query runs with id 0 only so that its column names can be read.
        Consulta q = Db().Consultar(caso.sql, {0});
        QStringList nombres;
        for (int i = 0; i < q.Columnas(); ++i) nombres << q.NombreColumna(i);
        ASSERT_GE(diseno->titulosColumnas.size(), nombres.size()) << nombres.join(QLatin1Char('|')).toStdString();
        for (int i = 0; i < nombres.size(); ++i) {
            const bool oculta = std::count(diseno->ocultas.begin(), diseno->ocultas.end(), i + 1) > 0;
            EXPECT_TRUE(oculta || !diseno->titulosColumnas[i].trimmed().isEmpty()) << nombres[i].toStdString();
        }
    }
}

} // namespace
} // namespace pluva::prueba
